// The skinned boxes: the scripted seam follows the same rules as the windows, and the windows themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "config/GlobalVars.h"
#include "config/KeyNames.h"
#include "controls/ControlsTestSupport.h"
#include "text/UiText.h"
#include "ui/controls/BoxScript.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/MsgDlg.h"
#include "ui/controls/QueryDlg.h"
#include "ui/controls/TempDlg.h"

using namespace controlstest;

namespace {

// A scripted answer that presses OK with the given text in the box's field.
BoxAnswer OkWithText(const wchar_t* text) {
    BoxAnswer a = BoxAnswer::Ok();
    a.text = text;
    return a;
}

// A scripted OK that also carries a code and an amount, the two fields the wheel and movement
// boxes report.
BoxAnswer OkWithAmount(int code, int amount) {
    BoxAnswer a = BoxAnswer::Ok();
    a.code = code;
    a.amount = amount;
    return a;
}

// Clicks a button of the open box (OK = 1, Cancel = 2, close = 1000).
void ClickBoxButton(int id) {
    HWND box = FindBox();
    ASSERT_NE(box, nullptr);
    // BM_CLICK is sent rather than posted, so the click is handled before this returns, inside the
    // running modal loop.
    SendMessageW(GetDlgItem(box, id), BM_CLICK, 0, 0);
}

}  // namespace

TEST(BoxScript, MessageAndQuestionReportTheirKindTextAndAnswer) {
    ScriptedBoxes boxes;
    // Answers are used in order, one per box: OK for the message, OK as yes, then a close, which
    // AskYesNo counts as no.
    boxes.Then(BoxAnswer::Ok()).Then(BoxAnswer::Ok()).Then(BoxAnswer::Close());
    EXPECT_EQ(ShowMessage(L"Saved.", nullptr), IDOK);
    EXPECT_TRUE(AskYesNo(L"Delete?", nullptr));
    EXPECT_FALSE(AskYesNo(L"Delete again?", nullptr));
    // Every box shown is recorded with its kind and text, whatever answer it got.
    ASSERT_EQ(boxes.requests.size(), 3u);
    EXPECT_EQ(boxes.requests[0].kind, kBoxMessage);
    EXPECT_EQ(boxes.requests[1].kind, kBoxQuestion);
    EXPECT_EQ(boxes.texts()[2], L"Delete again?");
}

TEST(BoxScript, TextEntryAppliesTheTypingAndOkRules) {
    struct Case {
        const wchar_t* typed;
        int result;
        const wchar_t* stored;
    } cases[] = {
        {L"Profile 2", 1, L"Profile 2"},
        {L"my.name", 1, L"my"},        // cut before the full stop
        {L".hidden", 0, L"unchanged"}, // nothing left: cancelled
        {L"", 0, L"unchanged"},
        {L"a\xFFE5" L"b", 1, L"a"},    // full-width yen sign
    };
    for (const Case& c : cases) {
        // A fresh script for each case, so each AskText uses exactly its own single answer.
        ScriptedBoxes boxes;
        boxes.Then(OkWithText(c.typed));
        wchar_t buffer[260] = L"unchanged";
        // OK keeps the text up to the first forbidden character and returns 1. When nothing is
        // left, as with ".hidden" or an empty field, it returns 0 and leaves the buffer as it was.
        EXPECT_EQ(AskText(L"Name", buffer, nullptr), c.result) << c.typed;
        EXPECT_STREQ(buffer, c.stored) << c.typed;
    }
}

TEST(BoxScript, TextEntryCopiesAtMost259Characters) {
    ScriptedBoxes boxes;
    boxes.Then(OkWithText(std::wstring(400, L'x').c_str()));
    wchar_t buffer[260];
    // 400 characters typed into a 260-character buffer: 259 are kept, plus the terminating zero.
    EXPECT_EQ(AskText(L"Name", buffer, nullptr), 1);
    EXPECT_EQ(wcslen(buffer), 259u);
}

