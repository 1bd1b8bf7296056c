// Pictures of the main window, its notice, settings dialog and progress window for a reviewer, not checks:
// scripts/screenshots.sh runs these disabled cases with --gtest_also_run_disabled_tests and TESSEL_SCREENSHOT_DIR
// naming the folder for the PNGs.
#include <gtest/gtest.h>

#include <windows.h>

#include <gdiplus.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/Folders.h"
#include "builders/RecordBuilders.h"
#include "config/GlobalVars.h"
#include "macro/BulletMacro.h"
#include "macro/MacroFile.h"
#include "macro/MacroList.h"
#include "profile/ProgramLinks.h"
#include "app/UiFont.h"
#include "text/UiText.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/SkinBox.h"
#include "ui/controls/SkinDialog.h"
#include "ui/dialogs/ChijiDlg.h"
#include "ui/dialogs/KeyFunPickDlg.h"
#include "ui/pages/mouse/KeyFunctionMenu.h"
#include "ui/pages/mouse/KeyPage.h"
#include "ui/windows/DrvcfgDlg.h"
#include "profile/ProList.h"
#include "ui/controls/ColorBtn.h"
#include "ui/pages/mouse/DpiPage.h"
#include "ui/pages/mouse/RatePage.h"
#include "ui/controls/MessageBoxes.h"
#include "text/UiText.h"
#include "ui/editors/BulletDlg.h"
#include "ui/editors/MacroDlg.h"
#include "ui/framework/GdiHolders.h"
#include "ui/windows/NotifyDlg.h"
#include "config/GlobalVars.h"
#include "ui/pages/keyboard/KBColorDlg.h"
#include "ui/pages/keyboard/LedKbAlderStd.h"
#include "ui/pages/mouse/KeyMarkDlg.h"
#include "ui/pages/pad/LedPadStd.h"
#include "ui/pages/pad/PadMarkDlg.h"
#include "ui/pages/mouse/LedMs2Light.h"
#include "ui/pages/mouse/LedMsCedarSig.h"
#include "ui/pages/mouse/LedMsCedarStd.h"
#include "config/MouseEffects.h"
#include "ui/windows/TesselDlg.h"
#include "controls/ControlsTestSupport.h"
#include "windows/EditorTestSupport.h"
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

// The looks every page is shot in: both shipped skins, English, German and Chinese (Skins1/2 and Lang1/2/3
// of the shipped cfg.ini, chosen through lang.ini as the settings dialog would).
struct Look {
    int skin, language;
    const wchar_t* suffix;
};
constexpr Look kLooks[] = {{0, 0, L"dark-en"},  {1, 0, L"light-en"}, {0, 1, L"dark-de"},
                           {1, 1, L"light-de"}, {0, 2, L"dark-zh"},  {1, 2, L"light-zh"}};

// Chooses a look for the next window as the settings dialog would (lang.ini) and loads its texts.
void ChooseLook(const Look& look, const std::function<void()>& readUserChoices) {
    const std::wstring lang = std::wstring(UserDataDir) + L"lang.ini";
    WritePrivateProfileStringW(L"OPT", L"SkinsIndex", std::to_wstring(look.skin).c_str(), lang.c_str());
    WritePrivateProfileStringW(L"OPT", L"LangIndex", std::to_wstring(look.language).c_str(), lang.c_str());
    readUserChoices();
}

using Shots = std::vector<std::pair<std::wstring, std::function<void(CTesselDlg&)>>>;

// Shoots the main window after each step of `shots` (name, what to do first) in every look; `runWindow`
// starts the window in the chosen look, sets `*window` and calls the shooting it is given.
void ShootInEveryLook(const std::function<void(const std::function<void()>&)>& runWindow, const Shots& shots,
                      CTesselDlg** window) {
    for (const Look& look : kLooks) {
        const std::wstring lang = std::wstring(UserDataDir) + L"lang.ini";
        WritePrivateProfileStringW(L"OPT", L"SkinsIndex", std::to_wstring(look.skin).c_str(), lang.c_str());
        WritePrivateProfileStringW(L"OPT", L"LangIndex", std::to_wstring(look.language).c_str(), lang.c_str());
        runWindow([&] {
            CTesselDlg& dlg = **window;
            for (const auto& [name, step] : shots) {
                step(dlg);
                Settle(dlg);
                Shoot(dlg.m_hWnd, (name + L"-" + look.suffix).c_str());
            }
        });
    }
}

// Opens mouse tab `tab` unless it is open already (a click on the open tab closes it).
void OpenMouseTab(CTesselDlg& dlg, int tab) {
    if (dlg.OpenTab() != tab) Click(dlg, MouseTabId(tab));
}

