/*
 * Builds the lighting data sent to the first keyboard family from a profile record. This covers
 * the profile block with its mode, effect and group bytes and one byte pair per effect, plus the
 * colour table of kEffectColours colours per effect. It also covers LED chunks that hold two
 * colour groups as three byte planes each. Offsets, colour byte order, direction values and effect
 * numbering all come from the keyboard description in gVar.kb.
 */
#include "device/keyboard/KeyboardLighting.h"

#include <algorithm>
#include <cstring>

#include "app/Log.h"
#include "config/GlobalVars.h"
#include "config/KeyNames.h"
#include "macro/KeyInfoLabel.h"
#include "records/ProfileRecord.h"

namespace {

// At most 17 effects are written, and fewer if the model defines fewer.
constexpr int kMaxEffectsUsed = 17;
constexpr int kDirectEntries = 3;
constexpr uint8_t kColourfulIndex = 7;
// Direction values used when no Direct entry matches the current effect.
constexpr uint8_t kNoDirectLeft = 0, kNoDirectRight = 8;
// Two marker bytes written at block bytes 70 and 71.
constexpr uint8_t kBlockEnd[2] = {0x5A, 0xA5};
constexpr int kBlockEndAt = 70;
// Three LED indices that share one colour.
constexpr int kSharedColourKeys[3] = {35, 57, 100};

void PutColour(uint8_t* at, uint32_t colour) {
    const uint8_t rgb[3] = {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
                            static_cast<uint8_t>((colour >> 16) & 0xFF)};
    for (int c = 0; c < 3; ++c) {
        int place = gVar.kb.RGBIndex[c];
        // RGBIndex picks each component's byte; a place above 2 leaves the component at its own
        // position. With RGBIndex {2,1,0}, 0x0000FF is stored as 00 00 FF.
        at[place <= 2 ? place : c] = rgb[c];
    }
}

// A byte of the profile area, ignored when the configured offsets point outside it.
void PutAreaByte(uint8_t* block, int offset, uint8_t value) {
    if (offset >= 0 && offset < kKbProfileAreaBytes) block[kKbProfileAreaStart + offset] = value;
}

// The first Direct entry whose effect number matches gives the values for directions 1 and 2, and
// any other direction gives 0. With no match, direction 2 gives 8 and all others give 0.
uint8_t DirectionValue(const KbEffect& entry, int currentEffectNumber) {
    for (int d = 0; d < kDirectEntries; ++d) {
        const uint8_t* direct = gVar.kb.Direct[d];
        if (direct[0] != currentEffectNumber) continue;
        return entry.direction == 1 ? direct[1] : entry.direction == 2 ? direct[2] : 0;
    }
    return entry.direction == 2 ? kNoDirectRight : kNoDirectLeft;
}

uint32_t PlaneColour(const uint8_t* group, int index) {
    // The colour's high byte sits in the first plane, the middle byte in the second and the low
    // byte in the third.
    return (uint32_t(group[index]) << 16) | (uint32_t(group[kKbLedKeys + index]) << 8) | group[2 * kKbLedKeys + index];
}

void PutPlaneColour(uint8_t* group, int index, uint32_t colour) {
    group[index] = static_cast<uint8_t>((colour >> 16) & 0xFF);
    group[kKbLedKeys + index] = static_cast<uint8_t>((colour >> 8) & 0xFF);
    group[2 * kKbLedKeys + index] = static_cast<uint8_t>(colour & 0xFF);
}

void FillLedGroup(const ProfileRecord& rec, int group, uint8_t* planes) {
    // An out-of-range group leaves the planes untouched.
    if (group < 0 || group >= kKbColourGroupSlots) return;
    int keys = std::clamp(gVar.kb.KeyCount, 0, kKbKeyCount);
    for (int k = 0; k < keys; ++k) {
        if (gVar.kb.defKEY[k].FunID == 0) continue;
        const KeyInfo& key = rec.kbKeys[k];
        // A key with an LED index outside the planes is logged and skipped.
        if (key.LedIndex < 0 || key.LedIndex >= kKbLedKeys) {
            WriteLog(L"ERROR: GET Key(Func=%s, MatrixInx=%d)", KeyInfoLabel(key).c_str(), key.MatrixInx);
            continue;
        }
        PutPlaneColour(planes, key.LedIndex, rec.kbKeyColours[group][key.LedIndex]);
    }
    // The first of the shared keys with a non-zero colour passes that colour to all three. If all
    // three are zero, nothing changes.
    for (int index : kSharedColourKeys) {
        uint32_t colour = PlaneColour(planes, index);
        if (colour == 0) continue;
        for (int other : kSharedColourKeys)
            PutPlaneColour(planes, other, colour);
        break;
    }
}

} // namespace

