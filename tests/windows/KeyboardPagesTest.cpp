// The keyboard's pages inside the real main window under the device simulator: the lighting page's mode
// buttons and what a key click then does, real key presses lighting keys of a key-reactive preview, the
// keypad Enter, a key with an outline of its own, the group check box; and the previews' pause holders.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <windows.h>

#include <string>
#include <vector>

#include "app/Folders.h"
#include "config/GlobalVars.h"
#include "config/KeyboardDescription.h"
#include "controls/ControlsTestSupport.h"
#include "device/hid/HidDev.h"
#include "profile/ProList.h"
#include "records/ProfileRecord.h"
#include "ui/controls/ComboBtn.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/SkinDialog.h"
#include "ui/pages/keyboard/KBColorDlg.h"
#include "ui/pages/keyboard/LedKbAlderStd.h"
#include "ui/pages/mouse/KeyMarkDlg.h"
#include "ui/pages/mouse/LedMsCedarStd.h"
#include "ui/windows/TesselDlg.h"
#include "windows/LightingTestSupport.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

using Page = CLedKbDlg_AlderStd;

// A press and release of a real key, as the keyboard sends them to the window in the foreground.
void PressKey(WORD vk, bool extended = false) {
    INPUT input[2] = {};
    for (int i = 0; i < 2; ++i) {
        input[i].type = INPUT_KEYBOARD;
        input[i].ki.wVk = vk;
        input[i].ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        input[i].ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (i ? KEYEVENTF_KEYUP : 0);
    }
    SendInput(2, input, sizeof(INPUT));
}
// The first offered keyboard effect with this effect code; -1 none.
int EffectWithCode(int code) {
    for (int i = 0; i < KbEffectCount(); ++i)
        if (gVar.kb.LedOpt[i].code == code && !((gVar.kb.LedMask >> i) & 1) && ((gVar.kb.ShowEffect >> i) & 1))
            return i;
    return -1;
}
// The entry of the key record with this matrix index; -1 none.
int KeyAtMatrix(int matrix) {
    for (int i = 0; i < gVar.kb.KeyCount; ++i)
        if (gVar.kb.defKEY[i].MatrixInx == matrix) return i;
    return -1;
}
uint32_t PixelAt(const CKBColorDlg& keys, POINT at) {
    const SkinImage* frame = keys.Frame();
    return frame->Pixels()[at.y * frame->Width() + at.x] & 0xFFFFFF;
}

class KeyboardPagesTest : public MainWindowTest {};

TEST_F(KeyboardPagesTest, ModeButtonsSwitchThePictureBetweenColoursAndKeyFunctions) {
    Run([&](CTesselDlg& dlg) {
        Page* page = nullptr;
        CKBColorDlg* keys = nullptr;
        ASSERT_TRUE(OpenKeyboard(dlg, &page, &keys));
        ASSERT_TRUE(PumpUntil([&] { return page->IsWindowVisible() != FALSE; }, 2000));
        EXPECT_EQ(keys->Mode(), CKBColorDlg::kColourMode);
        EXPECT_TRUE(page->ColourModeButton().GetChecked());
        EXPECT_TRUE(page->EffectList().IsWindowVisible());
        const POINT f1 = CentreOf(keys->Entry(1).rect);
        ChooseEntry(page->EffectList(), EffectWithCode(2)); // neon: every key lit, moving
        EXPECT_TRUE(PumpUntil([&] { return keys->PreviewRunning(); }, 1000));

        // Colour mode with an ordinary effect: a key click opens no picker.
        {
            WindowWatch picker(kPopupTitle, nullptr, [](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); });
            ClickAt(*keys, f1);
            controlstest::Pump(300);
            EXPECT_FALSE(picker.seen());
        }

        ClickControl(*page, page->KeyModeButton(), Page::kIdKeyMode);
        EXPECT_EQ(keys->Mode(), CKBColorDlg::kKeyMode);
        EXPECT_TRUE(page->KeyModeButton().GetChecked());
        EXPECT_FALSE(page->ColourModeButton().GetChecked());
        EXPECT_FALSE(page->EffectList().IsWindowVisible());
        EXPECT_FALSE(page->SecondSlider().IsWindowVisible());
        // Key mode shows the marks on a clear picture: no preview.
        EXPECT_FALSE(keys->PreviewRunning());
        for (int i = 0; i < keys->KeyCount(); ++i)
            EXPECT_EQ(keys->Entry(i).colour, 0u) << i;
        // Key mode: the click on F1 opens the key function picker for it.
        {
            WindowWatch picker(kPopupTitle, nullptr,
                               [](HWND box) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); });
            ClickAt(*keys, f1);
            EXPECT_TRUE(PumpUntil([&] { return picker.seen(); }, 3000));
        }

        ClickControl(*page, page->ColourModeButton(), Page::kIdColourMode);
        EXPECT_EQ(keys->Mode(), CKBColorDlg::kColourMode);
        EXPECT_TRUE(page->EffectList().IsWindowVisible());
        EXPECT_TRUE(PumpUntil([&] { return keys->PreviewRunning(); }, 1000));
        EXPECT_NE(keys->Entry(1).colour, 0u);
        // Back in colour mode the per-key colour effect paints the clicked key again.
        ChooseEntry(page->EffectList(), gVar.kb.GaoshouIndex);
        ClickAt(*keys, f1);
        EXPECT_TRUE(PumpUntil([&] { return keys->Entry(1).colour == page->PaintColour(); }, 2000));
    });
}

