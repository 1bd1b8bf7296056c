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
#include "ui/pages/keyboard/KBColorDlg.h"
#include "ui/pages/keyboard/LedKbAlderStd.h"
#include "ui/pages/mouse/KeyMarkDlg.h"
#include "ui/pages/pad/LedPadStd.h"
#include "ui/pages/pad/PadMarkDlg.h"
#include "ui/pages/pad/PadPreview.h"
#include "ui/pages/mouse/LedMsCedarStd.h"
#include "ui/windows/TesselDlg.h"
#include "windows/LightingTestSupport.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

using LedPage = CLedMsDlg_CedarStd;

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
        PumpUntil(
            [&] {
                return page->SpeedSlider().m_thumb.GetValue() == 3 &&
                       current->msModes[current->msCurMode].effects[2].level1 == 3;
            },
            2000);

        const MouseMode& mode = current->msModes[current->msCurMode];
        EXPECT_EQ(mode.curEffect, 2);
        EXPECT_EQ(mode.effects[2].level1, 3u);
        EXPECT_EQ(mode.effects[2].colourMask & 0x7F, 0x07u);

        Click(dlg, kIdApply);
        std::vector<uint8_t> general = SimDump(L"mouse", L"general" + std::to_wstring(current->msCurMode + 1));
        ASSERT_GE(general.size(), 123u);
        EXPECT_EQ(general[45], 3);                                       // type of the breathing effect
        EXPECT_EQ(general[52], (mode.effects[2].level2 & 0xF) << 4 | 3); // level byte: brightness, speed 3
        EXPECT_EQ(general[53], 3);                                       // three colours on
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
        // A modal window pauses it (kMsgPreviewPause), its end resumes it.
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
        // Hidden behind another device, the picture gives its painted frame back (it shows the plain
        // picture meanwhile) and paints the same lit picture again when the mouse comes back.
        SkinImagePtr lit = picture->ShownPicture()->Clone();
        ASSERT_NE(lit, nullptr);
        auto differingPixels = [&](const SkinImage& a, const SkinImage& b) {
            int count = 0;
            for (int y = 0; y < a.Height(); ++y)
                for (int x = 0; x < a.Width(); ++x)
                    count += a.ArgbAt(x, y) != b.ArgbAt(x, y);
            return count;
        };
        ClickDevice(dlg, kKeyboardDevice);
        ASSERT_FALSE(picture->IsWindowVisible());
        EXPECT_GT(differingPixels(*lit, *picture->ShownPicture()), 0) << "the lit frame was kept while hidden";
        ClickDevice(dlg, kMouseDevice);
        EXPECT_EQ(differingPixels(*lit, *picture->ShownPicture()), 0);
    });
}

