// The custom tab's debounce page inside the real main window, driven with the mouse, written to the
// simulated mouse with and without ApplyNow.
#include <gtest/gtest.h>

#include <string>

#include "config/GlobalVars.h"
#include "device/hid/HidDev.h"
#include "device/hid/MouseReported.h"
#include "ui/controls/SliderScale.h"
#include "ui/pages/mouse/CustomPage.h"
#include "ui/windows/TesselDlg.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

// Presses the slider's track at the place of value `value` and lets go, as a click would.
void ClickSliderAt(CPngSliderBar& slider, int value) {
    const int x = PlaceOfPosition(slider.m_thumb.Geometry(), value); // positions run from 2 to 8 like the values
    slider.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
}

CCustomDlg* OpenDebouncePage(CTesselDlg& dlg) {
    Click(dlg, MouseTabId(kTabCustom));
    auto* page = dynamic_cast<CCustomDlg*>(dlg.TabPage(kTabCustom));
    return page && page->IsWindowVisible() ? page : nullptr;
}

TEST_F(MainWindowTest, TheDebounceSliderShowsTwiceItsValueAndReachesTheMouseOnApply) {
    gVar.ApplyNow = 0;
    Run([&](CTesselDlg& dlg) {
        CCustomDlg* page = OpenDebouncePage(dlg);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Slider().m_thumb.GetValue(), g_nDebounce) << "the page shows the mouse's setting";

        ClickSliderAt(page->Slider(), 3);
        PumpUntil([&] { return g_nDebounce == 3; }, 2000);
        EXPECT_EQ(g_nDebounce, 3);
        EXPECT_EQ(CCustomDlg::ValueText(3), L"6 ms");
        EXPECT_NE(SimulatedDebounce(), 3) << "without ApplyNow nothing is written yet";

        Click(dlg, kIdApply);
        EXPECT_EQ(SimulatedDebounce(), 3);
    });
}

TEST_F(MainWindowTest, WithApplyNowTheDebounceSliderWritesOnlyTheDebounce) {
    gVar.ApplyNow = 1;
    Run([&](CTesselDlg& dlg) {
        CCustomDlg* page = OpenDebouncePage(dlg);
        ASSERT_NE(page, nullptr);
        const int before = LogLines().size();
        ClickSliderAt(page->Slider(), 7);
        EXPECT_TRUE(PumpUntil([&] { return SimulatedDebounce() == 7; }, 5000));
        const int start = LogIndex(L"Start Apply: hDevice=", before);
        ASSERT_GE(start, 0);
        EXPECT_NE(LogLines()[start].find(L"nFlag=0x20,"), std::wstring::npos) << LogLines()[start].c_str();
        EXPECT_GE(LogIndex(L"SetDebounce: 7", start), start);
    });
}

TEST_F(MainWindowTest, TheWindowAnswersWhileAPluggedMouseIsSearchedFor) {
    Run([&](CTesselDlg& dlg) {
        ASSERT_TRUE(Sim(L"unplug mouse"));
        ASSERT_TRUE(PumpUntil([&] { return !dlg.DevicePresent(kMouseDevice); }, 3000));
        ASSERT_TRUE(Sim(L"plug mouse"));
        // The arrival's search waits a second before each look; the window must answer meanwhile.
        ASSERT_TRUE(PumpUntil([&] { return Logged(L"Device MS IN"); }, 3000));
        DWORD_PTR answer = 0;
        EXPECT_TRUE(SendMessageTimeoutW(dlg.m_hWnd, WM_NULL, 0, 0, SMTO_NORMAL, 500, &answer));
        EXPECT_FALSE(dlg.DevicePresent(kMouseDevice)) << "answered before the search found the mouse";
        EXPECT_TRUE(PumpUntil([&] { return dlg.DevicePresent(kMouseDevice); }, 8000));
    });
}

} // namespace
} // namespace windowstest