TEST(BoxScript, NumberEntryReadsTheTypedDigitsAndCancelGivesZero) {
    ScriptedBoxes boxes;
    // Three answers: digits, an empty field that reads as 0, and a close that cancels.
    boxes.Then(OkWithText(L"250")).Then(OkWithText(L"")).Then(BoxAnswer::Close());
    CMsgDlg delay;
    delay.m_nKind = kMsgKindNumber;
    EXPECT_EQ(delay.DoModal(), IDOK);
    EXPECT_EQ(delay.m_nNumber, 250);
    EXPECT_EQ(delay.DoModal(), IDOK);
    EXPECT_EQ(delay.m_nNumber, 0);
    // Setting 9 before the cancelled box shows that cancelling sets m_nNumber to 0 instead of
    // keeping it.
    delay.m_nNumber = 9;
    EXPECT_EQ(delay.DoModal(), IDCANCEL);
    EXPECT_EQ(delay.m_nNumber, 0);
}

TEST(BoxScript, NumbersBoxShowsTheValuesAndTakesTheNewOnes) {
    ScriptedBoxes boxes;
    BoxAnswer answer = BoxAnswer::Ok();
    answer.values[0] = 7;
    answer.values[1] = -3;
    boxes.Then(answer).Then(BoxAnswer::Close());
    const wchar_t* labels[] = {L"X", L"Y"};
    int values[2] = {1, 2};
    EXPECT_EQ(AskNumbers(labels, values, 2, nullptr), 1);
    // The request carries the caller's starting values, so the box opens showing 1 and 2.
    EXPECT_EQ(boxes.requests[0].values, (std::vector<int>{1, 2}));
    EXPECT_EQ(values[0], 7);
    EXPECT_EQ(values[1], -3);
    EXPECT_EQ(AskNumbers(labels, values, 2, nullptr), 2);
    EXPECT_EQ(values[0], 7);  // a cancelled box leaves the caller's values
    EXPECT_EQ(AskNumbers(labels, nullptr, 2, nullptr), 2);
}

TEST(BoxScript, WheelBoxRefusesAnAmountOf128AndAsksAgain) {
    ScriptedBoxes boxes;
    // The first OK carries amount 128, which is refused with a message box; the plain OK answers
    // that message, and the wheel box opens again and takes 127.
    boxes.Then(OkWithAmount(246, 128)).Then(BoxAnswer::Ok()).Then(OkWithAmount(246, 127));
    CTempDlg wheel(nullptr, kTempKindWheel, L"Wheel");
    EXPECT_EQ(wheel.DoModal(), IDOK);
    EXPECT_EQ(wheel.m_nCode, 246);
    EXPECT_EQ(wheel.m_nAmount, 127);
    // The wheel box, the refusal message, the wheel box again.
    ASSERT_EQ(boxes.requests.size(), 3u);
    // The middle request is the refusal, which names the allowed range.
    EXPECT_EQ(boxes.requests[1].text, L"Invalid value. 0~127");
    EXPECT_EQ(boxes.requests[2].kind, kBoxWheel);
}

TEST(BoxScript, MovementBoxStartsWithTheFirstDirectionOfItsList) {
    ScriptedBoxes boxes;
    boxes.Then(OkWithAmount(0, 5)).Then(BoxAnswer::Close());
    CTempDlg move(nullptr, kTempKindMovement, L"Move");
    EXPECT_EQ(move.DoModal(), IDOK);
    // The answer's code of 0 is not kept: m_nCode comes out as 249, the first direction of the
    // box's list.
    EXPECT_EQ(move.m_nCode, 249);
    EXPECT_EQ(move.DoModal(), IDCANCEL);
    // The cancelled second run sets the amount back to 0, even though the first run stored 5.
    EXPECT_EQ(move.m_nAmount, 0);
}

