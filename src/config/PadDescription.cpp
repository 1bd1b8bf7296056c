#include "config/PadDescription.h"

#include <string>

#include "config/GlobalVars.h"
#include "config/ValueReaders.h"

void ReadPadDescription() {
    const std::wstring path = ConfigFilePath();
    const wchar_t* file = path.c_str();
    constexpr const wchar_t* kPad = L"PAD";
    PadDescription& pad = gVar.pad;
    pad.VID = static_cast<uint16_t>(ReadIniInt(kPad, L"VID", 0, file));
    pad.PID = static_cast<uint16_t>(ReadIniInt(kPad, L"PID", 0, file));
    pad.ShowEffect = ReadIniInt(kPad, L"ShowEffect", 0, file);
    pad.LedMask = ReadIniInt(kPad, L"LedMask", 0, file);
    ReadByteList(kPad, L"PSD", file, 16, pad.PSD, 2);
    ReadPoint(L"ptPadDlg", file, &pad.ptPadDlg, 360, 100, kPad);
    ReadIntList(kPad, L"LedParam", file, 16, pad.LedParam, 20);
    ReadPoint(L"ptEft1", file, &pad.ptEft1, 23, 47, kPad);
    ReadPoint(L"ptEft2", file, &pad.ptEft2, 484, 372, kPad);
    pad.EftGridW = ReadIniInt(kPad, L"EftGridW", 16, file);
}