// The lighting pages with one of their effects chosen (as the drop-down reports a choice).
void ChooseEffect(CComboBtn& list, int effect) {
    SendMessageW(list.m_hWnd, kMsgMenuChoice, static_cast<WPARAM>(effect), 0);
}
CLedMsDlg_CedarStd* OpenMouseLighting(CTesselDlg& dlg, int effect) {
    ClickDevice(dlg, kMouseDevice);
    OpenMouseTab(dlg, kTabLighting);
    auto* page = dynamic_cast<CLedMsDlg_CedarStd*>(dlg.PageAt(kSlotMouseLighting));
    if (page) ChooseEffect(page->EffectList(), effect);
    return page;
}
CLedKbDlg_AlderStd* OpenKeyboardLighting(CTesselDlg& dlg, int effect) {
    ClickDevice(dlg, kKeyboardDevice);
    auto* page = dynamic_cast<CLedKbDlg_AlderStd*>(dlg.PageAt(kSlotKeyboardLighting));
    if (page) ChooseEffect(page->EffectList(), effect);
    return page;
}
CLedPadDlg_Std* OpenPadLighting(CTesselDlg& dlg, int effect) {
    ClickDevice(dlg, kPadDevice);
    auto* page = dynamic_cast<CLedPadDlg_Std*>(dlg.PageAt(kSlotPadLighting));
    if (page) ChooseEffect(page->EffectList(), effect);
    return page;
}

// The pages of the main window, one line per picture: its name and how to get there.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfPages) {
    CTesselDlg* window = nullptr;
    const Shots shots = {
        {L"page-custom", [](CTesselDlg& dlg) { Click(dlg, MouseTabId(kTabCustom)); }},
        {L"page-dpi", [](CTesselDlg& dlg) { OpenMouseTab(dlg, kTabDpi); }},
        {L"page-system", [](CTesselDlg& dlg) { OpenMouseTab(dlg, kTabSystem); }},
        {L"page-rate", [](CTesselDlg& dlg) { OpenMouseTab(dlg, kTabReportRate); }},
        {L"page-liftoff", [](CTesselDlg& dlg) { OpenMouseTab(dlg, kTabLiftOff); }},
        {L"page-mousekeys", [](CTesselDlg& dlg) { Click(dlg, kIdMode2); }},
        {L"lighting-mouse", [](CTesselDlg& dlg) { OpenMouseLighting(dlg, 2); }},          // breathing: 7 colours
        {L"lighting-mouse-spectrum", [](CTesselDlg& dlg) { OpenMouseLighting(dlg, 0); }}, // direction buttons
        {L"lighting-keyboard", [](CTesselDlg& dlg) { OpenKeyboardLighting(dlg, 4); }},    // static
        {L"lighting-keyboard-custom", [](CTesselDlg& dlg) { OpenKeyboardLighting(dlg, gVar.kb.GaoshouIndex); }},
        {L"lighting-keyboard-keymode",
         [](CTesselDlg& dlg) {
             CLedKbDlg_AlderStd* page = OpenKeyboardLighting(dlg, 4);
             if (page)
                 SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(CLedKbDlg_AlderStd::kIdKeyMode, BN_CLICKED), 0);
         }},
        {L"lighting-pad", [](CTesselDlg& dlg) { OpenPadLighting(dlg, 3); }},              // rotating rainbow
        {L"action-menu",
         [](CTesselDlg& dlg) {
             Click(dlg, kIdProfileAction);
             controlstest::Pump(300);
         }},
        {L"main-after-menu",
         [](CTesselDlg&) {
             CloseSkinnedMenu();
             controlstest::Pump(100);
         }},
    };
    ShootInEveryLook([&](const std::function<void()>& shoot) {
        ReadUserChoices();
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
            SetForegroundWindow(dlg.m_hWnd);
            window = &dlg;
            shoot();
        });
    }, shots, &window);
}

// The lighting pages of the two-zone mice and the five-effect mice (the shipped mouse with another family
// code), with the effects that show the most controls.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfMouseLightingFamilies) {
    struct Family {
        int msFw;
        Shots shots;
    };
    auto open = [](CTesselDlg& dlg) {
        ClickDevice(dlg, kMouseDevice);
        OpenMouseTab(dlg, kTabLighting);
        return dlg.PageAt(kSlotMouseLighting);
    };
    const Family families[] = {
        {0x322,
         {{L"lighting-mouse-2zone",
           [&](CTesselDlg& dlg) {
               if (auto* page = dynamic_cast<CLedMsDlg_2Light*>(open(dlg))) {
                   ChooseEffect(page->ZoneAt(0).effectList, 1); // breathing: speed and seven colours
                   ChooseEffect(page->ZoneAt(1).effectList, 0); // static: brightness and one colour
               }
           }}}},
        {0x122,
         {{L"lighting-mouse-5effect",
           [&](CTesselDlg& dlg) {
               // Breathing: speed, both style values and the colours.
               if (auto* page = dynamic_cast<CLedMsDlg_CedarSig*>(open(dlg))) ChooseEffect(page->EffectList(), 2);
           }}}},
        {0x222,
         {{L"lighting-mouse-5effect-static",
           [&](CTesselDlg& dlg) {
               if (auto* page = dynamic_cast<CLedMsDlg_CedarSig*>(open(dlg))) ChooseEffect(page->EffectList(), 1);
           }}}},
    };
    CTesselDlg* window = nullptr;
    for (const Family& family : families) {
        ShootInEveryLook([&](const std::function<void()>& shoot) {
            ReadUserChoices();
            gVar.MsFw = family.msFw;
            FillBuiltInMouseEffects();
            Run([&](CTesselDlg& dlg) {
                ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
                SetForegroundWindow(dlg.m_hWnd);
                window = &dlg;
                shoot();
            });
        }, family.shots, &window);
    }
}