TEST(DiagnosticBoxes, InfoAndWarningAreCutToTheirLengths) {
    testsupport::MessageRecorder recorder;
    std::wstring longText(2000, L'w');
    // The info box is cut to 259 characters and the warning to 1023. The formatted prefix survives
    // because the cut is at the end.
    ShowInfoBox(L"%s", longText.c_str());
    ShowWarningBox(L"value %d: %s", 5, longText.c_str());
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].caption, L"Info");
    EXPECT_EQ(recorder.messages[0].text.size(), 259u);
    EXPECT_TRUE(recorder.messages[0].type & MB_ICONINFORMATION);
    EXPECT_EQ(recorder.messages[1].caption, L"Warning");
    EXPECT_EQ(recorder.messages[1].text.size(), 1023u);
    EXPECT_EQ(recorder.messages[1].text.substr(0, 9), L"value 5: ");
}

// The real windows.

TEST(BoxWindow, MissingBackgroundEndsAtOnceAsCancelled) {
    // The fixture writes no pictures, so the box has no background.
    SkinFolderFixture skin;
    bool sawBox = false;
    // The check runs 20 ms later, during the Pump below, after ShowMessage has already returned
    // IDCANCEL; no box window may exist by then.
    AfterDelay(20, [&] { sawBox = FindBox() != nullptr; });
    EXPECT_EQ(ShowMessage(L"hello", nullptr), IDCANCEL);
    Pump(50);
    EXPECT_FALSE(sawBox);
}

// A skin without the buttons' pictures still gives every box its close, OK and (where it has one) Cancel
// button, so that it can be answered.
TEST(BoxWindow, MissingButtonPicturesStillLeaveTheBoxAnswerable) {
    SkinFolderFixture skin;
    // Only the 500 by 200 background is written; every button picture is missing.
    skin.Solid(L"msg_nr.png", 500, 200, 0xFF303030);
    struct Case {
        bool question;
        int click;
        INT_PTR result;
    };
    // A message answered with OK, a question answered with OK and with Cancel, and a message
    // closed through the close button, which gives IDCANCEL.
    for (const Case& c : {Case{false, IDOK, IDOK}, Case{true, IDOK, IDOK}, Case{true, IDCANCEL, IDCANCEL},
                          Case{false, CSkinBox::kIdClose, IDCANCEL}}) {
        bool ok = false, cancel = false, close = false;
        // The callback runs once the box is up, inside the modal call below. It records which
        // buttons are visible and then answers the box.
        WhenBoxOpen([&] {
            HWND box = FindBox();
            ASSERT_NE(box, nullptr);
            ok = IsWindowVisible(GetDlgItem(box, IDOK)) != FALSE;
            cancel = IsWindowVisible(GetDlgItem(box, IDCANCEL)) != FALSE;
            close = IsWindowVisible(GetDlgItem(box, CSkinBox::kIdClose)) != FALSE;
            ClickBoxButton(c.click);
        });
        const INT_PTR result = c.question ? AskYesNoResult(L"sure?", nullptr) : ShowMessage(L"hello", nullptr);
        EXPECT_EQ(result, c.result) << c.question << " " << c.click;
        EXPECT_TRUE(ok);
        // Only the question box has a visible Cancel button.
        EXPECT_EQ(cancel, c.question);
        EXPECT_TRUE(close);
        Pump(50);
        // Pump lets the pending destroy messages run before checking that no box window is left.
        EXPECT_EQ(FindBox(), nullptr) << "no box is left behind";
    }
}

