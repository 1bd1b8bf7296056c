/*
 * Keeps a row of colour buttons in step with a colour array and an on-mask whose bit i belongs to
 * button i, whose index is m_nFirstIndex plus i. Load and Store move colours and mask to and from
 * the caller's arrays; Switch and Choose change them from clicks. Each change ends in Refresh,
 * which sets the colour and on-state of every button that has a window.
 */
#include "ui/pages/common/LedColourRow.h"

#include <algorithm>

void CLedColourRow::Create(HWND parent, POINT origin, int size, int pitch) {
    m_nSize = size;
    m_nPitch = pitch;
    for (int i = 0; i < m_nCount; ++i) {
        m_buttons[i].m_nIndex = m_nFirstIndex + i;
        m_buttons[i].m_bShowsState = true; // a click switches the colour on or off
        const int left = origin.x + i * pitch;
        m_buttons[i].Create(parent, RECT{left, origin.y, left + size, origin.y + size});
    }
    Refresh();
}

void CLedColourRow::Destroy() {
    for (CColorBtnDlg& button : m_buttons)
        if (button.IsWindow()) button.DestroyWindow();
}

void CLedColourRow::Place(POINT origin, int shown) {
    for (int i = 0; i < m_nCount; ++i) {
        if (!m_buttons[i].IsWindow()) continue;
        const int left = origin.x + i * m_nPitch;
        const RECT now = m_buttons[i].GetRectInParent();
        if (now.left != left || now.top != origin.y)
            m_buttons[i].MoveWindow(RECT{left, origin.y, left + m_nSize, origin.y + m_nSize});
    }
    Show(shown);
}

void CLedColourRow::Show(int shown) {
    for (int i = 0; i < m_nCount; ++i)
        if (m_buttons[i].IsWindow()) m_buttons[i].ShowWindow(i < shown ? SW_SHOW : SW_HIDE);
}

void CLedColourRow::Load(const uint32_t* colours, uint32_t mask) {
    for (int i = 0; i < m_nCount; ++i)
        m_colours[i] = colours[i];
    // Bits beyond the row's count are dropped: with 4 buttons only the low four bits of the mask
    // are kept.
    m_nMask = mask & ((1u << m_nCount) - 1);
    Refresh();
}

uint32_t CLedColourRow::Store(uint32_t* colours) const {
    for (int i = 0; i < m_nCount; ++i)
        colours[i] = static_cast<uint32_t>(m_colours[i]);
    return m_nMask;
}

int CLedColourRow::OnCount() const {
    int on = 0;
    for (int i = 0; i < m_nCount; ++i)
        on += On(i);
    return on;
}

std::vector<COLORREF> CLedColourRow::OnColours(int shown) const {
    std::vector<COLORREF> colours;
    // Only the first `shown` buttons count, in row order.
    for (int i = 0; i < std::min(shown, m_nCount); ++i)
        if (On(i)) colours.push_back(m_colours[i]);
    return colours;
}

bool CLedColourRow::Switch(int index, bool on, int keepOn) {
    if (!Owns(index)) return false;
    const int i = index - m_nFirstIndex;
    if (on) {
        m_nMask |= 1u << i;
    } else {
        // Switching off fails, leaving the mask unchanged, when fewer than keepOn colours would
        // stay on: with keepOn 1 and only this colour on, the call returns false.
        if (OnCount() - (On(i) ? 1 : 0) < keepOn) return false;
        m_nMask &= ~(1u << i);
    }
    Refresh();
    return true;
}

void CLedColourRow::Choose(int index, COLORREF colour) {
    if (!Owns(index)) return;
    const int i = index - m_nFirstIndex;
    // A chosen colour keeps only its low 24 bits, and choosing it also switches it on.
    m_colours[i] = colour & 0xFFFFFF;
    m_nMask |= 1u << i;
    Refresh();
}

void CLedColourRow::Refresh() {
    for (int i = 0; i < m_nCount; ++i) {
        if (!m_buttons[i].IsWindow()) continue;
        m_buttons[i].SetColor(m_colours[i]);
        m_buttons[i].SetOn(On(i));
    }
}
