/*
 * Builds and exchanges the mouse's feature reports. Five-byte commands go out as report 5 on
 * m_hCmd and are read back the same way. Data blocks go out as report 4 on m_hData, with a block
 * code, sub-code and length code ahead of a payload that starts at report byte 8. Every reply is
 * read only after a command has been sent and m_nCmdDelay milliseconds have passed, so callers
 * pair SendCmd with GetCmd or GetData, as RequestReply and GetProfile do. The exchange methods
 * return 1 on success and 0 on failure; bad parameters and a missing handle set the last error
 * through FailWith.
 */
#include "device/mouse/DrvCedar.h"

#include <algorithm>
#include <cstring>

#include "app/Clock.h"
#include "app/Log.h"

namespace {
constexpr uint8_t kCmdReportId = 5;
constexpr uint8_t kDataReportId = 4;
constexpr int kDataPayloadOffset = 8; // first payload byte of the data report
// 512 bytes, the room left after report byte 8, so SetProfile's largest payload ends exactly at
// report byte 519.
constexpr int kDataPayloadBytes = kCedarDataReportBytes - kDataPayloadOffset;
// Length codes go into block byte 2 (report byte 3) for general data, the key matrix and the gun
// table; macro blocks send 0 there.
constexpr uint8_t kLengthGeneral = 0x7B;
constexpr uint8_t kLengthMatrix = 0x50;
constexpr uint8_t kLengthGun = 0x25;
constexpr uint8_t kBlockMacro = 0x30;
constexpr uint8_t kSubCodeMacro = 2;
constexpr uint8_t kBlockGun = 0x32;
// This is the report byte that carries the gun-data flag, so SetGunData overwrites payload index
// 44 - 8 = 36 with it.
constexpr int kGunFlagReportByte = 44;
// Low nibble of CedarBlockCode: in mode 2 the general block is 0x21 and the matrix block is 0x22.
constexpr int kGeneralKind = 1;
constexpr int kMatrixKind = 2;
constexpr DWORD kNotifyThreadStack = 4096;

// Device modes are numbered 1 to 3; SetMode turns its 0-based index into this range by adding one.
bool ValidMode(int mode) {
    return mode >= 1 && mode <= 3;
}

// Sets the thread's last error so callers can tell a bad argument or a missing handle through
// GetLastError, then yields the failure value 0.
int FailWith(DWORD error) {
    SetLastError(error);
    return 0;
}
} // namespace

CDrvCedar::~CDrvCedar() {
    Stop();
    ClearHandle();
}

int CDrvCedar::Init(HWND window) {
    if (!CHidDrv::Init(window)) return 0;
    // Returns 0 only when the base initialisation fails; a second call while the thread runs
    // changes nothing and still returns 1.
    if (m_hThread) return 1; // already running
    m_hNotifyWnd = window;
    m_bStop = 0;
    // Both are auto-reset events: each SetEvent releases one wait and then resets itself.
    m_hReadEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    m_hStopEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    // The parameters live in the object, not on the stack, because the thread keeps this pointer
    // until Stop joins it.
    m_notifyParams = {&m_hNotify,           window, m_hReadEvent, m_hStopEvent, &m_bStop, kBehaviorReportId,
                      kBehaviorReportLength};
    if (m_hReadEvent && m_hStopEvent)
        m_hThread = CreateThread(nullptr, kNotifyThreadStack, MouseNotifyThreadProc, &m_notifyParams, 0, nullptr);
    // This branch is also reached when an event could not be created; both events are closed here
    // because Stop returns early when m_hThread is null.
    if (!m_hThread) {
        // Without the thread the driver still works; button reports are just not seen.
        WriteLog(L"CDrvCedar::Init: no notification thread, err=%d", GetLastError());
        CloseDeviceHandle(m_hReadEvent);
        CloseDeviceHandle(m_hStopEvent);
    }
    return 1;
}

int CDrvCedar::Stop() {
    if (!m_hThread) return 1;
    // The flag is set before the event is signalled, so a thread woken by the event already finds
    // m_bStop set.
    InterlockedExchange(&m_bStop, 1);
    SetEvent(m_hStopEvent);
    // Joined, not just given time: the thread must be gone before its events (and later m_hNotify) close.
    WaitForSingleObject(m_hThread, INFINITE);
    CloseDeviceHandle(m_hStopEvent);
    CloseDeviceHandle(m_hReadEvent);
    CloseDeviceHandle(m_hThread);
    return 1;
}

