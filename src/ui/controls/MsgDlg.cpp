/*
 * Implements the skinned box of five kinds. It grows the background picture to fit the text,
 * creates the entry field and, for key entry, four modifier check boxes, filters typed names,
 * captures key combinations and collects each kind's result on OK. DoModal rebuilds the capture
 * state and then either asks the installed box handler or runs the window. SetUpControls places
 * everything lower by m_nGrow, which FitBackground sets. Key messages reach CaptureKey through
 * TakeKey or kMsgCaptureKey; CaptureKey feeds PressedModifierBoxes and KeyCapture, and ShowCapture
 * rewrites the entry field from both.
 */
#include "ui/controls/MsgDlg.h"

#include <imm.h>

#include <algorithm>

#include "config/KeyNames.h"
#include "text/UiText.h"
#include "ui/controls/BoxScript.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/SkinPaths.h"

namespace {

const wchar_t kForbidden[] = L"&%$#@*!()+=<>[]{}|.,?;:\"'/\\\xFF01\xFFE5";
const wchar_t* const kModifierLabels[4] = {L"Shift", L"Ctrl", L"Alt", L"Win"};
const COLORREF kHintColour = 0x0000FF;
// These rectangles are in picture coordinates, and TextRect lowers their bottom edge by m_nGrow.
const RECT kWideTextRect{100, 90, 470, 120};  // message and question
const RECT kEntryTextRect{65, 70, 465, 90};    // entries: the prompt above the box
const UINT kTextFormat = DT_WORDBREAK | DT_EDITCONTROL; // long words are broken, as in a multi-line edit
const int kMostGrow = 600;                              // a box never grows past this (the rest is cut)
const int kEntryTop = 95;
const int kHintTop = 149;

}  // namespace

// wcschr also matches the terminating zero, so c == 0 is ruled out first.
bool IsForbiddenNameCharacter(wchar_t c) { return c != 0 && wcschr(kForbidden, c) != nullptr; }

bool CutAtForbiddenCharacter(const std::wstring& typed, std::wstring* kept) {
    // For example, "ab.c" gives "ab" and true, while 60 characters with no forbidden character
    // among the first 49 give false and leave *kept untouched, without cutting it to 49.
    std::wstring head = typed.substr(0, 49);
    for (size_t i = 0; i < head.size(); ++i) {
        if (IsForbiddenNameCharacter(head[i])) {
            *kept = head.substr(0, i);
            return true;
        }
    }
    return false;
}

// The capture built here is a placeholder; DoModal rebuilds it once the caller has set the key
// flags.
CMsgDlg::CMsgDlg(HWND parent) : CSkinBox(parent), m_capture(false, false) { m_dragVariant = DragVariant::Plain; }

INT_PTR CMsgDlg::DoModal() {
    // The key flags are set after construction, so the capture and the box tracker are rebuilt
    // here; this also clears any state left from an earlier run.
    m_capture = KeyCapture(m_bSingleKey, m_bModifierBoxes);
    m_pressedBoxes = PressedModifierBoxes();
    if (CurrentBoxHandler()) return AnswerFromScript();
    return CSkinBox::DoModal();
}

INT_PTR CMsgDlg::AnswerFromScript() {
    BoxRequest request;
    request.kind = m_nKind;
    request.text = m_strMessage;
    request.singleKey = m_bSingleKey;
    request.modifierBoxes = m_bModifierBoxes;
    BoxAnswer answer = CurrentBoxHandler()(request);
    // A non-OK answer clears m_nNumber and returns IDCANCEL, just as OnCancel does.
    if (answer.result != IDOK) {
        m_nNumber = 0;
        return IDCANCEL;
    }
    switch (m_nKind) {
    case kMsgKindText: {
        // The same rules as typing and OK: cut at a forbidden character; empty means cancelled.
        std::wstring kept = answer.text;
        if (!m_bKeepWholeEntry) CutAtForbiddenCharacter(answer.text, &kept);
        // An answer that is empty after cutting counts as a cancel, matching OnOK.
        if (kept.empty()) return IDCANCEL;
        m_strEntered = kept;
        break;
    }
    case kMsgKindNumber:
        m_nNumber = ReadTypedNumber(answer.text);
        break;
    case kMsgKindKey:
        m_dwKey = answer.key;
        break;
    default:
        break;
    }
    return IDOK;
}

// The hint line under the entry box, as wide as the box so that the hint shows whole.
RECT CMsgDlg::HintRect() const {
    return RECT{m_rcEntry.left, kHintTop + m_nGrow, m_rcEntry.right, kHintTop + m_nGrow + 15};
}

RECT CMsgDlg::TextRect() const {
    RECT rect = m_nKind == kMsgKindMessage || m_nKind == kMsgKindQuestion ? kWideTextRect : kEntryTextRect;
    rect.bottom += m_nGrow;
    return rect;
}

