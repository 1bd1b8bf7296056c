// The real main window, driven with messages under the device simulator, started from the shipped
// configuration of the staged program folder.
#include <gtest/gtest.h>

#include <cstring>
#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/Clock.h"
#include "app/Folders.h"
#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "device/hid/HidDev.h"
#include "device/mouse/DrvCedar.h"
#include "device/hid/HidDrv.h"
#include "profile/ProList.h"
#include "profile/ProfileFile.h"
#include "ui/commands/ProfileCommands.h"
#include "text/UiText.h"
#include "ui/controls/BoxScript.h"
#include "ui/controls/FileDialogs.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/SkinBox.h"
#include "ui/controls/SkinDialog.h"
#include "ui/dialogs/ChijiDlg.h"
#include "ui/framework/TabOrder.h"
#include "ui/pages/mouse/DpiPage.h"
#include "ui/windows/DrvcfgDlg.h"
#include "ui/windows/GunPresetCheck.h"
#include "ui/windows/NotifyDlg.h"
#include "ui/windows/TesselDlg.h"
#include "controls/ControlsTestSupport.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

std::vector<std::wstring> DeviceListTexts(CTesselDlg& dlg) {
    std::vector<std::wstring> texts;
    dlg.DeviceList().ForEachChild(
        nullptr,
        [&](HTREEITEM, TreeItemRecord*, const std::wstring& text) {
            texts.push_back(text);
            return 0;
        },
        false);
    return texts;
}

bool Visible(CTesselDlg& dlg, UINT id) {
    CPngBtn* button = dlg.Button(id);
    return button && button->IsWindowVisible();
}

RECT PlaceOf(CTesselDlg& dlg, UINT id) {
    CPngBtn* button = dlg.Button(id);
    return button ? button->GetRectInParent() : RECT{};
}

BoxAnswer Typed(const wchar_t* text) {
    BoxAnswer answer = BoxAnswer::Ok();
    answer.text = text;
    return answer;
}

bool ProfileFileExists() {
    return testsupport::FileExists(std::wstring(UserDataDir) + L"pro.dct");
}

const ProfileRecord* NthProfile(int n) {
    MyListNode* node = g_ProList.m_List.m_pHead;
    for (int i = 0; node && i < n; ++i)
        node = node->pNext;
    return node ? ProfileOf(node) : nullptr;
}

TEST_F(MainWindowTest, StartsWithTheShippedConfigurationAndItsThreeDevices) {
    Run([&](CTesselDlg& dlg) {
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
        EXPECT_EQ(dlg.GetWindowText(), gVar.pszTitle);
        EXPECT_EQ(g_hMainWnd, dlg.m_hWnd);
        EXPECT_TRUE(dlg.HasTrayIcon()); // TrayIcon 3
        EXPECT_NE(dlg.DeviceNotification(), nullptr);
        EXPECT_EQ(DeviceListTexts(dlg),
                  (std::vector<std::wstring>{UiText.tc_msg(24), UiText.tc_msg(25), UiText.tc_msg(1)}));
        for (DeviceKind kind : {kMouseDevice, kKeyboardDevice, kPadDevice})
            EXPECT_TRUE(dlg.DevicePresent(kind)) << kind;

        EXPECT_EQ(dlg.CurrentDevice(), kMouseDevice);
        EXPECT_EQ(dlg.OpenTab(), kTabDpi);
        for (int tab = 0; tab < kMouseTabCount; ++tab)
            EXPECT_TRUE(Visible(dlg, MouseTabId(tab))) << "tab " << tab;
        for (UINT mode : {kIdMode1, kIdMode2, kIdMode3})
            EXPECT_TRUE(Visible(dlg, mode));
        EXPECT_TRUE(Visible(dlg, kIdBullet)); // a mouse family with bullet macros

        // The notice of the mouse's buttons exists, hidden, placed at (50, 50).
        ASSERT_NE(dlg.NotifyWindow(), nullptr);
        EXPECT_FALSE(dlg.NotifyWindow()->IsWindowVisible());
        EXPECT_EQ(dlg.NotifyWindow()->GetWindowRect().left, 50);
        EXPECT_EQ(dlg.NotifyWindow()->GetWindowRect().top, 50);
        // The key-switch keys are configured, so the profiles came in during initialisation.
        ASSERT_EQ(g_ProList.m_List.m_nCount, 3);
        ASSERT_NE(g_ProList.m_pCurrent, nullptr);
        EXPECT_EQ(dlg.Button(kIdProfileName)->Caption(), g_ProList.m_pCurrent->name);
        EXPECT_EQ(std::wstring(g_ProList.m_pCurrent->name), UiText.tc_proname + L"1");
    });
    int start = LogIndex(L"DestroyWindow START");
    ASSERT_GE(start, 0);
    EXPECT_GT(LogIndex(L"thread exit", start), start); // the apply threads end on the way
    EXPECT_GT(LogIndex(L"DestroyWindow END", start), start);
    EXPECT_EQ(g_hMainWnd, nullptr);
    EXPECT_TRUE(systemBoxes.messages.empty());
}

TEST_F(MainWindowTest, TheDeviceListShowsThePagesOfTheClickedDevice) {
    Run([&](CTesselDlg& dlg) {
        struct Case {
            DeviceKind kind;
            bool tabsAndModes;
            bool macro;
            RECT macroAt;
        } cases[] = {
            {kKeyboardDevice, false, true, {100, 350, 200, 374}},
            {kPadDevice, false, false, {}},
            {kMouseDevice, true, true, {110, 343, 210, 367}},  // below eight key rows (ViewKeyNum)
        };
        for (const Case& c : cases) {
            ClickDevice(dlg, c.kind);
            EXPECT_EQ(dlg.CurrentDevice(), c.kind);
            EXPECT_EQ(Visible(dlg, MouseTabId(kTabDpi)), c.tabsAndModes) << c.kind;
            EXPECT_EQ(Visible(dlg, kIdMode1), c.tabsAndModes) << c.kind;
            EXPECT_EQ(Visible(dlg, kIdMacro), c.macro) << c.kind;
            EXPECT_EQ(Visible(dlg, kIdBullet), c.macro) << c.kind;
            if (c.macro) {
                RECT at = PlaceOf(dlg, kIdMacro);
                EXPECT_TRUE(EqualRect(&at, &c.macroAt)) << c.kind << ": " << at.left << "," << at.top;
            }
        }
        ScriptedBoxes boxes;
        SendMessageW(dlg.m_hWnd, kMsgTreeItemClick, kIdDeviceList, 0x1234);
        EXPECT_TRUE(boxes.saw(L"OnListItemClick: pItem=0"));
        EXPECT_EQ(dlg.CurrentDevice(), kMouseDevice);
    });
}