void CDrvCedar::ClearHandle() {
    WriteLog(L"CDrvCedar::ClearHandle");
    CloseDeviceHandle(m_hCmd);
    CloseDeviceHandle(m_hData);
    m_hNotify.Close(m_hStopEvent);
}

HANDLE CDrvCedar::ReOpenHandle() {
    // Opens the interface whose feature report is 520 bytes, the data interface, without debug
    // logging; the handle is returned, not stored in m_hData.
    return OpenInterface(m_szFilter, AcceptFeatureLength<kCedarDataReportBytes>, 0);
}

int CDrvCedar::SetMode(int index) {
    // Index 0 selects mode 1 and index 2 selects mode 3; the remaining parameter bytes are zero.
    const uint8_t cmd[kCedarCmdBytes] = {kCedarCmdMode, static_cast<uint8_t>(index + 1), 0, 0, 0};
    return SendCmd(cmd);
}

int CDrvCedar::SendCmd(const uint8_t cmd[kCedarCmdBytes]) {
    // The command is logged before the handle check, so a failed send still shows it.
    WriteLog(L"SendCmd: %02x,%02x,%02x,%02x,%02x", cmd[0], cmd[1], cmd[2], cmd[3], cmd[4]);
    if (!m_hCmd) return FailWith(ERROR_INVALID_HANDLE);
    // Byte 0 holds the report id; the initialiser zeroes the rest before the command is copied to
    // bytes 1 to 5.
    uint8_t report[kCedarCmdReportBytes] = {kCmdReportId};
    memcpy(report + 1, cmd, kCedarCmdBytes);
    if (SetFeatureRetry(m_hCmd, report, kCedarCmdReportBytes)) return 1;
    LogLastError(L"SendCmd err=%d");
    return 0;
}

int CDrvCedar::GetCmd(uint8_t out[kCedarCmdBytes]) {
    if (!m_hCmd) return FailWith(ERROR_INVALID_HANDLE);
    // The report id must be in byte 0 so the get names which feature report to read.
    uint8_t report[kCedarCmdReportBytes] = {kCmdReportId};
    if (!GetFeatureRetry(m_hCmd, report, kCedarCmdReportBytes)) {
        LogLastError(L"GetCmd err=%d");
        return 0;
    }
    WriteLog(L"GetCmd %x %x %x %x %x", report[0], report[1], report[2], report[3], report[4]);
    memcpy(out, report + 1, kCedarCmdBytes);
    return 1;
}

int CDrvCedar::SendData(const uint8_t block[kCedarDataBlockBytes]) {
    if (!m_hData) return FailWith(ERROR_INVALID_HANDLE);
    uint8_t report[kCedarDataReportBytes] = {kDataReportId};
    memcpy(report + 1, block, kCedarDataBlockBytes);
    if (SetFeatureRetry(m_hData, report, kCedarDataReportBytes)) return 1;
    LogLastError(L"SendData err=%d");
    return 0;
}

int CDrvCedar::GetData(uint8_t out[kCedarDataBlockBytes]) {
    // The buffer is zeroed first, so after any failure the caller sees an all-zero block, and
    // after success the 19 bytes beyond the reply stay zero.
    memset(out, 0, kCedarDataBlockBytes);
    if (!m_hData) {
        WriteLog(L"GetData m_hData=0");
        return FailWith(ERROR_INVALID_HANDLE);
    }
    uint8_t report[kCedarDataReportBytes] = {kDataReportId};
    if (!GetFeatureRetry(m_hData, report, kCedarDataReportBytes)) {
        LogLastError(L"GetData err=%d");
        return 0;
    }
    // Skips the report id and seven header bytes and takes 500 bytes, fewer than the 512 the
    // report carries from byte 8 on.
    memcpy(out, report + kDataPayloadOffset, kCedarDataReplyBytes);
    return 1;
}

int CDrvCedar::RequestReply(uint8_t code, uint8_t p1, uint8_t reply[kCedarCmdBytes]) {
    const uint8_t cmd[kCedarCmdBytes] = {code, p1, 0, 0, 0};
    if (!SendCmd(cmd)) return 0;
    // The reply is read only after m_nCmdDelay milliseconds, 40 by default.
    ClockSleep(m_nCmdDelay);
    return GetCmd(reply);
}

