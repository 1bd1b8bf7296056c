// Device path matching and the meaning of mouse behaviour reports.
#include "device/apply/DeviceBehavior.h"

#include <algorithm>
#include <cwctype>

#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "config/MouseDescription.h"
#include "config/SensorTable.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"

namespace {

std::wstring Lowered(const wchar_t* text) {
    std::wstring out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](wchar_t c) { return static_cast<wchar_t>(towlower(c)); });
    return out;
}

bool PathNames(const std::wstring& loweredPath, int vid, int pid) {
    wchar_t search[40];
    swprintf(search, 40, L"USB#VID_%04x&PID_%04x", vid & 0xFFFF, pid & 0xFFFF);
    return loweredPath.find(Lowered(search)) != std::wstring::npos;
}

std::wstring Format(const wchar_t* format, int value) {
    wchar_t text[64];
    swprintf(text, 64, format, value);
    return text;
}

}  // namespace

// Device paths are lowered once, so each vendor/product test below is a plain substring search.
PluggedDevice MatchDevicePath(const wchar_t* devicePath) {
    if (!devicePath) return PluggedDevice::None;
    const std::wstring path = Lowered(devicePath);
    const int msPid = gVar.ms.PID;
    // The configured mouse product is tried first unless it equals a fallback id, which the next
    // test covers anyway.
    if (msPid != kMouseFallbackPid1 && msPid != kMouseFallbackPid2 && PathNames(path, gVar.ms.VID, msPid))
        return PluggedDevice::Mouse;
    if (PathNames(path, gVar.ms.VID, kMouseFallbackPid1) || PathNames(path, gVar.ms.VID, kMouseFallbackPid2))
        return PluggedDevice::Mouse;
    if (PathNames(path, gVar.kb.VID, gVar.kb.PID)) return PluggedDevice::Keyboard;
    if (PathNames(path, gVar.pad.VID, gVar.pad.PID)) return PluggedDevice::Pad;
    return PluggedDevice::None;
}

BehaviorReport UnpackBehaviorReport(WPARAM packed) {
    // Byte i is bits 8i to 8i+7 of wParam: 0x04000302 unpacks to mode 2, level 3, unused 0, rate
    // code 4.
    const auto byte = [packed](int i) { return static_cast<int>((packed >> (8 * i)) & 0xFF); };
    return BehaviorReport{byte(0), byte(1), byte(2), byte(3)};
}

uint32_t ReportRateOfCode(int rateCode) {
    static constexpr uint32_t kRates[] = {0x125, 0x250, 0x500, 0x1000};
    // Codes 1 to 4 index the table from 0: code 3 gives 0x500, while 0 or 5 gives 0.
    return rateCode >= 1 && rateCode <= 4 ? kRates[rateCode - 1] : 0;
}

BehaviorChange InterpretBehavior(const BehaviorReport& report, const ProfileRecord& profile, const SensorCfg& sensor,
                                 uint32_t currentSensor) {
    BehaviorChange change;
    // The low four bits count enabled levels from 1, not array slots; 0 means the report names no
    // level and nothing changes.
    const int wanted = report.level & 0x0F;
    if (wanted == 0) return change;
    const bool modeReported = report.mode >= 1 && report.mode <= kMouseModeCount;
    // A mode byte outside 1 to 3 names no mode of the profile: its levels are looked up in the profile's
    // current mode instead of reading past the profile's three modes.
    const int modeIndex = modeReported ? report.mode - 1 : std::clamp(profile.msCurMode, 0, kMouseModeCount - 1);
    const MouseMode& mode = profile.msModes[modeIndex];
    // Clamped to the sensor's level count and to the array size, so the loop never reads past
    // mode.dpi.
    const int levelCount = std::clamp(sensor.DM, 0, kMouseDpiLevels);
    int enabledSeen = 0;
    // Switched-off levels are skipped: with level 1 off, wanted 2 picks index 2, which is titled
    // "DPI-3".
    for (int i = 0; i < levelCount; ++i) {
        if (mode.dpi[i].off != 0) continue;
        if (++enabledSeen == wanted) {
            change.levelIndex = i;
            break;
        }
    }
    // When fewer levels are enabled than wanted, levelIndex stays -1 and the change is empty.
    if (change.levelIndex < 0) return change;

    const DpiLevel& level = mode.dpi[change.levelIndex];
    // X and Y are shown apart only when the option is on and the sensor has separate axes;
    // otherwise X alone is the value.
    if (gVar.ms.ShowXY && SensorHasSeparateXY(currentSensor)) {
        change.value = Format(L"X - %d", static_cast<int>(level.x));
        change.secondValue = Format(L"Y - %d", static_cast<int>(level.y));
    } else {
        change.value = Format(L"%d", static_cast<int>(level.x));
    }
    change.title = Format(L"DPI-%d", change.levelIndex + 1);

    // With PopByte1 at 1 the title names the mode instead: gun hardware uses its own texts for
    // modes 1 and 2 and sets newMode there, and other mice show the mode text followed by the mode
    // byte.
    if (gVar.ms.PopByte1 == 1) {
        if (ConfiguredMouseTraits().gunHardware) {
            if (report.mode == 1 || report.mode == 2) {
                change.title = report.mode == 1 ? UiText.tc_chiji(17) : UiText.tc_chiji(19);
                change.newMode = report.mode - 1;
            }
        } else {
            wchar_t title[128];
            swprintf(title, 128, L"%ls %d", UiText.tc_ms(7).c_str(), report.mode);
            change.title = title;
        }
    }
    // Otherwise any mode byte from 1 to 3 becomes the new mode index, for example 3 gives 2.
    if (change.newMode < 0 && modeReported) change.newMode = report.mode - 1;
    return change;
}
