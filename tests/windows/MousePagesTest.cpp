// The report-rate, system, lift-off and debounce pages inside the real main window under the simulated
// mouse: a change reaches the current profile at once and the mouse (or Windows) through an apply; each
// profile shows its own values and they survive a restart.
#include <gtest/gtest.h>

#include "config/GlobalVars.h"
#include "device/hid/HidDev.h"
#include "device/mouse/MouseGeneralData.h"
#include "device/mouse/MouseNotifyThread.h"
#include "device/hid/MouseReported.h"
#include "profile/ProList.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/commands/ProfileCommands.h"
#include "ui/controls/BoxScript.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/pages/mouse/CustomPage.h"
#include "ui/pages/mouse/LodPage.h"
#include "ui/pages/mouse/RatePage.h"
#include "ui/pages/mouse/SysPage.h"
#include "ui/windows/TesselDlg.h"
#include "controls/ControlsTestSupport.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

// Returns null when the tab holds no page of type Page, so each test asserts the result before
// using it.
template <class Page>
Page* PageOf(CTesselDlg& dlg, int tab) {
    return dynamic_cast<Page*>(dlg.TabPage(tab));
}

// Looks up the mode on every call, so after a profile or mode switch the next call already follows
// the new current mode; it needs a current profile.
MouseMode& CurrentMode() {
    ProfileRecord* profile = g_ProList.m_pCurrent;
    return profile->msModes[profile->msCurMode];
}

// Reads the simulated mouse's general block of the current mode, naming it with a 1-based number:
// msCurMode 0 gives "general1".
std::vector<uint8_t> CurrentGeneral() {
    return SimDump(L"mouse", L"general" + std::to_wstring(g_ProList.m_pCurrent->msCurMode + 1));
}

// Delivers the click the way the page gets it from its own button: a WM_COMMAND with the button's
// id, BN_CLICKED and its handle, handled before SendMessageW returns.
void ClickChild(HWND page, CPngBtn& button) {
    SendMessageW(page, WM_COMMAND, MAKEWPARAM(button.GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd));
}

// Moves the bar's thumb, then pumps messages briefly so whatever the move posts is handled before
// the caller reads the profile.
void Drop(CPngSliderBar& bar, int value) {
    bar.m_thumb.SetPos(value, true);
    controlstest::Pump(30);
}

// A rate chosen in the drop-down's menu, as the menu library reports it.
void ChooseRate(CRateDlg& page, int rate) {
    // The rate goes in wParam as the menu item's id; these ids read as the rate in hex digits, so
    // 0x500 shows as "500" Hz.
    SendMessageW(page.Combo().m_hWnd, kMsgMenuChoice, static_cast<WPARAM>(rate), 0);
}

TEST_F(MainWindowTest, ReportRateReachesTheMouseAndANoticeOfFiveChangesNothing) {
    // With ApplyNow at 0 the choice stays in the profile until the Apply click below.
    gVar.ApplyNow = 0;
    Run([&](CTesselDlg& dlg) {
        auto* page = PageOf<CRateDlg>(dlg, kTabReportRate);
        ASSERT_NE(page, nullptr);
        Click(dlg, MouseTabId(kTabReportRate));
        EXPECT_EQ(page->Combo().Caption(), CRateDlg::RateText(CurrentMode().reportRate));
        ChooseRate(*page, 0x500);
        EXPECT_EQ(CurrentMode().reportRate, 0x500u);
        EXPECT_EQ(page->Combo().Caption(), L"500" + UiText.tc_hz);
        Click(dlg, kIdApply);
        std::vector<uint8_t> general = CurrentGeneral();
        ASSERT_GT(general.size(), static_cast<size_t>(kGeneralRateByte));
        // 0x500 goes to the mouse as code 3 in the low nibble of the rate byte.
        EXPECT_EQ(general[kGeneralRateByte] & 0x0F, 3);

        // The mouse's own notices: rate code 2 is taken, code 5 changes nothing.
        const WPARAM level1 = 1u << 8, mode1 = 1u;
        // The notice packs the rate code into the top byte, the level from bit 8 and the mode into
        // the low bits; code 2 becomes 0x250, while code 5 below leaves both profile and caption
        // as they were.
        SendMessageW(dlg.m_hWnd, kMsgDeviceBehavior, (2u << 24) | level1 | mode1, 0);
        EXPECT_EQ(CurrentMode().reportRate, 0x250u);
        EXPECT_EQ(page->Combo().Caption(), L"250" + UiText.tc_hz);
        SendMessageW(dlg.m_hWnd, kMsgDeviceBehavior, (5u << 24) | level1 | mode1, 0);
        EXPECT_EQ(CurrentMode().reportRate, 0x250u);
        EXPECT_EQ(page->Combo().Caption(), L"250" + UiText.tc_hz);
    });
}

