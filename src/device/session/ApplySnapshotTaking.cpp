/*
 * Builds the snapshot an apply writes from. It holds a copy of the profile, the reported DPI and
 * lift-off levels per mode, and the debounce. It also holds the current sensor id with a copy of
 * its config when one is loaded, and copies of the macros and bullets the profile's keys point at.
 * Keys are walked in the mouse modes' key sets, then keyboard keys, unused keys and gestures. Each
 * key is checked both directly and through its Fn function.
 */
#include "device/session/ApplySnapshotTaking.h"

#include <cstring>

#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/hid/ApplySnapshot.h"
#include "device/hid/HidDev.h"
#include "device/hid/MouseReported.h"
#include "macro/MacroList.h"

namespace {

// Adds a copy of the macro or bullet `key` is assigned to, once.
void CopyUsedRecord(const KeyInfo& key, ApplySnapshot& out) {
    const uint8_t category = KeyCategoryOf(key.FunID);
    // A FunID of 0, or a category other than macro or bullet, copies nothing.
    if (key.FunID == 0 || (category != kCatMacro && category != kCatBullet)) return;
    const bool bullet = category == kCatBullet;
    std::vector<StMacro>& copies = bullet ? out.bullets : out.macros;
    // A record already in the snapshot is not copied twice, and an id that FindMacro or FindBullet
    // cannot find is skipped.
    if ((bullet ? out.Bullet(key.MacroID) : out.Macro(key.MacroID)) != nullptr) return;
    if (const StMacro* record = bullet ? FindBullet(key.MacroID) : FindMacro(key.MacroID)) copies.push_back(*record);
}

// A key and the second function its Fn layer may carry.
void CopyRecordsOfKey(const KeyInfo& key, ApplySnapshot& out) {
    CopyUsedRecord(key, out);
    KeyInfo fnFunction{};
    // The Fn bytes are laid over a zero-initialised KeyInfo, so any fields beyond them read as 0.
    static_assert(sizeof key.FnFunction <= sizeof fnFunction);
    memcpy(&fnFunction, key.FnFunction, sizeof key.FnFunction);
    CopyUsedRecord(fnFunction, out);
}

template <size_t N> void CopyRecordsOfKeys(const KeyInfo (&keys)[N], ApplySnapshot& out) {
    for (const KeyInfo& key : keys)
        CopyRecordsOfKey(key, out);
}

} // namespace

std::unique_ptr<ApplySnapshot> TakeApplySnapshot(const ProfileRecord* profile) {
    if (!profile) return nullptr;
    auto snapshot = std::make_unique<ApplySnapshot>();
    snapshot->profile = *profile;
    for (int mode = 0; mode < kMouseModeCount; ++mode) {
        snapshot->curDpiLevel[mode] = g_nCurDpiLevel[mode];
        snapshot->curLodLevel[mode] = g_nCurLODLevel[mode];
    }
    snapshot->debounce = g_nDebounce;
    snapshot->sensorId = gVar.ms.CurSensor;
    if (pSensorCfg) {
        snapshot->hasSensorCfg = true;
        snapshot->sensorCfg = *pSensorCfg;
    }
    for (const MouseMode& mode : profile->msModes)
        for (const auto& keySet : mode.keySets)
            CopyRecordsOfKeys(keySet, *snapshot);
    CopyRecordsOfKeys(profile->kbKeys, *snapshot);
    CopyRecordsOfKeys(profile->kbUnusedKeys, *snapshot);
    CopyRecordsOfKeys(profile->kbGestures, *snapshot);
    return snapshot;
}

std::unique_ptr<ApplySnapshot> TakeRequestSnapshot(const ProfileRecord* profile, CHidDev* model, DWORD flags,
                                                   bool willWrite) {
    std::unique_ptr<ApplySnapshot> snapshot = TakeApplySnapshot(profile);
    // Without a model, or with no reset pending, the plain snapshot is returned.
    if (!snapshot || !model || !model->m_bReset) return snapshot;
    snapshot->reset = true;
    // The snapshot always carries the reset here. The model's flag is cleared only when the
    // request will write and ConsumesReset accepts the flags; otherwise the reset stays pending
    // for a later request too.
    if (willWrite && model->ConsumesReset(flags)) model->m_bReset = 0;
    return snapshot;
}