// Four frames of each device's moving preview, a strip to look at.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfPreviews) {
    Run([&](CTesselDlg& dlg) {
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
        SetForegroundWindow(dlg.m_hWnd);
        auto frames = [](HWND picture, const std::wstring& name) {
            for (int frame = 0; frame < 4; ++frame) {
                controlstest::Pump(300);
                Shoot(picture, (name + L"-" + std::to_wstring(frame)).c_str());
            }
        };
        ASSERT_NE(OpenMouseLighting(dlg, 0), nullptr);
        frames(dlg.PageAt(kSlotMousePicture)->m_hWnd, L"preview-mouse");
        ASSERT_NE(OpenKeyboardLighting(dlg, 1), nullptr); // colour wave
        frames(dlg.PageAt(kSlotKeyboardColour)->m_hWnd, L"preview-keyboard");
        ASSERT_NE(OpenPadLighting(dlg, 3), nullptr);
        frames(dlg.PageAt(kSlotPadPicture)->m_hWnd, L"preview-pad");
    });
}

// A visible pop-up of this process other than `except` (a box opened over an editor).
HWND OtherPopup(HWND except) {
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, L"#32770", kPopupTitle)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId() && window != except && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

void ShowEditorItem(CEditorDlgBase& editor, const wchar_t* name) {
    HTREEITEM item = editor.FindLibraryItem(name);
    editor.m_lstLibrary.SelectItem(item);
    SendMessageW(editor.m_hWnd, kMsgTreeItemClick, CEditorDlgBase::kIdLibraryList, reinterpret_cast<LPARAM>(item));
    SetForegroundWindow(editor.m_hWnd);
    RedrawWindow(editor.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    controlstest::Pump(300);
}

// The macro editor, the bullet editor and the new-bullet window in both shipped skins, English and German.
TEST_F(MainWindowTest, DISABLED_EditorScreenshots) {
    StMacro macro{};
    NewMacro(&macro, L"Combo");
    const uint8_t codes[] = {'Q', 'W', VK_LSHIFT, 'E'};
    int slot = 0;
    for (uint8_t code : codes) {
        macro.events[slot++] = MacroEvent{code, 0, 1, 35};
        macro.events[slot++] = MacroEvent{code, 0, 0, 120};
    }
    macro.events[slot++] = MacroEvent{kEvMoveDown, 12, 0, 15};
    macro.events[slot++] = MacroEvent{kEvWheelUp, 3, 0, 0};
    const std::wstring mac = userData.path() + L"Mac\\";
    WriteMacroFile((mac + L"Combo.mcf").c_str(), macro, false);
    for (const wchar_t* name : {L"Reload", L"Jump and crouch", L"Grenade"}) {
        StMacro other{};
        NewMacro(&other, name);
        WriteMacroFile((mac + name + L".mcf").c_str(), other, false);
    }
    const std::wstring bmac = userData.path() + L"BMac\\";
    for (const wchar_t* name : {L"Recoil", L"Sealed"}) {
        StMacro bullet{};
        NewBulletParams params;
        params.name = name;
        NewBullet(&bullet, params);
        WriteMacroFile((bmac + name + L".mcb").c_str(), bullet, name[0] == L'S');
    }
    for (const Look& look : kLooks) {
        const std::wstring lang = std::wstring(UserDataDir) + L"lang.ini";
        WritePrivateProfileStringW(L"OPT", L"SkinsIndex", std::to_wstring(look.skin).c_str(), lang.c_str());
        WritePrivateProfileStringW(L"OPT", L"LangIndex", std::to_wstring(look.language).c_str(), lang.c_str());
        ReadUserChoices();
        const std::wstring suffix = look.suffix;
        Run([&](CTesselDlg& dlg) {
            WithEditor<CMacroDlg>(dlg, kIdMacro, [&](CMacroDlg& editor) {
                ShowEditorItem(editor, L"Combo");
                editor.SelectEvent(3);
                controlstest::Pump(100);
                Shoot(editor.m_hWnd, (L"macro-editor-" + suffix).c_str());
            });
            WithEditor<CBulletDlg>(dlg, kIdBullet, [&](CBulletDlg& editor) {
                ShowEditorItem(editor, L"Recoil");
                editor.SelectEvent(2);
                controlstest::Pump(200);
                Shoot(editor.m_hWnd, (L"bullet-editor-" + suffix).c_str());
                ShowEditorItem(editor, L"Sealed");
                Shoot(editor.m_hWnd, (L"bullet-editor-locked-" + suffix).c_str());
                HWND owner = editor.m_hWnd;
                controlstest::AfterDelay(400, [&, owner] {
                    if (HWND box = OtherPopup(owner)) {
                        Shoot(box, (L"new-bullet-" + suffix).c_str());
                        PostMessageW(box, WM_CLOSE, 0, 0);
                    }
                });
                editor.NewBulletCommand();
            });
        });
    }
}

// The colour dialogs a DPI level's colour button opens (RGB panel, palette) in every look.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfTheColourDialogs) {
    for (const Look& look : kLooks) {
        const std::wstring lang = std::wstring(UserDataDir) + L"lang.ini";
        WritePrivateProfileStringW(L"OPT", L"SkinsIndex", std::to_wstring(look.skin).c_str(), lang.c_str());
        WritePrivateProfileStringW(L"OPT", L"LangIndex", std::to_wstring(look.language).c_str(), lang.c_str());
        ReadUserChoices();
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
            OpenMouseTab(dlg, kTabDpi);
            Settle(dlg);
            auto* page = dynamic_cast<CDpiDlg*>(dlg.TabPage(kTabDpi));
            ASSERT_NE(page, nullptr);
            CColorBtnDlg& button = page->ColourButton(0);
            for (bool panel : {true, false}) {
                const std::wstring name = std::wstring(panel ? L"colour-panel-" : L"colour-palette-") + look.suffix;
                WindowWatch watch(kPopupTitle, L"#32770", [&](HWND window) {
                    controlstest::Pump(200);
                    Shoot(window, name.c_str());
                    PostMessageW(window, WM_CLOSE, 0, 0);
                });
                button.m_bUsePanel = panel;
                SendMessageW(button.m_hWnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
                controlstest::Pump(50);
            }
        });
    }
}