TEST_F(MainWindowTest, DebounceShowsTwiceTheValueAndReachesTheMouse) {
    // With ApplyNow at 1 the page applies on its own, so the test never clicks Apply and waits for
    // the log instead.
    gVar.ApplyNow = 1;
    Run([&](CTesselDlg& dlg) {
        auto* page = PageOf<CCustomDlg>(dlg, kTabCustom);
        ASSERT_NE(page, nullptr);
        Click(dlg, MouseTabId(kTabCustom));
        Drop(page->Slider(), 3);
        EXPECT_EQ(g_nDebounce, 3);
        // The page shows twice the stored value: 3 reads "6 ms".
        EXPECT_EQ(CCustomDlg::ValueText(3), L"6 ms");
        EXPECT_TRUE(PumpUntil([&] { return Logged(L"Apply Over"); }, 3000));
    });
    // The apply's log line must carry flag 0x20 for this change.
    int start = LogIndex(L"Start Apply: hDevice=");
    ASSERT_GE(start, 0);
    EXPECT_NE(LogLines()[start].find(L"nFlag=0x20,"), std::wstring::npos) << LogLines()[start].c_str();
}

TEST_F(MainWindowTest, SystemPageStoresOneScreenPerStepAndWindowsTakesItAfterApply) {
    gVar.ApplyNow = 0;
    // ShowSys makes the system tab available; Windows' wheel and double-click settings are read
    // first because Apply changes them for the whole system and they are put back at the end.
    gVar.ms.ShowSys = 1;
    // Stays 3 if the query fails.
    UINT wheelBefore = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &wheelBefore, 0);
    const UINT doubleClickBefore = GetDoubleClickTime();
    Run([&](CTesselDlg& dlg) {
        auto* page = PageOf<CSysDlg>(dlg, kTabSystem);
        ASSERT_NE(page, nullptr);
        Click(dlg, MouseTabId(kTabSystem));
        Drop(page->DoubleClickBar(), 690);
        EXPECT_EQ(CurrentMode().doubleClickTime, 690u);
        Drop(page->SpeedBar(), 14);
        EXPECT_EQ(CurrentMode().pointerSpeed, 14u);
        // The page-scroll check stores -1 as the wheel lines; a second click turns it off, the bar
        // sets 7, and a third click stores -1 again, which Apply hands to Windows as
        // WHEEL_PAGESCROLL.
        ClickChild(page->m_hWnd, page->PageScrollCheck());
        EXPECT_EQ(static_cast<int32_t>(CurrentMode().wheelLines), -1);
        ClickChild(page->m_hWnd, page->PageScrollCheck());
        Drop(page->WheelBar(), 7);
        EXPECT_EQ(CurrentMode().wheelLines, 7u);
        ClickChild(page->m_hWnd, page->PageScrollCheck());
        EXPECT_EQ(static_cast<int32_t>(CurrentMode().wheelLines), -1);
        Click(dlg, kIdApply);
        UINT wheel = 0;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &wheel, 0);
        EXPECT_EQ(wheel, static_cast<UINT>(WHEEL_PAGESCROLL));
        EXPECT_EQ(GetDoubleClickTime(), 690u);
    });
    // Restores the user's settings even when an expectation inside the run failed.
    SystemParametersInfoW(SPI_SETWHEELSCROLLLINES, wheelBefore, nullptr, 0);
    SystemParametersInfoW(SPI_SETDOUBLECLICKTIME, doubleClickBefore, nullptr, 0);
}

