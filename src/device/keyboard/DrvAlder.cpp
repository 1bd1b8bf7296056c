/*
 * Drives the first keyboard protocol over two HID interfaces found with one vendor/product filter.
 * Commands and read requests go out as report 5 on m_hCmd. Data blocks go out as report 6 on
 * m_hDevice, and read replies come back as report 6 from it. A read is a request and then, after a
 * pause, a get of the reply, so FindDev must have opened both handles. The checks made here set
 * the last error before returning 0.
 */
#include "device/keyboard/DrvAlder.h"

#include <cstring>

#include "app/Clock.h"
#include "app/Log.h"
#include "config/GlobalVars.h"

namespace {
constexpr uint8_t kCmdReportId = 5;
constexpr uint8_t kDataReportId = 6;
constexpr int kCmdReportBytes = 6;      // the command interface's feature report length
constexpr int kPasswordReportBytes = 9; // what SetPassword sends
constexpr int kRequestReportBytes = 7;  // what a read request sends
constexpr uint8_t kCmdPassword = 0x01;
constexpr uint8_t kCmdGetProfile = 0x83;
constexpr uint8_t kCmdGetKeyMatrix = 0x84;
constexpr uint8_t kOpSetProfile = 0x03;
constexpr uint8_t kOpSetKeyMatrix = 0x04;
constexpr uint8_t kOpSetMacroData = 0x05;
constexpr uint8_t kOpSetColorTable = 0x08;
constexpr uint8_t kOpSetLedMatrix = 0x09;
constexpr uint8_t kColorTableAddress = 0xA8;
constexpr uint8_t kBlockWriteFlag = 0x40;
constexpr DWORD kReplyPauseMs = 10;
// The reply without its report id: 1031 bytes.
constexpr int kReplyBytes = kAlderDataReportBytes - 1;

// Sets the last error and returns 0, so callers can return it directly.
int FailWith(DWORD error) {
    SetLastError(error);
    return 0;
}
} // namespace

CDrvAlder::~CDrvAlder() {
    ClearHandle();
}

int CDrvAlder::FindDev() {
    // Handles from an earlier search are closed first.
    ClearHandle();
    bool keyboard = m_role == AlderRole::Keyboard;
    FormatFilter(m_szFilter, keyboard ? gVar.kb.VID : gVar.ms.KeySwKbVID, keyboard ? gVar.kb.PID : gVar.ms.KeySwKbPID,
                 true);
    WriteLog(L"FindDev: looking for %s", m_szFilter);
    // The two interfaces are told apart by feature report length: 1032 bytes for data, 6 for
    // commands.
    m_hDevice = OpenInterface(m_szFilter, AcceptFeatureLength<kAlderDataReportBytes>, DebugLevel);
    m_hCmd = OpenInterface(m_szFilter, AcceptFeatureLength<kCmdReportBytes>, 0);
    WriteLog(L"m_hDevice=0x%x, m_hCmd=0x%x", LogHandle(m_hDevice), LogHandle(m_hCmd));
    // Success needs both handles and a matching product string; otherwise both handles are closed.
    if (!m_hDevice || !m_hCmd || !ProductStringMatches(m_hDevice, gVar.kb.USBString)) {
        ClearHandle();
        return 0;
    }
    return 1;
}

HANDLE CDrvAlder::ReOpenHandle() {
    // Reopens only the data interface.
    return OpenInterface(m_szFilter, AcceptFeatureLength<kAlderDataReportBytes>, 0);
}

void CDrvAlder::ClearHandle() {
    WriteLog(L"CDrvAlder::ClearHandle");
    CloseDeviceHandle(m_hDevice);
    CloseDeviceHandle(m_hCmd);
}

int CDrvAlder::SetPassword(const uint8_t password[4]) {
    if (!m_hCmd) return FailWith(ERROR_INVALID_HANDLE);
    // Report id 5, command 1, then the four password bytes from byte 2; the rest stays zero.
    uint8_t report[kPasswordReportBytes] = {kCmdReportId, kCmdPassword};
    memcpy(report + 2, password, 4);
    return SetFeatureRetry(m_hCmd, report, kPasswordReportBytes) ? 1 : 0;
}

