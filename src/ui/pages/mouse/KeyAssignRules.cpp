/*
 * Checks and stores mouse key assignments on a profile's plain KeyInfo arrays. CheckKeyAssignment
 * judges the key set as it would be after the replacement. Some other row must keep the left
 * click, and the number of distinct macro or bullet ids may pass the mouse's limit only if the
 * change doesn't raise it. StoreKeyAssignment writes the row and keeps the mode-linked function in
 * step in the first two modes' key sets. GunPresetRows counts gun rows in the second mode.
 */
#include "ui/pages/mouse/KeyAssignRules.h"

#include <set>

#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "config/SensorTable.h"
#include "profile/ProfileFiller.h"

namespace {

bool IsMacroKind(const KeyInfo& key, uint8_t category) {
    return KeyCategoryOf(key.FunID) == category;
}

// The different macro ids of `category` the key set holds once `key` replaced row `row`.
std::set<uint32_t> MacroIdsAfter(const KeyInfo* keySet, int count, int row, const KeyInfo& key, uint8_t category) {
    // A set holds distinct ids, so two rows using one macro count once.
    std::set<uint32_t> ids;
    for (int i = 0; i < count; ++i) {
        const KeyInfo& k = i == row ? key : keySet[i];
        if (IsMacroKind(k, category)) ids.insert(k.MacroID);
    }
    return ids;
}

bool IsGunPreset(const KeyInfo& key) {
    return key.FunID == 0x080000C0 || KeyCategoryOf(key.FunID) == kCatBullet;
}

} // namespace

KeyAssignRefusal CheckKeyAssignment(const KeyInfo* keySet, int count, int row, const KeyInfo& key, int msFw) {
    if (key.FunID != kLeftClickFunction) {
        bool otherLeftClick = false;
        // Assigning left click passes this test by itself; any other function needs a different
        // row that still holds left click.
        for (int i = 0; i < count; ++i)
            if (i != row && keySet[i].FunID == kLeftClickFunction) otherLeftClick = true;
        if (!otherLeftClick) return KeyAssignRefusal::NoLeftClick;
    }
    const uint8_t category = KeyCategoryOf(key.FunID);
    // Only macro and bullet records count against the limit.
    if (category != kCatMacro && category != kCatBullet) return KeyAssignRefusal::None;
    const size_t macros = MacroIdsAfter(keySet, count, row, key, kCatMacro).size();
    const size_t bullets = MacroIdsAfter(keySet, count, row, key, kCatBullet).size();
    // Only a count the new record raises can refuse it: a key set that is over the limit already keeps
    // its other assignments.
    const auto before = [&](uint8_t kind) { return MacroIdsAfter(keySet, count, row, keySet[row], kind).size(); };
    bool over = false;
    // With a shared limit, macros and bullets together may not pass 13 and bullets may not pass 7;
    // otherwise each kind may not pass 9. Example: with 9 macro ids in use, a tenth new id makes
    // 10 against 9 before and is refused, while reusing an id in use keeps 9.
    if (MouseTraitsOf(msFw).sharedMacroLimit)
        over = (macros + bullets > 13 && macros + bullets > before(kCatMacro) + before(kCatBullet)) ||
               (bullets > 7 && bullets > before(kCatBullet));
    else if (category == kCatMacro)
        over = macros > 9 && macros > before(kCatMacro);
    else
        over = bullets > 9 && bullets > before(kCatBullet);
    return over ? KeyAssignRefusal::TooManyMacros : KeyAssignRefusal::None;
}

void StoreKeyAssignment(CProfileFiller& model, ProfileRecord& rec, int row, KeyInfo key) {
    if (row < 0 || row >= kMouseKeys) return;
    // The matrix index comes from the first mode's default table; without a description it is row
    // + 1.
    key.MatrixInx = pSensorCfg ? pSensorCfg->KeyTable[0][row].MatrixInx : row + 1;
    KeyInfo* current = model.GetKeySet(&rec, -1, -1);
    // Without a current key set nothing is stored.
    if (!current) return;
    KeyInfo* linked[2] = {model.GetKeySet(&rec, 0, -1), model.GetKeySet(&rec, 1, -1)};
    // Assigning the linked function writes it into the first two modes. Replacing it restores
    // those modes' rows from the defaults. Afterwards the current set's row takes the new key
    // either way.
    if (key.FunID == kModeLinkedFunction) {
        for (KeyInfo* set : linked)
            if (set) set[row] = key;
    } else if (current[row].FunID == kModeLinkedFunction) {
        for (int mode = 0; mode < 2; ++mode)
            if (linked[mode] && pSensorCfg) linked[mode][row] = pSensorCfg->KeyTable[mode][row];
    }
    current[row] = key;
}

int GunPresetRows(CProfileFiller& model, ProfileRecord& rec, int count) {
    const KeyInfo* set = model.GetKeySet(&rec, 1, -1);
    int rows = 0;
    // A missing second-mode key set counts as zero rows.
    for (int i = 0; set && i < count; ++i)
        if (IsGunPreset(set[i])) ++rows;
    return rows;
}
