/*
 * Holds the base device model. Its virtual operations answer with fixed values (1, 0, null, true,
 * -1) unless a family overrides them. ApplySetting sets the snapshot for the length of Apply, so
 * the Applying look-ups answer from that copy; outside an apply they give null or 0.
 */
#include "device/hid/HidDev.h"

#include "app/Log.h"
#include "device/hid/ApplySnapshot.h"
#include "device/hid/HidDrv.h"

// The model owns its driver: it goes with the model (its own destructor closes its handles).
CHidDev::~CHidDev() {
    delete m_pDrv;
}

int CHidDev::FamilyCode() const {
    return 1;
}
int CHidDev::FamilySubCode() const {
    return 1;
}
void CHidDev::FillDefaults(ProfileRecord*) {}
uint32_t CHidDev::keyinfo_to_hardware_code(const KeyInfo*) {
    return 1;
}
int CHidDev::StMacro_To_HdMacro(const StMacro*, uint8_t*, int) {
    return 1;
}

int CHidDev::ApplySetting(ApplySnapshot& snapshot, HWND hWnd, UINT msg, DWORD flags) {
    // The scope clears the snapshot pointer when ApplySetting returns, so later look-ups cannot
    // reach the caller's snapshot.
    ApplyingScope applying(*this, snapshot);
    return Apply(&snapshot.profile, hWnd, msg, flags);
}

int CHidDev::Apply(ProfileRecord*, HWND, UINT, DWORD) {
    return 1;
}

const StMacro* CHidDev::ApplyingMacro(uint32_t id) const {
    return m_pApplying ? m_pApplying->Macro(id) : nullptr;
}

const StMacro* CHidDev::ApplyingBullet(uint32_t id) const {
    return m_pApplying ? m_pApplying->Bullet(id) : nullptr;
}

const StMacro* CHidDev::KeyMacro(const KeyInfo& key) const {
    const StMacro* macro = ApplyingMacro(key.MacroID);
    // A missing macro is logged with its id, and the caller gets null to handle.
    if (!macro) WriteLog(L"keyinfo_to_hardware_code can't find macro id 0x%x", key.MacroID);
    return macro;
}

uint32_t CHidDev::ApplyingSensor() const {
    return m_pApplying ? m_pApplying->sensorId : 0;
}

void CHidDev::SetSensorDefaults(ProfileRecord*, uint32_t) {}
KeyInfo* CHidDev::GetKeySet(ProfileRecord*, int, int) {
    return nullptr;
}
int CHidDev::UpdateMatrix(int) {
    return 0;
}
bool CHidDev::ConsumesReset(DWORD) const {
    return true;
}
int CHidDev::ReadDeviceMode() {
    return -1;
}
