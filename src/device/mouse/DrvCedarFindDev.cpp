// Discovery of the mouse: open its three interfaces (trying up to three product ids), check the
// password, read the general data of mode 1, then the device mode, the debounce value, the sensor and
// the current levels of each mode.

#include <cstring>

#include "app/Clock.h"
#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/mouse/CurrentLevel.h"
#include "device/mouse/DrvCedar.h"
#include "records/ProfileRecord.h"

namespace {
constexpr DWORD kNotifyAccess = 0x12019F; // FILE_GENERIC_READ | FILE_GENERIC_WRITE
constexpr int kNotifyInputBytes = 8;
constexpr int kPasswordTries = 3;
constexpr DWORD kPasswordPauseMs = 100;
constexpr int kGeneralTries = 4;
constexpr DWORD kGeneralPauseMs = 600;
constexpr DWORD kStepPauseMs = 40;
// Byte 0 of valid general data; ReadFirstGeneralData retries until this value appears.
constexpr uint8_t kGeneralDataMark = 0x64;
// The low six bits of general byte 1 carry the sensor code.
constexpr uint8_t kSensorCodeMask = 0x3F;
// Debounce replies outside 2 to 8, including the 0 of a failed read, become 5.
constexpr int kDebounceMin = 2;
constexpr int kDebounceMax = 8;
constexpr int kDebounceFallback = 5;
constexpr int kDumpBytes = 80;

bool AllZero(const uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (bytes[i]) return false;
    return true;
}

// The description of sensor `id` among the configured ones, or null.
const SensorCfg* SensorDescription(uint32_t id) {
    if (id != 0)
        for (const SensorCfg& cfg : gVar.ms.Sensors)
            if (cfg.Sensor == id) return &cfg;
    return nullptr;
}
} // namespace

// Returns 1 when connected, 0 when the device is absent or unreadable or its sensor is
// unsupported, and -1 when the password or the sensor is rejected; every failing path closes the
// handles.
int CDrvCedar::FindDev() {
    // Reset so that findings from an earlier attempt never survive a failed or partial discovery.
    m_found = MouseFindings{};
    if (!OpenInterfaces()) return 0;
    if (!PasswordAccepted()) {
        ClearHandle();
        return -1;
    }
    uint8_t general[kCedarDataBlockBytes];
    if (!ReadFirstGeneralData(general)) {
        ClearHandle();
        return 0;
    }
    WriteLog(L"GetProfile");
    if (DebugLevel) HexDump(general, kDumpBytes, 16, nullptr);

    ClockSleep(kStepPauseMs);
    // m_nCurMode becomes 255 here when the mode could not be read or is out of range.
    m_nCurMode = GetCurMode();
    m_found.mode = m_nCurMode;
    WriteLog(L"FindDev: GetMode= %d", m_nCurMode);

    ClockSleep(kStepPauseMs);
    int debounce = GetDebounce();
    WriteLog(L"GetDebounce: %d", debounce);
    m_found.debounce = (debounce < kDebounceMin || debounce > kDebounceMax) ? kDebounceFallback : debounce;

    uint32_t sensor = 0;
    switch (CheckSensor(general, &sensor)) {
    case SensorCheck::Accepted:
        ReadCurrentLevels(general, sensor);
        return 1;
    case SensorCheck::Unknown:
        return 1; // stays connected; the levels are left as they were
    case SensorCheck::Unsupported:
        ClearHandle();
        return 0;
    case SensorCheck::Mismatch:
        break;
    }
    ClearHandle();
    return -1;
}

bool CDrvCedar::OpenInterfaces() {
    // At most three ids are tried: the configured one first, unless it equals a fallback, which
    // would only repeat a try.
    int pids[3];
    int count = 0;
    if (gVar.ms.PID != kMouseFallbackPid1 && gVar.ms.PID != kMouseFallbackPid2) pids[count++] = gVar.ms.PID;
    pids[count++] = kMouseFallbackPid1;
    pids[count++] = kMouseFallbackPid2;
    for (int i = 0; i < count; ++i) {
        // Closes whatever the previous try opened before opening again.
        ClearHandle();
        FormatFilter(m_szFilter, gVar.ms.VID, pids[i], false);
        WriteLog(L"CDrvCedar  FindDev: looking for %s", m_szFilter);
        m_hCmd = OpenInterface(m_szFilter, AcceptFeatureLength<kCedarCmdReportBytes>, DebugLevel);
        m_hData = OpenInterface(m_szFilter, AcceptFeatureLength<kCedarDataReportBytes>, 0);
        // The notification interface is optional: only the command and data interfaces decide
        // whether the search stops.
        m_hNotify.Set(OpenInterface(m_szFilter, AcceptInputLength<kNotifyInputBytes>, 0, kNotifyAccess), m_hStopEvent);
        WriteLog(L"m_hCmd=0x%x, m_hData=0x%x, m_hNotify=0x%x", LogHandle(m_hCmd), LogHandle(m_hData),
                 LogHandle(m_hNotify.Get()));
        if (m_hCmd && m_hData) break;
    }
    // The product string is checked once, on the command interface of the id that succeeded; a
    // mismatch closes all three interfaces.
    if (!m_hCmd || !m_hData || !ProductStringMatches(m_hCmd, gVar.ms.USBString)) {
        ClearHandle();
        return false;
    }
    return true;
}

