// The first keyboard family's defaults for a new profile.

#include <algorithm>
#include <cstring>

#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/hid/DefaultLighting.h"
#include "device/keyboard/DevAlder.h"
#include "device/hid/KeyFunctions.h"
#include "records/ProfileRecord.h"

namespace {

// Red, blue, green, yellow, magenta, cyan, white as stored words (red in the lowest byte).
constexpr uint32_t kDefaultColours[kEffectColours] = {0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF,
                                                      0xFF00FF, 0xFFFF00, 0xFFFFFF};
constexpr int kLightingRecordWords = 14; // the words of a keyboard effect entry
constexpr int kMaxGroupKeys = 132;

// One effect entry from its configured byte pair.
void FillEffect(KbEffect& entry, uint8_t first, uint8_t second) {
    entry.level1 = (second >> 4) + 1;
    entry.level2 = (second & 0xF) + 1;
    entry.direction = (first & 0xF0) == 0x80 ? 2 : 1;
    if ((first & 0xF) == 7)
        entry.colourful = 1;
    else
        entry.colourIndex = first & 0xF;
    memcpy(entry.colours, kDefaultColours, sizeof(entry.colours));
}

// The game key groups: each listed virtual key lights its key in the group colour.
void FillColourGroups(ProfileRecord* rec) {
    const KeyboardDescription& kb = gVar.kb;
    int groups = std::clamp(kb.GaoshouGroupNum, 0, kGaoshouGroups);
    for (int group = 0; group < groups; ++group) {
        rec->kbGroupFlags[group] = 1;
        uint32_t* colours = rec->kbKeyColours[group];
        memset(colours, 0, sizeof(rec->kbKeyColours[group]));
        int keys = std::clamp(kb.GaoshouKeyNum[group], 0, kMaxGroupKeys);
        for (int i = 0; i < keys; ++i) {
            uint8_t vk = kb.GaoshouKey[group][i];
            int index = FindConfiguredKeyByVk(vk);
            // Per-key colours are kept by lighting index, where the lighting code reads them.
            int led = index < 0 ? -1 : kb.defKEY[index].LedIndex;
            if (led < 0 || led >= kKbColoursPerGroup) {
                WriteLog(L"Error Value: GaoshouKey[%d][%d]=0x%x", group, i, vk);
                continue;
            }
            colours[led] = kb.clrGaoshou;
        }
    }
}

} // namespace

int FindConfiguredKeyByVk(uint8_t vk) {
    if (vk == 0) return -1;
    uint8_t modifierBit = ModifierBitOfVk(vk);
    int count = std::clamp(gVar.kb.KeyCount, 0, kKbKeyTableSize);
    for (int i = 0; i < count; ++i) {
        const KeyInfo& key = gVar.kb.defKEY[i];
        if (KeyCategoryOf(key.FunID) != kCatKeyboardKey) continue;
        if (key.Key1 == vk) return i;
        if (modifierBit && key.Key1 == 0 && (key.Modifiers & modifierBit)) return i;
    }
    return -1;
}

void CDevAlder::FillDefaults(ProfileRecord* rec) {
    if (!rec) return;
    const KeyboardDescription& kb = gVar.kb;
    memset(reinterpret_cast<uint8_t*>(rec) + kKeyboardPartBegin, 0, kKeyboardPartEnd - kKeyboardPartBegin);
    memcpy(rec->kbKeys, kb.defKEY, sizeof(rec->kbKeys));

    int effects = std::min(KbEffectCount(), kKbEffectCount);
    for (int i = 0; i < effects; ++i)
        FillEffect(rec->kbEffects[i], kb.LEDParam[2 * i], kb.LEDParam[2 * i + 1]);
    int index = DefaultLightingIndex(kb.DefLed, kLightingRecordWords, kKbEffectCount);
    if (index >= 0) {
        rec->kbCurEffect = index;
        memcpy(&rec->kbEffects[index], kb.DefLed + 1, sizeof(KbEffect));
    }

    FillColourGroups(rec);
    memcpy(rec->kbGestures, kb.GestKey, sizeof(rec->kbGestures));
}