void CMsgDlg::FitBackground() {
    // With no message there is nothing to measure, so the picture keeps its size.
    if (m_strMessage.empty()) return;
    RECT rect = TextRect();
    HDC dc = ::GetDC(m_hWnd);
    if (!dc) return;
    {
        ScopedSelection font(dc, m_font.get());
        // DT_CALCRECT measures the text's bottom edge without drawing it, using the font and
        // format that painting uses.
        DrawTextW(dc, m_strMessage.c_str(), static_cast<int>(m_strMessage.size()), &rect, kTextFormat | DT_CALCRECT);
    }
    ::ReleaseDC(m_hWnd, dc);
    const RECT room = TextRect();
    // For example, a room bottom of 120 and a measured bottom of 180 give 60 extra rows; a
    // measured bottom of 800 is held to 600, and the rest of the text is cut.
    const int extra = std::min(int(rect.bottom - room.bottom), kMostGrow);
    if (extra <= 0) return;
    // The picture grows at the text's last row, which lies on the plain body of the box.
    if (SkinImagePtr grown = GrowAtRow(*m_imgBackground, room.bottom, extra)) {
        m_imgBackground = std::move(grown);
        m_nGrow = extra;
    }
}

void CMsgDlg::SetUpControls() {
    if (m_nKind == kMsgKindMessage) {
        // A message has only one button, in Cancel's place.
        m_imgIcon = LoadFixedSkinImage(L"msgico.png");
        if (m_btnOk.IsWindow() && m_btnCancel.IsWindow()) {
            RECT cancel = m_btnCancel.GetRectInParent();
            m_btnOk.MoveWindow(cancel);
            m_btnOk.SetBackdrop(m_imgBackground.get(), cancel.left, cancel.top, cancel.right, cancel.bottom);
            m_btnCancel.ShowWindow(SW_HIDE);
        }
    }
    if (!HasEntry()) return;
    // The entry field is 400 pixels wide and centred; a picture 530 pixels wide gives x = 65.
    const int x = (m_imgBackground->Width() - 400) / 2;
    m_rcEntry = RECT{x, kEntryTop + m_nGrow, x + 400, kEntryTop + m_nGrow + 24};
    DWORD style = m_nKind == kMsgKindNumber ? ES_NUMBER : (m_nKind == kMsgKindKey ? ES_READONLY : 0);
    HWND entry = CreateEntry(kIdEntry, m_rcEntry, style);
    if (m_bModifierBoxes && m_nKind == kMsgKindKey) {
        for (int i = 0; i < 4; ++i) {
            // The boxes sit 57 pixels apart and 15 pixels below the entry field; PaintScreen uses
            // the same numbers to place their labels.
            int bx = m_rcEntry.left + 2 + 57 * i;
            int by = m_rcEntry.bottom + 15;
            POINT at{bx, by};
            LoadButtonFromSkin(m_hWnd, m_imgBackground.get(), &at, L"Check_nr.png", L"Check_nr.png", L"Check_dn.png",
                               m_chkModifiers[i], true, false, nullptr, bx, by, kIdModifier + i);
            if (!m_chkModifiers[i].IsWindow()) continue;
            m_chkModifiers[i].m_bToggleOnPress = true;
            m_chkModifiers[i].MoveWindow(bx, by, 17, 17);
            m_chkModifiers[i].SetBackdrop(m_imgBackground.get(), bx, by, bx + 17, by + 17);
        }
    }
    // The entry field takes the focus, so typing reaches it without a click.
    if (entry) SetFocus(entry);
}

void CMsgDlg::OnOK() {
    switch (m_nKind) {
    case kMsgKindText:
        m_strEntered = EntryText(kIdEntry);
        // An empty text entry ends the box as a cancel.
        if (m_strEntered.empty()) {
            EndDialog(IDCANCEL);
            return;
        }
        break;
    case kMsgKindNumber:
        m_nNumber = ReadTypedNumber(EntryText(kIdEntry));
        break;
    case kMsgKindKey:
        m_dwKey = m_capture.Value();
        // The ticked boxes' bits are ORed into the low byte with the captured modifiers.
        if (m_bModifierBoxes) m_dwKey |= TickedModifierBoxes(m_chkModifiers);
        break;
    default:
        break;
    }
    EndDialog(IDOK);
}

void CMsgDlg::OnCancel() {
    m_nNumber = 0;
    EndDialog(IDCANCEL);
}

BOOL CMsgDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kIdEntry && HIWORD(wParam) == EN_CHANGE) {
        OnEntryChanged();
        return TRUE;
    }
    const UINT id = LOWORD(wParam);
    if (id >= kIdModifier && id < kIdModifier + 4 && HIWORD(wParam) == BN_CLICKED) {
        // The box ticked or unticked itself when pressed; the field follows it.
        m_pressedBoxes.Clicked(kModifierBoxBits[id - kIdModifier]);
        ShowCapture();
        return TRUE;
    }
    return CSkinBox::OnCommand(wParam, lParam);
}