TEST_F(MainWindowTest, MouseTabsOpenCloseAndStack) {
    Run([&](CTesselDlg& dlg) {
        ASSERT_EQ(dlg.OpenTab(), kTabDpi);
        Click(dlg, MouseTabId(kTabDpi)); // clicking the open tab closes it
        EXPECT_EQ(dlg.OpenTab(), -1);
        EXPECT_FALSE(dlg.Button(MouseTabId(kTabDpi))->GetChecked());
        Click(dlg, MouseTabId(kTabSystem));
        EXPECT_EQ(dlg.OpenTab(), kTabSystem);
        EXPECT_TRUE(dlg.Button(MouseTabId(kTabSystem))->GetChecked());
        Click(dlg, MouseTabId(kTabReportRate));
        EXPECT_EQ(dlg.OpenTab(), kTabReportRate);
        EXPECT_FALSE(dlg.Button(MouseTabId(kTabSystem))->GetChecked());
        // The open page sits under its tab and pushes the tabs below it down by its height.
        ASSERT_NE(dlg.TabPage(kTabReportRate), nullptr);
        const RECT page = dlg.TabPage(kTabReportRate)->GetRectInParent();
        EXPECT_EQ(page.top, PlaceOf(dlg, MouseTabId(kTabReportRate)).bottom);
        for (int tab = 0; tab < kMouseTabCount; ++tab)
            EXPECT_EQ(PlaceOf(dlg, MouseTabId(tab)).top,
                      41 + 30 * tab + (tab > kTabReportRate ? page.bottom - page.top : 0))
                << "tab " << tab;
    });
}

// The pixels the window shows of a control, as read back from the window's surface.
std::vector<uint32_t> ShownPixels(CTesselDlg& dlg, UINT id) {
    const RECT place = PlaceOf(dlg, id);
    const int width = place.right - place.left, height = place.bottom - place.top;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    HDC window = GetDC(nullptr);
    POINT corner{place.left, place.top};
    ClientToScreen(dlg.m_hWnd, &corner);
    HDC memory = CreateCompatibleDC(window);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, section);
    BitBlt(memory, 0, 0, width, height, window, corner.x, corner.y, SRCCOPY);
    GdiFlush();
    if (bits) std::memcpy(pixels.data(), bits, pixels.size() * sizeof(uint32_t));
    SelectObject(memory, old);
    DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(nullptr, window);
    return pixels;
}

// Tabs moved by a click show what a fresh paint of the whole window shows: nothing of where a page or
// another tab lay before the move stays behind in a header.
TEST_F(MainWindowTest, TabHeadersMovedByClicksShowWhatAFreshPaintShows) {
    struct Case {
        const char* what;
        std::vector<int> clicks;
        int header; // the collapsed header looked at
    };
    const std::vector<Case> cases = {
        {"lift-off, then DPI", {kTabLiftOff, kTabDpi}, kTabCustom},
        {"a walk over every tab",
         {kTabDpi, kTabLighting, kTabSystem, kTabReportRate, kTabLiftOff, kTabCustom, kTabDpi},
         kTabLiftOff},
    };
    Run([&](CTesselDlg& dlg) {
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
        for (const Case& c : cases) {
            for (int tab : c.clicks) {
                if (!Visible(dlg, MouseTabId(tab))) continue;
                Click(dlg, MouseTabId(tab));
                UpdateWindow(dlg.m_hWnd);
                controlstest::Pump(100);
            }
            ASSERT_NE(dlg.OpenTab(), c.header) << c.what;
            ASSERT_TRUE(Visible(dlg, MouseTabId(c.header))) << c.what;
            const std::vector<uint32_t> afterClicks = ShownPixels(dlg, MouseTabId(c.header));
            RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            controlstest::Pump(100);
            const std::vector<uint32_t> fresh = ShownPixels(dlg, MouseTabId(c.header));
            ASSERT_FALSE(fresh.empty()) << c.what;
            size_t differing = 0;
            for (size_t i = 0; i < fresh.size(); ++i)
                differing += (afterClicks[i] & 0xFFFFFF) != (fresh[i] & 0xFFFFFF) ? 1 : 0;
            EXPECT_EQ(differing, 0u) << c.what << ": pixels of the header that a fresh paint changes";
        }
    });
}

TEST_F(MainWindowTest, WithoutLiftOffTheCustomTabIsTheFifth) {
    gVar.ms.ShowLOD = 0;
    Run([&](CTesselDlg& dlg) {
        EXPECT_EQ(dlg.Button(MouseTabId(kTabLiftOff)), nullptr);
        EXPECT_TRUE(Visible(dlg, MouseTabId(kTabCustom)));
        Click(dlg, MouseTabId(kTabDpi)); // closes the DPI page, whose height would push the tabs down
        EXPECT_EQ(PlaceOf(dlg, MouseTabId(kTabCustom)).top, 41 + 4 * 30);
    });
}

TEST_F(MainWindowTest, ProfileMenuOpensUnderTheNameAndSelectsAProfile) {
    Run([&](CTesselDlg& dlg) {
        ASSERT_TRUE(MenuLibraryInUse());
        Click(dlg, kIdProfileName);
        HWND menu = nullptr;
        EXPECT_TRUE(PumpUntil([&] { return (menu = FindOwnWindow(nullptr, L"TesselSkinnedMenu")) != nullptr; }, 2000));
        const ProfileRecord* second = NthProfile(1);
        ASSERT_NE(second, nullptr);
        SendMessageW(dlg.m_hWnd, kMsgMenuChoice, second->id, kProfileMenuKind);
        EXPECT_EQ(g_ProList.m_pCurrent, second);
        EXPECT_EQ(dlg.Button(kIdProfileName)->Caption(), second->name);
        EXPECT_TRUE(PumpUntil([] { return FindOwnWindow(nullptr, L"TesselSkinnedMenu") == nullptr; }, 2000));
    });
    EXPECT_TRUE(Logged(L"Init UI Layout for 0x"));
}

