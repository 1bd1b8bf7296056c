// The DPI page inside the real main window under the simulated mouse: the bars, the level checks and the
// device's DPI button reach the profile and, through an apply, the mouse's general data.
#include <gtest/gtest.h>

#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/mouse/MouseGeneralData.h"
#include "device/hid/MouseReported.h"
#include "profile/ProList.h"
#include "records/ProfileRecord.h"
#include "ui/controls/BoxScript.h"
#include "ui/pages/mouse/DpiPage.h"
#include "ui/windows/TesselDlg.h"
#include "controls/ControlsTestSupport.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

// Null when the DPI tab's page is not a CDpiDlg; every test asserts the result before using it.
CDpiDlg* DpiPage(CTesselDlg& dlg) {
    return dynamic_cast<CDpiDlg*>(dlg.TabPage(kTabDpi));
}

// Dereferences the current profile without a check, so it may be called only once a profile is
// loaded.
MouseMode& CurrentMode() {
    ProfileRecord* profile = g_ProList.m_pCurrent;
    return profile->msModes[profile->msCurMode];
}

// A click on a page's check as the button reports it.
void ClickCheck(CDpiDlg& page, CPngBtn& check) {
    // The page receives the same WM_COMMAND with BN_CLICKED that a real click on the button sends,
    // so the page's own handler decides the outcome.
    SendMessageW(page.m_hWnd, WM_COMMAND, MAKEWPARAM(check.GetDlgCtrlID(), BN_CLICKED),
                 reinterpret_cast<LPARAM>(check.m_hWnd));
}