void DragOver(CWnd& page, POINT from, POINT to) {
    SendMessageW(page.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    SendMessageW(page.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
    SendMessageW(page.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    SendMessageW(page.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

TEST_F(LightingPagesTest, KeyboardStaticEffectWithItsLevelAndColourIsWrittenByApply) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        ClickDevice(dlg, kKeyboardDevice);
        CLedKbDlg_AlderStd* page = KeyboardLighting(dlg);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->IsWindowVisible());
        ChooseEntry(page->EffectList(), 4); // static: the second level, the check box and the colour
        EXPECT_FALSE(page->FirstSlider().IsWindowVisible());
        EXPECT_TRUE(page->SecondSlider().IsWindowVisible());
        page->SecondSlider().m_thumb.SetPos(3, true);
        ChooseColour(*page, 0, RGB(0x11, 0x22, 0x33));
        ASSERT_TRUE(PumpUntil([&] { return current->kbEffects[4].level2 == 3; }, 2000));
        EXPECT_EQ(current->kbCurEffect, 4);

        Click(dlg, kIdApply);
        const std::vector<uint8_t> block = SimDump(L"kb", L"profile");
        ASSERT_GE(block.size(), 72u);
        EXPECT_EQ(block[12], 0);     // not the per-key colour effect
        EXPECT_EQ(block[13], 4 + 1); // effect 4 counted from EffectBase 1
        const KbEffect& entry = current->kbEffects[4];
        EXPECT_EQ(block[26 + 2 * 4 + 1], ((entry.level1 - 1) & 0xF) << 4 | (3 - 1));
        const std::vector<uint8_t> table = SimDump(L"kb", L"colours");
        const int colourAt = 4 * 21 + 3 * static_cast<int>(entry.colourIndex % 7);
        EXPECT_EQ(std::vector<uint8_t>(table.begin() + colourAt, table.begin() + colourAt + 3),
                  (std::vector<uint8_t>{0x33, 0x22, 0x11})); // RGBIndex 2,1,0: blue first
    });
}

TEST_F(LightingPagesTest, KeyboardLevelsBeyondTheSlidersAreKeptUntilTheUserSetsThem) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        ClickDevice(dlg, kKeyboardDevice);
        CLedKbDlg_AlderStd* page = KeyboardLighting(dlg);
        ASSERT_NE(page, nullptr);
        // The shipped defaults hold second levels above the brightness slider's last step.
        const int effect = 4;
        const KbEffect stored = current->kbEffects[effect];
        ASSERT_GT(static_cast<int>(stored.level2), gVar.kb.BriNum);
        ChooseEntry(page->EffectList(), effect); // stores the page, the levels as they were
        EXPECT_EQ(current->kbEffects[effect].level2, stored.level2);

        Click(dlg, kIdApply);
        EXPECT_EQ(current->kbEffects[effect].level1, stored.level1);
        EXPECT_EQ(current->kbEffects[effect].level2, stored.level2);
        std::vector<uint8_t> block = SimDump(L"kb", L"profile");
        ASSERT_GE(block.size(), 72u);
        EXPECT_EQ(block[26 + 2 * effect + 1], ((stored.level1 - 1) & 0xF) << 4 | ((stored.level2 - 1) & 0xF));

        page->SecondSlider().m_thumb.SetPos(2, true);
        ASSERT_TRUE(PumpUntil([&] { return current->kbEffects[effect].level2 == 2; }, 2000));
        EXPECT_EQ(current->kbEffects[effect].level1, stored.level1); // the other slider was not set
    });
}

TEST_F(LightingPagesTest, KeyboardPagesMadeAtTheirFirstShowStartFromTheProfileAsItIsThen) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        // The profile changes while only the mouse has been shown (as a profile switch does): the keyboard's
        // pages, made when it is first shown, show the effect of that moment.
        const int effect = current->kbCurEffect == 4 ? 3 : 4;
        current->kbCurEffect = effect;
        ClickDevice(dlg, kKeyboardDevice);
        CLedKbDlg_AlderStd* page = KeyboardLighting(dlg);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->IsWindowVisible());
        EXPECT_EQ(page->ShownEffect(), effect);
    });
}

