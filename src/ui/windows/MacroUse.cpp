/*
 * Tells whether any key record of a profile points at a given macro. Holds matches one key by its
 * function's category and its macro id, and KeysUseMacro walks the mouse modes' key sets first,
 * then the keyboard tables.
 */
#include "ui/windows/MacroUse.h"

#include "records/KeyInfo.h"
#include "records/ProfileRecord.h"

namespace {

bool Holds(const KeyInfo& key, uint8_t category, uint32_t macroId) {
    return KeyCategoryOf(key.FunID) == category && key.MacroID == macroId;
}

} // namespace

bool KeysUseMacro(const ProfileRecord& rec, uint32_t macroId, MacroKind kind, bool includeKeyboard) {
    const uint8_t category = kind == MacroKind::Bullet ? kCatBullet : kCatMacro;
    for (const MouseMode& mode : rec.msModes)
        for (const auto& keySet : mode.keySets)
            for (const KeyInfo& key : keySet)
                if (Holds(key, category, macroId)) return true;
    // Bullet macros are matched on mouse keys only, whatever includeKeyboard says.
    if (kind == MacroKind::Bullet || !includeKeyboard) return false;
    // The keyboard key table: the 132 profile keys and the 18 records behind them.
    for (const KeyInfo& key : rec.kbKeys)
        if (Holds(key, category, macroId)) return true;
    for (const KeyInfo& key : rec.kbUnusedKeys)
        if (Holds(key, category, macroId)) return true;
    return false;
}
