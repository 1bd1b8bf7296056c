#pragma once
// CDevPad: the lit mouse pad's model. This file holds its default filling, DevPadApply.cpp its apply;
// the key and macro operations keep the base behaviour (the pad has no keys).

#include "device/hid/HidDev.h"

class CDevPad : public CHidDev {
public:
    explicit CDevPad(int modelCode) : CHidDev(modelCode) {}

    void FillDefaults(ProfileRecord* rec) override;

protected:
    int Apply(ProfileRecord* rec, HWND hWnd, UINT msg, DWORD flags) override;
};
