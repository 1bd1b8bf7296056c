/*
 * Opens and talks to the pad's single feature interface. FindDev first closes any open handle,
 * then opens the interface whose feature report length is kPadReportBytes. It reads the general
 * data once to check the password. Any failure there closes the handle again and returns 0, so
 * FindDev returns 1 only with an open, checked handle. GetCommand and SendCommand move the 26
 * payload bytes through report 0x30.
 */
#include "device/pad/DrvPad.h"

#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"

namespace {
constexpr uint8_t kPadReportId = 0x30;
}

CDrvPad::~CDrvPad() {
    ClearHandle();
}

int CDrvPad::FindDev() {
    ClearHandle();
    FormatFilter(m_szFilter, gVar.pad.VID, gVar.pad.PID, false);
    WriteLog(L"CDrvPad  FindDev: looking for %s", m_szFilter);
    m_hGeneral = OpenInterface(m_szFilter, AcceptFeatureLength<kPadReportBytes>, DebugLevel);
    WriteLog(L"m_hGeneral=0x%x", LogHandle(m_hGeneral));
    if (!m_hGeneral) {
        ClearHandle();
        return 0;
    }
    uint8_t general[kPadGeneralBytes];
    if (!GetCommand(general)) {
        LogLastError(L"FindDev: Get general data error, err=0x%x");
        ClearHandle();
        return 0;
    }
    const uint8_t* expected = gVar.pad.PSD;
    // A zero in either configured byte turns the check off, the same rule the pad apply uses.
    bool checked = expected[0] != 0 && expected[1] != 0;
    if (checked && (general[0] != expected[0] || general[1] != expected[1])) {
        wchar_t text[64];
        swprintf(text, 64, L"Pad Pd Error: %02x%02x, %02x%02x", general[0], general[1], expected[0], expected[1]);
        WriteLog(L"%s", text);
        ShowConfigWarning(text);
        ClearHandle();
        return 0;
    }
    return 1;
}

void CDrvPad::ClearHandle() {
    WriteLog(L"CDrvPad::ClearHandle");
    CloseDeviceHandle(m_hGeneral);
}

int CDrvPad::GetCommand(uint8_t out[kPadGeneralBytes]) {
    if (GetReportPayload(m_hGeneral, kPadReportId, out, kPadGeneralBytes)) return 1;
    LogLastError(L"GetCommand err=%d");
    return 0;
}

int CDrvPad::SendCommand(const uint8_t data[kPadGeneralBytes]) {
    if (SetReportPayload(m_hGeneral, kPadReportId, data, kPadGeneralBytes)) return 1;
    LogLastError(L"SendCommand err=%d");
    return 0;
}
