#pragma once
// CDevCedar: the mouse model. This file holds the family constants, the key-code translation and the
// key-set look-up; the default filling and the sensor defaults are in DevCedarDefaults.cpp, the macro
// encoding and the apply in DevCedarApply.cpp.

#include "device/hid/HidDev.h"

class CDevCedar : public CHidDev {
public:
    explicit CDevCedar(int modelCode) : CHidDev(modelCode) {}

    int FamilyCode() const override { return 10; }
    int FamilySubCode() const override { return 1; }
    void FillDefaults(ProfileRecord* rec) override;
    uint32_t keyinfo_to_hardware_code(const KeyInfo* key) override;
    void SetSensorDefaults(ProfileRecord* rec, uint32_t sensorId) override;
    KeyInfo* GetKeySet(ProfileRecord* rec, int mode, int keyMode) override;
    int StMacro_To_HdMacro(const StMacro* macro, uint8_t* out, int capacity) override;
    bool ConsumesReset(DWORD flags) const override;
    int ReadDeviceMode() override;

protected:
    int Apply(ProfileRecord* rec, HWND hWnd, UINT msg, DWORD flags) override;
};