void PressRow(CDpiDlg& page, int row) {
    // A press at (5, 5) falls inside the row's window and selects that row. The 30 ms pump lets
    // any messages the press posts run before the next check.
    SendMessageW(page.Row(row).m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    controlstest::Pump(30);
}

// Drops the X bar at `value` as the slider reports a release.
void DropXBar(CDpiDlg& page, int value) {
    // The pump lets messages queued by the move run, so that the profile and the row are up to
    // date when the test reads them.
    page.XBar().m_thumb.SetPos(value, true);
    controlstest::Pump(30);
}

// Sets the levels that are on (the others off) and the current level, and shows the profile again.
void ArrangeLevels(CTesselDlg& dlg, std::initializer_list<int> onLevels, int current) {
    MouseMode& mode = CurrentMode();
    // Every level is first switched off, so only those in onLevels end up on. RefreshPages then
    // makes the page reload the profile, and the later checks rely on that reload.
    for (int i = 0; i < kMouseDpiLevels; ++i) mode.dpi[i].off = 1;
    for (int i : onLevels) mode.dpi[i].off = 0;
    // The current level is kept per mode, indexed by the profile's msCurMode.
    g_nCurDpiLevel[g_ProList.m_pCurrent->msCurMode] = current;
    dlg.RefreshPages();
}

TEST_F(MainWindowTest, DpiBarOfLevelTwoReachesTheProfileAndWithApplyTheMouse) {
    gVar.ApplyNow = 0;
    Run([&](CTesselDlg& dlg) {
        CDpiDlg* page = DpiPage(dlg);
        ASSERT_NE(page, nullptr);
        // The page offers exactly as many levels as the sensor configuration's DM.
        ASSERT_EQ(page->LevelCount(), pSensorCfg->DM);
        ArrangeLevels(dlg, {0, 1, 2, 3, 4, 5}, 0);
        // With X and Y joined, a drop of the X bar also sets Y. The second refresh is needed
        // because ArrangeLevels refreshed the page before this change.
        CurrentMode().separateXY = 0;
        dlg.RefreshPages();
        PressRow(*page, 1);
        EXPECT_EQ(page->SelectedRow(), 1);
        const int dpi = SensorDpiAt(gVar.ms.CurSensor, 7);
        // Step 7 of the sensor's list must differ from level 1's value, or the drop would not show
        // as a change.
        ASSERT_NE(static_cast<uint32_t>(dpi), CurrentMode().dpi[1].x);
        DropXBar(*page, dpi);
        EXPECT_EQ(CurrentMode().dpi[1].x, static_cast<uint32_t>(dpi));
        EXPECT_EQ(CurrentMode().dpi[1].y, static_cast<uint32_t>(dpi)); // X and Y together
        EXPECT_EQ(page->Row(1).X(), dpi);
        EXPECT_FALSE(Logged(L"Start Apply")); // without ApplyNow nothing goes to the mouse yet

        ClickCheck(*page, page->Check(3)); // a level turned off
        EXPECT_EQ(CurrentMode().dpi[3].off, 1u);

        Click(dlg, kIdApply);
        const int mode = g_ProList.m_pCurrent->msCurMode;
        // The general data is dumped per mode under a 1-based number, so mode 0 is read from
        // "general1".
        std::vector<uint8_t> general = SimDump(L"mouse", L"general" + std::to_wstring(mode + 1));
        ASSERT_GT(general.size(), static_cast<size_t>(kGeneralDpiCodes + 2));
        // Each level has one code byte, starting at kGeneralDpiCodes, so level 1 is at offset +1.
        EXPECT_EQ(general[kGeneralDpiCodes + 1], DpiToHwCode(gVar.ms.CurSensor, dpi));
        // Level 3 switched off shows as bit 0x08 (1 << 3) of the level-off byte.
        EXPECT_EQ(general[kGeneralLevelOffByte] & 0x08, 0x08);
    });
}

TEST_F(MainWindowTest, DpiChecksKeepOneLevelOnAndMoveTheCurrentLevel) {
    Run([&](CTesselDlg& dlg) {
        CDpiDlg* page = DpiPage(dlg);
        ASSERT_NE(page, nullptr);
        const int mode = g_ProList.m_pCurrent->msCurMode;

        // Switching off the only level that is on brings up exactly one box, and the check and the
        // profile stay on.
        ArrangeLevels(dlg, {2}, 2); // the last level that is on
        {
            ScriptedBoxes boxes;
            ClickCheck(*page, page->Check(2));
            EXPECT_EQ(boxes.requests.size(), 1u);
        }
        EXPECT_TRUE(page->Check(2).GetChecked());
        EXPECT_EQ(CurrentMode().dpi[2].off, 0u);

        struct Case {
            int jump;
            int expected;
        } cases[] = {{1, 0}, {0, 2}};
        // Switching off current level 1 while levels 0 to 3 are on moves the current level to 0
        // with DpiJump 1, and to 2 with DpiJump 0. The page then marks that level as current and
        // selects it.
        for (const Case& c : cases) {
            gVar.ms.DpiJump = c.jump;
            ArrangeLevels(dlg, {0, 1, 2, 3}, 1);
            ClickCheck(*page, page->Check(1));
            EXPECT_EQ(g_nCurDpiLevel[mode], c.expected) << "DpiJump " << c.jump;
            EXPECT_TRUE(page->Row(c.expected).IsCurrent());
            EXPECT_EQ(page->SelectedRow(), c.expected);
            EXPECT_EQ(CurrentMode().dpi[1].off, 1u);
        }
    });
}

// Types `text` into row `row`'s number box and confirms it with Enter, as a user would.
void TypeIntoBox(CTesselDlg& dlg, CDpiDlg& page, int row, const wchar_t* text) {
    HWND box = page.Entry(row).m_hWnd;
    SetFocus(box);
    SetWindowTextW(box, text);
    PressKey(dlg, box, VK_RETURN);
}

std::wstring BoxText(CDpiDlg& page, int row) {
    return page.Entry(row).GetWindowText();
}

TEST_F(MainWindowTest, DpiNumberBoxSnapsToTheSensorsNearestStepAndReachesTheProfile) {
    gVar.ApplyNow = 0;
    Run([&](CTesselDlg& dlg) {
        CDpiDlg* page = DpiPage(dlg);
        ASSERT_NE(page, nullptr);
        // Typed values snap to the nearest step: 1650 goes to 1600 (50 away, against 350 to 2000),
        // and 1801 goes to 2000 (199 away, against 201). Values beyond the ends clamp, so 99999
        // becomes 24000 and 10 becomes 500.
        ASSERT_EQ(gVar.ms.CurSensor, 0x3360u); // the shipped sensor: 500, 800, ... 1600, 2000, ... 12000, 24000
        ArrangeLevels(dlg, {0, 1, 2, 3, 4, 5}, 0);
        CurrentMode().separateXY = 0;
        dlg.RefreshPages();
        EXPECT_EQ(BoxText(*page, 1), std::to_wstring(CurrentMode().dpi[1].x)); // the boxes show the levels

        struct Case {
            int row;
            const wchar_t* typed;
            uint32_t taken;
        } cases[] = {{2, L"1650", 1600}, {2, L"1801", 2000}, {3, L"99999", 24000}, {4, L"10", 500}};
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "row " << c.row << " typed " << c.typed);
            TypeIntoBox(dlg, *page, c.row, c.typed);
            EXPECT_EQ(CurrentMode().dpi[c.row].x, c.taken);
            EXPECT_EQ(CurrentMode().dpi[c.row].y, c.taken); // X and Y together
            EXPECT_EQ(page->Row(c.row).X(), static_cast<int>(c.taken));
            EXPECT_EQ(BoxText(*page, c.row), std::to_wstring(c.taken)); // the step taken is shown
        }
        // The selected level's bar follows its box.
        PressRow(*page, 2);
        // Row 2 was just pressed, so its typed value also moves the shared X bar.
        TypeIntoBox(dlg, *page, 2, L"4000");
        EXPECT_EQ(page->XBar().m_thumb.GetValue(), 4000);
        // A bar drop shows in the box.
        DropXBar(*page, 8000);
        EXPECT_EQ(BoxText(*page, 2), L"8000");

        Click(dlg, kIdApply);
        const int mode = g_ProList.m_pCurrent->msCurMode;
        std::vector<uint8_t> general = SimDump(L"mouse", L"general" + std::to_wstring(mode + 1));
        ASSERT_GT(general.size(), static_cast<size_t>(kGeneralDpiCodes + 3));
        // Row 2 holds the 8000 from the bar drop; row 3 keeps the 24000 from the clamped 99999.
        EXPECT_EQ(general[kGeneralDpiCodes + 2], DpiToHwCode(gVar.ms.CurSensor, 8000));
        EXPECT_EQ(general[kGeneralDpiCodes + 3], DpiToHwCode(gVar.ms.CurSensor, 24000));
    });
}

