/*
 * Asks for one or two numbers. When a box handler is installed, DoModal hands the labels and
 * values to it and shows nothing. Otherwise the skinned box creates one entry per number,
 * prefilled with its value, draws each label above its entry, and reads the entries back on OK. A
 * cancel, by either route, leaves both values 0.
 */
#include "ui/controls/QueryDlg.h"

#include <cwchar>

#include "ui/controls/BoxScript.h"

CQueryDlg::CQueryDlg(HWND parent, const wchar_t* const* labels, const int* values, int count)
    : CSkinBox(parent), m_nCount(count == 2 ? 2 : 1) {
    for (int i = 0; i < m_nCount; ++i) {
        if (labels && labels[i]) m_strLabels[i] = labels[i];
        if (values) m_nValues[i] = values[i];
    }
}

INT_PTR CQueryDlg::DoModal() {
    if (!CurrentBoxHandler()) return CSkinBox::DoModal();
    BoxRequest request;
    request.kind = kBoxNumbers;
    request.text = m_strLabels[0];
    for (int i = 0; i < m_nCount; ++i) {
        request.labels.push_back(m_strLabels[i]);
        request.values.push_back(m_nValues[i]);
    }
    BoxAnswer answer = CurrentBoxHandler()(request);
    if (answer.result != IDOK) {
        // A refused answer zeroes both values, as OnCancel does for the shown box.
        m_nValues[0] = m_nValues[1] = 0;
        return IDCANCEL;
    }
    for (int i = 0; i < m_nCount; ++i) m_nValues[i] = answer.values[i];
    return IDOK;
}

RECT CQueryDlg::EntryRect(int index) const {
    if (m_nCount == 1) {
        // A single entry is 420 wide and centred: a client 500 wide gives x = (500 - 420) / 2 =
        // 40.
        int x = (ClientWidth() - 420) / 2;
        return RECT{x, 90, x + 420, 114};
    }
    return index == 0 ? RECT{60, 90, 240, 114} : RECT{290, 90, 470, 114};
}

void CQueryDlg::SetUpControls() {
    for (int i = 0; i < m_nCount; ++i) {
        wchar_t text[16];
        // Sixteen characters hold any int in decimal, sign included.
        swprintf(text, 16, L"%d", m_nValues[i]);
        CreateEntry(i == 0 ? kIdFirst : kIdSecond, EntryRect(i), 0, text);
    }
    if (HWND first = GetDlgItem(m_hWnd, kIdFirst)) SetFocus(first);
}

void CQueryDlg::OnOK() {
    // Text that does not start with a number reads as 0.
    for (int i = 0; i < m_nCount; ++i) m_nValues[i] = static_cast<int>(wcstol(EntryText(i == 0 ? kIdFirst : kIdSecond).c_str(), nullptr, 10));
    EndDialog(IDOK);
}

void CQueryDlg::OnCancel() {
    m_nValues[0] = m_nValues[1] = 0;
    EndDialog(IDCANCEL);
}

void CQueryDlg::PaintScreen(HDC screen, const RECT&) {
    for (int i = 0; i < m_nCount; ++i) {
        RECT box = EntryRect(i);
        // The label sits in the strip from 25 to 4 pixels above its entry and is as wide as an
        // entry of the two-number layout.
        DrawBoxText(screen, m_strLabels[i], RECT{box.left, box.top - 25, box.left + 180, box.top - 4},
                    DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
    }
}