TEST_F(MainWindowTest, AddsRenamesAndDeletesProfiles) {
    ScriptedBoxes boxes;
    // Add, add the same name again (and close the message that refuses it), rename, confirm the delete.
    boxes.Then(Typed(L"Racing"))
        .Then(Typed(L"racing"))
        .Then(BoxAnswer::Ok())
        .Then(Typed(L"Work"))
        .Then(BoxAnswer::Ok());
    uint32_t firstId = 0;
    Run([&](CTesselDlg& dlg) {
        firstId = NthProfile(0)->id;
        Click(dlg, kIdAddProfile);
        ASSERT_EQ(g_ProList.m_List.m_nCount, 4);
        EXPECT_EQ(std::wstring(g_ProList.m_pCurrent->name), L"Racing");
        EXPECT_EQ(dlg.Button(kIdProfileName)->Caption(), L"Racing");
        EXPECT_TRUE(ProfileFileExists());

        Click(dlg, kIdAddProfile); // the same name in other letters is refused
        EXPECT_TRUE(boxes.saw(UiText.tc_msg(20)));
        EXPECT_EQ(g_ProList.m_List.m_nCount, 4);

        SendMessageW(dlg.m_hWnd, kMsgMenuChoice, kActionRenameProfile, kProfileActionMenuKind);
        EXPECT_EQ(std::wstring(g_ProList.m_pCurrent->name), L"Work");
        EXPECT_EQ(dlg.Button(kIdProfileName)->Caption(), L"Work");

        Click(dlg, kIdDeleteProfile);
        EXPECT_TRUE(boxes.saw(DeleteProfileQuestion(L"Work"))); // the question names the profile
        EXPECT_NE(DeleteProfileQuestion(L"Work").find(L"\"Work\""), std::wstring::npos);
        EXPECT_EQ(g_ProList.m_List.m_nCount, 3);
        EXPECT_EQ(g_ProList.m_pCurrent->id, firstId);
        EXPECT_EQ(dlg.Button(kIdProfileName)->Caption(), g_ProList.m_pCurrent->name);
    });
    // The store on disk holds the three remaining profiles, the first one current.
    EXPECT_EQ(ReadProfileFile(), 3);
    EXPECT_EQ(ReadCurrentId(), firstId);
}

TEST_F(MainWindowTest, ActionMenuExportsAndImportsAProfile) {
    const std::wstring file = userData.file(L"Saved.bkm");
    SetFileDialogHook([&](FileDialogKind, const FileDialogRequest&, std::wstring* path) {
        *path = file;
        return true;
    });
    Run([&](CTesselDlg& dlg) {
        Click(dlg, kIdProfileAction); // the menu opens under the dot button
        EXPECT_TRUE(PumpUntil([] { return FindOwnWindow(nullptr, L"TesselSkinnedMenu") != nullptr; }, 2000));
        SendMessageW(dlg.m_hWnd, kMsgMenuChoice, kActionExportProfile, kProfileActionMenuKind);
        EXPECT_EQ(testsupport::ReadFileBytes(file).size(), 85856u);
        SendMessageW(dlg.m_hWnd, kMsgMenuChoice, kActionImportProfile, kProfileActionMenuKind);
        EXPECT_EQ(g_ProList.m_List.m_nCount, 4);
        EXPECT_EQ(std::wstring(g_ProList.m_pCurrent->name), L"Saved");
        EXPECT_EQ(dlg.Button(kIdProfileName)->Caption(), L"Saved");
    });
    SetFileDialogHook(nullptr);
}

TEST_F(MainWindowTest, ModeButtonsSwitchTheModeUnlessTheyOnlyShowIt) {
    // Only showing first: the switch writes the mouse, whose mode the next start takes over.
    for (int onlyString : {1, 0}) {
        gVar.ms.ShowOnlyModeString = onlyString;
        Run([&](CTesselDlg& dlg) {
            ASSERT_EQ(g_ProList.m_pCurrent->msCurMode, 0);
            Click(dlg, kIdMode2);
            EXPECT_EQ(g_ProList.m_pCurrent->msCurMode, onlyString ? 0 : 1);
            EXPECT_EQ(dlg.Button(kIdMode2)->GetChecked(), !onlyString);
            EXPECT_EQ(dlg.Button(kIdMode1)->GetChecked(), onlyString != 0);
            auto* driver = dynamic_cast<CDrvCedar*>(dlg.Devices().Model(kMouseDevice)->m_pDrv);
            ASSERT_NE(driver, nullptr);
            // The mouse is switched on its own thread; its answer is read once that thread is idle.
            PumpUntil([&] { return dlg.Devices().ApplyThreadOf(kMouseDevice)->Idle(); }, 3000);
            EXPECT_EQ(driver->GetCurMode(), onlyString ? 1 : 2); // the mouse's own mode, 1 to 3
        });
    }
}

TEST_F(MainWindowTest, ViewButtonsSwitchTheKeyGroup) {
    gVar.ptViewBtn = {400, 600};
    gVar.ViewKeyNum = 4;
    Run([&](CTesselDlg& dlg) {
        ASSERT_NE(dlg.Button(kIdView1), nullptr);
        EXPECT_TRUE(dlg.Button(kIdView1)->GetChecked());
        Click(dlg, kIdView2);
        EXPECT_TRUE(dlg.Button(kIdView2)->GetChecked());
        EXPECT_FALSE(dlg.Button(kIdView1)->GetChecked());
    });
    // The shipped mouse shows lighting effects, which the second key group has no marks for.
    EXPECT_TRUE(systemBoxes.saw(L"Mul view not support effect"));
}