// The dialogs of the mouse key page and the keyboard key picker, each shot once it shows, then closed.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfKeyDialogs) {
    const std::wstring file = std::wstring(UserDataDir) + L"Mac\\Jump.mcf";
    CreateFoldersForFile(file.c_str());
    WriteMacroFile(file.c_str(), builders::MakeMacro(0x123, L"Jump", {builders::Ev('A', 1, 20)}), false);
    for (const Look& look : kLooks) {
        const std::wstring lang = std::wstring(UserDataDir) + L"lang.ini";
        WritePrivateProfileStringW(L"OPT", L"SkinsIndex", std::to_wstring(look.skin).c_str(), lang.c_str());
        WritePrivateProfileStringW(L"OPT", L"LangIndex", std::to_wstring(look.language).c_str(), lang.c_str());
        ReadUserChoices();
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
            SetForegroundWindow(dlg.m_hWnd);
            Click(dlg, kIdMode2);
            Settle(dlg);
            auto* page = dynamic_cast<CKeyMsDlg*>(dlg.PageAt(kSlotMouseKeys));
            ASSERT_NE(page, nullptr);
            // Shoots the pop-up that opens, after `prepare` acted on it, and closes it.
            auto shootDialog = [&](const std::wstring& name, const std::function<void(HWND)>& prepare,
                                   const std::function<void()>& open) {
                bool shot = false;
                WindowWatch watch(kPopupTitle, nullptr, [&](HWND window) {
                    if (prepare) prepare(window);
                    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                    controlstest::Pump(300);
                    Shoot(window, (name + L"-" + look.suffix).c_str());
                    shot = true;
                    PostMessageW(window, WM_CLOSE, 0, 0);
                });
                open();
                EXPECT_TRUE(shot) << "not seen: " << std::string(name.begin(), name.end());
            };
            auto choose = [&](int row, uint32_t id) { return [=] { page->SendMessage(kMsgMenuChoice, id, row); }; };
            auto click = [](UINT id) {
                return [id](HWND window) {
                    SendMessageW(GetDlgItem(window, id), BM_CLICK, 0, 0);
                    controlstest::Pump(50);
                };
            };
            shootDialog(L"dialog-macropick", nullptr, choose(2, 0x05000000));
            shootDialog(L"dialog-firekey", nullptr, choose(3, 0x080000A4));
            shootDialog(L"dialog-gunpreset", nullptr, choose(7, 0x0A0000C0));
            shootDialog(L"dialog-gunpreset-bullets", click(ChijiDlg::kIdBulletTab), choose(7, 0x0A0000C0));
            // Keyboard key clicks pick functions in key mode.
            SendMessageW(dlg.PageAt(kSlotKeyboardLighting)->m_hWnd, WM_COMMAND,
                         MAKEWPARAM(CLedKbDlg_AlderStd::kIdKeyMode, BN_CLICKED), 0);
            for (int group = 0; group < 4; ++group)
                shootDialog(L"dialog-keypicker-" + std::to_wstring(group + 1), click(CKeyFunPickDlg::kIdGroup + group),
                            [&] { SendMessageW(dlg.m_hWnd, kMsgKeyboardKeyClick, 1, 0); });
            // The function menu under a row.
            SendMessageW(page->Row(2).m_hWnd, BM_CLICK, 0, 0);
            controlstest::Pump(300);
            Shoot(dlg.m_hWnd, (std::wstring(L"menu-keyfunction-") + look.suffix).c_str());
            CloseSkinnedMenu();
        });
    }
}