TEST_F(LightingPagesTest, KeyboardKeysPaintedByClicksAndABandAreWrittenToTheirGroup) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        CLedKbDlg_AlderStd* page = nullptr;
        CKBColorDlg* keys = nullptr;
        ASSERT_TRUE(OpenKeyboard(dlg, &page, &keys));
        ASSERT_TRUE(PumpUntil([&] { return keys->Mode() == CKBColorDlg::kColourMode; }, 2000));
        ChooseEntry(page->EffectList(), gVar.kb.GaoshouIndex);
        ChooseEntry(page->GroupList(), 1);
        const COLORREF paint = RGB(0xAA, 0xBB, 0xCC);
        ChooseColour(*page, CLedKbDlg_AlderStd::kPaintButton, paint);

        // Three keys by clicks: Escape, F1, F2 (the first three keys of the table).
        for (int key = 0; key < 3; ++key)
            ClickAt(*keys, CentreOf(keys->Entry(key).rect));
        ASSERT_TRUE(PumpUntil([&] { return keys->Entry(2).colour == paint; }, 2000));
        // A second click on a coloured key clears it; a third colours it again.
        ClickAt(*keys, CentreOf(keys->Entry(1).rect));
        ASSERT_TRUE(PumpUntil([&] { return keys->Entry(1).colour == 0; }, 2000));
        ClickAt(*keys, CentreOf(keys->Entry(1).rect));
        ASSERT_TRUE(PumpUntil([&] { return keys->Entry(1).colour == paint; }, 2000));
        // A band over F3 and F4 paints both.
        const RECT& f3 = keys->Entry(3).rect;
        const RECT& f4 = keys->Entry(4).rect;
        DragOver(*keys, POINT{f3.left + 3, f3.top + 3}, POINT{f4.right + 2, f4.bottom + 2});
        ASSERT_TRUE(PumpUntil([&] { return keys->Entry(4).colour == paint; }, 2000));
        EXPECT_EQ(keys->Entry(3).colour, paint);
        EXPECT_EQ(keys->Entry(5).colour, 0u);
        EXPECT_EQ(current->kbCustomGroup, 1);
        EXPECT_EQ(current->kbKeyColours[1][gVar.kb.defKEY[0].LedIndex], paint);

        Click(dlg, kIdApply);
        const std::vector<uint8_t> block = SimDump(L"kb", L"profile");
        ASSERT_GE(block.size(), 72u);
        EXPECT_EQ(block[12], 1);      // the per-key colour effect
        EXPECT_EQ(block[14], 1 + 32); // group 1 from StartGp 32
        // Groups 0 and 1 share the first chunk at GaoshouAddr 0xAC; group 1 is its second half.
        const std::vector<uint8_t> chunk = SimDump(L"kb", L"led@ac");
        ASSERT_GE(chunk.size(), 792u);
        for (int key = 0; key < 5; ++key) {
            const int led = gVar.kb.defKEY[key].LedIndex;
            EXPECT_EQ(chunk[396 + led], 0xCC) << key;
            EXPECT_EQ(chunk[396 + 132 + led], 0xBB) << key;
            EXPECT_EQ(chunk[396 + 264 + led], 0xAA) << key;
        }
        EXPECT_EQ(chunk[396 + gVar.kb.defKEY[5].LedIndex], 0);
    });
}

TEST_F(LightingPagesTest, KeyboardPreviewRunsWhileTheKeyboardIsShown) {
    Run([&](CTesselDlg& dlg) {
        CLedKbDlg_AlderStd* page = nullptr;
        CKBColorDlg* keys = nullptr;
        ASSERT_TRUE(OpenKeyboard(dlg, &page, &keys));
        ChooseEntry(page->EffectList(), 6); // neon
        EXPECT_TRUE(PumpUntil([&] { return keys->PreviewRunning(); }, 1000));
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 1, 0);
        EXPECT_FALSE(keys->PreviewRunning());
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 0, 0);
        EXPECT_TRUE(keys->PreviewRunning());
        ClickDevice(dlg, kMouseDevice);
        EXPECT_TRUE(PumpUntil([&] { return !keys->PreviewRunning(); }, 1000));
    });
}

TEST_F(LightingPagesTest, PadColourCycleWithItsSpeedLevelAndThreeColoursIsWrittenByApply) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        ClickDevice(dlg, kPadDevice);
        auto* page = dynamic_cast<CLedPadDlg_Std*>(dlg.PageAt(kSlotPadLighting));
        auto* picture = dynamic_cast<CPadMarkDlg*>(dlg.PageAt(kSlotPadPicture));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(picture, nullptr);
        ASSERT_TRUE(page->IsWindowVisible());
        ChooseEntry(page->EffectList(), 5); // colour cycle: effect code 6
        page->SpeedSlider().m_thumb.SetPos(80, true);
        page->LevelSlider().m_thumb.SetPos(3, true);
        ChooseColour(*page, 0, RGB(0x01, 0x02, 0x03));
        ChooseColour(*page, 1, RGB(0x04, 0x05, 0x06));
        ChooseColour(*page, 2, RGB(0x07, 0x08, 0x09));
        for (int button = 3; button < CLedPadDlg_Std::kColourButtons; ++button)
            SwitchColour(*page, button, false);
        ASSERT_TRUE(
            PumpUntil([&] { return current->padEffects[5].speed == 80 && current->padEffects[5].level == 3; }, 2000));
        EXPECT_EQ(current->padCurEffect, 5);
        EXPECT_TRUE(PumpUntil([&] { return picture->PreviewRunning(); }, 1000));

        Click(dlg, kIdApply);
        const std::vector<uint8_t> general = SimDump(L"pad", L"general");
        ASSERT_EQ(general.size(), 26u);
        EXPECT_EQ(general[2], 6);    // effect 5 + 1
        EXPECT_EQ(general[3], 0x23); // speed code 2 (80), level 3
        EXPECT_EQ(general[4], 0);
        EXPECT_EQ(std::vector<uint8_t>(general.begin() + 5, general.begin() + 17),
                  (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}));

        ClickDevice(dlg, kMouseDevice);
        EXPECT_TRUE(PumpUntil([&] { return !picture->PreviewRunning(); }, 1000));
    });
}