TEST_F(MainWindowTest, RestoreRewritesTheShownDevice) {
    ScriptedBoxes boxes(BoxAnswer::Ok());
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = g_ProList.m_pCurrent;
        current->msModes[current->msCurMode].reportRate = 0x250;
        WindowWatch progress(L"MyProgressDlg");
        Click(dlg, kIdRestore);
        EXPECT_TRUE(boxes.saw(UiText.tc_msg(7)));
        EXPECT_TRUE(progress.seen());
        EXPECT_EQ(current->msModes[current->msCurMode].reportRate, 0x1000u); // the configured default again
        EXPECT_TRUE(ProfileFileExists());
    });
    EXPECT_TRUE(Logged(L"Apply Reset..."));
}

TEST_F(MainWindowTest, ApplyWritesTheShownDeviceWithTheProgressWindow) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        const int mode = current->msCurMode;
        current->msModes[mode].reportRate = 0x250; // 250 Hz: rate code 2 in the general data
        WindowWatch progress(L"MyProgressDlg");
        Click(dlg, kIdApply); // returns once the apply thread closed the progress window
        EXPECT_TRUE(progress.seen());
        std::vector<uint8_t> general = SimDump(L"mouse", L"general" + std::to_wstring(mode + 1));
        ASSERT_GE(general.size(), 3u);
        EXPECT_EQ(general[2] & 0x0F, 2);
        EXPECT_TRUE(ProfileFileExists());
    });
    int start = LogIndex(L"Start Apply: hDevice=");
    ASSERT_GE(start, 0);
    EXPECT_NE(LogLines()[start].find(L"nFlag=0x802f"), std::wstring::npos) << LogLines()[start].c_str();
    EXPECT_GT(LogIndex(L"Apply Over", start), start);
    EXPECT_TRUE(systemBoxes.messages.empty());
}

// The apply thread looks for the progress window twenty times, 50 ms apart. A window that comes later (its
// thread held up on a loaded machine) is ended by the main window when the apply ends, not left open at 0 %.
TEST_F(MainWindowTest, AProgressWindowTheApplyThreadMissedEndsWithTheApply) {
    // The looks come before the window is ready: here the window is there but renamed at the first look.
    auto renamed = std::make_shared<bool>(false);
    SetSleepHook([renamed](DWORD ms) {
        if (ms != 50) {
            Sleep(ms);
            return;
        }
        if (*renamed) return;
        HWND progress = nullptr;
        for (int wait = 0; wait < 250 && !(progress = FindWindowW(nullptr, L"MyProgressDlg")); ++wait)
            Sleep(20);
        if (progress) SetWindowTextW(progress, L"Progress");
        *renamed = true;
    });
    auto stillRunning = std::make_shared<bool>(true);
    auto leftOpen = std::make_shared<bool>(false);
    controlstest::AfterDelay(15000, [stillRunning, leftOpen] { // a window left open is closed as a user would
        if (!*stillRunning) return;
        if (HWND progress = FindWindowW(nullptr, L"Progress")) {
            *leftOpen = true;
            PostMessageW(progress, WM_CLOSE, 0, 0);
        }
    });
    DWORD took = 0;
    Run([&](CTesselDlg& dlg) {
        g_ProList.m_pCurrent->msModes[g_ProList.m_pCurrent->msCurMode].reportRate = 0x250;
        const DWORD start = GetTickCount();
        Click(dlg, kIdApply); // returns once the progress window has ended
        took = GetTickCount() - start;
    });
    *stillRunning = false;
    SetSleepHook(nullptr);
    EXPECT_FALSE(*leftOpen) << "the progress window stayed open after the apply";
    EXPECT_LT(took, 10000u);
    EXPECT_TRUE(Logged(L"Start Apply: hDevice=") && LogIndex(L"Apply Over") > 0);
    EXPECT_NE(LogLines()[LogIndex(L"Start Apply: hDevice=")].find(L"hWnd=0x0,"), std::wstring::npos);
}

// The mouse unplugged at any moment of an apply the user started: the failure message, every time.
TEST_F(MainWindowTest, UnpluggingTheMouseDuringAnApplyAlwaysGivesTheFailureMessage) {
    // (Later than this the writes are done and only the closing pause of a successful apply is left.)
    for (DWORD afterMs : {0u, 60u, 150u}) {
        SCOPED_TRACE(afterMs);
        systemBoxes.messages.clear();
        ASSERT_TRUE(Sim(L"plug mouse"));
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return dlg.DevicePresent(kMouseDevice); }, 8000));
            controlstest::AfterDelay(afterMs, [] { Sim(L"unplug mouse"); });
            Click(dlg, kIdApply); // returns once the apply thread closed the progress window
            controlstest::Pump(200);
        });
        EXPECT_TRUE(systemBoxes.saw(L"   Update settings failed!      ")) << "unplugged " << afterMs << " ms in";
    }
}

TEST_F(MainWindowTest, ApplyIsRefusedWithoutTheDeviceOrTheGunPresetSwitch) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        KeyInfo* gunKeys = dlg.Devices().Model(kMouseDevice)->GetKeySet(current, 1, -1);
        ASSERT_NE(gunKeys, nullptr);
        struct Case {
            const char* name;
            std::function<void()> arrange;
            std::wstring message;
        } cases[] = {
            {"a gun preset without its switch key",
             [&] {
                 current->msModes[1].gunDataFlag = 1;
                 for (int i = 0; i < kMouseKeysPerSet; ++i)
                     if (gunKeys[i].FunID == kGunPresetSwitchFunction) gunKeys[i].FunID = 0;
                 gunKeys[0].FunID = kGunPresetFunction;
             },
             UiText.tc_chiji(7)},
            {"the mouse gone",
             [&] {
                 current->msModes[1].gunDataFlag = 0;
                 dlg.Devices().Model(kMouseDevice)->m_pDrv->ClearHandle();
             },
             UiText.tc_msg(13)},
        };
        for (const Case& c : cases) {
            c.arrange();
            ScriptedBoxes boxes;
            WindowWatch progress(L"MyProgressDlg");
            Click(dlg, kIdApply);
            controlstest::Pump(100);
            EXPECT_TRUE(boxes.saw(c.message)) << c.name;
            EXPECT_FALSE(progress.seen()) << c.name;
        }
    });
    EXPECT_FALSE(Logged(L"Start Apply"));
}

