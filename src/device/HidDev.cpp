#include "device/HidDev.h"

int g_nDebounce = 5;

CHidDev::~CHidDev() {
    // The model owns m_pDrv. CHidDrv is declared but not yet defined, so it cannot be deleted here;
    // the driver code deletes it through CHidDrv's virtual destructor once that class exists.
}

int CHidDev::FamilyCode() const { return 1; }
int CHidDev::FamilySubCode() const { return 1; }
void CHidDev::FillDefaults(ProfileRecord*) {}
uint32_t CHidDev::keyinfo_to_hardware_code(const KeyInfo*) { return 1; }
int CHidDev::StMacro_To_HdMacro(const StMacro*, uint8_t*, int) { return 1; }
int CHidDev::ApplySetting(ProfileRecord*, HWND, UINT, DWORD) { return 1; }
void CHidDev::SetSensorDefaults(ProfileRecord*, uint32_t) {}
KeyInfo* CHidDev::GetKeySet(ProfileRecord*, int, int) { return nullptr; }
int CHidDev::UpdateMatrix(int) { return 0; }