TEST_F(MainWindowTest, LiftOffKeepsOneLevelOnAndStoresStepsAndMask) {
    Run([&](CTesselDlg& dlg) {
        auto* page = PageOf<CLODDlg>(dlg, kTabLiftOff);
        ASSERT_NE(page, nullptr);
        // The page has as many levels as the low byte of gVar.ms.LOD.
        ASSERT_EQ(page->LevelCount(), gVar.ms.LOD & 0xFF);
        Click(dlg, MouseTabId(kTabLiftOff));
        const int mode = g_ProList.m_pCurrent->msCurMode;
        // Forces exactly one level on and selects it, then refreshes so the page shows that state
        // before the clicks.
        CurrentMode().lodEnableMask = 0x01; // one level of six on
        g_nCurLODLevel[mode] = 0;
        dlg.RefreshPages();
        {
            // ScriptedBoxes records message-box requests; unchecking the only level that is on
            // asks one box, and its bit stays set.
            ScriptedBoxes boxes;
            ClickChild(page->m_hWnd, page->Check(0));
            EXPECT_EQ(boxes.requests.size(), 1u);
        }
        EXPECT_EQ(CurrentMode().lodEnableMask & 0x01, 0x01);

        // Turning level 3 on next to level 0 gives 0x01 | 0x08 = 0x09 in the low six bits.
        ClickChild(page->m_hWnd, page->Check(3)); // on
        // A click on row 3 selects it, so the bar then edits level 3: 12 is stored and shown as
        // "1.7".
        SendMessageW(page->Row(3).m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        controlstest::Pump(30);
        EXPECT_EQ(page->SelectedRow(), 3);
        Drop(page->Bar(), 12);
        EXPECT_EQ(CurrentMode().lodValues[3], 12);
        EXPECT_EQ(page->Row(3).ValueText(), L"1.7");
        EXPECT_EQ(CurrentMode().lodEnableMask & 0x3F, 0x09);
    });
}

// The shipped mouse has gun presets: its second mode offers the rates of ShowUsbRateForPUBG, the other
// modes the sensor's.
TEST_F(MainWindowTest, ThePubgModeOffersItsOwnRateList) {
    gVar.ApplyNow = 0;
    // Collects the item ids in list order by walking the combo's linked nodes.
    auto offered = [](CRateDlg& page) {
        std::vector<int32_t> ids;
        for (MyListNode* node = page.Combo().Items().m_pHead; node; node = node->pNext)
            ids.push_back(static_cast<const ComboItem*>(node->pData)->id);
        return ids;
    };
    Run([&](CTesselDlg& dlg) {
        auto* page = PageOf<CRateDlg>(dlg, kTabReportRate);
        ASSERT_NE(page, nullptr);
        Click(dlg, MouseTabId(kTabReportRate));
        const std::vector<int32_t> sensorRates = offered(*page);
        // Mode 1 offers the sensor's four rates; mode 2 offers only 0x500 and 0x1000, and going
        // back restores the first list and mode 1's own caption.
        EXPECT_EQ(sensorRates.size(), 4u);
        Click(dlg, kIdMode2);
        EXPECT_EQ(offered(*page), (std::vector<int32_t>{0x500, 0x1000}));
        ChooseRate(*page, 0x1000);
        EXPECT_EQ(CurrentMode().reportRate, 0x1000u);
        EXPECT_EQ(page->Combo().Caption(), L"1000" + UiText.tc_hz);
        Click(dlg, kIdMode1);
        EXPECT_EQ(offered(*page), sensorRates);
        EXPECT_EQ(page->Combo().Caption(), CRateDlg::RateText(CurrentMode().reportRate));
    });
}

// A new user's first profile: the lift-off page's selected level is on, so its bar edits a level in use.
TEST_F(MainWindowTest, LiftOffOfANewProfileHasItsSelectedLevelOn) {
    Run([&](CTesselDlg& dlg) {
        auto* page = PageOf<CLODDlg>(dlg, kTabLiftOff);
        ASSERT_NE(page, nullptr);
        Click(dlg, MouseTabId(kTabLiftOff));
        const int selected = page->SelectedRow();
        ASSERT_GE(selected, 0);
        EXPECT_TRUE(page->Check(selected).GetChecked());
        EXPECT_FALSE(page->Row(selected).IsOff());
        EXPECT_NE(CurrentMode().lodEnableMask & (1 << selected), 0);
        // The levels differ, from 0.5 mm up.
        EXPECT_EQ(page->Row(0).ValueText(), L"0.5");
        EXPECT_NE(page->Row(1).ValueText(), page->Row(0).ValueText());
    });
}

TEST_F(MainWindowTest, EachProfileShowsItsOwnValuesAndTheyOutliveARestart) {
    gVar.ApplyNow = 0;
    uint32_t firstId = 0, secondId = 0;
    Run([&](CTesselDlg& dlg) {
        auto* rate = PageOf<CRateDlg>(dlg, kTabReportRate);
        auto* sys = PageOf<CSysDlg>(dlg, kTabSystem);
        ASSERT_NE(rate, nullptr);
        ASSERT_NE(sys, nullptr);
        ProfileRecord* first = g_ProList.m_pCurrent;
        firstId = first->id;
        ChooseRate(*rate, 0x125);
        Drop(sys->DoubleClickBar(), 270);
        // The second node of the profile list; a menu choice of kind kProfileMenuKind with its id
        // makes it current.
        ProfileRecord* second = ProfileOf(g_ProList.m_List.m_pHead->pNext);
        ASSERT_NE(second, first);
        secondId = second->id;
        SendMessageW(dlg.m_hWnd, kMsgMenuChoice, second->id, kProfileMenuKind);
        ASSERT_EQ(g_ProList.m_pCurrent, second);
        ChooseRate(*rate, 0x500);
        Drop(sys->DoubleClickBar(), 830);
        EXPECT_EQ(rate->Combo().Caption(), L"500" + UiText.tc_hz);
        // Switching back reloads the first profile's 125 Hz and 270 into the controls, showing
        // that each profile keeps its own values.
        SendMessageW(dlg.m_hWnd, kMsgMenuChoice, first->id, kProfileMenuKind);
        EXPECT_EQ(rate->Combo().Caption(), L"125" + UiText.tc_hz);
        EXPECT_EQ(sys->DoubleClickBar().m_thumb.GetValue(), 270);
        Click(dlg, kIdApply); // saves the profiles
    });
    // Profiles are dropped between the runs, so the second run checks what the first run's Apply
    // stored.
    RemoveAllProfiles();
    Run([&](CTesselDlg& dlg) {
        auto* rate = PageOf<CRateDlg>(dlg, kTabReportRate);
        ASSERT_NE(rate, nullptr);
        // The profile that was current at Apply comes back as current, with its rate, and the
        // second keeps its double-click time.
        ASSERT_EQ(g_ProList.m_pCurrent->id, firstId);
        EXPECT_EQ(CurrentMode().reportRate, 0x125u);
        EXPECT_EQ(rate->Combo().Caption(), L"125" + UiText.tc_hz);
        ProfileRecord* second = ProfileOf(g_ProList.m_List.m_pHead->pNext);
        ASSERT_EQ(second->id, secondId);
        EXPECT_EQ(second->msModes[second->msCurMode].doubleClickTime, 830u);
    });
}

} // namespace
} // namespace windowstest