// The windows of the rough edges mended for a new user, in every look: the DPI page with a level typed
// and one switched off and the keyboard focus on a button, the settings dialog's language list, the
// question before a profile is deleted, the number box of the DPI lock, the key menu's DPI sub-menu.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfRoughEdges) {
    for (const Look& look : kLooks) {
        ChooseLook(look, [&] { ReadUserChoices(); });
        const std::wstring suffix = look.suffix;
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
            SetForegroundWindow(dlg.m_hWnd);
            OpenMouseTab(dlg, kTabDpi);
            Settle(dlg);
            auto* dpi = dynamic_cast<CDpiDlg*>(dlg.TabPage(kTabDpi));
            ASSERT_NE(dpi, nullptr);
            SetFocus(dpi->Entry(2).m_hWnd);
            SetWindowTextW(dpi->Entry(2).m_hWnd, L"1650");
            PressKey(dlg, dpi->Entry(2).m_hWnd, VK_RETURN);
            SendMessageW(dpi->m_hWnd, WM_COMMAND, MAKEWPARAM(dpi->Check(4).GetDlgCtrlID(), BN_CLICKED),
                         reinterpret_cast<LPARAM>(dpi->Check(4).m_hWnd));
            HWND apply = dlg.Button(kIdApply)->m_hWnd;
            for (int i = 0; i < 200 && GetFocus() != apply; ++i)
                PressKey(dlg, GetFocus(), VK_TAB);
            Settle(dlg);
            Shoot(dlg.m_hWnd, (L"rough-dpi-focus-" + suffix).c_str());

            auto shootPopup = [&](const std::wstring& name, const std::function<void(HWND)>& prepare,
                                  const std::function<void()>& open) {
                bool shot = false;
                WindowWatch watch(kPopupTitle, L"#32770", [&](HWND window) {
                    controlstest::Pump(200);
                    if (prepare) prepare(window);
                    controlstest::Pump(300);
                    Shoot(window, (name + L"-" + suffix).c_str());
                    shot = true;
                    CloseSkinnedMenu();
                    PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 1);
                    controlstest::AfterDelay(300, [window] {
                        if (IsWindow(window)) PostMessageW(window, WM_CLOSE, 0, 0);
                    });
                });
                open();
                EXPECT_TRUE(shot) << "not seen: " << std::string(name.begin(), name.end());
            };
            shootPopup(
                L"rough-settings-languages",
                [](HWND window) {
                    auto* settings = dynamic_cast<CDrvcfgDlg*>(CWnd::FromHandle(window));
                    if (settings) SendMessageW(settings->m_cmbLanguage.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
                },
                [&] { Click(dlg, kIdSettings); });
            shootPopup(L"rough-delete-question", nullptr, [&] { Click(dlg, kIdDeleteProfile); });
            Click(dlg, kIdMode2);
            Settle(dlg);
            auto* keys = dynamic_cast<CKeyMsDlg*>(dlg.PageAt(kSlotMouseKeys));
            ASSERT_NE(keys, nullptr);
            shootPopup(L"rough-dpilock-box", nullptr, [&] { keys->SendMessage(kMsgMenuChoice, kAskDpiLockId, 4); });
            // The key menu with its DPI sub-menu open (Up from the top wraps round to the last entries).
            SendMessageW(keys->Row(2).m_hWnd, BM_CLICK, 0, 0);
            controlstest::Pump(300);
            if (HWND menu = FindWindowW(L"TesselSkinnedMenu", nullptr)) {
                const std::vector<MenuEntry> entries = BuildKeyFunctionMenu(1);
                int dpiRow = 0;
                for (const MenuEntry& entry : entries) {
                    if (entry.parent != kMenuTopLevel) continue;
                    if (entry.id == 0x08000000) break;
                    ++dpiRow;
                }
                for (int i = 0; i <= dpiRow; ++i)
                    SendMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
                SendMessageW(menu, WM_KEYDOWN, VK_RIGHT, 0);
                controlstest::Pump(300);
            }
            Shoot(dlg.m_hWnd, (L"rough-menu-dpi-" + suffix).c_str());
            CloseSkinnedMenu();
        });
    }
}

// The pictures scripts/check-contrast.py measures (the test command runs this): the main window on the DPI
// page with a level switched off, in both skins (English), as contrast-main-<skin>.png.
TEST_F(MainWindowTest, DISABLED_ContrastShots) {
    for (const Look& look : kLooks) {
        if (look.language != 0) continue;
        ChooseLook(look, [&] { ReadUserChoices(); });
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
            SetForegroundWindow(dlg.m_hWnd);
            OpenMouseTab(dlg, kTabDpi);
            auto* dpi = dynamic_cast<CDpiDlg*>(dlg.TabPage(kTabDpi));
            ASSERT_NE(dpi, nullptr);
            SendMessageW(dpi->m_hWnd, WM_COMMAND, MAKEWPARAM(dpi->Check(5).GetDlgCtrlID(), BN_CLICKED),
                         reinterpret_cast<LPARAM>(dpi->Check(5).m_hWnd));
            Settle(dlg);
            Shoot(dlg.m_hWnd, (std::wstring(L"contrast-main-") + (look.skin ? L"light" : L"dark")).c_str());
        });
    }
}

// The name box (add profile) with a typed name, in every look.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfTheNameBox) {
    for (const Look& look : kLooks) {
        const std::wstring lang = std::wstring(UserDataDir) + L"lang.ini";
        WritePrivateProfileStringW(L"OPT", L"SkinsIndex", std::to_wstring(look.skin).c_str(), lang.c_str());
        WritePrivateProfileStringW(L"OPT", L"LangIndex", std::to_wstring(look.language).c_str(), lang.c_str());
        ReadUserChoices();
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
            bool shot = false;
            controlstest::WhenBoxOpen([&] {
                HWND box = controlstest::FindBox();
                HWND entry = GetDlgItem(box, CSkinBox::kIdEntry);
                SetWindowTextW(entry, L"My profile");
                SendMessageW(entry, EM_SETSEL, 10, 10);
                controlstest::Pump(200);
                Shoot(box, (std::wstring(L"name-box-") + look.suffix).c_str());
                shot = true;
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            });
            Click(dlg, kIdAddProfile);
            EXPECT_TRUE(shot) << "the name box was not seen";
        });
    }
}

