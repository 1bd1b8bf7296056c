#pragma once
// CLevelRows: the level rows of the DPI and lift-off pages. A CDpiGridDlg tile per level with its on/off
// check on its right; one row is selected (the page's bars edit it) and one is marked as the mouse's
// current level. A click on a check follows the level checks' rules (LevelChecks.h): the last level that
// is on stays on, with a message, and a current level turned off hands over to the nearest one left on.
// MakeLevelBar makes the pages' vertical bars over the level values.

#include <array>
#include <functional>

#include "ui/controls/PngBtn.h"
#include "ui/controls/PngSlider.h"
#include "ui/pages/mouse/DpiGridDlg.h"

// The rows stand 42 pixels high from (40, 45), `gap` pixels apart; the page ends 24 pixels under the last.
inline constexpr int kLevelRowsTop = 45;
RECT LevelRowRect(int i, int gap);
int LevelPageHeight(int rows, int gap);

class CLevelRows {
public:
    static constexpr int kMaxRows = 10;

    // `storedOn(row)`: whether a level without a check is on (the profile's flag).
    explicit CLevelRows(std::function<bool(int)> storedOn) : m_storedOn(std::move(storedOn)) {}

    // Makes `count` rows at rowRect(i) of `page` in display mode `mode`, each with its check (id
    // firstCheckId + i, centred on the row, composed over `card`, shown with ShowDpiCheck).
    void Create(HWND page, const SkinImage* card, int count, int mode, UINT firstCheckId,
                const std::function<RECT(int)>& rowRect);
    void Destroy();

    int Count() const { return m_nCount; }
    int Selected() const { return m_nSelected; }
    CDpiGridDlg& Row(int i) { return m_rows[i]; }
    const CDpiGridDlg& Row(int i) const { return m_rows[i]; }
    CPngBtn& Check(int i) { return m_checks[i]; }
    // The row of check id `id`; -1 when it is none of them.
    int RowOfCheck(UINT id) const;

    // Whether level `row` is on: a check, shown or hidden, holds the level's state; without one the profile's
    // flag stands.
    bool IsOn(int row) const;
    // Selects `row` (shown as such); false when there is no such row.
    bool Select(int row);
    void MarkCurrent(int row);
    // A click on the check of `row`. False when nothing changed (no such check, or the last level that is
    // on, which `owner` then says with `lastLevel`). A current level `current` that goes off moves on to the
    // nearest level left on; `moved` tells the page to select it.
    bool ClickCheck(int row, int& current, HWND owner, const wchar_t* lastLevel, bool* moved);
    // Dims the rows of the levels that are off (after the checks were loaded or clicked).
    void ShowOnStates();

private:
    std::function<bool(int)> m_storedOn;
    std::array<CDpiGridDlg, kMaxRows> m_rows;
    std::array<CPngBtn, kMaxRows> m_checks;
    UINT m_nFirstCheckId = 0;
    int m_nCount = 0;
    int m_nSelected = -1;
};

// A vertical level bar (track "mouse\slider.png") at `rect` of `page` over `card`, at most `maxLength`
// pixels long (0: the track's length), whose places take `values` (ascending) from the bottom up; false when
// it cannot be made.
bool MakeLevelBar(HWND page, CPngSliderBar& bar, const SkinImage* card, RECT rect, UINT id, const int* values,
                  int count, int maxLength);