// Closing into the tray says so in a balloon the first time only, also after a restart.
TEST_F(MainWindowTest, ClosingIntoTheTraySaysSoOnce) {
    for (int run = 0; run < 2; ++run) {
        Run([&](CTesselDlg& dlg) {
            ASSERT_TRUE(dlg.HasTrayIcon());
            EXPECT_TRUE(dlg.TrayBalloon().empty());
            Click(dlg, kIdClose);
            EXPECT_FALSE(IsWindowVisible(dlg.m_hWnd));
            EXPECT_EQ(dlg.TrayBalloon(), run == 0 ? UiText.tc_tray_told : L"") << "run " << run;
            SendMessageW(dlg.m_hWnd, kMsgTrayNotify, 0, kTrayDoubleClick);
            Click(dlg, kIdClose);
            EXPECT_EQ(dlg.TrayBalloon(), run == 0 ? UiText.tc_tray_told : L"") << "run " << run;
        });
    }
}

TEST_F(MainWindowTest, HidesToTheTrayAndComesBack) {
    for (int trayIcon : {1, 3}) {
        gVar.TrayIcon = trayIcon;
        DeleteFileW((std::wstring(UserDataDir) + L"pro.dct").c_str());
        Run([&](CTesselDlg& dlg) {
            controlstest::Pump(300);
            EXPECT_EQ(IsWindowVisible(dlg.m_hWnd) != FALSE, trayIcon == 3) << "TrayIcon " << trayIcon;
            EXPECT_TRUE(dlg.HasTrayIcon());
            SendMessageW(dlg.m_hWnd, kMsgTrayNotify, 0, kTrayDoubleClick);
            EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd)) << "TrayIcon " << trayIcon;
            EXPECT_NE(g_ProList.m_pCurrent, nullptr);
            Click(dlg, kIdClose);
            EXPECT_FALSE(IsWindowVisible(dlg.m_hWnd)) << "TrayIcon " << trayIcon;
            SendMessageW(dlg.m_hWnd, kMsgTrayNotify, 0, kTrayDoubleClick);
            EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd)) << "TrayIcon " << trayIcon;
            Click(dlg, kIdMinimise);
            EXPECT_TRUE(IsIconic(dlg.m_hWnd));
            SendMessageW(dlg.m_hWnd, kMsgTrayNotify, 0, kTrayDoubleClick); // a visible window comes back
            EXPECT_FALSE(IsIconic(dlg.m_hWnd));
            EXPECT_FALSE(ProfileFileExists());
            // The tray menu's exit saves the profiles and ends the program.
            keepOpenAfterScript = true;
            SendMessageW(dlg.m_hWnd, WM_COMMAND, kTrayCmdExit, 0);
        });
        keepOpenAfterScript = false;
        EXPECT_TRUE(ProfileFileExists()) << "TrayIcon " << trayIcon;
    }
}

// Exit from the tray with a box open over a dialog (each in its own modal loop) closes both and ends the
// program.
TEST_F(MainWindowTest, TrayExitEndsTheProgramWithABoxOpenOverADialog) {
    gVar.TrayIcon = 3;
    INT_PTR gunResult = 0;
    auto openPopups = [] {
        int count = 0;
        for (HWND popup = nullptr; (popup = FindWindowExW(nullptr, popup, nullptr, kPopupTitle)) != nullptr;) {
            DWORD process = 0;
            GetWindowThreadProcessId(popup, &process);
            if (process == GetCurrentProcessId() && IsWindowVisible(popup)) ++count;
        }
        return count;
    };
    Run([&](CTesselDlg& dlg) {
        keepOpenAfterScript = true;
        ChijiDlg gun(dlg.m_hWnd, KeyInfo{}, 0);
        // OK on the bullet tab without a bullet opens a box over the gun dialog.
        WindowWatch watch(kPopupTitle, nullptr, [](HWND window) {
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(ChijiDlg::kIdBulletTab, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(window, ChijiDlg::kIdBulletTab)));
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(window, IDOK)));
        });
        controlstest::When([&] { return openPopups() == 2; },
                           [&] { SendMessageW(dlg.m_hWnd, WM_COMMAND, kTrayCmdExit, 0); });
        gunResult = gun.DoModal();
    });
    EXPECT_EQ(gunResult, IDCANCEL);
    EXPECT_EQ(openPopups(), 0);
}

TEST_F(MainWindowTest, ShowingTheWindowReportsAMissingSoundFile) {
    gVar.TrayIcon = 1;
    gVar.PlaySound = 1;
    ScriptedBoxes boxes;
    Run([&](CTesselDlg& dlg) {
        ASSERT_NE(g_ProList.m_pCurrent, nullptr);
        wcscpy(g_ProList.m_pCurrent->soundFile, L"C:\\no_such_sound.wav");
        SendMessageW(dlg.m_hWnd, kMsgTrayNotify, 0, kTrayDoubleClick);
        EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd));
    });
    EXPECT_TRUE(boxes.saw(L"Open file failed, C:\\no_such_sound.wav"));
}

TEST_F(MainWindowTest, WithoutTrayIconTheCloseButtonExits) {
    gVar.TrayIcon = 2;
    Run([&](CTesselDlg& dlg) {
        EXPECT_FALSE(dlg.HasTrayIcon());
        keepOpenAfterScript = true;
        Click(dlg, kIdClose);
    });
    EXPECT_TRUE(ProfileFileExists()); // the exit command saved them
}

TEST_F(MainWindowTest, TheMouseDpiButtonShowsTheNotice) {
    Run([&](CTesselDlg& dlg) {
        CNotifyDlg* notice = dlg.NotifyWindow();
        ASSERT_NE(notice, nullptr);
        ASSERT_TRUE(Sim(L"press mouse dpi"));
        EXPECT_TRUE(PumpUntil([&] { return notice->IsWindowVisible(); }, 3000));
        EXPECT_EQ(notice->TitleText().rfind(L"DPI-", 0), 0u) << notice->TitleText().c_str();
        EXPECT_TRUE(PumpUntil([&] { return !notice->IsWindowVisible(); }, 3000)); // it fades by itself
    });
}