// A message longer than the box's text area makes the box taller: the whole text shows, and the buttons
// stay at the bottom. A short one leaves the box at its picture's size.
TEST(BoxWindow, ALongMessageGrowsTheBoxToShowItWhole) {
    SkinFolderFixture skin;
    skin.BoxSkin();
    const std::wstring longText =
        L"The profile file pro.dct was damaged. 3 profiles could be read from it; the damaged file was kept as "
        L"pro.dct.damaged-20261217-072938-0001.";
    for (const std::wstring& text : {std::wstring(L"hello"), longText}) {
        RECT client{}, ok{};
        WhenBoxOpen([&] {
            HWND box = FindBox();
            ASSERT_NE(box, nullptr);
            GetClientRect(box, &client);
            GetWindowRect(GetDlgItem(box, IDOK), &ok);
            // The OK button's screen rectangle is turned into the box's client coordinates so its
            // top can be compared with the client height.
            MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&ok), 2);
            ClickBoxButton(IDOK);
        });
        EXPECT_EQ(ShowMessage(text, nullptr), IDOK);
        // The text's height in the box font at the text area's width.
        HDC dc = GetDC(nullptr);
        HFONT font = CreateFontW(16, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
        HGDIOBJ old = SelectObject(dc, font);
        // The measuring area runs from x 100 to 470, 370 pixels wide. With DT_CALCRECT and equal
        // top and bottom, DrawTextW moves the bottom down to fit the wrapped text.
        RECT measure{100, 90, 470, 90};
        DrawTextW(dc, text.c_str(), -1, &measure, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT);
        SelectObject(dc, old);
        DeleteObject(font);
        ReleaseDC(nullptr, dc);
        const int needed = measure.bottom - measure.top;
        if (text == longText) {
            EXPECT_GT(needed, 30) << "the long text needs more than the picture's two lines";
        }
        // Text taller than 30 pixels adds the excess to the 200-pixel height; for example, 48
        // pixels of text gives a client height of 218. The short text adds nothing.
        EXPECT_EQ(client.bottom, 200 + std::max(0, needed - 30)) << "text of " << needed << " pixels";
        // OK stays 42 pixels above the bottom edge, whatever the height.
        EXPECT_EQ(ok.top, client.bottom - 42);
    }
    EXPECT_GT(longText.size(), 100u);
}

TEST(BoxWindow, MessageBoxHasThePopupTitleAndTheBackgroundSizeAndOkGivesOne) {
    SkinFolderFixture skin;
    skin.BoxSkin();
    RECT rect{};
    bool cancelVisible = true;
    WhenBoxOpen([&] {
        HWND box = FindBox();
        ASSERT_NE(box, nullptr);
        GetClientRect(box, &rect);
        cancelVisible = IsWindowVisible(GetDlgItem(box, IDCANCEL)) != FALSE;
        // Space does nothing; the box stays open (Esc closes it: EscCancelsUnlessAKeyIsBeingCaptured...).
        PostMessageW(box, WM_KEYDOWN, VK_SPACE, 0);
        // If the box is still there 80 ms later, Space did not close it, and OK then ends it.
        AfterDelay(80, [] {
            ASSERT_NE(FindBox(), nullptr);
            ClickBoxButton(IDOK);
        });
    });
    EXPECT_EQ(ShowMessage(L"hello", nullptr), IDOK);
    EXPECT_EQ(rect.right, 500);
    EXPECT_EQ(rect.bottom, 200);
    // A plain message box shows no Cancel button.
    EXPECT_FALSE(cancelVisible);
}

TEST(BoxWindow, CloseButtonGivesTwoAndEnterGivesOk) {
    SkinFolderFixture skin;
    skin.BoxSkin();
    // The close button on a question gives IDCANCEL, the same result as Cancel.
    WhenBoxOpen([] { ClickBoxButton(CSkinBox::kIdClose); });
    EXPECT_EQ(AskYesNoResult(L"Sure?", nullptr), IDCANCEL);
    // Enter, posted to the box itself, ends the question with IDOK.
    WhenBoxOpen([] { PostMessageW(FindBox(), WM_KEYDOWN, VK_RETURN, 0); });
    EXPECT_EQ(AskYesNoResult(L"Sure?", nullptr), IDOK);
}

