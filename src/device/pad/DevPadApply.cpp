// The pad apply: reads the pad's general data, checks its password and writes the current lighting
// effect back.

#include <cwchar>

#include "app/Clock.h"
#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "device/hid/ApplyProgress.h"
#include "device/pad/DevPad.h"
#include "device/pad/DrvPad.h"
#include "device/pad/PadGeneralData.h"
#include "records/ProfileRecord.h"

namespace {

constexpr int kPadModelCode = 40;
constexpr DWORD kBeforeWriteMs = 20;
constexpr DWORD kAfterSuccessMs = 500;
constexpr int kDumpBytesPerLine = 26;

// The comparison is made only when both configured bytes are non-zero, so a configured password
// with a zero byte never reports a mismatch. Example: configured 12 34 against device 12 35
// differs.
bool PasswordDiffers(const uint8_t general[kPadGeneralDataBytes]) {
    const uint8_t* configured = gVar.pad.PSD;
    if (!configured[0] || !configured[1]) return false;
    return configured[0] != general[0] || configured[1] != general[1];
}

} // namespace

int CDevPad::Apply(ProfileRecord* rec, HWND hWnd, UINT msg, DWORD) {
    // Any other PadFw returns 0 before logging or touching the device.
    if (gVar.PadFw != kPadModelCode) return 0;
    WriteLog(L"Apply_PAD_STD");
    auto* drv = dynamic_cast<CDrvPad*>(m_pDrv);
    if (!drv || !rec || rec->id == 0) return 0;
    ApplyProgress progress(hWnd, msg, L"hWnd=0");
    progress.Post(20);

    uint8_t general[kPadGeneralDataBytes] = {};
    // A failed read goes on only when CarryOnAfterFailure agrees; otherwise the apply ends with 0.
    if (!drv->GetCommand(general) && !CarryOnAfterFailure(L"Get general data error, err=0x%x")) return 0;
    HexDump(general, kPadGeneralDataBytes, kDumpBytesPerLine, L"General(Load): ");
    // GoWithNoDev lets the apply go on past a password mismatch; without it a warning box is shown
    // and nothing is written.
    if (PasswordDiffers(general) && !gVar.GoWithNoDev) {
        wchar_t text[64];
        swprintf(text, 64, L"Pad Psd unmatch: dev=%02x%02x, cfg=%02x%02x", general[0], general[1], gVar.pad.PSD[0],
                 gVar.pad.PSD[1]);
        SystemMessageBox(nullptr, text, L"Error", MB_ICONWARNING);
        return 0;
    }
    // Bytes 0 and 1 are written back as the pad sent them; only the effect bytes from 2 on are
    // rewritten.
    if (!FillPadGeneral(general, *rec)) {
        WriteLog(L"Apply_PAD_STD: no pad effect %d", rec->padCurEffect);
        return 0;
    }
    WriteLog(L"General(Save):-------------");
    HexDump(general, kPadGeneralDataBytes, kDumpBytesPerLine, nullptr);
    ClockSleep(kBeforeWriteMs);
    if (!drv->SendCommand(general) && !CarryOnAfterFailure(L"Set general data error, err=0x%x")) return 0;
    progress.Post(80);
    // Progress 80 and 100 are posted back to back after the write succeeds or is carried past.
    progress.Post(100);
    ClockSleep(kAfterSuccessMs);
    return 1;
}
