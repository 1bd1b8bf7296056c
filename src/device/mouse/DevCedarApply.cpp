// The mouse apply: writes the mouse part of a profile into the device, mode by mode. Each mode's general
// data is read from the device first, so the bytes the profile does not own keep the device's values.

#include <algorithm>
#include <cstring>

#include "app/Clock.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "config/SensorTable.h"
#include "device/hid/ApplyProgress.h"
#include "device/hid/ApplySnapshot.h"
#include "device/mouse/DevCedar.h"
#include "device/mouse/DrvCedar.h"
#include "device/mouse/MouseGeneralData.h"
#include "device/mouse/MouseKeyMatrix.h"
#include "device/mouse/MouseLighting.h"
#include "device/mouse/PointerSettings.h"
#include "records/ProfileRecord.h"

namespace {

constexpr DWORD kBeforeReadMs = 100;
constexpr DWORD kAfterDebounceMs = 20;
constexpr DWORD kAfterMacroMs = 22;
constexpr DWORD kAfterMatrixMs = 22;
constexpr DWORD kAfterGunDataMs = 20;
constexpr DWORD kAfterProfileMs = 20;
constexpr DWORD kAfterSuccessMs = 500;
constexpr int kProgressSpan = 90;
constexpr int kDumpBytesPerLine = 16;
constexpr uint8_t kSensorCodeBits = 0x3F;
// Example: a rate byte of 0x0F becomes (0x0F & ~0x0D) | 0x02 = 0x02; bits 4 to 7 are kept.
constexpr uint8_t kRateCodeClear = 0x0D; // bits 0, 2 and 3
constexpr uint8_t kRateCode500 = 0x02;

// True when any gun USB rate entry is nonzero.
bool GunRatesConfigured() {
    for (int32_t rate : gVar.ms.ShowUsbRateForPUBG)
        if (rate != 0) return true;
    return false;
}

int SensorModeCount(const SensorCfg* sensor) {
    // With no sensor configuration one mode is assumed; the count is kept between 1 and the
    // profile's mode count.
    int modes = sensor ? sensor->nModeNum : 1;
    return std::clamp(modes, 1, kMouseModeCount);
}

class MouseApply {
public:
    MouseApply(CDevCedar& model, CDrvCedar& drv, const ApplySnapshot& snapshot, ProfileRecord& rec,
               const ApplyProgress& progress, DWORD flags)
        : m_model(model), m_drv(drv), m_snapshot(snapshot), m_rec(rec), m_progress(progress), m_flags(flags),
          m_reset(snapshot.reset), m_family(MouseTraitsOf(model.m_nModelCode).lighting) {}

    int Run() {
        // Device modes are numbered from 1. Without a reset only the profile's current mode,
        // msCurMode + 1, is written.
        int first = m_rec.msCurMode + 1, last = first;
        if (m_reset) {
            first = 1;
            last = SensorModeCount(m_snapshot.Sensor());
            WriteLog(L"Apply Reset...");
        } else if (m_rec.msCurMode < 0 || m_rec.msCurMode >= kMouseModeCount) {
            WriteLog(L"Apply: no mode %d in the profile", m_rec.msCurMode);
            return 0;
        }
        // The 90 percent span is split over three progress steps per mode, using integer division.
        // Example: three modes give steps of 10 and posts at 10, 20, 30 and onward; one mode gives
        // 30, 60, 90.
        m_step = kProgressSpan / (last - first + 1) / 3;
        m_position = m_step;
        for (int mode = first; mode <= last; ++mode) {
            switch (WriteMode(mode)) {
            case Step::Next:
                break;
            case Step::Stop:
                return 0;
            // Done returns at once, so the remaining modes and Finish, with its mode switch and
            // final 100 post, are skipped.
            case Step::Done:
                return m_result;
            }
        }
        return Finish();
    }

private:
    enum class Step { Next, Stop, Done };

    void Advance() {
        m_progress.Post(m_position);
        m_position += m_step;
    }