void CMsgDlg::OnEntryChanged() {
    HWND entry = GetDlgItem(m_hWnd, kIdEntry);
    // Only text entries are filtered. Changes made by the SetWindowTextW call below, and changes
    // made while the field lacks focus, are ignored.
    if (m_nKind != kMsgKindText || m_bFiltering || GetFocus() != entry) return;
    std::wstring kept;
    if (!CutAtForbiddenCharacter(EntryText(kIdEntry), &kept)) {
        SetHint(L"");
        return;
    }
    SetHint(UiText.tc_tips2);
    if (m_bKeepWholeEntry) return;
    // Without this flag, the SetWindowTextW call below would run this method again.
    m_bFiltering = true;  // putting the text back changes it again
    ::SetWindowTextW(entry, kept.c_str());
    m_bFiltering = false;
    ::SendMessageW(entry, EM_SETSEL, kept.size(), kept.size());
}

void CMsgDlg::SetHint(const std::wstring& hint) {
    // An unchanged hint skips the repaint, and only the hint line is redrawn.
    if (m_strHint == hint) return;
    m_strHint = hint;
    RECT line = HintRect();
    InvalidateRect(m_hWnd, &line, FALSE);
}

bool CMsgDlg::TakeKey(const MSG& msg) {
    // Other kinds return false, so their keys are handled as usual.
    if (m_nKind != kMsgKindKey) return false;
    // Every key press and release goes to the capture and nowhere else.
    UINT imeKey = msg.wParam == VK_PROCESSKEY ? ImmGetVirtualKey(m_hWnd) : 0;
    UINT code = KeyCapture::AdjustCode(static_cast<UINT>(msg.wParam), msg.lParam, imeKey);
    CaptureKey(code, msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP);
    return true;
}

void CMsgDlg::CaptureKey(UINT code, bool release) {
    bool changed = false;
    if (m_bModifierBoxes) {
        // Modifiers do not reach the capture here: the ones held with a key tick their boxes instead.
        const uint8_t before = TickedModifierBoxes(m_chkModifiers);
        const uint8_t after = m_pressedBoxes.Take(code, release, before);
        TickModifierBoxes(m_chkModifiers, after);
        // A change in the ticks alone is enough to refresh the field.
        changed = after != before;
    }
    // The tick count goes to the capture along with the key.
    if (m_capture.Take(code, release, GetTickCount())) changed = true;
    if (changed) ShowCapture();
}

uint8_t TickedModifierBoxes(const CPngBtn (&boxes)[4]) {
    uint8_t bits = 0;
    for (int i = 0; i < 4; ++i)
        if (boxes[i].IsWindow() && boxes[i].GetChecked()) bits |= kModifierBoxBits[i];
    return bits;
}

void TickModifierBoxes(CPngBtn (&boxes)[4], uint8_t bits) {
    for (int i = 0; i < 4; ++i) {
        const bool ticked = (bits & kModifierBoxBits[i]) != 0;
        if (boxes[i].IsWindow() && boxes[i].GetChecked() != ticked) boxes[i].SetChecked(ticked);
    }
}

void CMsgDlg::ShowCapture() {
    const uint8_t modifiers =
        uint8_t(m_capture.Modifiers() | (m_bModifierBoxes ? TickedModifierBoxes(m_chkModifiers) : 0));
    std::wstring text = ComboTextLR(modifiers, m_capture.Key1(), m_capture.Key2());
    SetDlgItemTextW(m_hWnd, kIdEntry, text.c_str());
}

LRESULT CMsgDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMsgCaptureKey) {
        // An lParam of 128 means a release; any other value counts as a press.
        if (m_nKind == kMsgKindKey) CaptureKey(static_cast<UINT>(wParam), lParam == 128);
        return 0;
    }
    return CSkinBox::WindowProc(msg, wParam, lParam);
}

void CMsgDlg::PaintBuffer(HDC buffer, const RECT&) {
    if (m_nKind == kMsgKindMessage && m_imgIcon) m_imgIcon->Draw(buffer, 45, 85);
}

void CMsgDlg::PaintScreen(HDC screen, const RECT&) {
    // The text is drawn on every paint into the rectangle that grew with the picture.
    DrawWrappedCentred(screen, m_strMessage, TextRect());
    if (!HasEntry()) return;
    if (!m_strHint.empty()) {
        ScopedSelection font(screen, m_font.get());
        SetTextColor(screen, kHintColour);
        RECT line = HintRect();
        DrawTextW(screen, m_strHint.c_str(), -1, &line, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    if (m_nKind == kMsgKindKey && m_bModifierBoxes) {
        for (int i = 0; i < 4; ++i) {
            // Each label starts 5 pixels to the right of its 17-pixel box and is 35 pixels wide.
            int left = m_rcEntry.left + 2 + 57 * i + 17 + 5;
            int top = m_rcEntry.bottom + 15;
            DrawBoxText(screen, kModifierLabels[i], RECT{left, top, left + 35, top + 17},
                        DT_SINGLELINE | DT_VCENTER | DT_LEFT, true);
        }
    }
}