int CDrvAlder::ReadBlock(uint8_t command, uint8_t parameter, uint8_t reply[kReplyBytes]) {
    if (!m_hCmd || !m_hDevice) return FailWith(ERROR_INVALID_HANDLE);
    uint8_t request[kRequestReportBytes] = {kCmdReportId, command, parameter};
    if (!SetFeatureRetry(m_hCmd, request, kRequestReportBytes)) return 0;
    // Gives the device time to prepare the reply before it is fetched.
    ClockSleep(kReplyPauseMs);
    uint8_t report[kAlderDataReportBytes] = {kDataReportId};
    if (!GetFeatureRetry(m_hDevice, report, kAlderDataReportBytes)) return 0;
    // The report id is dropped, so reply[i] is report byte i+1.
    memcpy(reply, report + 1, kReplyBytes);
    return 1;
}

int CDrvAlder::GetProfile(uint8_t out[kAlderProfileBytes]) {
    uint8_t reply[kReplyBytes];
    if (!ReadBlock(kCmdGetProfile, 0, reply)) return 0;
    // Report byte 1 echoes the request; anything else is the answer to some other request.
    if (reply[0] != kCmdGetProfile) return FailWith(ERROR_INVALID_DATA);
    // The payload starts at report byte 8, which is reply byte 7.
    memcpy(out, reply + kAlderPayloadOffset - 1, kAlderProfileBytes);
    return 1;
}

int CDrvAlder::GetKeyMatrix(uint8_t out[kAlderKeyMatrixBytes]) {
    uint8_t reply[kReplyBytes];
    if (!ReadBlock(kCmdGetKeyMatrix, kAlderKeyMatrixAddress, reply)) return 0;
    memcpy(out, reply + kAlderPayloadOffset - 1, kAlderKeyMatrixBytes);
    return 1;
}

int CDrvAlder::SendBlock(uint8_t operation, uint8_t address, bool blockWrite, const uint8_t* payload, int length) {
    if (!m_hDevice) return FailWith(ERROR_INVALID_HANDLE);
    // Header: report id 6, operation, address, a zero, then 0x40 for block writes. The payload
    // starts at byte 8 and unused bytes stay zero.
    uint8_t report[kAlderDataReportBytes] = {kDataReportId, operation, address, 0,
                                             static_cast<uint8_t>(blockWrite ? kBlockWriteFlag : 0)};
    memcpy(report + kAlderPayloadOffset, payload, length);
    return SetFeatureRetry(m_hDevice, report, kAlderDataReportBytes) ? 1 : 0;
}

int CDrvAlder::SetProfile(const uint8_t data[kAlderProfileBytes]) {
    // The profile is written at address 0 without the block-write flag.
    return SendBlock(kOpSetProfile, 0, false, data, kAlderProfileBytes);
}

int CDrvAlder::SetKeyMatrix(const uint8_t data[kAlderKeyMatrixBytes]) {
    return SendBlock(kOpSetKeyMatrix, kAlderKeyMatrixAddress, true, data, kAlderKeyMatrixBytes);
}

int CDrvAlder::SetMacroData(uint8_t address, const uint8_t data[kAlderMacroChunkBytes]) {
    return SendBlock(kOpSetMacroData, address, true, data, kAlderMacroChunkBytes);
}

int CDrvAlder::SetColorTable(const uint8_t* data, int length) {
    // A null table or a length outside 0..1003 fails without sending.
    if (!data || length < 0 || length > kAlderColorTableMaxBytes) return FailWith(ERROR_INVALID_PARAMETER);
    return SendBlock(kOpSetColorTable, kColorTableAddress, true, data, length);
}

int CDrvAlder::SetLedMatrix(uint8_t address, const uint8_t data[kAlderLedMatrixBytes]) {
    return SendBlock(kOpSetLedMatrix, address, true, data, kAlderLedMatrixBytes);
}
