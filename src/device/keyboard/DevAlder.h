#pragma once
// CDevAlder: the model of the first keyboard family. This file holds the family constants and the
// key-code translation; the default filling is in DevAlderDefaults.cpp, the macro encoding, the apply
// and UpdateMatrix in DevAlderApply.cpp.

#include <cstdint>

#include "device/hid/HidDev.h"

class CDevAlder : public CHidDev {
public:
    explicit CDevAlder(int modelCode) : CHidDev(modelCode) {}

    int FamilyCode() const override { return 130; }
    int FamilySubCode() const override { return 130; }
    void FillDefaults(ProfileRecord* rec) override;
    uint32_t keyinfo_to_hardware_code(const KeyInfo* key) override;
    int StMacro_To_HdMacro(const StMacro* macro, uint8_t* out, int capacity) override;
    int UpdateMatrix(int state) override;

protected:
    int Apply(ProfileRecord* rec, HWND hWnd, UINT msg, DWORD flags) override;
};

// The index in the configured keyboard key list (gVar.kb.defKEY) of the key that carries virtual key
// `vk`: a keyboard-key function with that key code, or for a modifier key, with that modifier bit
// and no key code. -1 when no configured key carries it.
int FindConfiguredKeyByVk(uint8_t vk);
