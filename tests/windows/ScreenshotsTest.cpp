// Pictures of the main window, its notice, settings dialog and progress window for a reviewer, not checks:
// scripts/screenshots.sh runs these disabled cases with --gtest_also_run_disabled_tests and TESSEL_SCREENSHOT_DIR
// naming the folder for the PNGs.
#include <gtest/gtest.h>

#include <windows.h>

#include <gdiplus.h>

#include <string>

#include "app/Folders.h"
#include "profile/ProList.h"
#include "ui/framework/GdiHolders.h"
#include "ui/windows/NotifyDlg.h"
#include "ui/controls/MenuLibrary.h"
#include "config/GlobalVars.h"
#include "ui/pages/keyboard/KBColorDlg.h"
#include "ui/pages/keyboard/LedKbAlderStd.h"
#include "ui/pages/mouse/KeyMarkDlg.h"
#include "ui/pages/pad/LedPadStd.h"
#include "ui/pages/pad/PadMarkDlg.h"
#include "ui/pages/mouse/LedMsCedarStd.h"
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


// The lighting pages in both shipped skins and both languages, and a strip of preview frames of the mouse.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfLighting) {
    struct Look {
        int skin, language;
        const wchar_t* name;
    };
    const Look looks[] = {{0, 0, L"dark-en"}, {1, 0, L"light-en"}, {0, 1, L"dark-de"}, {1, 1, L"light-de"}};
    const std::wstring lang = std::wstring(UserDataDir) + L"lang.ini";
    for (const Look& look : looks) {
        WritePrivateProfileStringW(L"OPT", L"SkinsIndex", std::to_wstring(look.skin).c_str(), lang.c_str());
        WritePrivateProfileStringW(L"OPT", L"LangIndex", std::to_wstring(look.language).c_str(), lang.c_str());
        ReadUserChoices();
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
            SetForegroundWindow(dlg.m_hWnd);
            Click(dlg, MouseTabId(kTabLighting));
            auto* page = dynamic_cast<CLedMsDlg_CedarStd*>(dlg.PageAt(kSlotMouseLighting));
            ASSERT_NE(page, nullptr);
            // Breathing shows the speed slider and seven colours.
            SendMessageW(page->EffectList().m_hWnd, kMsgMenuChoice, 2, 0);
            Settle(dlg);
            Shoot(dlg.m_hWnd, (std::wstring(L"lighting-mouse-") + look.name).c_str());
            // The spectrum: direction buttons; a strip of its moving preview on the picture.
            SendMessageW(page->EffectList().m_hWnd, kMsgMenuChoice, 0, 0);
            Settle(dlg);
            Shoot(dlg.m_hWnd, (std::wstring(L"lighting-mouse-spectrum-") + look.name).c_str());
            // The keyboard: the neon effect, then the per-key colours of the first group.
            ClickDevice(dlg, kKeyboardDevice);
            auto* keyboard = dynamic_cast<CLedKbDlg_AlderStd*>(dlg.PageAt(kSlotKeyboardLighting));
            ASSERT_NE(keyboard, nullptr);
            SendMessageW(keyboard->EffectList().m_hWnd, kMsgMenuChoice, 4, 0);
            Settle(dlg);
            Shoot(dlg.m_hWnd, (std::wstring(L"lighting-keyboard-") + look.name).c_str());
            SendMessageW(keyboard->EffectList().m_hWnd, kMsgMenuChoice, gVar.kb.GaoshouIndex, 0);
            Settle(dlg);
            Shoot(dlg.m_hWnd, (std::wstring(L"lighting-keyboard-custom-") + look.name).c_str());
            if (look.skin == 0 && look.language == 0) {
                auto* keys = dynamic_cast<CKBColorDlg*>(dlg.PageAt(kSlotKeyboardColour));
                ASSERT_NE(keys, nullptr);
                SendMessageW(keyboard->EffectList().m_hWnd, kMsgMenuChoice, 1, 0); // colour wave
                for (int frame = 0; frame < 4; ++frame) {
                    controlstest::Pump(300);
                    Shoot(keys->m_hWnd, (L"preview-keyboard-" + std::to_wstring(frame)).c_str());
                }
            }
            // The pad: the rotating rainbow round its strip.
            ClickDevice(dlg, kPadDevice);
            auto* pad = dynamic_cast<CLedPadDlg_Std*>(dlg.PageAt(kSlotPadLighting));
            ASSERT_NE(pad, nullptr);
            SendMessageW(pad->EffectList().m_hWnd, kMsgMenuChoice, 3, 0);
            Settle(dlg);
            Shoot(dlg.m_hWnd, (std::wstring(L"lighting-pad-") + look.name).c_str());
            if (look.skin == 0 && look.language == 0) {
                auto* padPicture = dynamic_cast<CPadMarkDlg*>(dlg.PageAt(kSlotPadPicture));
                ASSERT_NE(padPicture, nullptr);
                for (int frame = 0; frame < 4; ++frame) {
                    controlstest::Pump(300);
                    Shoot(padPicture->m_hWnd, (L"preview-pad-" + std::to_wstring(frame)).c_str());
                }
            }
            ClickDevice(dlg, kMouseDevice);
            Settle(dlg);
            if (look.skin != 0 || look.language != 0) return;
            auto* picture = dynamic_cast<CKeyMarkDlg*>(dlg.PageAt(kSlotMousePicture));
            ASSERT_NE(picture, nullptr);
            for (int frame = 0; frame < 4; ++frame) {
                controlstest::Pump(400);
                Shoot(picture->m_hWnd, (L"preview-mouse-" + std::to_wstring(frame)).c_str());
            }
        });
    }
    DeleteFileW(lang.c_str());
}

} // namespace
} // namespace windowstest