// The report-rate list of the PUBG mode, the gesture list of the keyboard's key mode, the two-zone lighting
// page without its check box, a box grown for a long message, a name box pointing out a path character and
// a box whose skin lacks the buttons' pictures: both skins in English, German and Chinese.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfBoxesAndLists) {
    const Look looks[] = {{0, 0, L"dark-en"},  {1, 0, L"light-en"}, {0, 1, L"dark-de"},
                          {1, 1, L"light-de"}, {0, 2, L"dark-zh"},  {1, 2, L"light-zh"}};
    for (const Look& look : looks) {
        const std::wstring lang = std::wstring(UserDataDir) + L"lang.ini";
        WritePrivateProfileStringW(L"OPT", L"SkinsIndex", std::to_wstring(look.skin).c_str(), lang.c_str());
        WritePrivateProfileStringW(L"OPT", L"LangIndex", std::to_wstring(look.language).c_str(), lang.c_str());
        ReadUserChoices();
        gVar.MsFw = 0x322; // the two-zone family; the gun presets stay (low byte 0x22)
        FillBuiltInMouseEffects();
        auto name = [&](const wchar_t* what) { return std::wstring(what) + L"-" + look.suffix; };
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
            SetForegroundWindow(dlg.m_hWnd);
            // The PUBG mode's rates, with the drop-down open.
            Click(dlg, kIdMode2);
            OpenMouseTab(dlg, kTabReportRate);
            Settle(dlg);
            if (auto* rate = dynamic_cast<CRateDlg*>(dlg.TabPage(kTabReportRate))) {
                SendMessageW(rate->Combo().m_hWnd, BM_CLICK, 0, 0);
                controlstest::Pump(300);
                Shoot(dlg.m_hWnd, name(L"page-rate-pubg").c_str());
                CloseSkinnedMenu();
            }
            // The two-zone lighting page: no check box in either zone.
            OpenMouseTab(dlg, kTabLighting);
            if (auto* zones = dynamic_cast<CLedMsDlg_2Light*>(dlg.PageAt(kSlotMouseLighting))) {
                ChooseEffect(zones->ZoneAt(0).effectList, 1);
                ChooseEffect(zones->ZoneAt(1).effectList, 0);
            }
            Settle(dlg);
            Shoot(dlg.m_hWnd, name(L"lighting-mouse-2zone-nocheck").c_str());
            // Key mode of the keyboard with the gesture list open.
            ClickDevice(dlg, kKeyboardDevice);
            if (auto* page = dynamic_cast<CLedKbDlg_AlderStd*>(dlg.PageAt(kSlotKeyboardLighting))) {
                SendMessageW(page->m_hWnd, WM_COMMAND, MAKEWPARAM(CLedKbDlg_AlderStd::kIdKeyMode, BN_CLICKED), 0);
                Settle(dlg);
                Shoot(dlg.m_hWnd, name(L"keyboard-keymode-gestures").c_str());
                SendMessageW(page->GestureList().m_hWnd, BM_CLICK, 0, 0);
                controlstest::Pump(300);
                Shoot(dlg.m_hWnd, name(L"keyboard-gesture-list").c_str());
                CloseSkinnedMenu();
            }
            // Boxes, each shot once it shows and then closed.
            auto shootBox = [&](const std::wstring& shot, const std::function<void(HWND)>& prepare,
                                const std::function<void()>& open) {
                bool seen = false;
                controlstest::WhenBoxOpen([&] {
                    HWND box = controlstest::FindBox();
                    if (prepare) prepare(box);
                    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                    controlstest::Pump(200);
                    Shoot(box, shot.c_str());
                    seen = true;
                    PostMessageW(box, WM_COMMAND, MAKEWPARAM(CSkinBox::kIdClose, BN_CLICKED), 0);
                });
                open();
                EXPECT_TRUE(seen) << "not seen: " << std::string(shot.begin(), shot.end());
            };
            shootBox(name(L"box-long-message"), nullptr, [&] {
                ShowMessage(L"The profile file pro.dct was damaged. 3 profiles could be read from it; the damaged "
                            L"file was kept as pro.dct.damaged-20261217-072938-0001.",
                            dlg.m_hWnd);
            });
            shootBox(
                name(L"box-name-path-character"),
                [](HWND box) {
                    HWND entry = GetDlgItem(box, CSkinBox::kIdEntry);
                    SetFocus(entry);
                    SetWindowTextW(entry, L"sub\\evilD");
                    SendMessageW(entry, EM_SETSEL, 10, 10);
                },
                [&] {
                    wchar_t entered[260] = {};
                    AskFileName(UiText.tc_macro_msg(11).c_str(), entered, dlg.m_hWnd);
                });
            // A skin folder with the box picture only: the stand-in buttons.
            testsupport::TempFolder bare;
            const std::wstring program = ProgramDir;
            CreateDirectoryW((bare.path() + L"skins").c_str(), nullptr);
            CopyFileW((program + L"skins\\msg_nr.png").c_str(), (bare.path() + L"skins\\msg_nr.png").c_str(), FALSE);
            SetProgramDir(bare.path());
            shootBox(name(L"box-without-button-pictures"), nullptr,
                     [&] { AskYesNo(UiText.tc_msg(6).c_str(), dlg.m_hWnd); });
            SetProgramDir(program);
        });
    }
}