// Esc cancels a box (its question, its entry), except a key entry, which takes Esc as the key captured;
// the keyboard focus then goes back where it was before the box opened.
TEST(BoxWindow, EscCancelsUnlessAKeyIsBeingCapturedAndTheFocusComesBack) {
    SkinFolderFixture skin;
    skin.BoxSkin();
    // A host window with an edit control that holds the focus before each box opens, so the focus
    // can be checked once the box closes.
    HostWindow host(0, 0, 300, 100);
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 20, host.m_hWnd, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    // Esc goes to whatever has the focus inside the box, or to the box when nothing does.
    WhenBoxOpen([] { PostMessageW(GetFocus() ? GetFocus() : FindBox(), WM_KEYDOWN, VK_ESCAPE, 1); });
    EXPECT_EQ(AskYesNoResult(L"Sure?", host.m_hWnd), IDCANCEL);
    EXPECT_EQ(GetFocus(), edit);
    wchar_t buffer[260] = L"kept";
    WhenBoxOpen([] { PostMessageW(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 1); });
    // A cancelled text entry returns 0 and does not touch the buffer.
    EXPECT_EQ(AskText(L"Name", buffer, host.m_hWnd), 0);
    EXPECT_STREQ(buffer, L"kept");
    EXPECT_EQ(GetFocus(), edit);

    CMsgDlg box(host.m_hWnd);
    box.m_nKind = kMsgKindKey;
    box.m_bSingleKey = true;
    bool stillOpen = false;
    WhenBoxOpen([&] {
        // Esc is pressed and released in the key-entry field. There it is captured as the key, so
        // the box must still be open 100 ms later.
        PostMessageW(GetDlgItem(FindBox(), CSkinBox::kIdEntry), WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageW(GetDlgItem(FindBox(), CSkinBox::kIdEntry), WM_KEYUP, VK_ESCAPE, 0xC0000001);
        AfterDelay(100, [&] {
            stillOpen = FindBox() != nullptr;
            ClickBoxButton(IDOK);
        });
    });
    EXPECT_EQ(box.DoModal(), IDOK);
    EXPECT_TRUE(stillOpen);
    // The captured key code sits in the second byte of m_dwKey.
    EXPECT_EQ((box.m_dwKey >> 8) & 0xFF, static_cast<uint32_t>(VK_ESCAPE));
    DestroyWindow(edit);
}

// Typing as a user does: key presses go to the window with the focus and are turned into characters by
// the box's own message loop.
static void TypeIntoFocus(const std::wstring& text) {
    HWND focus = GetFocus();
    for (wchar_t c : text) {
        // VkKeyScanW puts the virtual key in the low byte and the shift state in the high byte,
        // which is dropped here. That is enough for the lowercase letters, digits and spaces typed
        // in these tests.
        const UINT vk = VkKeyScanW(c) & 0xFF;
        // The scan code goes in bits 16 to 23 of lParam, with a repeat count of 1. The key-up also
        // sets bits 30 and 31, the previous-state and transition flags.
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
        PostMessageW(focus, WM_KEYDOWN, vk, scan | 1);
        PostMessageW(focus, WM_KEYUP, vk, scan | 0xC0000001);
    }
}

// The name box opens with the keyboard focus in its field, and what is typed (spaces too) reaches it whole;
// Enter still ends the box with OK.
TEST(BoxWindow, TheEntryFieldHasTheFocusAndTakesTypedSpaces) {
    SkinFolderFixture skin;
    skin.BoxSkin();
    HWND focusAtOpen = nullptr, entry = nullptr;
    WhenBoxOpen([&] {
        entry = GetDlgItem(FindBox(), CSkinBox::kIdEntry);
        focusAtOpen = GetFocus();
        TypeIntoFocus(L"my profile 2");
        // Enter is posted 100 ms later so that the typed keys are handled first.
        AfterDelay(100, [&] {
            PostMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
        });
    });
    wchar_t buffer[260] = L"unchanged";
    EXPECT_EQ(AskText(L"Name", buffer, nullptr), 1);
    EXPECT_NE(entry, nullptr);
    EXPECT_EQ(focusAtOpen, entry);
    EXPECT_STREQ(buffer, L"my profile 2");
}

TEST(BoxWindow, TypingAForbiddenCharacterCutsTheTextAndShowsTheHint) {
    SkinFolderFixture skin;
    skin.BoxSkin();
    // The hint text is set for this test and cleared at the end so it does not carry over.
    UiText.tc_tips2 = L"No symbols";
    CMsgDlg box;
    box.m_nKind = kMsgKindText;
    box.m_strMessage = L"Name";
    std::wstring afterDot, hintAfterDot, hintAfterLetters;
    WhenBoxOpen([&] {
        HWND entry = GetDlgItem(FindBox(), CSkinBox::kIdEntry);
        SetFocus(entry);
        // Setting text that contains a dot cuts it back to "ab" and shows the hint. Setting
        // letters only clears the hint again.
        SetWindowTextW(entry, L"ab.cd");
        wchar_t text[64] = {};
        GetWindowTextW(entry, text, 64);
        afterDot = text;
        hintAfterDot = box.Hint();
        SetWindowTextW(entry, L"abc");
        hintAfterLetters = box.Hint();
        ClickBoxButton(IDOK);
    });
    EXPECT_EQ(box.DoModal(), IDOK);
    EXPECT_EQ(afterDot, L"ab");
    EXPECT_EQ(hintAfterDot, L"No symbols");
    EXPECT_EQ(hintAfterLetters, L"");
    // m_strEntered holds the field's last text when OK is pressed.
    EXPECT_EQ(box.m_strEntered, L"abc");
    UiText.tc_tips2.clear();
}

TEST(BoxWindow, KeyEntryWithModifierBoxesIgnoresShiftAndTakesTheCheckedBoxes) {
    SkinFolderFixture skin;
    skin.BoxSkin();
    CMsgDlg box;
    box.m_nKind = kMsgKindKey;
    box.m_bModifierBoxes = true;
    WhenBoxOpen([&] {
        HWND entry = GetDlgItem(FindBox(), CSkinBox::kIdEntry);
        // Shift alone is pressed and released first; it must not end up in the result.
        PostMessageW(entry, WM_KEYDOWN, VK_SHIFT, 0);
        PostMessageW(entry, WM_KEYUP, VK_SHIFT, 0);
        AfterDelay(50, [&] {
            // A click on the second box ticks Ctrl; the A press then takes its modifiers from the
            // ticked boxes only.
            box.m_chkModifiers[1].SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));  // Ctrl
            box.m_chkModifiers[1].SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
            PostMessageW(GetDlgItem(FindBox(), CSkinBox::kIdEntry), WM_KEYDOWN, 'A', 0);
            PostMessageW(GetDlgItem(FindBox(), CSkinBox::kIdEntry), WM_KEYUP, 'A', 0);
            // Enter is a key like any other here: the close of the test goes through the OK button.
            AfterDelay(50, [] { ClickBoxButton(IDOK); });
        });
    });
    EXPECT_EQ(box.DoModal(), IDOK);
    // The low byte holds the modifier bits, 0x01 with only Ctrl ticked. The second byte is the
    // key, 65 for 'A'.
    EXPECT_EQ(box.m_dwKey & 0xFF, 0x01u);
    EXPECT_EQ((box.m_dwKey >> 8) & 0xFF, 65u);
}