// Looks at `seen` every 20 ms from the window's own message loop until it holds or three seconds pass,
// then runs `then` there.
void WhenSeen(std::function<bool()> seen, std::function<void()> then, int leftMs = 3000) {
    if (seen() || leftMs <= 0) {
        then();
        return;
    }
    controlstest::AfterDelay(20, [seen, then, leftMs] { WhenSeen(seen, then, leftMs - 20); });
}

TEST_F(KeyboardPagesTest, RealKeyPressesLightTheirKeysWhileAReactivePreviewRuns) {
    Run([&](CTesselDlg& dlg) {
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
        Page* page = nullptr;
        CKBColorDlg* keys = nullptr;
        ASSERT_TRUE(OpenKeyboard(dlg, &page, &keys));
        SetForegroundWindow(dlg.m_hWnd);
        SetFocus(dlg.m_hWnd);
        const int a = keys->FindKeyByCode('A');
        const int enter = keys->FindKeyByCode(VK_RETURN);
        const int keypadEnter = keys->FindKeyByCode(253);
        ASSERT_GE(a, 0);
        ASSERT_GE(enter, 0);
        // The keypad Enter is the Enter record at the model's keypad Enter matrix position.
        ASSERT_GE(keypadEnter, 0);
        EXPECT_EQ(gVar.kb.defKEY[keypadEnter].MatrixInx, dlg.Devices().Model(kKeyboardDevice)->FamilySubCode());
        EXPECT_NE(gVar.kb.defKEY[enter].MatrixInx, dlg.Devices().Model(kKeyboardDevice)->FamilySubCode());

        // A still effect takes no key presses.
        const int still = EffectWithCode(1);
        ASSERT_GE(still, 0);
        ChooseEntry(page->EffectList(), still);
        EXPECT_FALSE(keys->TakesKeyPresses());

        const int reactive = EffectWithCode(17); // a pressed key lights and fades
        ASSERT_GE(reactive, 0);
        ChooseEntry(page->EffectList(), reactive);
        ASSERT_TRUE(keys->TakesKeyPresses());
        EXPECT_EQ(keys->Entry(a).colour, 0u);
        // The keys go through the window's own message loop; they are looked at from that loop every 20 ms
        // until they have lit (a lit key fades within about half a second, so a busy machine could let one
        // check come too late). The extended Enter is the keypad's.
        keepOpenAfterScript = true;
        PressKey('A');
        PressKey(VK_RETURN, true);
        auto aLit = std::make_shared<bool>(false), keypadLit = std::make_shared<bool>(false);
        WhenSeen(
            [keys, a, keypadEnter, aLit, keypadLit] {
                *aLit |= keys->Entry(a).colour != 0;
                *keypadLit |= keys->Entry(keypadEnter).colour != 0;
                return *aLit && *keypadLit;
            },
            [&, keys, enter, aLit, keypadLit] {
                EXPECT_TRUE(*aLit);
                EXPECT_TRUE(*keypadLit);
                EXPECT_EQ(keys->Entry(enter).colour, 0u);
                PressKey(VK_RETURN);
                WhenSeen([keys, enter] { return keys->Entry(enter).colour != 0; },
                         [&, keys, enter] {
                             EXPECT_NE(keys->Entry(enter).colour, 0u);
                             EXPECT_TRUE(IsWindowVisible(dlg.m_hWnd)); // Enter closed nothing
                             // Paused (a modal window runs) or hidden, the preview takes no keys.
                             SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 1, 0);
                             EXPECT_FALSE(keys->TakesKeyPresses());
                             SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 0, 0);
                             EXPECT_TRUE(keys->TakesKeyPresses());
                             ClickDevice(dlg, kMouseDevice);
                             EXPECT_FALSE(keys->TakesKeyPresses());
                             PostMessageW(dlg.m_hWnd, WM_CLOSE, 0, 0);
                         });
            });
    });
}

