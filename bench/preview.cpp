// Lighting preview: what the animated previews of the mouse, keyboard and pad pictures cost. Runs the real
// program (staged program folder, shipped cfg.ini, the device simulator as Hidbase.dll), opens each
// device's lighting page with a moving effect and samples the process's processor time once a second for
// ten seconds: the median share of one core is printed per state. Also with the lighting tab closed and
// with the window hidden to the tray (the preview must cost nothing there), and the median time of one
// preview frame (computed and painted) of each picture. Usage: preview [seconds per state]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "startup/TesselApp.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/pages/keyboard/KBColorDlg.h"
#include "ui/pages/keyboard/LedKbAlderStd.h"
#include "ui/pages/mouse/KeyMarkDlg.h"
#include "ui/pages/mouse/LedMsCedarStd.h"
#include "ui/pages/pad/LedPadStd.h"
#include "ui/pages/pad/PadMarkDlg.h"
#include "ui/windows/TesselDlg.h"
#include "ui/controls/TreeCtrlEx.h"
#include "ui/windows/TrayIcon.h"

namespace {

int g_seconds = 10;
constexpr int kFrames = 200;

double ProcessCpuMs() {
    FILETIME creation{}, exitTime{}, kernel{}, user{};
    GetProcessTimes(GetCurrentProcess(), &creation, &exitTime, &kernel, &user);
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) /
               10000.0;
    };
    return ms(kernel) + ms(user);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double NowMs() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

