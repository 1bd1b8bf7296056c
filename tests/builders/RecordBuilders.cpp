/*
 * Builds test records by hand. NewProfile gives a zeroed profile carrying the profile magic and a
 * fixed id. The key builders all start from MakeKey's category, code and matrix, and the macro
 * builder fills event slots from a list. DescribeKeyboardLighting differs from the rest: instead
 * of returning a value, it writes lighting fields straight into gVar.kb, and they stay there until
 * something clears gVar.
 */
#include "builders/RecordBuilders.h"

#include <cstring>

#include "app/FixedText.h"
#include "config/GlobalVars.h"

namespace builders {

std::unique_ptr<ProfileRecord> NewProfile() {
    auto rec = std::make_unique<ProfileRecord>();
    // Zeroes every byte, padding included, so the magic and id are the only non-zero parts of a
    // new profile.
    memset(rec.get(), 0, sizeof(ProfileRecord));
    rec->magic = kProfileMagic;
    rec->id = 0x123456;
    return rec;
}

KeyInfo MakeKey(uint8_t category, uint32_t code, int matrix) {
    KeyInfo key{};
    key.FunID = MakeFunID(category, code);
    key.MatrixInx = matrix;
    // Every built key starts with FnIndex -1 rather than the 0 that KeyInfo{} would leave.
    key.FnIndex = -1;
    return key;
}

KeyInfo MouseButtonKey(uint32_t code, int matrix) {
    return MakeKey(kCatMouseButton, code, matrix);
}

KeyInfo KeyboardKey(uint8_t vk, int matrix, uint8_t modifiers) {
    // A keyboard key always uses code 0xA0; the virtual key and modifiers go into their own
    // fields, not into the code.
    KeyInfo key = MakeKey(kCatKeyboardKey, 0xA0, matrix);
    key.Key1 = vk;
    key.Modifiers = modifiers;
    return key;
}

KeyInfo MacroKey(uint32_t macroId, int matrix) {
    KeyInfo key = MakeKey(kCatMacro, 0, matrix);
    key.MacroID = macroId;
    return key;
}

KeyInfo BulletKey(uint32_t bulletId, int matrix, uint32_t gunColour) {
    KeyInfo key = MakeKey(kCatBullet, 0, matrix);
    // A bullet key keeps its bullet id in the MacroID field.
    key.MacroID = bulletId;
    key.GunColor = gunColour;
    return key;
}

KeyInfo SpecialKey(uint32_t code, int matrix, uint32_t param) {
    KeyInfo key = MakeKey(kCatSpecial, code, matrix);
    key.Param = param;
    return key;
}

MacroEvent Ev(uint8_t code, uint16_t down, uint32_t delay, uint8_t amount) {
    MacroEvent e{};
    e.code = code;
    e.amount = amount;
    e.down = down;
    e.delay = delay;
    return e;
}

StMacro MakeMacro(uint32_t id, const wchar_t* name, std::initializer_list<MacroEvent> events, uint32_t repeatType,
                  uint16_t repeatCount) {
    StMacro macro{};
    macro.magic = kMacroMagic;
    macro.id = id;
    macro.repeatType = repeatType;
    macro.repeatCount = repeatCount;
    CopyText(macro.name, name);
    // Events fill slots from 0 in list order, and later slots stay zero from StMacro{}. Callers
    // keep the list no longer than macro.events holds.
    int slot = 0;
    for (const MacroEvent& e : events)
        macro.events[slot++] = e;
    return macro;
}

// These match what ReadKeyboardDescription gives an empty [KB] section (offset 18, select offset
// 4, index 13 at 0xAC, RGBIndex 2,1,0), apart from the caller's effect count and 6 groups instead
// of 5.
void DescribeKeyboardLighting(int effectCount) {
    KeyboardDescription& kb = gVar.kb;
    kb.EffectNum = effectCount;
    kb.EffectOffset = 18;
    kb.LedModeSelectOffset = 4;
    kb.EffectBase = 1;
    kb.StartGp = 0x20;
    kb.GaoshouIndex = 13;
    kb.GaoshouAddr = 0xAC;
    kb.GaoshouGroupNum = 6;
    kb.RGBIndex[0] = 2;
    kb.RGBIndex[1] = 1;
    kb.RGBIndex[2] = 0;
}

} // namespace builders
