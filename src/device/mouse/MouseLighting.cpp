/*
 * Writes a mode's lighting into the general data in one of five layouts chosen by the lighting
 * family; bytes a layout leaves alone keep the device's values. A and T write the bytes of the
 * configured type of the current effect, B and D derive a kind from effect numbers 0 to 4, and C
 * encodes two zones from effect entries 0 and 1. Levels travel as nibbles and colours as three
 * bytes ordered by the RGBIndex setting.
 */
#include "device/mouse/MouseLighting.h"

#include <algorithm>

#include "app/Log.h"
#include "config/GlobalVars.h"
#include "config/MouseEffects.h"
#include "records/ProfileRecord.h"

namespace {

constexpr int kTypeByte = 45;
constexpr int kOffByte = 122;
constexpr int kOffByteT = 114;
constexpr int kApplyAllEffects = 8; // ApplyAllLed writes the types of the first eight effects

uint8_t Low4(uint32_t value) {
    return static_cast<uint8_t>(value & 0x0F);
}
// level2 goes in the high nibble and level1 in the low, so level1 3 and level2 5 give 0x53.
uint8_t LevelByte(const MsEffect& entry) {
    return static_cast<uint8_t>((Low4(entry.level2) << 4) | Low4(entry.level1));
}
void SetHighNibble(uint8_t& byte, uint8_t value) {
    byte = static_cast<uint8_t>((byte & 0x0F) | (value << 4));
}
void SetLowNibble(uint8_t& byte, uint8_t value) {
    byte = static_cast<uint8_t>((byte & 0xF0) | (value & 0x0F));
}

// One colour (red in the lowest byte) as 3 bytes, red, green and blue at the places RGBIndex names.
void PutColour(uint8_t* at, uint32_t colour) {
    // Example: with RGBIndex {1, 0, 2}, red goes to at[1], green to at[0] and blue to at[2]; a
    // place above 2 keeps the component at its own position.
    const uint8_t rgb[3] = {static_cast<uint8_t>(colour & 0xFF), static_cast<uint8_t>((colour >> 8) & 0xFF),
                            static_cast<uint8_t>((colour >> 16) & 0xFF)};
    for (int c = 0; c < 3; ++c) {
        int place = gVar.ms.RGBIndex[c];
        at[place <= 2 ? place : c] = rgb[c];
    }
}

// The entry's colours whose mask bit is set, in order, at most `room` of them; returns how many.
int PutColourList(uint8_t* at, const MsEffect& entry, int room) {
    // Example: mask 0b1010 writes colours 1 and 3 at `at` and `at`+3 and returns 2; set colours
    // past `room` are dropped.
    int count = 0;
    for (int i = 0; i < kMsEffectColours && count < room; ++i)
        if (entry.colourMask & (1u << i)) PutColour(at + 3 * count++, entry.colours[i]);
    return count;
}

// The first colour of the entry's list (the first colour whose mask bit is set); colour 0 when none is on.
uint32_t FirstListColour(const MsEffect& entry) {
    for (int i = 0; i < kMsEffectColours; ++i)
        if (entry.colourMask & (1u << i)) return entry.colours[i];
    return entry.colours[0];
}

// The bytes of one effect type in encodings A and T.
void FillEffectType(uint8_t* g, int type, const MsEffect& entry, bool familyT) {
    // In T, types 7 to 9 sit six bytes lower than in A (102, 109, 110 against 108, 115, 116). Type
    // 3's list of up to seven colours fills bytes 54 to 74, and type 6's list of up to eight fills
    // 78 to 101.
    switch (type) {
    case 1:
        g[46] = LevelByte(entry);
        g[47] = entry.kind == 3 ? 1 : 0;
        break;
    case 2:
        g[48] = LevelByte(entry);
        PutColour(g + 49, FirstListColour(entry));
        break;
    case 3:
        g[52] = LevelByte(entry);
        g[53] = static_cast<uint8_t>(PutColourList(g + 54, entry, 7));
        break;
    case 4:
        g[75] = LevelByte(entry);
        break;
    case 5:
        g[76] = LevelByte(entry);
        break;
    case 6:
        g[77] = LevelByte(entry);
        PutColourList(g + 78, entry, 8);
        break;
    case 7: {
        int at = familyT ? 102 : 108;
        g[at] = LevelByte(entry);
        PutColour(g + at + 1, entry.colours[0]);
        PutColour(g + at + 4, entry.colours[1]);
        break;
    }
    case 8:
        g[familyT ? 109 : 115] = LevelByte(entry);
        break;
    case 9:
        g[familyT ? 110 : 116] = LevelByte(entry);
        break;
    case 10:
        if (!familyT) {
            SetLowNibble(g[117], Low4(entry.level1));
            PutColour(g + 118, FirstListColour(entry));
        } else {
            SetLowNibble(g[111], Low4(entry.level1));
            if (gVar.ms.ShowReaction == 2) {
                int count = PutColourList(g + 113, entry, kMsEffectColours);
                // Count byte: the number of listed colours, with the entry's flag in bit 7, so
                // three colours with the flag set give 0x83.
                g[112] = static_cast<uint8_t>(count | (entry.flag ? 0x80 : 0));
            }
        }
        break;
    case 11:
        if (familyT) SetLowNibble(g[112], Low4(entry.level1));
        break;
    default:
        break;
    }
}

void EncodeTyped(uint8_t* g, const MouseMode& block, int effect, bool familyT) {
    int type = gVar.ms.LedOpt[effect].code;
    g[kTypeByte] = static_cast<uint8_t>(type);
    if (!familyT) g[kOffByte] = type == 0 ? static_cast<uint8_t>(gVar.ms.LedOffVal) : 0;
    if (!familyT && gVar.ms.ApplyAllLed) {
        // Each of these effects is written with its own configured type, so the device receives
        // all their bytes at once; the count is also capped by the configured and stored effect
        // counts.
        int count = std::min({kApplyAllEffects, MouseEffectCount(), kMouseEffectCount});
        for (int k = 0; k < count; ++k)
            FillEffectType(g, gVar.ms.LedOpt[k].code, block.effects[k], false);
    } else {
        FillEffectType(g, type, block.effects[effect], familyT);
    }
}

// Encodings B and D: effects 0 (off) to 4 of kinds 0, 1, 2, 2, 3.
void EncodeFiveEffects(uint8_t* g, const MouseMode& block, int effect, bool familyD) {
    static constexpr uint8_t kKinds[5] = {0, 1, 2, 2, 3};
    // Effect numbers from 5 up count as kind 0 and take the off path.
    uint8_t kind = effect < 5 ? kKinds[effect] : 0;
    const MsEffect& entry = block.effects[effect];
    SetHighNibble(g[kTypeByte], kind);
    if (kind == 0) {
        g[kOffByte] = 1;
        SetLowNibble(g[kTypeByte], 0);
        return;
    }
    g[kOffByte] = 0;
    uint8_t first = Low4(entry.level1), second = Low4(entry.level2);
    if (!familyD) {
        switch (kind) {
        case 1:
            g[46] = 1;
            g[48] = second;
            PutColour(g + 49, FirstListColour(entry));
            break;
        case 2:
            g[52] = first;
            if (effect == 3) g[46] = 3;
            if (effect == 2) {
                g[46] = 1;
                PutColour(g + 49, FirstListColour(entry));
            }
            break;
        default:
            g[76] = first;
            break;
        }
        // When ShowDpiColor is set, the low nibble of byte 45 keeps the device's value.
        if (!gVar.ms.ShowDpiColor) SetLowNibble(g[kTypeByte], 0);
        return;
    }
    switch (kind) {
    case 1:
        g[46] = 2;
        g[48] = second;
        // Overwrites the whole type byte, with kind 1 in the high nibble and style 1 in the low,
        // and skips the style taken from `extra`.
        g[kTypeByte] = 0x11;
        return;
    case 2:
        g[46] = effect == 3 ? 3 : 2;
        g[52] = first;
        break;
    default:
        g[46] = 2;
        g[76] = first;
        break;
    }
    // Example: extra 0x302003 gives style 3 in the low nibble of byte 45, 0x20 in byte 77 and 0x30
    // in byte 78.
    uint8_t style = static_cast<uint8_t>(entry.extra & 0xFF);
    SetLowNibble(g[kTypeByte], style);
    if (style == 2 || style == 3) g[77] = static_cast<uint8_t>((entry.extra >> 8) & 0xFF);
    if (style == 3) g[78] = static_cast<uint8_t>((entry.extra >> 16) & 0xFF);
}

// Encoding C: one zone, from its effect (0 to 4) and its entry.
struct ZoneBytes {
    // Byte offsets of one zone's fields; level1 is copied to all three of its places.
    int code, mode, colour, level2, level1[3], count, list;
};
constexpr ZoneBytes kFirstZone{79, 80, 82, 81, {85, 108, 109}, 86, 87};
constexpr ZoneBytes kSecondZone{45, 46, 49, 48, {52, 75, 76}, 53, 54};

void EncodeZone(uint8_t* g, const ZoneBytes& at, uint8_t effect, const MsEffect& entry) {
    // Effects 0 to 3 become 1 to 4 in the high nibble and effect 4 becomes 0, so effect 2 gives 3.
    // Effects 0 and 1 get mode 1, the rest get mode 2, and only effect 0 writes the single colour.
    SetHighNibble(g[at.code], effect == 4 ? 0 : static_cast<uint8_t>(effect + 1));
    g[at.mode] = effect <= 1 ? 1 : 2;
    if (effect == 0) PutColour(g + at.colour, FirstListColour(entry));
    g[at.level2] = Low4(entry.level2);
    for (int byte : at.level1)
        g[byte] = Low4(entry.level1);
    g[at.count] = static_cast<uint8_t>(PutColourList(g + at.list, entry, 7));
}

} // namespace

