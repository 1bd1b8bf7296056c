#pragma once
// CLedColourRow: a row of up to eight colour buttons of a lighting page with the colours and the on/off
// mask they show. The page loads them from an effect entry, lets the row switch a button on or off or take
// a new colour (as the buttons' messages ask), and stores colours and mask back into the entry.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/controls/ColorBtn.h"

class CLedColourRow {
public:
    static constexpr int kMaxButtons = 8;

    // `count` buttons whose messages carry the indices firstIndex to firstIndex + count - 1.
    CLedColourRow(int count, int firstIndex = 0) : m_nCount(count), m_nFirstIndex(firstIndex) {}

    // Makes the buttons in a row from `origin`, `size` pixels square, `pitch` pixels apart.
    void Create(HWND parent, POINT origin, int size, int pitch);
    void Destroy();
    // Places the row at `origin` (same size and pitch as made) and shows its first `shown` buttons.
    void Place(POINT origin, int shown);
    void Show(int shown);

    // Takes the row's colours from `colours` (count of them) and the mask's bits of the row's buttons.
    void Load(const uint32_t* colours, uint32_t mask);
    // Writes the row's colours into `colours` (count of them) and returns its mask.
    uint32_t Store(uint32_t* colours) const;

    // Whether a message's button index belongs to this row.
    bool Owns(int index) const { return index >= m_nFirstIndex && index < m_nFirstIndex + m_nCount; }
    // Switches the button of message index `index` on or off; switching off is refused (false) when fewer
    // than `keepOn` buttons would stay on.
    bool Switch(int index, bool on, int keepOn);
    // The button of message index `index` takes `colour` and is switched on.
    void Choose(int index, COLORREF colour);

    int Count() const { return m_nCount; }
    COLORREF Colour(int i) const { return m_colours[i]; }
    bool On(int i) const { return (m_nMask >> i) & 1; }
    uint32_t Mask() const { return m_nMask; }
    int OnCount() const;
    // The colours of the buttons that are on among the first `shown`, in order.
    std::vector<COLORREF> OnColours(int shown) const;
    CColorBtnDlg& Button(int i) { return m_buttons[i]; }

private:
    // The buttons show the row's colours and which are on.
    void Refresh();

    int m_nCount;
    int m_nFirstIndex;
    int m_nSize = 20;
    int m_nPitch = 26;
    CColorBtnDlg m_buttons[kMaxButtons];
    COLORREF m_colours[kMaxButtons]{};
    uint32_t m_nMask = 0;
};