TEST_F(KeyboardPagesTest, AKeyWithAnOutlineIsPaintedAndHitByItsOutline) {
    // The keypad Enter given an L-shaped outline: its lower left quarter is not part of the key.
    const std::wstring shipped = ProgramDir;
    testsupport::TempFolder folder;
    const std::wstring program = folder.path() + L"\\";
    ASSERT_TRUE(CopyFileW((shipped + L"cfg.ini").c_str(), (program + L"cfg.ini").c_str(), FALSE));
    const int enter = KeyAtMatrix(130);
    ASSERT_GE(enter, 0);
    int32_t r[4];
    memcpy(r, gVar.kb.defKEY[enter].reserved0, sizeof r);
    const int midX = (r[0] + r[2]) / 2, midY = (r[1] + r[3]) / 2;
    wchar_t outline[200];
    swprintf(outline, 200, L"130,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", r[0], r[1], r[2], r[1], r[2], r[3], midX,
             r[3], midX, midY, r[0], midY, r[0], r[1]);
    WritePrivateProfileStringW(L"KB", L"UnRectKey", outline, (program + L"cfg.ini").c_str());
    SetProgramDir(program);
    ReadKeyboardDescription();
    SetProgramDir(shipped);
    ASSERT_EQ(gVar.kb.nUnRectPtNum, 7);

    Run([&](CTesselDlg& dlg) {
        Page* page = nullptr;
        CKBColorDlg* keys = nullptr;
        ASSERT_TRUE(OpenKeyboard(dlg, &page, &keys));
        ASSERT_EQ(keys->OutlineKey(), enter);
        const POINT inside{r[2] - 4, r[3] - 4}, cutAway{r[0] + 3, r[3] - 4}, top{r[0] + 3, r[1] + 4};
        EXPECT_EQ(keys->HitTest(inside), enter);
        EXPECT_EQ(keys->HitTest(top), enter);
        EXPECT_NE(keys->HitTest(cutAway), enter);

        // Colour mode, both key styles: the colour fills the outline, not the rectangle.
        ChooseEntry(page->EffectList(), gVar.kb.GaoshouIndex);
        for (int frameKey : {1, 0}) {
            gVar.kb.FrameKey = frameKey;
            keys->SetKeyColour(enter, 0);
            const uint32_t bareInside = PixelAt(*keys, inside), bareCut = PixelAt(*keys, cutAway);
            keys->SetKeyColour(enter, RGB(0, 255, 0));
            EXPECT_NE(PixelAt(*keys, inside), bareInside) << frameKey;
            EXPECT_EQ(PixelAt(*keys, cutAway), bareCut) << frameKey;
        }
        // A click on the cut-away corner paints nothing; one inside paints the key.
        keys->SetKeyColour(enter, 0);
        ClickAt(*keys, cutAway);
        ClickAt(*keys, inside);
        EXPECT_TRUE(PumpUntil([&] { return keys->Entry(enter).colour == page->PaintColour(); }, 2000));
    });
}

