// Mouse pages benchmark: the whole program (with the device simulator of the staged program folder) runs
// as usual; once its window has painted, two things are timed on the window thread and their medians
// printed: a click on a mouse tab until its page has painted (the bar is 30 ms), and one drag step of the
// DPI page's X bar until the bar and the selected level's row have painted (the bar is 2 ms).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "startup/TesselApp.h"
#include "ui/framework/MessagePump.h"
#include "ui/pages/mouse/DpiPage.h"
#include "ui/windows/TesselDlg.h"

namespace {

constexpr int kRounds = 40;
bool g_done = false;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> times) {
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

template <class Action>
double Timed(Action action) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    action();
    QueryPerformanceCounter(&end);
    return Milliseconds(start, end);
}

void ClickTab(CTesselDlg& dlg, int tab) {
    HWND button = GetDlgItem(dlg.m_hWnd, static_cast<int>(MouseTabId(tab)));
    SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(MouseTabId(tab), BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Everything the click or drag left to paint, painted now.
void PaintNow(HWND window) {
    DispatchPendingMessages();
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void MeasureTabs(CTesselDlg& dlg) {
    std::vector<double> times;
    const int tabs[] = {kTabSystem, kTabReportRate, kTabLiftOff, kTabCustom, kTabDpi};
    for (int round = 0; round < kRounds; ++round) {
        const int tab = tabs[round % 5];
        PaintNow(dlg.m_hWnd);
        times.push_back(Timed([&] {
            ClickTab(dlg, tab);
            PaintNow(dlg.m_hWnd);
        }));
    }
    std::printf("tab click to painted page: median %.2f ms (bar 30 ms)\n", Median(times));
}

void MeasureDrag(CTesselDlg& dlg) {
    if (dlg.OpenTab() != kTabDpi) ClickTab(dlg, kTabDpi);
    auto* page = dynamic_cast<CDpiDlg*>(dlg.TabPage(kTabDpi));
    if (!page || !page->XBar().IsWindow()) {
        std::printf("drag step: no DPI page\n");
        return;
    }
    PaintNow(dlg.m_hWnd);
    CPngSlider& thumb = page->XBar().m_thumb;
    HWND track = page->XBar().m_hWnd;
    // Grab the thumb at its centre, then move the pointer between two neighbouring steps.
    RECT at = thumb.GetRectInParent();
    POINT grab{(at.right - at.left) / 2, (at.bottom - at.top) / 2};
    SendMessageW(thumb.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(grab.x, grab.y));
    const int base = (at.top + at.bottom) / 2;
    const int step = std::max(2, page->XBar().Length() / 60);
    std::vector<double> times;
    for (int round = 0; round < kRounds + 5; ++round) {
        POINT target{(at.left + at.right) / 2, base + (round % 2 ? step : 0)};
        MapWindowPoints(track, thumb.m_hWnd, &target, 1);
        const double ms = Timed([&] {
            SendMessageW(thumb.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
            PaintNow(page->m_hWnd);
        });
        if (round >= 5) times.push_back(ms);
    }
    SendMessageW(thumb.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(grab.x, grab.y));
    std::printf("DPI bar drag step painted: median %.3f ms (bar 2 ms)\n", Median(times));
}

void CALLBACK Probe(HWND, UINT, UINT_PTR id, DWORD) {
    if (g_done || !g_hMainWnd || !IsWindowVisible(g_hMainWnd) || GetUpdateRect(g_hMainWnd, nullptr, FALSE)) return;
    auto* dlg = dynamic_cast<CTesselDlg*>(CWnd::FromHandle(g_hMainWnd));
    if (!dlg) return;
    g_done = true;
    KillTimer(nullptr, id);
    MeasureTabs(*dlg);
    MeasureDrag(*dlg);
    std::fflush(stdout);
    PostMessageW(g_hMainWnd, WM_CLOSE, 0, 0);
}

} // namespace

int main() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring state = std::wstring(temp) + L"tessel-bench-pages-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(state.c_str(), nullptr);
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", state.c_str());
    SetTimer(nullptr, 0, 20, &Probe);
    CTesselApp app(GetModuleHandleW(nullptr));
    app.InitInstance();
    app.ExitInstance();
    if (!g_done) std::printf("mouse_pages: the main window never painted\n");
    return g_done ? 0 : 1;
}
