/*
 * Converts macro records between memory and their stored form by enciphering or deciphering each
 * 8-byte block with TEA, under one key held in module state. UseConfiguredMacroKey sets that key
 * from the options or falls back to the default. Files read back only under the key they were
 * written with. Reading also accepts the older byte-rotated form and, on request, a plain record.
 * It then checks the magic and whether the events' mouse buttons fit g_nAllowedMouseButtons.
 */
#include "macro/MacroCodec.h"

#include <cstring>

#include "config/GlobalVars.h"

namespace {

constexpr uint32_t kTeaDelta = 0x9E3779B9;
constexpr int kTeaCycles = 32;
constexpr uint32_t kRotatedMagic = 0xBEFE2228; // the magic with every byte rotated right by two bits

// Built-in default key of macro files.
constexpr uint32_t kDefaultKey[4] = {0x5C1E7A93, 0xE20B46D8, 0x13A7C95F, 0x8D64F02B};
uint32_t g_key[4] = {kDefaultKey[0], kDefaultKey[1], kDefaultKey[2], kDefaultKey[3]};

uint32_t LoadLE(const uint8_t* p) {
    // The top byte is widened to uint32_t before the 24-bit shift, so it never shifts into an
    // int's sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
void StoreLE(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

void TeaEncipher(uint8_t* block, const uint32_t* k) {
    uint32_t v0 = LoadLE(block), v1 = LoadLE(block + 4), sum = 0;
    for (int i = 0; i < kTeaCycles; ++i) {
        sum += kTeaDelta;
        v0 += ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + k[1]);
        v1 += ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + k[3]);
    }
    StoreLE(block, v0);
    StoreLE(block + 4, v1);
}

void TeaDecipher(uint8_t* block, const uint32_t* k) {
    // Deciphering starts from the final sum of 32 deltas, wrapped to 32 bits, and runs the rounds
    // backwards.
    uint32_t v0 = LoadLE(block), v1 = LoadLE(block + 4), sum = kTeaDelta * kTeaCycles;
    for (int i = 0; i < kTeaCycles; ++i) {
        v1 -= ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + k[3]);
        v0 -= ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + k[1]);
        sum -= kTeaDelta;
    }
    StoreLE(block, v0);
    StoreLE(block + 4, v1);
}

uint8_t RotateLeft2(uint8_t b) {
    return uint8_t((b << 2) | (b >> 6));
}

} // namespace

int g_nAllowedMouseButtons = kDefaultAllowedMouseButtons;

void SetMacroCipherKey(const uint32_t key[4]) {
    memcpy(g_key, key, sizeof(g_key));
}
void ResetMacroCipherKey() {
    memcpy(g_key, kDefaultKey, sizeof(g_key));
}
const uint32_t* MacroCipherKey() {
    return g_key;
}

void EncodeMacroBlock(const StMacro& macro, uint8_t out[kMacroRecordSize]) {
    memcpy(out, &macro, kMacroRecordSize);
    for (int i = 0; i < kMacroRecordSize; i += 8)
        TeaEncipher(out + i, g_key);
}

void DecodeMacroBlock(const uint8_t in[kMacroRecordSize], StMacro* out) {
    // The old form is taken only when the first word matches the rotated magic and the unrotated
    // record has both the magic and a non-zero id. Anything else goes through TEA.
    if (LoadLE(in) == kRotatedMagic) {
        uint8_t plain[kMacroRecordSize];
        for (int i = 0; i < kMacroRecordSize; ++i)
            plain[i] = RotateLeft2(in[i]);
        if (LoadLE(plain) == kMacroMagic && LoadLE(plain + 4) != 0) {
            memcpy(out, plain, kMacroRecordSize);
            return;
        }
    }
    // Each block is enciphered on its own with one key, so every empty block of a record (most of its event
    // slots) reads the same when enciphered: such a block is known to be zero without deciphering it.
    uint8_t zero[8] = {};
    TeaEncipher(zero, g_key);
    uint8_t plain[kMacroRecordSize];
    memcpy(plain, in, kMacroRecordSize);
    // TEA is a permutation, so clearing a block that equals the enciphered zero block gives the
    // same result as deciphering it.
    for (int i = 0; i < kMacroRecordSize; i += 8) {
        if (memcmp(plain + i, zero, 8) == 0)
            memset(plain + i, 0, 8);
        else
            TeaDecipher(plain + i, g_key);
    }
    memcpy(out, plain, kMacroRecordSize);
}

uint32_t MouseButtonsUsed(const StMacro& macro) {
    uint32_t used = 0;
    for (const MacroEvent& e : macro.events) {
        uint16_t word = EventCodeWord(e);
        if (word == 0) break;
        // Codes from the left button through wheel down map to bits 0 upward. The scan stops at
        // the first zero code word, so events after it are not checked.
        if (word >= kEvLeftButton && word <= kEvWheelDown) used |= 1u << (word - kEvLeftButton);
    }
    return used;
}

bool IsMacroSupported(const StMacro& macro) {
    // Any used bit outside the mask refuses the macro. With the default mask 7, an event with code
    // 243 (bit 3) is refused.
    return (MouseButtonsUsed(macro) & ~static_cast<uint32_t>(g_nAllowedMouseButtons)) == 0;
}

MacroReadResult ReadMacroBytes(const void* data, size_t size, bool acceptPlain, StMacro* out) {
    if (!data || size < size_t(kMacroRecordSize)) return MacroReadResult::TooShort;
    const auto* bytes = static_cast<const uint8_t*>(data);
    StMacro macro;
    if (acceptPlain && LoadLE(bytes) == kMacroMagic)
        memcpy(&macro, bytes, kMacroRecordSize);
    else
        DecodeMacroBlock(bytes, &macro);
    if (macro.magic != kMacroMagic) return MacroReadResult::BadMagic;
    if (!IsMacroSupported(macro)) return MacroReadResult::Unsupported;
    // The name is terminated only on the accepted local copy, and `out` is written last, so a
    // refused read leaves `out` untouched.
    macro.name[kMacroNameChars - 1] = 0;
    *out = macro;
    return MacroReadResult::Ok;
}

void UseConfiguredMacroKey() {
    if (gVar.HasMacroKey)
        SetMacroCipherKey(gVar.MacroKey);
    else
        ResetMacroCipherKey();
}
