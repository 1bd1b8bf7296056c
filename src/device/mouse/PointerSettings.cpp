/*
 * Pushes a mouse mode's pointer values into Windows through g_system, which points at the real
 * system calls unless SetPointerSystem installed another object. ApplyPointerSettings runs five
 * appliers in a fixed order. Each one reads the current value first and returns early when it
 * already matches. Otherwise it goes through SetAndAnnounce, which broadcasts only after Set
 * succeeded.
 */
#include "device/mouse/PointerSettings.h"

#include <cstdint>
#include <cstring>

#include "app/Log.h"
#include "records/ProfileRecord.h"

namespace {

constexpr UINT kBroadcastTimeoutMs = 200;
constexpr int kPrecisionOn[3] = {6, 10, 1}; // thresholds and acceleration
constexpr int kPrecisionOff[3] = {0, 0, 0};
constexpr uint32_t kMinPointerSpeed = 1;
constexpr uint32_t kMaxPointerSpeed = 20;

PointerSystem g_realSystem;
PointerSystem* g_system = &g_realSystem;

// A failed Set is logged with GetLastError and nothing is broadcast, so windows are told only of
// changes Windows accepted.
void SetAndAnnounce(UINT action, UINT uiParam, void* pvParam, LPARAM broadcastParam) {
    if (!g_system->Set(action, uiParam, pvParam)) {
        WriteLog(L"SystemParametersInfo(0x%x) failed, err=%d", action, GetLastError());
        return;
    }
    g_system->Broadcast(action, broadcastParam);
}

void ApplyDoubleClickTime(uint32_t wanted) {
    if (wanted == 0) {
        WriteLog(L"Double-click time 0 not applied");
        return;
    }
    if (g_system->DoubleClickTime() != wanted) SetAndAnnounce(SPI_SETDOUBLECLICKTIME, wanted, nullptr, 0);
}

// Wheel lines of -1 (stored as 0xFFFFFFFF) are WHEEL_PAGESCROLL: one screen per wheel step.
void ApplyWheelLines(uint32_t wanted) {
    UINT current = 0;
    // If the read fails, the comparison is skipped and the value is set anyway, so an unreadable
    // current value is always rewritten.
    if (g_system->Get(SPI_GETWHEELSCROLLLINES, &current) && current == wanted) return;
    SetAndAnnounce(SPI_SETWHEELSCROLLLINES, wanted, nullptr, 0);
}

void ApplyPrecision(uint32_t on) {
    int wanted[3];
    // Any non-zero pointerPrecision selects the on triple. The same local array is then passed as
    // pvParam and as the broadcast's lParam.
    memcpy(wanted, on ? kPrecisionOn : kPrecisionOff, sizeof wanted);
    int current[3] = {};
    if (g_system->Get(SPI_GETMOUSE, current) && memcmp(current, wanted, sizeof wanted) == 0) return;
    SetAndAnnounce(SPI_SETMOUSE, 0, wanted, reinterpret_cast<LPARAM>(wanted));
}

void ApplySpeed(uint32_t wanted) {
    // Example: 0 or 21 is logged and skipped; 1 to 20 go on to the comparison.
    if (wanted < kMinPointerSpeed || wanted > kMaxPointerSpeed) {
        WriteLog(L"Pointer speed %u not applied", wanted);
        return;
    }
    int current = 0;
    if (g_system->Get(SPI_GETMOUSESPEED, &current) && static_cast<uint32_t>(current) == wanted) return;
    // The speed travels in pvParam itself, not behind a pointer.
    SetAndAnnounce(SPI_SETMOUSESPEED, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(wanted)), 0);
}

void ApplyTrails(uint32_t wanted) {
    int current = 0;
    if (g_system->Get(SPI_GETMOUSETRAILS, &current) && static_cast<uint32_t>(current) == wanted) return;
    SetAndAnnounce(SPI_SETMOUSETRAILS, wanted, nullptr, 0);
}

} // namespace

UINT PointerSystem::DoubleClickTime() {
    return GetDoubleClickTime();
}

BOOL PointerSystem::Get(UINT action, void* value) {
    return SystemParametersInfoW(action, 0, value, 0);
}

BOOL PointerSystem::Set(UINT action, UINT uiParam, void* pvParam) {
    return SystemParametersInfoW(action, uiParam, pvParam, SPIF_SENDCHANGE | SPIF_UPDATEINIFILE);
}

void PointerSystem::Broadcast(WPARAM action, LPARAM lParam) {
    SendMessageTimeoutW(HWND_BROADCAST, WM_WININICHANGE, action, lParam, SMTO_ABORTIFHUNG, kBroadcastTimeoutMs,
                        nullptr);
}

void SetPointerSystem(PointerSystem* system) {
    // Null selects g_realSystem, so g_system is never null.
    g_system = system ? system : &g_realSystem;
}

void ApplyPointerSettings(const MouseMode& block) {
    ApplyDoubleClickTime(block.doubleClickTime);
    ApplyWheelLines(block.wheelLines);
    ApplyPrecision(block.pointerPrecision);
    ApplySpeed(block.pointerSpeed);
    ApplyTrails(block.mouseTrails);
}