// What a new user meets first, in both skins and in English, German and Chinese: the key page with the
// key-set radios of the second mode and all nine keys, the tabs after the lighting tab was open, the keyboard
// lighting's lone check box, per-key colours and key settings, the pad page, the macro editor on an empty
// library with its context menu, and the key combination box with pressed modifiers ticked.
// The window while the devices are still being searched for (the mouse answers late), in every look.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfTheSearch) {
    startBeforeSearchEnds = true;
    for (const Look& look : kLooks) {
        const std::wstring lang = std::wstring(UserDataDir) + L"lang.ini";
        WritePrivateProfileStringW(L"OPT", L"SkinsIndex", std::to_wstring(look.skin).c_str(), lang.c_str());
        WritePrivateProfileStringW(L"OPT", L"LangIndex", std::to_wstring(look.language).c_str(), lang.c_str());
        ReadUserChoices();
        ASSERT_TRUE(Sim(L"delay mouse 200"));
        Run([&](CTesselDlg& dlg) {
            SetForegroundWindow(dlg.m_hWnd);
            Settle(dlg);
            EXPECT_FALSE(dlg.StartupDone());
            Shoot(dlg.m_hWnd, (std::wstring(L"searching-") + look.suffix).c_str());
            ASSERT_TRUE(Sim(L"delay mouse 0"));
            EXPECT_TRUE(PumpUntil([&] { return dlg.StartupDone(); }, 20000));
        });
    }
}

TEST_F(MainWindowTest, DISABLED_ScreenshotsOfTheFirstHour) {
    constexpr Look kEveryLanguage[] = {{0, 0, L"dark-en"},  {1, 0, L"light-en"}, {0, 1, L"dark-de"},
                                       {1, 1, L"light-de"}, {0, 2, L"dark-zh"},  {1, 2, L"light-zh"}};
    const Shots shots = {
        {L"first-mousekeys", [](CTesselDlg& dlg) { Click(dlg, kIdMode2); }},
        {L"first-lighting-open", [](CTesselDlg& dlg) { OpenMouseTab(dlg, kTabLighting); }},
        {L"first-lighting-closed", [](CTesselDlg& dlg) { Click(dlg, MouseTabId(kTabLighting)); }},
        {L"first-kb-marquee", [](CTesselDlg& dlg) { OpenKeyboardLighting(dlg, 0); }},
        {L"first-kb-custom", [](CTesselDlg& dlg) { OpenKeyboardLighting(dlg, gVar.kb.GaoshouIndex); }},
        {L"first-kb-keymode",
         [](CTesselDlg& dlg) {
             SendMessageW(dlg.PageAt(kSlotKeyboardLighting)->m_hWnd, WM_COMMAND,
                          MAKEWPARAM(CLedKbDlg_AlderStd::kIdKeyMode, BN_CLICKED), 0);
         }},
        {L"first-pad-rainbow", [](CTesselDlg& dlg) { OpenPadLighting(dlg, 3); }},
    };
    for (const Look& look : kEveryLanguage) {
        const std::wstring lang = std::wstring(UserDataDir) + L"lang.ini";
        WritePrivateProfileStringW(L"OPT", L"SkinsIndex", std::to_wstring(look.skin).c_str(), lang.c_str());
        WritePrivateProfileStringW(L"OPT", L"LangIndex", std::to_wstring(look.language).c_str(), lang.c_str());
        ReadUserChoices();
        const std::wstring suffix = look.suffix;
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
            SetForegroundWindow(dlg.m_hWnd);
            for (const auto& [name, step] : shots) {
                step(dlg);
                Settle(dlg);
                Shoot(dlg.m_hWnd, (name + L"-" + suffix).c_str());
            }
            ClickDevice(dlg, kMouseDevice);
            Settle(dlg);
            WithEditor<CMacroDlg>(dlg, kIdMacro, [&](CMacroDlg& editor) {
                controlstest::Pump(200);
                Shoot(editor.m_hWnd, (L"first-macro-editor-" + suffix).c_str());
                RECT client{};
                GetClientRect(editor.m_lstLibrary.m_hWnd, &client);
                PostMessageW(editor.m_lstLibrary.m_hWnd, WM_RBUTTONUP, 0, MAKELPARAM(20, client.bottom - 20));
                controlstest::Pump(300);
                Shoot(editor.m_hWnd, (L"first-macro-menu-" + suffix).c_str());
                CloseSkinnedMenu();
            });
            // The key combination box after Ctrl+Shift+A.
            auto* page = dynamic_cast<CKeyMsDlg*>(dlg.PageAt(kSlotMouseKeys));
            ASSERT_NE(page, nullptr);
            bool shot = false;
            WindowWatch box(kPopupTitle, nullptr, [&](HWND window) {
                HWND entry = GetDlgItem(window, CSkinBox::kIdEntry);
                for (auto [vk, release] : {std::pair{WPARAM(VK_CONTROL), false}, std::pair{WPARAM(VK_SHIFT), false},
                                           std::pair{WPARAM('A'), false}, std::pair{WPARAM('A'), true},
                                           std::pair{WPARAM(VK_SHIFT), true}, std::pair{WPARAM(VK_CONTROL), true}})
                    PostMessageW(entry, release ? WM_KEYUP : WM_KEYDOWN, vk, release ? 0xC0000001 : 1);
                // The box's own loop takes the keys; the picture is taken once it has.
                controlstest::AfterDelay(300, [&, window] {
                    Shoot(window, (L"first-combination-box-" + suffix).c_str());
                    shot = true;
                    PostMessageW(window, WM_CLOSE, 0, 0);
                });
            });
            page->SendMessage(kMsgMenuChoice, 0x020000A1, 1);
            EXPECT_TRUE(shot) << "the key combination box was not seen";
        });
    }
}

} // namespace
} // namespace windowstest