int LightingOffByte(MouseLightingFamily family) {
    return family == MouseLightingFamily::T ? kOffByteT : kOffByte;
}

void EncodeMouseLighting(uint8_t* general, const MouseMode& block, MouseLightingFamily family) {
    if (family == MouseLightingFamily::C) {
        // The second zone's effect is kept in the byte two places behind the current-effect field.
        uint32_t field = static_cast<uint32_t>(block.curEffect);
        // Example: a field of 0x00020001 gives the first zone effect 1 and the second zone effect
        // 2. Family C checks no range, and its zones read effect entries 0 and 1.
        EncodeZone(general, kFirstZone, static_cast<uint8_t>(field & 0xFF), block.effects[0]);
        EncodeZone(general, kSecondZone, static_cast<uint8_t>((field >> 16) & 0xFF), block.effects[1]);
        return;
    }
    int effect = block.curEffect;
    if (effect < 0 || effect >= kMouseEffectCount) {
        WriteLog(L"EncodeMouseLighting: no effect entry %d, lighting left as it is", effect);
        return;
    }
    // Family D, and any family not named here, takes encoding D.
    switch (family) {
    case MouseLightingFamily::A:
        EncodeTyped(general, block, effect, false);
        break;
    case MouseLightingFamily::T:
        EncodeTyped(general, block, effect, true);
        break;
    case MouseLightingFamily::B:
        EncodeFiveEffects(general, block, effect, false);
        break;
    default:
        EncodeFiveEffects(general, block, effect, true);
        break;
    }
}