TEST_F(MainWindowTest, DpiBarsStandLowestAtTheBottomAndLevelsOffAreDimmed) {
    Run([&](CTesselDlg& dlg) {
        CDpiDlg* page = DpiPage(dlg);
        ASSERT_NE(page, nullptr);
        ArrangeLevels(dlg, {0, 1, 2, 3, 4, 5}, 0);
        const int32_t* steps = nullptr;
        int count = 0;
        ASSERT_TRUE(SensorDpiList(gVar.ms.CurSensor, &steps, &count));
        DropXBar(*page, steps[0]);
        const RECT lowest = page->XBar().m_thumb.GetRectInParent();
        DropXBar(*page, steps[count - 1]);
        const RECT highest = page->XBar().m_thumb.GetRectInParent();
        // A larger top means lower on the screen, so the lowest step must sit below the highest.
        EXPECT_GT(lowest.top, highest.top);

        EXPECT_FALSE(page->Row(3).IsOff());
        ClickCheck(*page, page->Check(3));
        EXPECT_TRUE(page->Row(3).IsOff());
        EXPECT_TRUE(page->Entry(3).IsDimmed());
        EXPECT_FALSE(page->Row(2).IsOff());
        // Here the off state comes from the profile, not from check clicks, so level 3 shows on
        // again and level 1 shows off.
        ArrangeLevels(dlg, {0, 3}, 0); // loaded from the profile
        EXPECT_FALSE(page->Row(3).IsOff());
        EXPECT_TRUE(page->Row(1).IsOff());
    });
}

TEST_F(MainWindowTest, DpiButtonOfTheMouseSelectsItsLevelAndApplyNowSendsOnlyTheDpiPart) {
    gVar.ApplyNow = 1;
    Run([&](CTesselDlg& dlg) {
        CDpiDlg* page = DpiPage(dlg);
        ASSERT_NE(page, nullptr);
        ArrangeLevels(dlg, {0, 1, 2, 3, 4, 5}, 0);
        const int before = page->SelectedRow();
        // The simulated press of the mouse's DPI button must change the page's selected row,
        // within 3 seconds, to the level that the mouse made current.
        ASSERT_TRUE(Sim(L"press mouse dpi"));
        EXPECT_TRUE(PumpUntil([&] { return page->SelectedRow() != before; }, 3000));
        const int level = page->SelectedRow();
        EXPECT_TRUE(page->Row(level).IsCurrent());

        DropXBar(*page, SensorDpiAt(gVar.ms.CurSensor, 3));
        // With ApplyNow, the bar drop alone starts an apply; the wait lets it finish before Run
        // returns.
        EXPECT_TRUE(PumpUntil([&] { return Logged(L"Apply Over"); }, 3000));
    });
    // The log is read after the window has closed. With no start index, LogIndex finds the first
    // apply, and the test expects nFlag 0x2 in it, where the debounce apply carried 0x20.
    int start = LogIndex(L"Start Apply: hDevice=");
    ASSERT_GE(start, 0);
    EXPECT_NE(LogLines()[start].find(L"nFlag=0x2,"), std::wstring::npos) << LogLines()[start].c_str();
}

} // namespace
} // namespace windowstest
