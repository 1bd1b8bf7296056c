#pragma once
// CDevBirch: the model of the second keyboard family (the mouse's own keyboard interface). It fills
// no defaults; this file holds the family constants and the key-code translation; DevBirchApply.cpp holds
// UpdateMatrix and the operations this family does not offer.

#include "device/hid/HidDev.h"

class CDevBirch : public CHidDev {
public:
    explicit CDevBirch(int modelCode) : CHidDev(modelCode) {}

    int FamilyCode() const override { return 126; }
    int FamilySubCode() const override { return 124; }
    uint32_t keyinfo_to_hardware_code(const KeyInfo* key) override;
    int StMacro_To_HdMacro(const StMacro* macro, uint8_t* out, int capacity) override;
    int UpdateMatrix(int state) override;

protected:
    int Apply(ProfileRecord* rec, HWND hWnd, UINT msg, DWORD flags) override;
};