    Step WriteMode(int mode) {
        MouseMode& block = m_rec.msModes[mode - 1];
        WriteLog(L"Writing Mode %x -----------", mode);
        if (m_flags & kApplySystem) {
            if (gVar.ms.ShowSys) ApplyPointerSettings(block);
            // Exactly kApplySystem touches no device data and returns 1 after the first mode. The
            // pointer settings are applied only with the ShowSys option.
            if (m_flags == kApplySystem) {
                m_result = 1;
                return Step::Done;
            }
        }
        if (m_flags & kApplyDebounce) {
            WriteLog(L"SetDebounce: %d", m_snapshot.debounce);
            // Each device failure stops the apply with 0 unless CarryOnAfterFailure lets it go on.
            if (!m_drv.SetDebounce(m_snapshot.debounce) && !CarryOnAfterFailure(L"SetDebounce, err=0x%x")) return Step::Stop;
            ClockSleep(kAfterDebounceMs);
            // A debounce-only apply ends after the first mode, posting 100 itself.
            if (m_flags == kApplyDebounce) {
                m_result = 1;
                m_progress.Post(100);
                ClockSleep(kAfterSuccessMs);
                return Step::Done;
            }
        }

        ClockSleep(kBeforeReadMs);
        // Zeroed so that a failed read the apply carries on past leaves zeros rather than stack
        // garbage.
        uint8_t general[kCedarDataBlockBytes] = {};
        if (!m_drv.GetProfile(general, mode, kCedarDataBlockBytes) &&
            !CarryOnAfterFailure(L"Get general data error, err=0x%x"))
            return Step::Stop;
        WriteLog(L"General(Load):-------------");
        HexDump(general, kCedarGeneralBytes, kDumpBytesPerLine, nullptr);
        // The sensor comes from the low six bits of general byte 1. When GetSenosr gives 0, the
        // snapshot's sensor is used.
        uint32_t sensor = GetSenosr(general[1] & kSensorCodeBits);
        if (!sensor) sensor = m_snapshot.sensorId;
        Advance();

        if (m_flags & kApplyGeneral) FillGeneral(general, block, mode, sensor);
        // Keys are sent between filling the general data and saving it, so a key failure stops the
        // apply before SetProfile.
        if ((m_flags & kApplyKeys) && WriteKeys(block, mode) == Step::Stop) return Step::Stop;
        if (m_flags & kApplyGeneral) {
            // On gun hardware, mode 2 is forced to the 500 rate code when no gun rates are
            // configured.
            if (MouseTraitsOf(m_model.m_nModelCode).gunHardware && mode == 2 && !GunRatesConfigured())
                general[kGeneralRateByte] =
                    static_cast<uint8_t>((general[kGeneralRateByte] & ~kRateCodeClear) | kRateCode500);
            WriteLog(L"General(Save):-------------");
            HexDump(general, kCedarGeneralBytes, kDumpBytesPerLine, nullptr);
            // Only the general part of the data block read earlier is written back.
            if (!m_drv.SetProfile(mode, general, kCedarGeneralBytes) && !CarryOnAfterFailure(L"SetProfile, err=0x%x"))
                return Step::Stop;
            ClockSleep(kAfterProfileMs);
        }
        Advance();
        return Step::Next;
    }

    void FillGeneral(uint8_t* general, const MouseMode& block, int mode, uint32_t sensor) {
        // A reset clears the lighting-off byte so the lights come back on.
        if (m_reset) general[LightingOffByte(m_family)] = 0;
        int current = m_snapshot.curDpiLevel[mode - 1];
        // A mode with no known current level falls back to the sensor's default level.
        if (current < 0 && m_snapshot.Sensor()) current = m_snapshot.Sensor()->DEFLEVEL;
        FillGeneralLevels(general, block, current, sensor, gVar.ms.ShowDpiColor != 0);
        EncodeMouseLighting(general, block, m_family);
        FillSensorHeight(general, block);
    }

