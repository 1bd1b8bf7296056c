// Pictures of the main window, its notice, settings dialog and progress window for a reviewer, not checks:
// scripts/screenshots.sh runs these disabled cases with --gtest_also_run_disabled_tests and TESSEL_SCREENSHOT_DIR
// naming the folder for the PNGs.
#include <gtest/gtest.h>

#include <windows.h>

#include <gdiplus.h>

#include <string>

#include "profile/ProList.h"
#include "ui/controls/ColorBtn.h"
#include "ui/framework/GdiHolders.h"
#include "ui/windows/NotifyDlg.h"
#include "ui/windows/TesselDlg.h"
#include "controls/ControlsTestSupport.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

const CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

std::wstring ShotFolder() {
    wchar_t folder[MAX_PATH] = {};
    DWORD length = GetEnvironmentVariableW(L"TESSEL_SCREENSHOT_DIR", folder, MAX_PATH);
    std::wstring path = length && length < MAX_PATH ? folder : testsupport::ExecutableFolder() + L"screenshots";
    CreateDirectoryW(path.c_str(), nullptr);
    return path + L"\\";
}

// Saves a bitmap as `name`.png in the screenshot folder.
void Save(HBITMAP bitmap, const wchar_t* name) {
    Gdiplus::Bitmap picture(bitmap, nullptr);
    std::wstring path = ShotFolder() + name + L".png";
    EXPECT_EQ(picture.Save(path.c_str(), &kPngEncoder, nullptr), Gdiplus::Ok) << "cannot write a screenshot";
}

// What `window` draws of itself when asked to print its client area (layered windows, whose blended pixels
// cannot be read off the screen here).
void ShootPrinted(HWND window, const wchar_t* name) {
    RECT rect{};
    GetClientRect(window, &rect);
    ScopedWindowDc screen(nullptr);
    ScopedMemoryDc memory(screen.get());
    ScopedBitmap bitmap(CreateCompatibleBitmap(screen.get(), rect.right, rect.bottom));
    {
        ScopedSelection select(memory.get(), bitmap.get());
        SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.get()), PRF_CLIENT);
    }
    Save(bitmap.get(), name);
}

// Copies what the screen shows of `window` into `name`.png.
void Shoot(HWND window, const wchar_t* name) {
    RECT rect{};
    GetWindowRect(window, &rect);
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    ScopedWindowDc screen(nullptr);
    ScopedMemoryDc memory(screen.get());
    ScopedBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    {
        ScopedSelection select(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), rect.left, rect.top, SRCCOPY);
    }
    Save(bitmap.get(), name);
}

void Settle(CTesselDlg& dlg) {
    RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    controlstest::Pump(300);
}

TEST_F(MainWindowTest, DISABLED_Screenshots) {
    Run([&](CTesselDlg& dlg) {
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
        SetForegroundWindow(dlg.m_hWnd);
        Settle(dlg);
        Shoot(dlg.m_hWnd, L"main-mouse");
        Click(dlg, MouseTabId(kTabSystem));
        Settle(dlg);
        Shoot(dlg.m_hWnd, L"main-mouse-system-tab");
        ClickDevice(dlg, kKeyboardDevice);
        Settle(dlg);
        Shoot(dlg.m_hWnd, L"main-keyboard");
        ClickDevice(dlg, kPadDevice);
        Settle(dlg);
        Shoot(dlg.m_hWnd, L"main-pad");

        ClickDevice(dlg, kMouseDevice);
        Settle(dlg);
        bool shot = false;
        {
            WindowWatch progress(L"MyProgressDlg", nullptr, [&](HWND window) {
                controlstest::Pump(500); // part of the way, so the fill shows
                Shoot(window, L"progress");
                shot = true;
            });
            Click(dlg, kIdApply);
        }
        EXPECT_TRUE(shot) << "the progress window was not seen";

        // The notice of the mouse's DPI button, shot while it is held.
        if (CNotifyDlg* notice = dlg.NotifyWindow()) {
            Sim(L"press mouse dpi");
            if (PumpUntil([&] { return notice->IsWindowVisible(); }, 3000)) {
                controlstest::Pump(100);
                ShootPrinted(notice->m_hWnd, L"notice");
            }
        }

        // The settings dialog, shot once it shows, then closed.
        bool settingsShot = false;
        {
            WindowWatch settings(kPopupTitle, L"#32770", [&](HWND window) {
                controlstest::Pump(200);
                Shoot(window, L"settings");
                settingsShot = true;
                PostMessageW(window, WM_CLOSE, 0, 0);
            });
            Click(dlg, kIdSettings);
        }
        EXPECT_TRUE(settingsShot) << "the settings dialog was not seen";
        controlstest::Pump(50);
    });
}

// The mouse's performance pages and the colour dialogs in both shipped skins, in English and German.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfTheMousePages) {
    const std::wstring langIni = userData.file(L"lang.ini");
    const struct {
        const wchar_t* skin;
        const wchar_t* language;
        const wchar_t* suffix;
    } looks[] = {{L"0", L"0", L"dark-en"}, {L"1", L"0", L"light-en"}, {L"0", L"1", L"dark-de"}, {L"1", L"1", L"light-de"}};
    const struct {
        int tab;
        const wchar_t* name;
    } tabs[] = {{kTabDpi, L"dpi"}, {kTabSystem, L"system"}, {kTabReportRate, L"rate"}, {kTabLiftOff, L"liftoff"},
                {kTabCustom, L"debounce"}};
    for (const auto& look : looks) {
        WritePrivateProfileStringW(L"OPT", L"SkinsIndex", look.skin, langIni.c_str());
        WritePrivateProfileStringW(L"OPT", L"LangIndex", look.language, langIni.c_str());
        ReadUserChoices();
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
            SetForegroundWindow(dlg.m_hWnd);
            for (const auto& tab : tabs) {
                if (dlg.OpenTab() != tab.tab) Click(dlg, MouseTabId(tab.tab));
                Settle(dlg);
                Shoot(dlg.m_hWnd, (std::wstring(L"page-") + tab.name + L"-" + look.suffix).c_str());
            }
            // The colour dialogs of the first DPI level's colour button.
            if (dlg.OpenTab() != kTabDpi) Click(dlg, MouseTabId(kTabDpi));
            Settle(dlg);
            HWND page = dlg.TabPage(kTabDpi)->m_hWnd;
            HWND button = nullptr;
            for (HWND child = GetWindow(page, GW_CHILD); child && !button; child = GetWindow(child, GW_HWNDNEXT)) {
                RECT r{};
                GetClientRect(child, &r);
                if (r.right == 12 && r.bottom == 12) button = child;
            }
            ASSERT_NE(button, nullptr);
            for (const wchar_t* dialog : {L"colour-panel", L"colour-palette"}) {
                WindowWatch watch(kPopupTitle, L"#32770", [&](HWND window) {
                    controlstest::Pump(200);
                    Shoot(window, (std::wstring(dialog) + L"-" + look.suffix).c_str());
                    PostMessageW(window, WM_CLOSE, 0, 0);
                });
                if (std::wstring(dialog) == L"colour-palette")
                    static_cast<CColorBtnDlg*>(CWnd::FromHandle(button))->m_bUsePanel = false;
                SendMessageW(button, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
                controlstest::Pump(50);
            }
        });
    }
}

} // namespace
} // namespace windowstest