bool CDrvCedar::PasswordAccepted() {
    uint8_t reply[kCedarCmdBytes];
    bool answered = false;
    // Up to three tries, with 100 ms before each, stopping at the first reply.
    for (int attempt = 0; attempt < kPasswordTries && !answered; ++attempt) {
        ClockSleep(kPasswordPauseMs);
        answered = RequestReply(kCedarCmdPassword, 0, reply) != 0;
        if (!answered) LogLastError(L"FindDev: GetPsd, err=0x%x");
    }
    // A mouse that never answers is not rejected for it: discovery goes on without the check.
    const uint8_t* expected = gVar.ms.PSD;
    // The reply is accepted when no reply came, when the four configured bytes are all zero, or
    // when reply bytes 1 to 4 equal them.
    if (!answered || AllZero(expected, 4) || memcmp(reply + 1, expected, 4) == 0) return true;
    WriteLog(L"Psd unmatched: dev=%02x,%02x,%02x,%02x", reply[1], reply[2], reply[3], reply[4]);
    ShowConfigWarning(L"Psd Unmatch");
    return false;
}

int CDrvCedar::ReadFirstGeneralData(uint8_t general[kCedarDataBlockBytes]) {
    // Four tries with 600 ms before each; the block is zeroed on every try so a short read cannot
    // keep the previous try's mark byte.
    for (int attempt = 1; attempt <= kGeneralTries; ++attempt) {
        ClockSleep(kGeneralPauseMs);
        memset(general, 0, kCedarDataBlockBytes);
        if (GetProfile(general, 1, kCedarDataBlockBytes)) {
            // A read that succeeds without the mark counts as a failed try, not as an error.
            if (general[0] == kGeneralDataMark) return 1;
            if (attempt == kGeneralTries) WriteLog(L"FindDev: Get general data 0x64!=General_Data[0]");
            continue;
        }
        // A disconnected device ends the retries at once instead of waiting out the remaining
        // pauses.
        if (GetLastError() == ERROR_DEVICE_NOT_CONNECTED) {
            WriteLog(L"FindDev: dev is out");
            return 0;
        }
        // Errors are logged only on the last try, so a later success leaves no trace of the
        // earlier failures.
        if (attempt == kGeneralTries) LogLastError(L"FindDev: Get general data error, err=0x%x");
    }
    return 0;
}

// The sensor the mouse reports in its general data, checked against the configuration. An accepted one is
// returned in `accepted`: with the auto switch it is the one the window makes current.
CDrvCedar::SensorCheck CDrvCedar::CheckSensor(const uint8_t general[kCedarDataBlockBytes], uint32_t* accepted) {
    // GetSenosr turns the six-bit code into a sensor id; 0 means no id, which keeps the device
    // connected with only a warning.
    uint32_t sensor = GetSenosr(general[1] & kSensorCodeMask);
    WriteLog(L"nMsSensor=0x%x, bAutoSwitch=%x", sensor, gVar.ms.AutoSw);
    if (sensor == 0) {
        ShowConfigWarning(L"     Senr error    ");
        return SensorCheck::Unknown;
    }
    wchar_t text[80];
    // With the auto switch, the device's sensor only has to be among the configured descriptions,
    // and only this path records it in m_found.sensor.
    if (gVar.ms.AutoSw) {
        if (!SensorDescription(sensor)) {
            swprintf(text, 80, L"Sensor %04x is not supported", sensor);
            SystemMessageBox(nullptr, text, L"Info", MB_ICONINFORMATION);
            return SensorCheck::Unsupported;
        }
        m_found.sensor = sensor;
        *accepted = sensor;
        return SensorCheck::Accepted;
    }
    // Without the auto switch, the device's sensor must equal the single configured one.
    if (sensor != gVar.ms.Sensor) {
        swprintf(text, 80, L"Sensor unmatch: dev=0x%04x, cfg=0x%04x", sensor, gVar.ms.Sensor);
        WriteLog(L"%s", text);
        ShowConfigWarning(text);
        return SensorCheck::Mismatch;
    }
    *accepted = sensor;
    return SensorCheck::Accepted;
}

void CDrvCedar::ReadCurrentLevels(const uint8_t general[kCedarDataBlockBytes], uint32_t sensor) {
    const SensorCfg* description = SensorDescription(sensor);
    // Without a description, a level count of 0 is passed and modes stays 1, so only mode 1 is
    // handled.
    const int levelCount = description ? description->DM : 0;
    // Mode 1 uses the block FindDev already read, and its findings go to index 0.
    TakeCurrentLevels(0, general, levelCount, &m_found);
    int modes = description ? description->nModeNum : 1;
    // Modes 2 up to the smaller of kMouseModeCount and the description's mode count are read
    // fresh, each after 40 ms; a failed read leaves that mode's findings as FindDev reset them.
    for (int mode = 2; mode <= kMouseModeCount && mode <= modes; ++mode) {
        ClockSleep(kStepPauseMs);
        uint8_t data[kCedarDataBlockBytes] = {};
        if (GetProfile(data, mode, kCedarDataBlockBytes)) TakeCurrentLevels(mode - 1, data, levelCount, &m_found);
    }
    const int* dpi = m_found.dpiLevel;
    WriteLog(L"g_nCurDpiLevel = %d, %d, %d", dpi[0], dpi[1], dpi[2]);
    const int* lod = m_found.lodLevel;
    // LOD levels are logged only when the configuration shows the LOD setting.
    if (gVar.ms.ShowLOD) WriteLog(L"g_nCurLODLevel = %d, %d, %d", lod[0], lod[1], lod[2]);
}
