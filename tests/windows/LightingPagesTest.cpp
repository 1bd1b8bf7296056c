// The lighting pages inside the real main window under the device simulator: choosing an effect, its
// speed, direction and colours the way the controls report them, then Apply, and what the simulated
// devices hold afterwards; the previews and when they run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/GlobalVars.h"
#include "controls/ControlsTestSupport.h"
#include "profile/ProList.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/pages/mouse/KeyMarkDlg.h"
#include "ui/pages/mouse/LedMsCedarStd.h"
#include "ui/windows/TesselDlg.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

using LedPage = CLedMsDlg_CedarStd;

// What a button does when clicked: WM_COMMAND with its id to its parent.
void ClickControl(CWnd& page, CWnd& control, UINT id) {
    SendMessageW(page.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control.m_hWnd));
}
// What the drop-down does when an entry of its menu is chosen.
void ChooseEntry(CComboBtn& combo, int id) {
    SendMessageW(combo.m_hWnd, kMsgMenuChoice, static_cast<WPARAM>(id), 0);
}
// A colour button that got a new colour.
void ChooseColour(CWnd& page, int button, COLORREF colour) {
    SendMessageW(page.m_hWnd, kMsgColourChosen, colour, button);
}
void SwitchColour(CWnd& page, int button, bool on) {
    SendMessageW(page.m_hWnd, kMsgColourSwitch, on ? 1 : 0, button);
}

LedPage* MouseLighting(CTesselDlg& dlg) {
    return dynamic_cast<LedPage*>(dlg.PageAt(kSlotMouseLighting));
}
CKeyMarkDlg* MousePicture(CTesselDlg& dlg) {
    return dynamic_cast<CKeyMarkDlg*>(dlg.PageAt(kSlotMousePicture));
}

class LightingPagesTest : public MainWindowTest {};

TEST_F(LightingPagesTest, MouseBreathingWithItsSpeedDirectionAndThreeColoursIsWrittenByApply) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        LedPage* page = MouseLighting(dlg);
        ASSERT_NE(page, nullptr);
        Click(dlg, MouseTabId(kTabLighting));
        ASSERT_TRUE(page->IsWindowVisible());

        ChooseEntry(page->EffectList(), 2); // breathing: speed slider, seven colours
        EXPECT_EQ(page->ShownEffect(), 2);
        EXPECT_TRUE(page->SpeedSlider().IsWindowVisible());
        EXPECT_FALSE(page->BrightnessSlider().IsWindowVisible());
        page->SpeedSlider().m_thumb.SetPos(3, true);
        ChooseColour(*page, 0, RGB(0x10, 0x20, 0x30));
        ChooseColour(*page, 1, RGB(0x40, 0x50, 0x60));
        ChooseColour(*page, 2, RGB(0x70, 0x80, 0x90));
        for (int button = 3; button < 7; ++button)
            SwitchColour(*page, button, false);
        // Breathing keeps at least three colours on.
        SwitchColour(*page, 2, false);
        EXPECT_TRUE(page->ColourOn(2));
        PumpUntil([&] { return page->SpeedSlider().m_thumb.GetValue() == 3 && current->msModes[current->msCurMode].effects[2].level1 == 3; }, 2000);

        const MouseMode& mode = current->msModes[current->msCurMode];
        EXPECT_EQ(mode.curEffect, 2);
        EXPECT_EQ(mode.effects[2].level1, 3u);
        EXPECT_EQ(mode.effects[2].colourMask & 0x7F, 0x07u);

        Click(dlg, kIdApply);
        std::vector<uint8_t> general = SimDump(L"mouse", L"general" + std::to_wstring(current->msCurMode + 1));
        ASSERT_GE(general.size(), 123u);
        EXPECT_EQ(general[45], 3);                                      // type of the breathing effect
        EXPECT_EQ(general[52], (mode.effects[2].level2 & 0xF) << 4 | 3); // level byte: brightness, speed 3
        EXPECT_EQ(general[53], 3);                                      // three colours on
        const std::vector<uint8_t> colours(general.begin() + 54, general.begin() + 63);
        EXPECT_EQ(colours, (std::vector<uint8_t>{0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90}));
        EXPECT_EQ(general[122], 0);

        // The direction of the spectrum and the switched-off first colour of the static effect.
        ChooseEntry(page->EffectList(), 0);
        ClickControl(*page, page->UpButton(), LedPage::kIdUp);
        EXPECT_TRUE(page->UpButton().GetChecked());
        EXPECT_FALSE(page->DownButton().GetChecked());
        Click(dlg, kIdApply);
        general = SimDump(L"mouse", L"general" + std::to_wstring(current->msCurMode + 1));
        EXPECT_EQ(general[45], 1);
        EXPECT_EQ(general[47], 1); // up
    });
}

TEST_F(LightingPagesTest, MousePreviewRunsOnlyWhileItCanBeSeen) {
    Run([&](CTesselDlg& dlg) {
        LedPage* page = MouseLighting(dlg);
        CKeyMarkDlg* picture = MousePicture(dlg);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(picture->IsWindowVisible());
        ChooseEntry(page->EffectList(), 2);
        controlstest::Pump(50);
        EXPECT_FALSE(picture->PreviewRunning()); // the lighting tab is closed

        Click(dlg, MouseTabId(kTabLighting));
        EXPECT_TRUE(PumpUntil([&] { return picture->PreviewRunning(); }, 1000));
        // A modal window pauses it (1645), its end resumes it.
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 1, 0);
        EXPECT_FALSE(picture->PreviewRunning());
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 0, 0);
        EXPECT_TRUE(picture->PreviewRunning());
        // Minimised, and hidden to the tray.
        ShowWindow(dlg.m_hWnd, SW_MINIMIZE);
        EXPECT_TRUE(PumpUntil([&] { return !picture->PreviewRunning(); }, 1000));
        ShowWindow(dlg.m_hWnd, SW_RESTORE);
        EXPECT_TRUE(PumpUntil([&] { return picture->PreviewRunning(); }, 1000));
        Click(dlg, kIdClose);
        EXPECT_TRUE(PumpUntil([&] { return !picture->PreviewRunning(); }, 1000));
        SendMessageW(dlg.m_hWnd, kMsgTrayNotify, 0, kTrayDoubleClick);
        EXPECT_TRUE(PumpUntil([&] { return picture->PreviewRunning(); }, 1000));
        // Another tab closes the lighting page.
        Click(dlg, MouseTabId(kTabDpi));
        EXPECT_TRUE(PumpUntil([&] { return !picture->PreviewRunning(); }, 1000));
        // The static effect is a still picture.
        Click(dlg, MouseTabId(kTabLighting));
        ChooseEntry(page->EffectList(), 1);
        controlstest::Pump(50);
        EXPECT_FALSE(picture->PreviewRunning());
    });
}

TEST_F(LightingPagesTest, MouseLightingLabelsAndEffectNames) {
    EXPECT_EQ(LedPage::BrightnessText(3), L"75 %");
    EXPECT_EQ(LedPage::BrightnessText(4), L"100 %");
    ReadUserChoices();
    EXPECT_EQ(LedPage::EffectName(0, 11), UiText.tc_ms_led(1));
    EXPECT_EQ(LedPage::EffectName(9, 11), UiText.tc_ms_led(12));
    EXPECT_EQ(LedPage::EffectName(10, 11), UiText.tc_ms_led(10));
}

} // namespace
} // namespace windowstest