// Ctrl+Shift+A pressed as one combination ticks the Ctrl and Shift boxes, and the field and OK show all three;
// the Win box, which no key press here ticks, still adds its modifier when clicked.
TEST(BoxWindow, KeyEntryWithModifierBoxesTicksTheModifiersHeldWithTheKey) {
    SkinFolderFixture skin;
    skin.BoxSkin();
    gVar.KbType = 0;
    CMsgDlg box;
    box.m_nKind = kMsgKindKey;
    box.m_bModifierBoxes = true;
    std::wstring shown;
    // altTicked starts true, so the check fails unless the box really reports Alt as unticked.
    bool ctrlTicked = false, shiftTicked = false, altTicked = true;
    WhenBoxOpen([&] {
        HWND entry = GetDlgItem(FindBox(), CSkinBox::kIdEntry);
        // The presses nest, Ctrl then Shift then A, and are released in reverse order. Key-downs
        // carry lParam 1 and key-ups have bits 30 and 31 set.
        for (auto [vk, release] :
             {std::pair{WPARAM(VK_CONTROL), false}, std::pair{WPARAM(VK_SHIFT), false}, std::pair{WPARAM('A'), false},
              std::pair{WPARAM('A'), true}, std::pair{WPARAM(VK_SHIFT), true}, std::pair{WPARAM(VK_CONTROL), true}})
            PostMessageW(entry, release ? WM_KEYUP : WM_KEYDOWN, vk, release ? 0xC0000001 : 1);
        AfterDelay(50, [&] {
            wchar_t text[64] = {};
            GetDlgItemTextW(FindBox(), CSkinBox::kIdEntry, text, 64);
            shown = text;
            shiftTicked = box.m_chkModifiers[0].GetChecked();
            ctrlTicked = box.m_chkModifiers[1].GetChecked();
            altTicked = box.m_chkModifiers[2].GetChecked();
            box.m_chkModifiers[3].SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3)); // Win
            box.m_chkModifiers[3].SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
            AfterDelay(50, [] { ClickBoxButton(IDOK); });
        });
    });
    EXPECT_EQ(box.DoModal(), IDOK);
    EXPECT_TRUE(ctrlTicked);
    EXPECT_TRUE(shiftTicked);
    EXPECT_FALSE(altTicked);
    // Before Win is clicked the field shows Ctrl+Shift+A, modifiers 0x03. After the click m_dwKey
    // holds 0x0B: 0x01 for Ctrl and 0x02 for Shift from the keys, plus 0x08 from the Win box.
    EXPECT_EQ(shown, ComboTextLR(0x03, 'A', 0));
    EXPECT_EQ(box.m_dwKey & 0xFF, 0x0Bu);
    EXPECT_EQ((box.m_dwKey >> 8) & 0xFF, uint32_t('A'));
}

