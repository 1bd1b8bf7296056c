// The colour button and the two colour dialogs it opens: painting, the messages the button sends around a
// dialog, the RGB panel's boxes and picking, the palette dialog's layout and selection.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "config/GlobalVars.h"
#include "controls/ControlsTestSupport.h"
#include "text/UiText.h"
#include "ui/controls/ColorBtn.h"
#include "ui/controls/ColourDialogRunner.h"
#include "ui/dialogs/ColorPanelDlg.h"
#include "ui/dialogs/ColourDialogs.h"
#include "ui/dialogs/PickClrDlg.h"

using namespace controlstest;

namespace {

// Packs a COLORREF into 0xRRGGBB, the order ScreenPixel results are compared in. For example,
// RGB(255, 0, 0) is stored with red in the low byte and becomes 0xFF0000 here.
uint32_t Rgb(COLORREF c) {
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// Installs a runner that records each request and answers with `answer` (OK) or cancels (no answer).
class ScriptedColourDialog {
public:
    // The runner captures this, so the object must outlive every dialog the button opens while it
    // is installed. On cancel, *colour is left as it was and false is returned, and the button
    // treats that as no choice.
    explicit ScriptedColourDialog(bool ok, COLORREF answer = 0) {
        m_previous = SetColourDialogRunner([this, ok, answer](HWND, ColourDialogKind kind, COLORREF* colour) {
            kinds.push_back(kind);
            started.push_back(*colour);
            if (ok) *colour = answer;
            return ok;
        });
    }
    ~ScriptedColourDialog() { SetColourDialogRunner(m_previous); }
    std::vector<ColourDialogKind> kinds;
    std::vector<COLORREF> started;

private:
    // The runner that was in place before, put back by the destructor so a scripted answer never
    // reaches a later test.
    ColourDialogRunner m_previous;
};

// Sent rather than posted, so the button has handled the mouse message at client point (5, 5)
// before this returns.
void Press(CColorBtnDlg& button, UINT msg) {
    SendMessageW(button.m_hWnd, msg, MK_LBUTTON, MAKELPARAM(5, 5));
}

void ClickBoxButton(int id) {
    HWND box = FindBox();
    // ASSERT_NE in a void helper only returns from the helper, so a missing box skips the click
    // without ending the test.
    ASSERT_NE(box, nullptr);
    SendMessageW(GetDlgItem(box, id), BM_CLICK, 0, 0);
}

// The box skin plus the OK button's pictures of the colour dialogs.
void DialogSkin(const SkinFolderFixture& skin) {
    skin.BoxSkin();
    // Two 100×24 solid pictures for the OK button, on top of the box skin.
    skin.Solid(L"btn_nr.png", 100, 24, 0xFF505050);
    skin.Solid(L"btn_ov.png", 100, 24, 0xFF707070);
}

void SetBox(int id, const wchar_t* text) {
    // Setting an edit control's text raises its change notification at once, so the panel has
    // reacted before the next line reads m_clrCurrent.
    SetDlgItemTextW(FindBox(), id, text);
}

} // namespace

TEST(ColourButton, PaintsBorderColourFrameAndEmptyMark) {
    HostWindow host(0, 0, 200, 100);
    CColorBtnDlg button;
    // A 20×20 button, so (10, 10) is inside the colour and (0, 0) and (1, 10) lie on the border.
    ASSERT_TRUE(button.Create(host.m_hWnd, RECT{20, 20, 40, 40}));
    button.SetColor(RGB(255, 0, 0));
    Pump(60);
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 10, 10), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 1, 10), 0x121212u); // the border in the background colour
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 0, 0), 0x121212u);

    button.SetOn(true);
    Pump(60);
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 0, 0), 0x969696u); // framed while on
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 10, 10), 0xFF0000u);

    button.SetOn(false);
    // While empty, the fill gives way to the background and only a diagonal keeps the colour: (10,
    // 10) lies on it, (5, 5) does not.
    button.SetEmpty(true);
    Pump(60);
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 10, 10), 0xFF0000u); // on the diagonal from (1, 19) to (19, 1)
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 5, 5), 0x121212u);

    button.SetEmpty(false);
    // Without a border the colour reaches the corner pixel (0, 0).
    button.m_bBordered = false;
    button.SetColor(RGB(0, 0, 255));
    Pump(60);
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 0, 0), 0x0000FFu);
}