TEST_F(MainWindowTest, EveryShownModeButtonHasACaption) {
    Run([&](CTesselDlg& dlg) {
        // The shipped mouse names two of its three modes; the third keeps its number.
        EXPECT_EQ(dlg.Button(kIdMode1)->Caption(), UiText.tc_chiji(17));
        EXPECT_EQ(dlg.Button(kIdMode2)->Caption(), UiText.tc_chiji(19));
        ASSERT_TRUE(Visible(dlg, kIdMode3));
        EXPECT_EQ(dlg.Button(kIdMode3)->Caption(), UiText.tc_ms(7) + L" 3");
    });
}

TEST_F(MainWindowTest, TheMouseModeButtonSwitchesTheModeButtons) {
    Run([&](CTesselDlg& dlg) {
        ASSERT_EQ(g_ProList.m_pCurrent->msCurMode, 0);
        ASSERT_TRUE(dlg.Button(kIdMode1)->GetChecked());
        ASSERT_TRUE(Sim(L"press mouse mode"));  // the mouse goes to its second mode and says so
        EXPECT_TRUE(PumpUntil([&] { return g_ProList.m_pCurrent->msCurMode == 1; }, 3000));
        EXPECT_TRUE(dlg.Button(kIdMode2)->GetChecked());
        EXPECT_FALSE(dlg.Button(kIdMode1)->GetChecked());
    });
}

TEST_F(MainWindowTest, UnpluggingAndPluggingTheMouseFlipsTheStatusButton) {
    Run([&](CTesselDlg& dlg) {
        CPngBtn* status = dlg.Button(kIdDeviceStatus);
        ASSERT_NE(status, nullptr);
        ASSERT_TRUE(dlg.DevicePresent(kMouseDevice));
        EXPECT_FALSE(status->GetChecked());

        ASSERT_TRUE(Sim(L"unplug mouse"));
        EXPECT_TRUE(PumpUntil([&] { return !dlg.DevicePresent(kMouseDevice) && status->GetChecked(); }, 3000));
        EXPECT_TRUE(status->GetChecked());
        EXPECT_EQ(status->Caption(), UiText.tc_msg(13));
        EXPECT_TRUE(dlg.IsWindowVisible()) << "keyboard and pad are still there";

        ASSERT_TRUE(Sim(L"plug mouse"));  // found again after the one-second settling pause
        EXPECT_TRUE(PumpUntil([&] { return dlg.DevicePresent(kMouseDevice) && !status->GetChecked(); }, 8000));
        EXPECT_FALSE(status->GetChecked());
    });
}

// Twenty quick unplugs and plugs of every device: once they stay plugged, every device is found again within
// a few searches (not after a replay of every notice), and Apply reaches them.
TEST_F(MainWindowTest, AfterAPlugStormEveryDeviceIsFoundAndApplyWorks) {
    Run([&](CTesselDlg& dlg) {
        const DeviceKind kinds[] = {kMouseDevice, kKeyboardDevice, kPadDevice};
        auto allPresent = [&] {
            for (DeviceKind kind : kinds)
                if (!dlg.DevicePresent(kind)) return false;
            return true;
        };
        ASSERT_TRUE(PumpUntil(allPresent, 10000));
        for (int cycle = 0; cycle < 20; ++cycle) {
            for (const wchar_t* device : {L"mouse", L"kb", L"pad"}) {
                ASSERT_TRUE(Sim(std::wstring(L"unplug ") + device));
                ASSERT_TRUE(Sim(std::wstring(L"plug ") + device));
            }
            PumpUntil([] { return false; }, 10); // the device threads meanwhile work on the first notices
        }
        // A replay of the storm takes 20 searches of at least a second each on every device's thread; the
        // newest notices alone take a few seconds even on a loaded machine.
        CPngBtn* status = dlg.Button(kIdDeviceStatus);
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(PumpUntil([&] { return allPresent() && !status->GetChecked(); }, 15000));
        EXPECT_EQ(status->Caption(), UiText.tc_msg(14));

        ASSERT_TRUE(Sim(L"poke mouse general1 0 00"));
        ScriptedBoxes boxes;
        Click(dlg, kIdApply); // returns when the apply with its progress window ended
        EXPECT_FALSE(systemBoxes.saw(L"   Update settings failed!      "));
        EXPECT_FALSE(boxes.saw(UiText.tc_msg(13)));
        EXPECT_EQ(SimDump(L"mouse", L"general1")[0], 0x64) << "the apply reached the mouse";
    });
}

// A mouse plugged in while the devices are still being searched for at start: its notice is handled
// during the search, and the status shows it connected afterwards, not what the search saw.
TEST_F(MainWindowTest, AMousePluggedInDuringTheSearchShowsAsConnected) {
    ASSERT_TRUE(Sim(L"unplug mouse"));
    ASSERT_TRUE(Sim(L"delay kb 200")); // the keyboard's exchanges keep the search going for a while
    std::thread plugger([] {
        const std::wstring title = gVar.pszTitle;
        for (int look = 0; look < 500 && !FindWindowW(nullptr, title.c_str()); ++look) Sleep(10);
        Sim(L"plug mouse");
    });
    Run([&](CTesselDlg& dlg) {
        plugger.join();
        Sim(L"delay kb 0");
        CPngBtn* status = dlg.Button(kIdDeviceStatus);
        ASSERT_NE(status, nullptr);
        // The mouse is searched for again on its own thread; the status follows once that search ends.
        EXPECT_TRUE(PumpUntil([&] { return dlg.DevicePresent(kMouseDevice) && !status->GetChecked(); }, 8000));
        EXPECT_FALSE(status->GetChecked());
        EXPECT_EQ(status->Caption(), UiText.tc_msg(14));
    });
    if (plugger.joinable()) plugger.join();
}

TEST_F(MainWindowTest, TheSettingsButtonRunsTheSettingsDialog) {
    Run([&](CTesselDlg& dlg) {
        WindowWatch settings(kPopupTitle, L"#32770", [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); });
        Click(dlg, kIdSettings); // returns when the dialog is closed
        EXPECT_TRUE(settings.seen());
        EXPECT_TRUE(IsWindowEnabled(dlg.m_hWnd));
    });
}