// Runs the window's messages for `ms` milliseconds.
void PumpFor(DWORD ms) {
    const DWORD end = GetTickCount() + ms;
    while (static_cast<int>(end - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, std::max<DWORD>(1, end - GetTickCount()), QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// The share of one core (percent) while the window's messages run: the median of one-second samples (the
// processor clock ticks in 10-16 ms steps, so a sample is a whole percent or so) and the mean of the whole.
std::string CpuShare() {
    std::vector<double> shares;
    const double cpuStart = ProcessCpuMs(), wallStart = NowMs();
    for (int s = 0; s < g_seconds; ++s) {
        const double cpu = ProcessCpuMs(), wall = NowMs();
        PumpFor(1000);
        shares.push_back(100.0 * (ProcessCpuMs() - cpu) / (NowMs() - wall));
    }
    char text[64];
    snprintf(text, sizeof text, "%5.2f   %5.2f", Median(shares),
             100.0 * (ProcessCpuMs() - cpuStart) / (NowMs() - wallStart));
    return text;
}

double FrameMs(const std::function<void()>& frame) {
    std::vector<double> times;
    for (int i = 0; i < kFrames; ++i) {
        const double start = NowMs();
        frame();
        times.push_back(NowMs() - start);
    }
    return Median(times);
}

void Choose(CComboBtn& combo, int id) {
    SendMessageW(combo.m_hWnd, kMsgMenuChoice, static_cast<WPARAM>(id), 0);
}
// What a button of the window does when clicked (WM_COMMAND from its own window).
void Command(HWND window, UINT id) {
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(window, id)));
}
// What the device list does for a click on its entry.
void ClickDevice(CTesselDlg& dlg, DeviceKind kind) {
    HTREEITEM found = nullptr;
    dlg.DeviceList().ForEachChild(
        nullptr,
        [&](HTREEITEM item, TreeItemRecord* record, const std::wstring&) {
            if (record && record->nData == static_cast<DWORD_PTR>(kind)) found = item;
            return 0;
        },
        false);
    if (!found) return;
    dlg.DeviceList().SelectItem(found);
    SendMessageW(dlg.m_hWnd, kMsgTreeItemClick, kIdDeviceList, reinterpret_cast<LPARAM>(found));
}

void Measure(CTesselDlg& dlg) {
    HWND main = dlg.m_hWnd;
    auto* mouse = dynamic_cast<CLedMsDlg_CedarStd*>(dlg.PageAt(kSlotMouseLighting));
    auto* mousePicture = dynamic_cast<CKeyMarkDlg*>(dlg.PageAt(kSlotMousePicture));
    auto* keyboard = dynamic_cast<CLedKbDlg_AlderStd*>(dlg.PageAt(kSlotKeyboardLighting));
    auto* keys = dynamic_cast<CKBColorDlg*>(dlg.PageAt(kSlotKeyboardColour));
    auto* pad = dynamic_cast<CLedPadDlg_Std*>(dlg.PageAt(kSlotPadLighting));
    auto* padPicture = dynamic_cast<CPadMarkDlg*>(dlg.PageAt(kSlotPadPicture));
    if (!mouse || !mousePicture || !keyboard || !keys || !pad || !padPicture) {
        std::printf("a lighting page is missing\n");
        return;
    }
    PumpFor(1500);
    std::printf("state                                  cpu %% of one core: median of %d one-second samples, mean\n", g_seconds);
    std::printf("mouse, lighting tab closed              %s\n", CpuShare().c_str());

    Command(main, MouseTabId(kTabLighting));
    Choose(mouse->EffectList(), 0); // spectrum: moves every frame
    PumpFor(500);
    std::printf("mouse, spectrum preview running        %s  (timer %s)\n", CpuShare().c_str(),
                mousePicture->PreviewRunning() ? "on" : "off");
    const double mouseFrame = FrameMs([&] { mousePicture->NextFrame(); });

    ClickDevice(dlg, kKeyboardDevice);
    Choose(keyboard->EffectList(), 1); // colour wave
    PumpFor(500);
    std::printf("keyboard, colour wave preview running  %s  (timer %s)\n", CpuShare().c_str(),
                keys->PreviewRunning() ? "on" : "off");
    const double keyboardFrame = FrameMs([&] { keys->NextFrame(); });

    ClickDevice(dlg, kPadDevice);
    Choose(pad->EffectList(), 3); // rotating rainbow
    PumpFor(500);
    std::printf("pad, rotating rainbow preview running  %s  (timer %s)\n", CpuShare().c_str(),
                padPicture->PreviewRunning() ? "on" : "off");
    const double padFrame = FrameMs([&] { padPicture->NextFrame(); });

    ClickDevice(dlg, kMouseDevice);
    PumpFor(500);
    Command(main, kIdClose); // hides to the tray
    PumpFor(2500);
    std::printf("hidden to the tray                     %s  (timers %s)\n", CpuShare().c_str(),
                mousePicture->PreviewRunning() || keys->PreviewRunning() || padPicture->PreviewRunning() ? "on"
                                                                                                          : "off");
    std::printf("one frame, median of %d (ms): mouse %.3f, keyboard %.3f, pad %.3f\n", kFrames, mouseFrame,
                keyboardFrame, padFrame);
    std::fflush(stdout);
}

bool g_started = false;

void CALLBACK Probe(HWND, UINT, UINT_PTR timer, DWORD) {
    if (g_started || !g_hMainWnd || !IsWindowVisible(g_hMainWnd)) return;
    g_started = true;
    KillTimer(nullptr, timer);
    auto* dlg = dynamic_cast<CTesselDlg*>(CWnd::FromHandle(g_hMainWnd));
    if (dlg) Measure(*dlg);
    // The tray menu's exit ends the program.
    PostMessageW(g_hMainWnd, WM_COMMAND, kTrayCmdExit, 0);
}

std::wstring TempFolder(const wchar_t* prefix) {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    std::wstring folder = std::wstring(base) + prefix + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) g_seconds = std::max(1, atoi(argv[1]));
    SetEnvironmentVariableW(L"TESSEL_LOCALAPPDATA_DIR", TempFolder(L"tessel_preview_data").c_str());
    SetEnvironmentVariableW(L"TESSEL_DESKTOP_DIR", TempFolder(L"tessel_preview_desk").c_str());
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", TempFolder(L"tessel_preview_sim").c_str());
    SetTimer(nullptr, 0, 50, &Probe);
    CTesselApp app(GetModuleHandleW(nullptr));
    app.InitInstance();
    app.ExitInstance();
    return g_started ? 0 : 1;
}