TEST_F(KeyboardPagesTest, TheGroupCheckBoxHidesTheGroupsPanelAndReachesTheSavedProfile) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        ClickDevice(dlg, kKeyboardDevice);
        Page* page = KeyboardLighting(dlg);
        ASSERT_NE(page, nullptr);
        ChooseEntry(page->EffectList(), gVar.kb.GaoshouIndex);
        ChooseEntry(page->GroupList(), 1);
        ASSERT_TRUE(page->GroupCheck().IsWindowVisible());
        EXPECT_TRUE(page->GroupPanelShown());
        EXPECT_EQ(current->kbGroupSwitchOff, 1u);

        ClickControl(*page, page->GroupCheck(), Page::kIdGroupCheck);
        EXPECT_FALSE(page->GroupPanelShown());
        EXPECT_EQ(current->kbGroupSwitchOff, 0u);

        // Apply saves the profiles: the word after the effect entries is in the current profile's slot.
        Click(dlg, kIdApply);
        const std::string bytes = testsupport::ReadFileBytes(std::wstring(UserDataDir) + L"pro.dct");
        ASSERT_EQ(bytes.size(), 12u * sizeof(ProfileRecord));
        bool found = false;
        for (size_t slot = 0; slot < 12; ++slot) {
            const char* record = bytes.data() + slot * sizeof(ProfileRecord);
            if (memcmp(record + offsetof(ProfileRecord, id), &current->id, sizeof current->id) != 0) continue;
            uint32_t word;
            memcpy(&word, record + 14836, sizeof word);
            EXPECT_EQ(word, 0u);
            found = true;
        }
        EXPECT_TRUE(found);

        ClickControl(*page, page->GroupCheck(), Page::kIdGroupCheck);
        EXPECT_TRUE(page->GroupPanelShown());
        EXPECT_EQ(current->kbGroupSwitchOff, 1u);
    });
}

// The key page and the main window may both hold a picture's preview (a box of the key page while the
// window runs a modal window, or the other way round): it runs again only when both let go.
TEST_F(KeyboardPagesTest, APreviewHeldTwiceRunsAgainOnlyWhenBothHoldersLetGo) {
    Run([&](CTesselDlg& dlg) {
        Page* page = nullptr;
        CKBColorDlg* keys = nullptr;
        ASSERT_TRUE(OpenKeyboard(dlg, &page, &keys));
        ChooseEntry(page->EffectList(), EffectWithCode(2)); // neon: animated
        ASSERT_TRUE(PumpUntil([&] { return keys->PreviewRunning(); }, 1000));
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 1, 0);
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 1, 0);
        EXPECT_FALSE(keys->PreviewRunning());
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 0, 0);
        EXPECT_FALSE(keys->PreviewRunning());
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 0, 0);
        EXPECT_TRUE(keys->PreviewRunning());
        // A resume nobody asked for does not count ahead.
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 0, 0);
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 1, 0);
        EXPECT_FALSE(keys->PreviewRunning());
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 0, 0);
        // The resume lets go of the picture the pause held, though another device is shown by then.
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 1, 0);
        ClickDevice(dlg, kPadDevice);
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 0, 0);
        ClickDevice(dlg, kKeyboardDevice);
        EXPECT_TRUE(PumpUntil([&] { return keys->PreviewRunning(); }, 1000));

        // The mouse picture: held by the window and by the key page, as the key page's boxes do it.
        ClickDevice(dlg, kMouseDevice);
        auto* picture = dynamic_cast<CKeyMarkDlg*>(dlg.PageAt(kSlotMousePicture));
        auto* lighting = dynamic_cast<CLedMsDlg_CedarStd*>(dlg.PageAt(kSlotMouseLighting));
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(lighting, nullptr);
        Click(dlg, MouseTabId(kTabLighting));
        ChooseEntry(lighting->EffectList(), 2); // breathing: animated
        ASSERT_TRUE(PumpUntil([&] { return picture->PreviewRunning(); }, 1000));
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 1, 0);
        picture->SetPreviewPaused(true);
        SendMessageW(dlg.m_hWnd, kMsgPreviewPause, 0, 0);
        EXPECT_FALSE(picture->PreviewRunning());
        picture->SetPreviewPaused(false);
        EXPECT_TRUE(picture->PreviewRunning());
    });
}

} // namespace
} // namespace windowstest