    Step WriteKeys(MouseMode& block, int mode) {
        MouseKeyData keys;
        KeyInfo* keySet = m_model.GetKeySet(&m_rec, mode - 1, -1);
        // A missing key set skips only the keys; the mode's general data is still saved.
        if (!keySet) {
            WriteLog(L"Apply: mode %d has no key set %d, keys left as they are", mode, block.curKeyMode);
            return Step::Next;
        }
        BuildMouseKeyData(m_model, keySet, mode - 1, m_model.m_nModelCode, &keys);
        // Macro and bullet buffers go out before the matrix that refers to them.
        if (!SendBuffers(keys.macros, L"Macro_Data[%d]:") || !SendBuffers(keys.bullets, L"Macro_Data[%d](Bullet):"))
            return Step::Stop;
        uint8_t matrix[kMouseMatrixBytes];
        keys.MatrixBytes(matrix);
        WriteLog(L"Matrix_Data:");
        HexDump(matrix, kMouseMatrixBytes, kDumpBytesPerLine, nullptr);
        if (!m_drv.SetMatrix(mode, matrix) && !CarryOnAfterFailure(L"SetMatrix, err=0x%x")) return Step::Stop;
        ClockSleep(kAfterMatrixMs);
        Advance();
        // The gun table is needed for mode 2 with gun keys, or for any mode with a gun option key.
        bool gunTable = (mode == 2 && keys.hasGunKeys) || keys.hasGunOption;
        if (MouseTraitsOf(m_model.m_nModelCode).gunHardware && gunTable) {
            WriteLog(L"SetGunData------");
            HexDump(keys.gunTable, kMouseGunTableBytes, 3 * 7, nullptr);
            if (!m_drv.SetGunData(keys.gunTable, block.gunDataFlag) && !CarryOnAfterFailure(L"SetGunData, err=0x%x"))
                return Step::Stop;
            ClockSleep(kAfterGunDataMs);
        }
        return Step::Next;
    }

    bool SendBuffers(const std::vector<MouseMacroBuffer>& buffers, const wchar_t* label) {
        for (const MouseMacroBuffer& buffer : buffers) {
            WriteLog(label, buffer.number);
            // The log dumps only the first 64 bytes, while the full kCedarMacroBytes are sent.
            HexDump(buffer.data, 64, kDumpBytesPerLine, nullptr);
            if (!m_drv.SetMacro(buffer.number, buffer.data, kCedarMacroBytes) &&
                !CarryOnAfterFailure(L"SetMacro, err=0x%x"))
                return false;
            ClockSleep(kAfterMacroMs);
        }
        return true;
    }

    int Finish() {
        int result = 1;
        // The device mode is switched only on a reset with the ApplyMode option.
        if (gVar.ms.ApplyMode && m_reset) {
            WriteLog(L"SetMode nCurMd=0x%x", m_rec.msCurMode);
            if (!m_drv.SetMode(m_rec.msCurMode)) result = CarryOnAfterFailure(L"SetMode, err=0x%x") ? 1 : 0;
        }
        // On success, progress reaches 100 and a pause follows.
        if (result) {
            m_progress.Post(100);
            ClockSleep(kAfterSuccessMs);
        }
        return result;
    }

    CDevCedar& m_model;
    CDrvCedar& m_drv;
    const ApplySnapshot& m_snapshot;
    ProfileRecord& m_rec;
    const ApplyProgress& m_progress;
    DWORD m_flags;
    bool m_reset;
    MouseLightingFamily m_family;
    int m_step = 0;
    int m_position = 0;
    int m_result = 0;
};

} // namespace

int CDevCedar::StMacro_To_HdMacro(const StMacro* macro, uint8_t* out, int capacity) {
    // A null macro encodes nothing and returns 0.
    return macro ? EncodeMouseMacro(*macro, out, capacity) : 0;
}

int CDevCedar::Apply(ProfileRecord* rec, HWND hWnd, UINT msg, DWORD flags) {
    WriteLog(L"Apply_M_STD_Cedar_1");
    auto* drv = dynamic_cast<CDrvCedar*>(m_pDrv);
    // The apply needs a CDrvCedar driver, a record with a nonzero id and an applying snapshot;
    // otherwise it returns 0 without touching the device.
    if (!drv || !rec || rec->id == 0 || !Applying()) return 0;
    ApplyProgress progress(hWnd, msg, L"hWnd=0");
    MouseApply apply(*this, *drv, *Applying(), *rec, progress, flags);
    return apply.Run();
}

// The system settings alone leave the device (and the request for a full rewrite) untouched.
bool CDevCedar::ConsumesReset(DWORD flags) const {
    // Flags that combine kApplySystem with other bits still consume the reset.
    return flags != kApplySystem;
}

int CDevCedar::ReadDeviceMode() {
    auto* drv = dynamic_cast<CDrvCedar*>(m_pDrv);
    // The low byte of the device's mode is counted from 1. Example: 2 gives mode 1. Without a
    // CDrvCedar driver the result is -1.
    return drv ? (drv->GetCurMode() & 0xFF) - 1 : -1;
}
