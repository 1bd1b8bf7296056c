#include "device/hid/HidDev.h"

#include "device/hid/HidDrv.h"

int g_nDebounce = 5;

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
int CHidDev::ApplySetting(ProfileRecord*, HWND, UINT, DWORD) {
    return 1;
}
void CHidDev::SetSensorDefaults(ProfileRecord*, uint32_t) {}
KeyInfo* CHidDev::GetKeySet(ProfileRecord*, int, int) {
    return nullptr;
}
int CHidDev::UpdateMatrix(int) {
    return 0;
}