int KeyboardEffectsUsed() {
    return std::min({KbEffectCount(), kMaxEffectsUsed, kKbEffectCount});
}

bool IsPerKeyColourEffect(const ProfileRecord& rec) {
    return rec.kbCurEffect == gVar.kb.GaoshouIndex;
}

void KeyboardEffectPair(const ProfileRecord& rec, int index, uint8_t out[2]) {
    const KbEffect& entry = rec.kbEffects[index];
    // On the device an effect's number is its index plus EffectBase, and Direct entries are
    // matched against that number.
    int currentNumber = rec.kbCurEffect + gVar.kb.EffectBase;
    uint8_t colour = entry.colourful ? kColourfulIndex : static_cast<uint8_t>(entry.colourIndex & 0x0F);
    out[0] = static_cast<uint8_t>(((DirectionValue(entry, currentNumber) & 0x0F) << 4) | colour);
    // Direction value 2, colour index 3, level1 5 and level2 2 give out[0] = 0x23 and out[1] = (4
    // << 4) | 1 = 0x41.
    out[1] = static_cast<uint8_t>(((entry.level2 - 1) & 0x0F) | (((entry.level1 - 1) & 0x0F) << 4));
}

void FillKeyboardProfileBlock(uint8_t block[kKbProfileBlockBytes], const ProfileRecord& rec, bool reset) {
    const KeyboardDescription& kb = gVar.kb;
    // A reset writes the default configuration byte; otherwise the model's own byte is written.
    block[0] = reset ? kb.DefCfg : kb.OurCfg;
    int select = kb.LedModeSelectOffset;
    // Select offsets are relative to the profile area; offsets outside it are ignored.
    PutAreaByte(block, select, IsPerKeyColourEffect(rec) ? 1 : 0);
    PutAreaByte(block, select + 1, static_cast<uint8_t>(rec.kbCurEffect + kb.EffectBase));
    PutAreaByte(block, select + 2, static_cast<uint8_t>(rec.kbCustomGroup + kb.StartGp));
    int effects = KeyboardEffectsUsed();
    for (int i = 0; i < effects; ++i) {
        uint8_t pair[2];
        KeyboardEffectPair(rec, i, pair);
        PutAreaByte(block, kb.EffectOffset + 2 * i, pair[0]);
        PutAreaByte(block, kb.EffectOffset + 2 * i + 1, pair[1]);
    }
    // Written last, so the marker wins over any effect byte that landed at 70 or 71.
    memcpy(block + kBlockEndAt, kBlockEnd, sizeof kBlockEnd);
}

int BuildKeyboardColourTable(const ProfileRecord& rec, uint8_t* out, int capacity) {
    // The effect count is capped by the capacity, so the returned length is always a whole number
    // of entries.
    int effects = std::min(KeyboardEffectsUsed(), capacity / kKbColourTableEntryBytes);
    for (int i = 0; i < effects; ++i)
        for (int c = 0; c < kEffectColours; ++c)
            PutColour(out + i * kKbColourTableEntryBytes + 3 * c, rec.kbEffects[i].colours[c]);
    return effects * kKbColourTableEntryBytes;
}

void FillLedChunk(const ProfileRecord& rec, int firstGroup, uint8_t chunk[kKbLedChunkBytes]) {
    // Zeroed first, so LEDs without a configured key stay at colour 0.
    memset(chunk, 0, kKbLedChunkBytes);
    FillLedGroup(rec, firstGroup, chunk);
    // The second group starts kKbLedGroupBytes into the chunk.
    FillLedGroup(rec, firstGroup + 1, chunk + kKbLedGroupBytes);
}
