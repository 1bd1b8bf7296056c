#pragma once
// What cfg.ini says about the lit mouse pad (section PAD). Plain data, part of gVar (gVar.pad).

#include <windows.h>

#include <cstdint>

struct PadDescription {
    int VID;
    int PID;
    int ShowEffect;
    int LedMask;
    uint8_t PSD[2]; // device access value
    POINT ptPadDlg;
    int32_t LedParam[20]; // lighting parameters
    POINT ptEft1;
    POINT ptEft2;
    int EftGridW;
};

// Reads section PAD.
void ReadPadDescription();