// With ApplyNow, pad changes made while the pad is being written do not queue one write each: they are
// held and written once after it, so the pad still ends with the last change.
TEST_F(LightingPagesTest, PadChangesDuringARunningPadWriteAreWrittenOnceAfterIt) {
    gVar.ApplyNow = 1;
    Run([&](CTesselDlg& dlg) {
        ClickDevice(dlg, kPadDevice);
        auto* page = dynamic_cast<CLedPadDlg_Std*>(dlg.PageAt(kSlotPadLighting));
        CApplyThread* thread = dlg.Devices().ApplyThreadOf(kPadDevice);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(thread, nullptr);
        ASSERT_TRUE(Sim(L"delay pad 100")); // every exchange answers late: a write takes a while
        auto writes = [&](size_t from) {
            const std::vector<std::wstring> lines = LogLines();
            int count = 0;
            for (size_t i = from; i < lines.size(); ++i)
                if (lines[i].rfind(L"Start Apply: ", 0) == 0 && lines[i].find(L"nFlag=0x2,") != std::wstring::npos)
                    ++count;
            return count;
        };
        const size_t before = LogLines().size();
        const int first = page->LevelSlider().m_thumb.GetValue() == 1 ? 2 : 1;
        page->LevelSlider().m_thumb.SetPos(first, true);
        ASSERT_TRUE(PumpUntil([&] { return thread->IsBusy(); }, 3000));
        for (int level : {3, first, 3}) {
            page->LevelSlider().m_thumb.SetPos(level, true);
            controlstest::Pump(20);
        }
        ASSERT_TRUE(thread->IsBusy()) << "the changes must come while the first write runs";
        EXPECT_TRUE(PumpUntil([&] { return writes(before) == 2 && thread->Idle(); }, 20000));
        controlstest::Pump(300);
        EXPECT_EQ(writes(before), 2);
        ASSERT_TRUE(Sim(L"delay pad 0"));
        const std::vector<uint8_t> general = SimDump(L"pad", L"general");
        ASSERT_EQ(general.size(), 26u);
        EXPECT_EQ(general[3] & 0x0F, 3); // the last level
    });
}

TEST(PadCells, TheStripRunsRoundThePadInCellsOfThreePixels) {
    bool cut = true;
    const std::vector<PadCell> cells = BuildPadCells(POINT{23, 47}, POINT{484, 372}, 16, 820, &cut);
    EXPECT_FALSE(cut);
    // The top zone is 477 pixels long: 159 cells from its right end leftwards.
    EXPECT_EQ(cells[0].rect.right, 484 + 8);
    EXPECT_EQ(cells[0].rect.left, 484 + 8 - 3);
    EXPECT_EQ(cells[158].rect.left, 23 - 8);
    // The left zone (325 pixels: 108 cells and one of 1 pixel) follows from its top down.
    EXPECT_EQ(cells[159].rect.top, 47);
    EXPECT_EQ(cells[159].rect.left, 23 - 16);
    EXPECT_EQ(cells[159 + 108].rect.bottom - cells[159 + 108].rect.top, 1);
    EXPECT_EQ(cells.size(), 2u * 159 + 2u * 109);
    bool cutNow = false;
    EXPECT_EQ(BuildPadCells(POINT{23, 47}, POINT{484, 372}, 16, 300, &cutNow).size(), 300u);
    EXPECT_TRUE(cutNow);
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
