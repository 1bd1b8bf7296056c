// Key function picker benchmark: from the click that opens the picker (a key of the keyboard picture) to
// the picker painted on the screen, again and again. Prints the median; the goal is 50 ms or less.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Folders.h"
#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "config/Options.h"
#include "config/SensorTable.h"
#include "text/UiText.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/SkinPaths.h"
#include "ui/controls/SkinPrefetch.h"
#include "ui/dialogs/KeyFunPickDlg.h"
#include "ui/framework/GdiplusSession.h"

namespace {

LARGE_INTEGER g_painted;
bool g_seen = false;

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Notes the end of the picker's first paint and closes it.
LRESULT CALLBACK AfterPaint(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && message->message == WM_PAINT && !g_seen) {
        wchar_t title[64] = {};
        GetWindowTextW(message->hwnd, title, 64);
        if (std::wstring(title) == kPopupTitle) {
            GdiFlush();
            QueryPerformanceCounter(&g_painted);
            g_seen = true;
            PostMessageW(message->hwnd, WM_CLOSE, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

int main() {
    GdiplusSession gdiplus;
    BuildProgramDir();
    BuildSensorTable();
    ReadOptions();
    ReadLanguageAndSkins();
    LoadUiTexts((std::wstring(ProgramDir) + L"text.xml").c_str());
    CreateUiFont(gVar.FontName, gVar.FontSize);
    LoadMenuLibrary();
    // The main window decodes the skin's small pictures ahead at start; the picker's buttons take copies.
    skinprefetch::Start(GetSkinFolder(), 256);
    skinprefetch::Start(FixedSkinFolder(), 256);

    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP | WS_VISIBLE, 100, 100, 800, 600, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, &AfterPaint, nullptr, GetCurrentThreadId());
    const int rounds = 25;
    std::vector<double> times;
    for (int i = 0; i < rounds + 3; ++i) {
        KeyInfo key{};
        key.FunID = 0x02000000;
        key.Key1 = 'A';
        g_seen = false;
        LARGE_INTEGER start;
        QueryPerformanceCounter(&start);
        CKeyFunPickDlg picker(owner, 0, key, true);
        picker.DoModal();
        if (!g_seen) {
            std::printf("picker_open: the picker did not paint (no pickfundlg.png in the staged skin?)\n");
            return 1;
        }
        if (i >= 3) times.push_back(Milliseconds(start, g_painted)); // the first rounds warm up
    }
    UnhookWindowsHookEx(hook);
    std::sort(times.begin(), times.end());
    std::printf("picker_open: %d openings of the key function picker, click to painted\n", rounds);
    std::printf("picker_open: median %.2f ms, fastest %.2f ms, slowest %.2f ms (goal: median 50 ms or less)\n",
                times[times.size() / 2], times.front(), times.back());
    DestroyWindow(owner);
    return 0;
}