// A button its page switches on and off shows both states at a glance: off dims the colour, on frames it.
TEST(ColourButton, OnAndOffReadAtAGlanceAndTheTooltipSaysHowToChoose) {
    // The three tips are chosen by open mode and by m_bShowsState; they are cleared at the end so
    // later tests start from empty texts.
    UiText.tc_clr_tip = L"Double-click";
    UiText.tc_clr_tip2 = L"Click";
    UiText.tc_clr_tip3 = L"Click on or off, double-click";
    HostWindow host(0, 0, 200, 100);
    CColorBtnDlg button;
    button.m_bShowsState = true;
    ASSERT_TRUE(button.Create(host.m_hWnd, RECT{20, 20, 40, 40}));
    button.SetColor(RGB(255, 0, 0));
    Pump(60);
    const uint32_t off = ScreenPixel(button.m_hWnd, 10, 10);
    EXPECT_NE(off, 0xFF0000u);
    EXPECT_LT(off >> 16, 0x80u); // the red is dimmed
    button.SetOn(true);
    Pump(60);
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 10, 10), 0xFF0000u);
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 1, 10), 0x969696u); // a frame two pixels wide

    struct Case {
        int openMode;
        bool showsState;
        const std::wstring* tip;
    } cases[] = {{CColorBtnDlg::kOpenOnDoubleClick, true, &UiText.tc_clr_tip3},
                 {CColorBtnDlg::kOpenOnDoubleClick, false, &UiText.tc_clr_tip},
                 {CColorBtnDlg::kOpenOnPress, false, &UiText.tc_clr_tip2}};
    // Double-click with state shown gives tip3, double-click alone gives tip, and press gives
    // tip2; none of them may be empty.
    for (const Case& c : cases) {
        button.m_nOpenMode = c.openMode;
        button.m_bShowsState = c.showsState;
        EXPECT_EQ(button.TooltipText(), *c.tip);
        EXPECT_FALSE(button.TooltipText().empty());
    }
    // The mouse move must leave a tooltip window behind that can then be queried.
    SendMessageW(button.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_NE(button.TooltipWindow(), nullptr);
    // What the tooltip shows, asked as it asks when it shows.
    wchar_t text[128] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = button.m_hWnd;
    tool.uId = reinterpret_cast<UINT_PTR>(button.m_hWnd);
    tool.lpszText = text;
    SendMessageW(button.TooltipWindow(), TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
    // After the loop the button is left in kOpenOnPress without state shown, so the window reports
    // tip2.
    EXPECT_EQ(std::wstring(text), UiText.tc_clr_tip2);
    button.m_nOpenMode = CColorBtnDlg::kOpenNever;
    // A button that never opens a dialog has no tip at all.
    EXPECT_TRUE(button.TooltipText().empty());
    UiText.tc_clr_tip.clear();
    UiText.tc_clr_tip2.clear();
    UiText.tc_clr_tip3.clear();
}

TEST(ColourButton, ReleasePostsToggleWithTheStateToGoTo) {
    HostWindow host(0, 0, 200, 100);
    CColorBtnDlg button;
    // m_nIndex comes back as lParam of each toggle, so the host can tell its buttons apart.
    button.m_nIndex = 4;
    ASSERT_TRUE(button.Create(host.m_hWnd, RECT{20, 20, 40, 40}));
    Press(button, WM_LBUTTONDOWN);
    Press(button, WM_LBUTTONUP);
    button.SetOn(true);
    // A release with no press before it still posts a toggle; wParam is the state to go to, the
    // opposite of the current one.
    Press(button, WM_LBUTTONUP);
    Pump(30);
    // Toggles are posted, so they reach the host only after Pump has run the queue.
    auto toggles = host.Of(kMsgColourToggle);
    ASSERT_EQ(toggles.size(), 2u);
    EXPECT_EQ(toggles[0].wParam, 1u); // off now: switch it on
    EXPECT_EQ(toggles[1].wParam, 0u);
    EXPECT_EQ(toggles[0].lParam, 4);
    EXPECT_TRUE(host.Of(kMsgPreviewPause).empty()); // a single click of open mode 2 opens nothing
}

TEST(ColourButton, DialogRunsBetweenThePauseMessagesAndOkReportsTheColour) {
    struct Case {
        int openMode;
        UINT openingMessage;
        bool usePanel;
        bool ok;
    } cases[] = {
        {CColorBtnDlg::kOpenOnDoubleClick, WM_LBUTTONDBLCLK, true, true},
        {CColorBtnDlg::kOpenOnPress, WM_LBUTTONDOWN, false, true},
        {CColorBtnDlg::kOpenOnPress, WM_LBUTTONDOWN, true, false},
        {CColorBtnDlg::kOpenNever, WM_LBUTTONDBLCLK, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openMode);
        HostWindow host(0, 0, 200, 100);
        // Each case gets a new host and a new scripted runner, so recorded messages and requests
        // never carry over between cases.
        ScriptedColourDialog dialog(c.ok, RGB(1, 2, 3));
        CColorBtnDlg button;
        button.m_nIndex = 2;
        button.m_nOpenMode = c.openMode;
        button.m_bUsePanel = c.usePanel;
        ASSERT_TRUE(button.Create(host.m_hWnd, RECT{20, 20, 40, 40}));
        button.SetColor(RGB(9, 9, 9));
        Press(button, c.openingMessage);
        Press(button, WM_LBUTTONUP);
        Pump(30);
        // With kOpenNever, neither a double-click nor a press reaches the runner.
        if (c.openMode == CColorBtnDlg::kOpenNever) {
            EXPECT_TRUE(dialog.kinds.empty());
            continue;
        }
        ASSERT_EQ(dialog.kinds.size(), 1u);
        EXPECT_EQ(dialog.kinds[0], c.usePanel ? ColourDialogKind::Panel : ColourDialogKind::Palette);
        EXPECT_EQ(dialog.started[0], RGB(9, 9, 9));
        // kMsgPreviewPause is sent with wParam 1 before the dialog runs and with 0 after it,
        // whichever way the dialog ends.
        auto pauses = host.Of(kMsgPreviewPause);
        ASSERT_EQ(pauses.size(), 2u);
        EXPECT_EQ(pauses[0].wParam, 1u);
        EXPECT_EQ(pauses[1].wParam, 0u);
        EXPECT_EQ(host.Of(kMsgColourToggle).size(), 1u); // the release after the dialog still reports
        auto chosen = host.Of(kMsgColourChosen);
        // On OK the chosen colour goes in wParam and the button's index in lParam, and the button
        // takes the colour. On cancel nothing is posted and RGB(9, 9, 9) stays.
        if (c.ok) {
            ASSERT_EQ(chosen.size(), 1u);
            EXPECT_EQ(chosen[0].wParam, RGB(1, 2, 3));
            EXPECT_EQ(chosen[0].lParam, 2);
            EXPECT_EQ(button.GetColor(), RGB(1, 2, 3));
        } else {
            EXPECT_TRUE(chosen.empty());
            EXPECT_EQ(button.GetColor(), RGB(9, 9, 9));
        }
    }
}

TEST(ColourPanel, BoxTextsGiveTheColourOrAreRefusedAbove255) {
    struct Case {
        const wchar_t *r, *g, *b;
        bool ok;
        COLORREF colour;
    } cases[] = {
        {L"10", L"20", L"30", true, RGB(10, 20, 30)},
        {L"", L"255", L"0", true, RGB(0, 255, 0)},     // an empty box is 0
        {L"12a", L"-1", L" 7", true, RGB(0, 0, 0)},    // not all digits: 0
        {L"300", L"0", L"0", false, 0},
        {L"0", L"0", L"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        // The sentinel shows that ColourFromTexts writes its output only when it returns true.
        COLORREF colour = 0x123456;
        // The huge blue value is refused as well rather than wrapping to something at or below
        // 255.
        EXPECT_EQ(CColorPanelDlg::ColourFromTexts(c.r, c.g, c.b, &colour), c.ok) << c.r;
        EXPECT_EQ(colour, c.ok ? c.colour : 0x123456u) << c.r;
    }
}

TEST(ColourPanel, TypingWarnsAtOnceClearingGivesZeroAndOkReturnsTheColour) {
    SkinFolderFixture skin;
    DialogSkin(skin);
    // Collects the text, caption and type of each message box raised while it lives.
    testsupport::MessageRecorder boxes;
    CColorPanelDlg panel(nullptr);
    panel.m_clrCurrent = RGB(10, 20, 30);
    COLORREF afterWarning = 0, afterClearing = 0;
    // The action runs once the panel is up, inside the modal loop of DoModal below.
    WhenBoxOpen([&] {
        HWND box = FindBox();
        RECT client{};
        GetClientRect(box, &client);
        EXPECT_EQ(client.right, 385);
        EXPECT_EQ(client.bottom, 265);
        wchar_t text[16] = {};
        GetDlgItemTextW(box, CColorPanelDlg::kIdGreen, text, 16);
        EXPECT_STREQ(text, L"20");
        SetBox(CColorPanelDlg::kIdRed, L"300");
        // 300 in red raises the warning at once and leaves the colour at RGB(10, 20, 30).
        afterWarning = panel.m_clrCurrent;
        // Clearing red counts as 0, giving RGB(0, 20, 30); blue 200 then gives RGB(0, 20, 200) on
        // OK.
        SetBox(CColorPanelDlg::kIdRed, L"");
        afterClearing = panel.m_clrCurrent;
        SetBox(CColorPanelDlg::kIdBlue, L"200");
        ClickBoxButton(IDOK);
    });
    EXPECT_EQ(panel.DoModal(), IDOK);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, L"The maximum RGB value is 255.");
    EXPECT_EQ(boxes.messages[0].caption, L"Warning");
    EXPECT_EQ(boxes.messages[0].type, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(afterWarning, RGB(10, 20, 30));
    EXPECT_EQ(afterClearing, RGB(0, 20, 30));
    EXPECT_EQ(panel.m_clrCurrent, RGB(0, 20, 200));
}

TEST(ColourPanel, OkWithATooLargeValueStaysOpenAndCloseCancels) {
    SkinFolderFixture skin;
    DialogSkin(skin);
    testsupport::MessageRecorder boxes;
    CColorPanelDlg panel(nullptr);
    bool stillOpen = false;
    WhenBoxOpen([&] {
        SetBox(CColorPanelDlg::kIdGreen, L"256");
        ClickBoxButton(IDOK);
        // A refused OK must leave the panel open and visible; Close then ends it as IDCANCEL.
        stillOpen = FindBox() != nullptr && IsWindowVisible(FindBox());
        ClickBoxButton(CColorPanelDlg::kIdClose);
    });
    EXPECT_EQ(panel.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(boxes.messages.size(), 2u); // on the change and again on OK
    // 255 is RGB(255, 0, 0), the value the panel starts with here, unchanged by the refused 256.
    EXPECT_EQ(panel.m_clrCurrent, 255u);
}

// The hex box and the channel boxes follow each other; Cancel and Esc end without a colour.
TEST(ColourPanel, HexBoxTakesAWholeColourAndCancelOrEscEndsWithoutOne) {
    SkinFolderFixture skin;
    DialogSkin(skin);
    struct HexCase {
        const wchar_t* typed;
        bool ok;
        COLORREF colour;
    } hexCases[] = {{L"1A2B3C", true, RGB(0x1A, 0x2B, 0x3C)},
                    {L"#ff8000", true, RGB(255, 128, 0)},
                    {L"12345", false, 0},
                    {L"12345G", false, 0},
                    {L"", false, 0}};
    // ColourFromHex takes exactly six hex digits in either case, with an optional leading '#'.
    // Five digits, a non-hex character or an empty text are refused.
    for (const HexCase& c : hexCases) {
        COLORREF colour = 0;
        EXPECT_EQ(CColorPanelDlg::ColourFromHex(c.typed, &colour), c.ok) << c.typed;
        if (c.ok) EXPECT_EQ(colour, c.colour) << c.typed;
    }
    // HexText gives each channel two upper-case digits, so 1 becomes "01".
    EXPECT_EQ(CColorPanelDlg::HexText(RGB(1, 0xAB, 255)), L"01ABFF");

    CColorPanelDlg panel(nullptr);
    panel.m_clrCurrent = RGB(10, 20, 30);
    std::wstring hexShown, redAfterHex, hexAfterRed;
    WhenBoxOpen([&] {
        HWND box = FindBox();
        wchar_t text[16] = {};
        GetDlgItemTextW(box, CColorPanelDlg::kIdHex, text, 16);
        hexShown = text;
        // The boxes follow each other: hex FF8000 sets red to 255, and blue 255 then turns the hex
        // into FF80FF. The start colour RGB(10, 20, 30) shows as 0A141E.
        SetBox(CColorPanelDlg::kIdHex, L"FF8000");
        GetDlgItemTextW(box, CColorPanelDlg::kIdRed, text, 16);
        redAfterHex = text;
        SetBox(CColorPanelDlg::kIdBlue, L"255");
        GetDlgItemTextW(box, CColorPanelDlg::kIdHex, text, 16);
        hexAfterRed = text;
        ClickBoxButton(IDOK);
    });
    EXPECT_EQ(panel.DoModal(), IDOK);
    EXPECT_EQ(hexShown, L"0A141E");
    EXPECT_EQ(redAfterHex, L"255");
    EXPECT_EQ(hexAfterRed, L"FF80FF");
    EXPECT_EQ(panel.m_clrCurrent, RGB(255, 128, 255));

    // The delayed action captures nothing, so it reaches this flag only because it is static. The
    // flag is still there when the action fires after the panels are gone.
    static bool stillOpen = false; // outlives the panels for the late check below
    for (bool byEsc : {false, true}) {
        CColorPanelDlg again(nullptr);
        again.m_clrCurrent = RGB(1, 2, 3);
        WhenBoxOpen([&] {
            SetBox(CColorPanelDlg::kIdHex, L"00FF00");
            if (byEsc) {
                // Esc in a box, through the panel's own message loop.
                HWND red = GetDlgItem(FindBox(), CColorPanelDlg::kIdRed);
                SetFocus(red);
                // Posted, not sent, so the key goes through the panel's own loop. If Esc fails,
                // the action 1.5 s later marks the failure and closes the panel with Close so
                // DoModal still returns.
                PostMessageW(red, WM_KEYDOWN, VK_ESCAPE, 1);
                AfterDelay(1500, [] {
                    if (!FindBox()) return;
                    stillOpen = true;
                    ClickBoxButton(CColorPanelDlg::kIdClose);
                });
            } else {
                ClickBoxButton(IDCANCEL);
            }
        });
        EXPECT_EQ(again.DoModal(), IDCANCEL) << (byEsc ? "Esc" : "Cancel");
    }
    // 1600 ms is longer than the 1500 ms delay, so the fallback has run, if it was going to,
    // before the check.
    Pump(1600);
    EXPECT_FALSE(stillOpen) << "Esc did not close the panel";
}

TEST(ColourPanel, ClickOnASwatchTakesItsColourAndElsewhereNothing) {
    SkinFolderFixture skin;
    DialogSkin(skin);
    CColorPanelDlg panel(nullptr);
    panel.m_clrCurrent = RGB(1, 1, 1);
    COLORREF afterBlank = 0;
    WhenBoxOpen([&] {
        HWND box = FindBox();
        UpdateWindow(box);
        Pump(50);
        // (5, 240) is a point of the client area where no swatch lies, so a click there changes
        // nothing.
        const RECT blank{5, 240, 6, 241};
        SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(blank.left, blank.top));
        SendMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(blank.left, blank.top));
        afterBlank = panel.m_clrCurrent;
        // Clicking 5 pixels inside the swatch's top-left corner takes that swatch's colour,
        // checked as 0xFF0000 through Rgb.
        const RECT swatch = CColorPanelDlg::SwatchRect(2, 1); // pure red
        SendMessageW(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(swatch.left + 5, swatch.top + 5));
        SendMessageW(box, WM_LBUTTONUP, 0, MAKELPARAM(swatch.left + 5, swatch.top + 5));
        ClickBoxButton(IDOK);
    });
    EXPECT_EQ(panel.DoModal(), IDOK);
    EXPECT_EQ(afterBlank, RGB(1, 1, 1));
    EXPECT_EQ(Rgb(panel.m_clrCurrent), 0xFF0000u);
}

TEST(PaletteDialog, ButtonsAreSpacedByTheirCount) {
    struct Case {
        int count;
        int gap;
    } cases[] = {{1, 20}, {9, 20}, {10, 10}, {12, 10}, {13, 6}, {15, 6}};
    for (const Case& c : cases) {
        // Each place is 28 pixels wide from top 90 to bottom 118. The gap is 20 up to 9 buttons,
        // 10 for 10 to 12 and 6 for 13 to 15. The row starts at (530 − count·(gap + 28)) / 2, so
        // 10 buttons start at (530 − 380) / 2 = 75 and 15 start at 10.
        std::vector<RECT> places = CPickClrDlg::ButtonPlaces(530, c.count);
        ASSERT_EQ(places.size(), static_cast<size_t>(c.count));
        EXPECT_EQ(places[0].left, (530 - c.count * (c.gap + 28)) / 2) << c.count;
        EXPECT_EQ(places[0].top, 90);
        EXPECT_EQ(places[0].bottom, 118);
        if (c.count > 1) {
            EXPECT_EQ(places[1].left - places[0].right, c.gap) << c.count;
        }
    }
}

TEST(PaletteDialog, OkReturnsTheFirstButtonUntouchedOrTheClickedOne) {
    SkinFolderFixture skin;
    DialogSkin(skin);
    const COLORREF palette[] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200), 0, RGB(9, 9, 9)};
    // The black fourth entry ends the palette, so RGB(9, 9, 9) after it gets no button and three
    // buttons appear.
    for (int i = 0; i < 5; ++i) gVar.ms.PickColor[i].colour = palette[i];
    for (int clicked : {-1, 2}) {
        CPickClrDlg dialog(nullptr);
        int buttons = 0;
        WhenBoxOpen([&] {
            buttons = dialog.ButtonCount();
            if (clicked >= 0) {
                // A release on the button selects it; without a click, OK returns the first entry.
                SendMessageW(dialog.Button(clicked)->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
                Pump(30);
            }
            ClickBoxButton(IDOK);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(buttons, 3); // up to the first black entry
        EXPECT_EQ(dialog.m_clrResult, clicked < 0 ? RGB(200, 0, 0) : RGB(0, 0, 200));
    }
}

TEST(PaletteDialog, WithoutItsPictureItEndsAsCancelled) {
    SkinFolderFixture skin;
    // Without DialogSkin the picture is missing, so DoModal gives IDCANCEL and m_clrResult keeps
    // 255 rather than the palette's first entry.
    gVar.ms.PickColor[0].colour = RGB(1, 2, 3);
    CPickClrDlg dialog(nullptr);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_clrResult, 255u);
}

TEST(ColourDialogs, TheInstalledRunnerOpensTheRealPanel) {
    SkinFolderFixture skin;
    DialogSkin(skin);
    // Routes RunColourDialog to the real panel, which the scripted action then drives to red 40:
    // RGB(4, 5, 6) becomes RGB(40, 5, 6).
    InstallColourDialogs();
    COLORREF colour = RGB(4, 5, 6);
    WhenBoxOpen([] {
        SetBox(CColorPanelDlg::kIdRed, L"40");
        ClickBoxButton(IDOK);
    });
    EXPECT_TRUE(RunColourDialog(nullptr, ColourDialogKind::Panel, &colour));
    EXPECT_EQ(colour, RGB(40, 5, 6));
    // With no runner installed, RunColourDialog reports false. Resetting also keeps the real panel
    // away from later tests.
    SetColourDialogRunner(nullptr);
    EXPECT_FALSE(RunColourDialog(nullptr, ColourDialogKind::Panel, &colour));
}
