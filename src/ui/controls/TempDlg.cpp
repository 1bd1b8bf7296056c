/*
 * A small skinned box asking for a direction and an amount from 0 to 127 for wheel or movement
 * steps. With a box handler installed, DoModal answers from it and does not show the box.
 * Otherwise the box builds a direction combo and a numeric entry, and OK closes it only for an
 * amount within range. m_nCode and m_nAmount hold the result, and every cancel leaves the amount
 * 0.
 */
#include "ui/controls/TempDlg.h"

#include "text/UiText.h"
#include "ui/controls/BoxScript.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/MessageBoxes.h"

namespace {
const RECT kDirectionRect{120, 95, 269, 117};
// The amount entry sits 30 pixels right of the direction combo, 60 wide, at the same height: x
// from 299 to 359.
const RECT kAmountRect{kDirectionRect.right + 30, kDirectionRect.top, kDirectionRect.right + 90, kDirectionRect.bottom};
}  // namespace

// Any kind other than movement is treated as wheel; a null prompt becomes an empty one.
CTempDlg::CTempDlg(HWND parent, int kind, const wchar_t* prompt)
    : CSkinBox(parent), m_nKind(kind == kTempKindMovement ? kTempKindMovement : kTempKindWheel),
      m_strPrompt(prompt ? prompt : L"") {}

void CTempDlg::FillDirections() {
    // The list in use is chosen on every call, but items are added only while the list is empty,
    // so calling this from both DoModal and SetUpControls adds them once.
    m_cbDirection.m_nListInUse = m_nKind == kTempKindWheel ? 0 : 1;
    if (m_cbDirection.Items().m_nCount > 0) return;
    if (m_nKind == kTempKindWheel) {
        m_cbDirection.AddItem(245, UiText.tc_scrollup.c_str());
        m_cbDirection.AddItem(246, UiText.tc_scrolldown.c_str());
    } else {
        m_cbDirection.AddItem(249, UiText.tc_macro_msg(25).c_str());
        m_cbDirection.AddItem(250, UiText.tc_macro_msg(26).c_str());
        m_cbDirection.AddItem(247, UiText.tc_macro_msg(27).c_str());
        m_cbDirection.AddItem(248, UiText.tc_macro_msg(28).c_str());
    }
}

INT_PTR CTempDlg::DoModal() {
    if (!CurrentBoxHandler()) return CSkinBox::DoModal();
    FillDirections();
    BoxRequest request;
    request.kind = m_nKind;
    request.text = m_strPrompt;
    // The box stays open after a refused amount: ask again (a script that keeps refusing ends as closed).
    for (int attempt = 0; attempt < 100; ++attempt) {
        BoxAnswer answer = CurrentBoxHandler()(request);
        if (answer.result != IDOK) break;
        // A code of 0, or one not in the list, falls back to the first direction.
        if (answer.code == 0 || !m_cbDirection.SelectId(answer.code)) m_cbDirection.SelectIndex(0);
        // A scripted amount outside 0 to 127 shows the message and the loop asks again; any answer
        // other than OK, or 100 refusals, ends in cancel with amount 0.
        if (AcceptAmount(m_cbDirection.m_nValue, answer.amount)) return IDOK;
    }
    m_nAmount = 0;
    return IDCANCEL;
}

void CTempDlg::SetUpControls() {
    POINT at{kDirectionRect.left, kDirectionRect.top};
    LoadButtonFromSkin(m_hWnd, m_imgBackground.get(), &at, L"combo2_nr.png", L"combo2_ov.png", L"combo2_ov.png",
                       m_cbDirection, false, false, nullptr, at.x, at.y, kIdDirection);
    if (m_cbDirection.IsWindow()) {
        m_cbDirection.MoveWindow(kDirectionRect);
        m_cbDirection.SetBackdrop(m_imgBackground.get(), kDirectionRect.left, kDirectionRect.top,
                                  kDirectionRect.right, kDirectionRect.bottom);
    }
    FillDirections();
    m_cbDirection.SelectIndex(0);
    HWND amount = CreateEntry(kIdEntry, kAmountRect, ES_NUMBER, L"1");
    if (amount) SetFocus(amount);
}

bool CTempDlg::AcceptAmount(int code, int amount) {
    // 128 is the first refused value and negatives are refused too; a refusal leaves m_nCode and
    // m_nAmount as they were.
    if (amount >= 128 || amount < 0) {
        ShowMessage(L"Invalid value. 0~127", m_hWnd);
        return false;
    }
    m_nCode = code;
    m_nAmount = amount;
    return true;
}

void CTempDlg::OnOK() {
    // The typed text is read as a number; when AcceptAmount refuses it the box stays open for
    // another try.
    if (AcceptAmount(m_cbDirection.m_nValue, ReadTypedNumber(EntryText(kIdEntry)))) EndDialog(IDOK);
}

void CTempDlg::OnCancel() {
    // Cancel clears only the amount; m_nCode keeps its last value.
    m_nAmount = 0;
    EndDialog(IDCANCEL);
}

void CTempDlg::PaintScreen(HDC screen, const RECT&) {
    const UINT line = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS;
    DrawBoxText(screen, m_strPrompt, RECT{15, 15, 200, 25}, line | DT_NOCLIP);
    DrawBoxText(screen, UiText.tc_direct,
                RECT{kDirectionRect.left, kDirectionRect.top - 25, kDirectionRect.right, kDirectionRect.top - 4}, line);
    DrawBoxText(screen, L"( 0 ~ 127 )",
                RECT{kAmountRect.left, kAmountRect.top - 25, kAmountRect.right + 40, kAmountRect.top - 4}, line);
    // The unit beside the entry follows the kind: message 31 for wheel, 30 for movement.
    const std::wstring& unit = m_nKind == kTempKindWheel ? UiText.tc_macro_msg(31) : UiText.tc_macro_msg(30);
    DrawBoxText(screen, unit, RECT{kAmountRect.right + 10, kAmountRect.top, kAmountRect.right + 60, kAmountRect.bottom},
                line);
}