TEST_F(MainWindowTest, LanguageAndSkinChosenInTheSettingsSurviveARestart) {
    constexpr int kGerman = 1, kLight = 1;  // Lang2 and Skins2 of the shipped cfg.ini
    uint32_t darkPixel = 0;
    std::wstring englishApply;
    Run([&](CTesselDlg& dlg) {
        englishApply = dlg.Button(kIdApply)->Caption();
        darkPixel = dlg.m_imgBackground->ArgbAt(600, 400);
        WindowWatch settings(kPopupTitle, L"#32770", [](HWND window) {
            auto* settingsDlg = dynamic_cast<CDrvcfgDlg*>(CWnd::FromHandle(window));
            if (!settingsDlg) return;
            settingsDlg->ChooseLanguage(kGerman);
            settingsDlg->ChooseSkin(kLight);
            SetDlgItemTextW(window, CDrvcfgDlg::kIdSoundFile, L"");
            PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        });
        Click(dlg, kIdSettings);
        ASSERT_TRUE(settings.seen());
        EXPECT_NE(dlg.Button(kIdApply)->Caption(), englishApply) << "the captions change at once";
        EXPECT_NE(dlg.m_imgBackground->ArgbAt(600, 400), darkPixel) << "so does the skin";
    });

    // The next start reads the choices back from lang.ini.
    gVar.nLangIndex = gVar.nSkinIndex = 0;
    LoadUiTexts((std::wstring(ProgramDir) + L"Text\\English\\text.xml").c_str());
    ReadUserChoices();
    EXPECT_EQ(gVar.nLangIndex, kGerman);
    EXPECT_EQ(gVar.nSkinIndex, kLight);
    Run([&](CTesselDlg& dlg) {
        EXPECT_EQ(dlg.Button(kIdApply)->Caption(), UiText.tc_apply);
        EXPECT_NE(dlg.Button(kIdApply)->Caption(), englishApply);
        EXPECT_NE(dlg.m_imgBackground->ArgbAt(600, 400), darkPixel);
    });
}

// Chinese chosen in the settings is drawn at once with a face that has its characters: the main window's
// captions, the settings dialog's labels and the skinned entry box's prompt.
TEST_F(MainWindowTest, ChineseChosenInTheSettingsIsDrawnWithAFaceThatHasItsCharacters) {
    constexpr int kChinese = 2; // Lang3 of the shipped cfg.ini
    Run([&](CTesselDlg& dlg) {
        {
            WindowWatch settings(kPopupTitle, L"#32770", [](HWND window) {
                // What the language drop-down does when its menu entry is clicked.
                SendMessageW(GetDlgItem(window, CDrvcfgDlg::kIdLanguage), kMsgMenuChoice, kChinese, 0);
                SetDlgItemTextW(window, CDrvcfgDlg::kIdSoundFile, L"");
                PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            });
            Click(dlg, kIdSettings);
            ASSERT_TRUE(settings.seen());
        }
        ASSERT_EQ(gVar.nLangIndex, kChinese);
        const std::wstring apply = dlg.Button(kIdApply)->Caption();
        EXPECT_EQ(apply, UiText.tc_apply);
        EXPECT_EQ(MissingGlyphCount(UiFont, AllUiTexts()), 0u);

        size_t missingInBox = SIZE_MAX;
        {
            WindowWatch box(kPopupTitle, nullptr, [&](HWND window) {
                const HWND entry = GetDlgItem(window, CSkinBox::kIdEntry);
                const auto font = reinterpret_cast<HFONT>(SendMessageW(entry, WM_GETFONT, 0, 0));
                if (font) missingInBox = MissingGlyphCount(font, UiText.tc_macro_msg(11));
                PostMessageW(window, WM_CLOSE, 0, 0);
            });
            wchar_t name[260] = {};
            AskText(UiText.tc_macro_msg(11).c_str(), name, dlg.m_hWnd);
            EXPECT_TRUE(box.seen());
        }
        EXPECT_EQ(missingInBox, 0u);
    });
}

// The settings lists: each language by its own name, the skins in the language shown.
TEST_F(MainWindowTest, SettingsListLanguagesByTheirOwnNamesAndSkinsTranslated) {
    auto texts = [](CComboBtn& combo) {
        std::vector<std::wstring> out;
        for (MyListNode* node = combo.Items().m_pHead; node; node = node->pNext)
            out.push_back(static_cast<ComboItem*>(node->pData)->text);
        return out;
    };
    LoadUiTexts((std::wstring(ProgramDir) + L"Text\\German\\text.xml").c_str());
    std::vector<std::wstring> languages, skins;
    Run([&](CTesselDlg& dlg) {
        WindowWatch settings(kPopupTitle, L"#32770", [&](HWND window) {
            auto* settingsDlg = dynamic_cast<CDrvcfgDlg*>(CWnd::FromHandle(window));
            if (settingsDlg) {
                languages = texts(settingsDlg->m_cmbLanguage);
                skins = texts(settingsDlg->m_cmbSkin);
            }
            PostMessageW(window, WM_CLOSE, 0, 0);
        });
        Click(dlg, kIdSettings);
        EXPECT_TRUE(settings.seen());
    });
    EXPECT_EQ(languages, (std::vector<std::wstring>{L"English", L"Deutsch", L"\u7B80\u4F53\u4E2D\u6587"}));
    EXPECT_EQ(skins, (std::vector<std::wstring>{L"Dunkel", L"Hell"}));
    LoadUiTexts((std::wstring(ProgramDir) + L"Text\\English\\text.xml").c_str());
}

