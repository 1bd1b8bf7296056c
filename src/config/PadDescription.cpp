/*
 * Fills gVar.pad from section PAD of the configuration file. Integers, the two hexadecimal PSD
 * bytes and up to 20 hexadecimal lighting parameters are read through one IniSection. The dialog
 * and effect points go through ReadPoint with their own defaults. VID and PID are cut to 16 bits.
 */
#include "config/PadDescription.h"

#include <string>

#include "config/GlobalVars.h"
#include "config/IniSection.h"
#include "config/ValueReaders.h"

void ReadPadDescription() {
    const std::wstring path = ConfigFilePath();
    const wchar_t* file = path.c_str();
    constexpr const wchar_t* kPad = L"PAD";
    const IniSection s(kPad, file);
    PadDescription& pad = gVar.pad;
    pad.VID = static_cast<uint16_t>(s.Int(L"VID", 0));
    pad.PID = static_cast<uint16_t>(s.Int(L"PID", 0));
    pad.ShowEffect = s.Int(L"ShowEffect", 0);
    pad.LedMask = s.Int(L"LedMask", 0);
    s.ByteList(L"PSD", 16, pad.PSD, 2);
    ReadPoint(L"ptPadDlg", file, &pad.ptPadDlg, 360, 100, kPad);
    s.IntList(L"LedParam", 16, pad.LedParam, 20);
    ReadPoint(L"ptEft1", file, &pad.ptEft1, 23, 47, kPad);
    ReadPoint(L"ptEft2", file, &pad.ptEft2, 484, 372, kPad);
    pad.EftGridW = s.Int(L"EftGridW", 16);
}