namespace windowstest {
namespace {

// The dialog of a profile's linked programs and the settings dialog with its switches, in both skins and
// in English, German and Chinese.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfProgramLinksAndSettings) {
    constexpr Look kLinkLooks[] = {{0, 0, L"dark-en"},  {1, 0, L"light-en"}, {0, 1, L"dark-de"},
                                   {1, 1, L"light-de"}, {0, 2, L"dark-zh"},  {1, 2, L"light-zh"}};
    for (const Look& look : kLinkLooks) {
        const std::wstring lang = std::wstring(UserDataDir) + L"lang.ini";
        WritePrivateProfileStringW(L"OPT", L"SkinsIndex", std::to_wstring(look.skin).c_str(), lang.c_str());
        WritePrivateProfileStringW(L"OPT", L"LangIndex", std::to_wstring(look.language).c_str(), lang.c_str());
        ReadUserChoices();
        // The font is chosen for the language's texts as the program's start chooses it.
        std::wstring texts;
        for (const UiTextSlot& slot : UiTextSlots())
            texts += *slot.text;
        CreateUiFont(gVar.FontName, gVar.FontSize, texts);
        const std::wstring suffix = look.suffix;
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
            ASSERT_TRUE(g_ProList.m_pCurrent);
            g_ProgramLinks.SetProgramsOf(g_ProList.m_pCurrent->id,
                                         {L"game.exe", L"C:\\Games\\A Long Folder Name\\Launcher\\launcher.exe"});
            for (const auto& [name, open] : std::vector<std::pair<std::wstring, std::function<void()>>>{
                     {L"program-links-", [&] { SendMessageW(dlg.m_hWnd, kMsgMenuChoice, 8, 2); }},
                     {L"settings-", [&] { Click(dlg, kIdSettings); }}}) {
                bool shot = false;
                WindowWatch popup(kPopupTitle, L"#32770", [&](HWND window) {
                    controlstest::Pump(250);
                    Shoot(window, (name + suffix).c_str());
                    shot = true;
                    PostMessageW(window, WM_CLOSE, 0, 0);
                });
                open();
                EXPECT_TRUE(shot) << "not seen: " << std::string(name.begin(), name.end());
            }
        });
        g_ProgramLinks.Clear();
    }
    CreateUiFont(gVar.FontName, gVar.FontSize);
}

} // namespace
} // namespace windowstest

namespace windowstest {
namespace {

// The marks of changes not yet written: the mouse page shown while the keyboard has a change (its entry in
// the device list and the apply button carry the dot), then the keyboard entry's tooltip with the profile
// the keyboard holds; in both skins and in English, German and Chinese.
TEST_F(MainWindowTest, DISABLED_ScreenshotsOfUnappliedMarks) {
    for (const Look& look : kLooks) {
        ChooseLook(look, [&] { ReadUserChoices(); });
        const std::wstring suffix = look.suffix;
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
            SetForegroundWindow(dlg.m_hWnd);
            // Written once, so the keyboard holds the profile; then changed again.
            ASSERT_NE(OpenKeyboardLighting(dlg, 4), nullptr);
            Click(dlg, kIdApply);
            ASSERT_TRUE(PumpUntil([&] { return !dlg.Button(kIdApply)->IsMarked(); }, 15000));
            ASSERT_NE(OpenKeyboardLighting(dlg, 0), nullptr);
            ClickDevice(dlg, kMouseDevice);
            OpenMouseTab(dlg, kTabDpi);
            Settle(dlg);
            Shoot(dlg.m_hWnd, (L"marks-mouse-page-" + suffix).c_str());

            // The pointer rests on the keyboard's entry until its tooltip shows.
            RECT row{};
            ASSERT_TRUE(dlg.DeviceList().GetItemRect(DeviceItem(dlg, kKeyboardDevice), &row, false));
            POINT at{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
            POINT onScreen = at;
            ClientToScreen(dlg.DeviceList().m_hWnd, &onScreen);
            SetCursorPos(onScreen.x, onScreen.y);
            SendMessageW(dlg.DeviceList().m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
            controlstest::Pump(1600);
            Shoot(dlg.m_hWnd, (L"marks-device-tooltip-" + suffix).c_str());
            SetCursorPos(0, 0);
        });
    }
}

} // namespace
} // namespace windowstest