// Tab and Shift+Tab walk the main window's controls, its pages' controls among them, with the focused
// button framed; Space presses the focused button.
TEST_F(MainWindowTest, TabAndShiftTabMoveThroughTheControlsWithAVisibleFocus) {
    auto withShift = [](bool down) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    };
    Run([&](CTesselDlg& dlg) {
        if (dlg.OpenTab() != kTabDpi) Click(dlg, MouseTabId(kTabDpi)); // a click on the open tab closes it
        controlstest::Pump(100);
        const std::vector<HWND> stops = TabStops(dlg.m_hWnd);
        ASSERT_GE(stops.size(), 8u);
        CDpiDlg* page = dynamic_cast<CDpiDlg*>(dlg.TabPage(kTabDpi));
        ASSERT_NE(page, nullptr);
        EXPECT_NE(std::find(stops.begin(), stops.end(), page->Entry(0).m_hWnd), stops.end()) << "a page's box";
        EXPECT_NE(std::find(stops.begin(), stops.end(), dlg.Button(kIdApply)->m_hWnd), stops.end());

        SetFocus(stops.back());
        withShift(false);
        std::vector<HWND> visited;
        for (size_t i = 0; i < stops.size(); ++i) {
            PressKey(dlg, GetFocus() ? GetFocus() : dlg.m_hWnd, VK_TAB);
            visited.push_back(GetFocus());
        }
        EXPECT_EQ(visited, stops); // every control once, in order
        PressKey(dlg, GetFocus(), VK_TAB);
        EXPECT_EQ(GetFocus(), stops[0]); // round again
        withShift(true);
        PressKey(dlg, GetFocus(), VK_TAB);
        EXPECT_EQ(GetFocus(), stops.back());
        withShift(false);

        // The focused button is framed in the focus colour.
        HWND apply = dlg.Button(kIdApply)->m_hWnd;
        while (GetFocus() != apply)
            PressKey(dlg, GetFocus(), VK_TAB);
        RedrawWindow(dlg.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        controlstest::Pump(100);
        EXPECT_EQ(controlstest::ScreenPixel(apply, 1, 5), 0x6CC0E8u);
        // Space presses it.
        PressKey(dlg, apply, VK_SPACE);
        EXPECT_TRUE(PumpUntil([&] { return Logged(L"Start Apply"); }, 3000));
    });
}

TEST_F(MainWindowTest, KeysThatWouldCloseTheWindowAreSwallowed) {
    Run([&](CTesselDlg& dlg) {
        keepOpenAfterScript = true;
        for (WPARAM key : {VK_ESCAPE, VK_RETURN, VK_SPACE}) {
            PostMessageW(dlg.m_hWnd, WM_KEYDOWN, key, 0);
            PostMessageW(dlg.m_hWnd, WM_KEYUP, key, 0);
        }
        // Checked once the window's own loop has seen the keys.
        controlstest::AfterDelay(300, [&] {
            EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd));
            PostMessageW(dlg.m_hWnd, WM_CLOSE, 0, 0);
        });
    });
}

TEST_F(MainWindowTest, TheMaskColourCutsTheCornersAwayAndNoneKeepsARectangle) {
    for (COLORREF mask : {COLORREF(RGB(255, 0, 255)), COLORREF(0)}) {
        gVar.clrMask = mask;
        Run([&](CTesselDlg& dlg) {
            HRGN region = CreateRectRgn(0, 0, 0, 0);
            int kind = GetWindowRgn(dlg.m_hWnd, region);
            if (mask) {
                ASSERT_NE(kind, ERROR);
                EXPECT_FALSE(PtInRegion(region, 0, 0)); // the skin's corners are magenta
                EXPECT_TRUE(PtInRegion(region, 500, 300));
            } else {
                EXPECT_EQ(kind, ERROR); // no shape was set
            }
            DeleteObject(region);
        });
    }
}

TEST_F(MainWindowTest, NoDeviceAtStartClosesUnlessSuwndIsSet) {
    for (const wchar_t* device : {L"mouse", L"kb", L"pad"})
        ASSERT_TRUE(Sim(std::wstring(L"unplug ") + device));
    for (int suwnd : {0, 1}) {
        gVar.Suwnd = suwnd;
        ScriptedBoxes boxes;
        bool ran = false;
        Run([&](CTesselDlg& dlg) {
            ran = true;
            EXPECT_FALSE(dlg.DevicePresent(kMouseDevice));
            EXPECT_EQ(DeviceListTexts(dlg).size(), 3u); // the pages work on the profile all the same
        });
        EXPECT_EQ(ran, suwnd == 1);
        EXPECT_EQ(boxes.saw(UiText.tc_msg(13)), suwnd == 0);
    }
}

TEST_F(MainWindowTest, MissingBackgroundEndsWithLoadSkinsFailed) {
    ASSERT_GT(gVar.nSkinCount, 0);
    wcscpy(gVar.Skins[gVar.nSkinIndex].folder, L"no_such_skin");
    bool ran = false;
    Run([&](CTesselDlg&) { ran = true; });
    EXPECT_FALSE(ran);
    ASSERT_EQ(systemBoxes.messages.size(), 1u);
    EXPECT_EQ(systemBoxes.messages[0].text, L"Load skins failed.");
    EXPECT_EQ(systemBoxes.messages[0].caption, L"Error");
}

TEST_F(MainWindowTest, LanguageAndSkinChangesTakeEffectAtOnce) {
    Run([&](CTesselDlg& dlg) {
        std::wstring english = dlg.Button(kIdApply)->Caption();
        std::wstring german = std::wstring(ProgramDir) + L"Text\\German\\text.xml";
        LoadUiTexts(german.c_str());
        dlg.RefreshTexts();
        EXPECT_EQ(dlg.Button(kIdApply)->Caption(), UiText.tc_apply);
        EXPECT_NE(dlg.Button(kIdApply)->Caption(), english);
        EXPECT_EQ(dlg.Button(MouseTabId(kTabDpi))->Caption(), UiText.tc_ms(2));
        EXPECT_EQ(DeviceListTexts(dlg)[1], UiText.tc_msg(25));

        int light = -1;
        for (int i = 0; i < gVar.nSkinCount; ++i)
            if (std::wstring(gVar.Skins[i].folder) == L"skins_light") light = i;
        ASSERT_GE(light, 0);
        ClickDevice(dlg, kKeyboardDevice);
        uint32_t before = dlg.m_imgBackground->ArgbAt(600, 400);
        gVar.nSkinIndex = light;
        dlg.ReloadSkin();
        EXPECT_NE(dlg.m_imgBackground->ArgbAt(600, 400), before);
        EXPECT_EQ(DeviceListTexts(dlg).size(), 3u);
        EXPECT_EQ(dlg.CurrentDevice(), kKeyboardDevice); // the selection survives the new list
        EXPECT_NE(dlg.Button(kIdApply), nullptr);
    });
}

} // namespace
} // namespace windowstest