int CDrvCedar::GetProfile(uint8_t* out, int mode, int length) {
    // A negative length is rejected; a length above 519 is cut to 519 by the copy below.
    if (!ValidMode(mode) || !out || length < 0) return FailWith(ERROR_INVALID_PARAMETER);
    const uint8_t cmd[kCedarCmdBytes] = {CedarBlockCode(mode, kGeneralKind), 0, 0, 0, 0};
    if (!SendCmd(cmd)) {
        LogLastError(L"GetProfile: sendcmd failed, err=%d");
        return 0;
    }
    // Data blocks wait 40 ms longer than command replies: 80 ms with the default delay.
    ClockSleep(m_nCmdDelay + 40);
    uint8_t data[kCedarDataBlockBytes];
    if (!GetData(data)) {
        LogLastError(L"GetProfile: getdata failed, err=%d");
        return 0;
    }
    memcpy(out, data, std::min(length, kCedarDataBlockBytes));
    return 1;
}

int CDrvCedar::SendBlock(uint8_t code, uint8_t subCode, uint8_t lengthCode, const uint8_t* payload, int payloadLength) {
    // Block bytes 3 to 6 stay zero from the initialiser.
    uint8_t block[kCedarDataBlockBytes] = {code, subCode, lengthCode};
    // Block byte i is report byte i + 1: the payload starts at report byte 8.
    memcpy(block + kDataPayloadOffset - 1, payload, payloadLength);
    return SendData(block);
}

int CDrvCedar::SetProfile(int mode, const uint8_t* data, int length) {
    // The 512-byte upper bound is exactly what fits from block byte 7 to the end of the block.
    if (!ValidMode(mode) || !data || length < 0 || length > kDataPayloadBytes) return FailWith(ERROR_INVALID_PARAMETER);
    return SendBlock(CedarBlockCode(mode, kGeneralKind), 0, kLengthGeneral, data, length);
}

int CDrvCedar::SetMatrix(int mode, const uint8_t data[kCedarMatrixBytes]) {
    if (!ValidMode(mode) || !data) return FailWith(ERROR_INVALID_PARAMETER);
    return SendBlock(CedarBlockCode(mode, kMatrixKind), 0, kLengthMatrix, data, kCedarMatrixBytes);
}

int CDrvCedar::SetMacro(int number, const uint8_t* data, int length) {
    // The buffer number must fit the single leading payload byte, so it runs from 1 to 255.
    if (number < 1 || number > 0xFF || !data || length < 0 || length > kCedarMacroBytes)
        return FailWith(ERROR_INVALID_PARAMETER);
    // The payload always goes out at its full 511 bytes; a shorter macro leaves the tail zero, and
    // length 0 sends only the number.
    uint8_t payload[1 + kCedarMacroBytes] = {static_cast<uint8_t>(number)};
    memcpy(payload + 1, data, length);
    return SendBlock(kBlockMacro, kSubCodeMacro, 0, payload, sizeof payload);
}

int CDrvCedar::SetGunData(const uint8_t data[kCedarGunBytes], uint8_t gunDataFlag) {
    if (!data) return FailWith(ERROR_INVALID_PARAMETER);
    // The flag is written into a copy, so the caller's table keeps its own byte 36.
    uint8_t payload[kCedarGunBytes];
    memcpy(payload, data, kCedarGunBytes);
    payload[kGunFlagReportByte - kDataPayloadOffset] = gunDataFlag;
    return SendBlock(kBlockGun, 0, kLengthGun, payload, kCedarGunBytes);
}

int CDrvCedar::GetCurMode() {
    uint8_t reply[kCedarCmdBytes];
    // 255 marks an unknown mode both when the exchange fails and when reply byte 1 is outside 1 to
    // 3, for example a reply of 0.
    if (!RequestReply(kCedarCmdMode, 0, reply)) return 255;
    return ValidMode(reply[1]) ? reply[1] : 255;
}

int CDrvCedar::GetDebounce() {
    uint8_t reply[kCedarCmdBytes];
    // A failed exchange gives 0, which FindDev treats as out of range and replaces with 5.
    return RequestReply(kCedarCmdDebounce, 0, reply) ? reply[1] : 0;
}

int CDrvCedar::SetDebounce(int value) {
    // Only the low byte of value is sent: 260 would go out as 4.
    const uint8_t cmd[kCedarCmdBytes] = {kCedarCmdDebounce, static_cast<uint8_t>(value), 0, 0, 0};
    return SendCmd(cmd);
}