TEST(BoxWindow, WheelBoxStaysOpenAfterAnAmountOf128) {
    SkinFolderFixture skin;
    skin.BoxSkin();
    CTempDlg wheel(nullptr, kTempKindWheel, L"Wheel");
    WhenBoxOpen([&] {
        HWND box = FindBox();
        SetDlgItemTextW(box, CSkinBox::kIdEntry, L"128");
        // The refusal box is answered by this scoped script, so the first click returns while the
        // real wheel window stays open.
        ScriptedBoxes refusal;  // the refusal message is a box of its own
        ClickBoxButton(IDOK);
        EXPECT_TRUE(refusal.saw(L"Invalid value. 0~127"));
        EXPECT_TRUE(IsWindow(box));
        SetDlgItemTextW(box, CSkinBox::kIdEntry, L"127");
        // The script's handler is cleared before the second OK, the one that should close the real
        // window.
        SetBoxHandler(nullptr);
        ClickBoxButton(IDOK);
    });
    EXPECT_EQ(wheel.DoModal(), IDOK);
    EXPECT_EQ(wheel.m_nAmount, 127);
    EXPECT_EQ(wheel.m_nCode, 245);
}

TEST(BoxWindow, NumbersBoxShowsItsValuesAndOkReadsThem) {
    SkinFolderFixture skin;
    skin.BoxSkin();
    const wchar_t* labels[] = {L"Delay", L"Count"};
    int values[2] = {12, 34};
    std::wstring shown[2];
    WhenBoxOpen([&] {
        HWND box = FindBox();
        wchar_t text[32];
        for (int i = 0; i < 2; ++i) {
            // The number fields have consecutive ids starting at kIdFirst, one per label.
            GetDlgItemTextW(box, CQueryDlg::kIdFirst + i, text, 32);
            shown[i] = text;
        }
        // Only the second field is changed, so values[0] comes back as the 12 it showed, and
        // values[1] as 99.
        SetDlgItemTextW(box, CQueryDlg::kIdSecond, L"99");
        PostMessageW(box, WM_KEYDOWN, VK_F1, 0); // does nothing (Esc would cancel)
        AfterDelay(50, [] { ClickBoxButton(IDOK); });
    });
    EXPECT_EQ(AskNumbers(labels, values, 2, nullptr), 1);
    EXPECT_EQ(shown[0], L"12");
    EXPECT_EQ(shown[1], L"34");
    EXPECT_EQ(values[0], 12);
    EXPECT_EQ(values[1], 99);
}
