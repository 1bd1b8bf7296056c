/*
 * Finds and drives the single matrix interface of the second keyboard family. FindDev builds its
 * filter from the mouse's key-switch keyboard vendor and product ids and opens the interface whose
 * feature report is 505 bytes long. GetCommand and SendCommand then read and write the 504-byte
 * matrix behind report id 9 on that handle.
 */
#include "device/keyboard/DrvBirch.h"

#include "app/Log.h"
#include "config/GlobalVars.h"

namespace {
constexpr uint8_t kMatrixReportId = 9;
}

CDrvBirch::~CDrvBirch() {
    // Closes every handle the driver holds.
    ClearHandle();
}

int CDrvBirch::FindDev() {
    // Handles from an earlier search are closed first.
    ClearHandle();
    FormatFilter(m_szFilter, gVar.ms.KeySwKbVID, gVar.ms.KeySwKbPID, true);
    WriteLog(L"FindDev: looking for %s", m_szFilter);
    m_hMatrix = OpenInterface(m_szFilter, AcceptFeatureLength<kBirchReportBytes>, DebugLevel);
    WriteLog(L"m_hMatrix=0x%x, m_hLed=0x%x, m_hColor=0x%x, m_hMacro=0x%x", LogHandle(m_hMatrix), LogHandle(m_hLed),
             LogHandle(m_hColor), LogHandle(m_hMacro));
    // Success depends on m_hMatrix alone.
    if (!m_hMatrix) {
        ClearHandle();
        return 0;
    }
    return 1;
}

HANDLE CDrvBirch::ReOpenHandle() {
    return OpenInterface(m_szFilter, AcceptFeatureLength<kBirchReportBytes>, 0);
}

void CDrvBirch::ClearHandle() {
    WriteLog(L"CDrvBirch::ClearHandle");
    CloseDeviceHandle(m_hMatrix);
    CloseDeviceHandle(m_hLed);
    CloseDeviceHandle(m_hColor);
    CloseDeviceHandle(m_hMacro);
}

int CDrvBirch::GetCommand(uint8_t out[kBirchMatrixBytes]) {
    return GetReportPayload(m_hMatrix, kMatrixReportId, out, kBirchMatrixBytes) ? 1 : 0;
}

int CDrvBirch::SendCommand(const uint8_t data[kBirchMatrixBytes]) {
    return SetReportPayload(m_hMatrix, kMatrixReportId, data, kBirchMatrixBytes) ? 1 : 0;
}
