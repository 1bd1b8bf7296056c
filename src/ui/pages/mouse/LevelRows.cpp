/*
 * Lays out the level rows with their checks, keeps the selected and the current row, applies the
 * check rules on clicks and builds the vertical level bars. Create first destroys all ten rows and
 * checks, so it can run again on a skin change. Whether a level is on is read from its check when
 * one was made, otherwise from the stored-on callback. ShowOnStates dims the rows from that, after
 * loading and after each accepted click.
 */
#include "ui/pages/mouse/LevelRows.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "config/GlobalVars.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/SkinPaths.h"
#include "ui/controls/SliderLoaders.h"
#include "ui/pages/mouse/LevelChecks.h"

namespace {
constexpr int kRowLeft = 40;
constexpr int kRowRight = 82;
constexpr int kRowHeight = 42;
constexpr int kBottomMargin = 24;
} // namespace

RECT LevelRowRect(int i, int gap) {
    // E.g. gap 6, row 2: top = 45 + 2 * 48 = 141, bottom 183.
    const int top = kLevelRowsTop + i * (kRowHeight + gap);
    return RECT{kRowLeft, top, kRowRight, top + kRowHeight};
}

int LevelPageHeight(int rows, int gap) {
    // E.g. 6 rows, gap 0: last bottom 45 + 5 * 42 + 42 = 297, page height 321.
    return LevelRowRect(rows - 1, gap).bottom + kBottomMargin;
}

void CLevelRows::Create(HWND page, const SkinImage* card, int count, int mode, UINT firstCheckId,
                        const std::function<RECT(int)>& rowRect) {
    Destroy();
    // Clamping keeps the loops inside the fixed arrays of kMaxRows.
    m_nCount = std::clamp(count, 0, kMaxRows);
    m_nFirstCheckId = firstCheckId;
    for (int i = 0; i < m_nCount; ++i) {
        const RECT row = rowRect(i);
        const int middle = (row.top + row.bottom) / 2;
        m_rows[i].Create(page, row, i, mode);
        m_rows[i].ShowWindow(SW_SHOW);
        CPngBtn& check = m_checks[i];
        LoadButtonFromSkin(page, card, nullptr, L"check_nr.png", L"check_ov.png", L"check_dn.png", check, true, false,
                           nullptr, row.right + 5, middle - 5, firstCheckId + i);
        // A check that failed to load leaves the row without one, and IsOn then falls back to the
        // stored flag.
        if (!check.IsWindow()) continue;
        const RECT at = check.GetRectInParent();
        const int width = at.right - at.left, height = at.bottom - at.top;
        // The loader put the check at middle - 5; it is recentred on the row by its real height.
        const int top = middle - height / 2;
        check.MoveWindow(row.right + 5, top, width, height);
        check.SetBackdrop(card, row.right + 5, top, row.right + 5 + width, top + height);
        // A hidden check still holds the level's state, since IsOn reads it.
        if (!gVar.ms.ShowDpiCheck) check.ShowWindow(SW_HIDE);
    }
}

void CLevelRows::Destroy() {
    for (int i = 0; i < kMaxRows; ++i) {
        m_rows[i].DestroyWindow();
        m_checks[i].DestroyWindow();
    }
    m_nCount = 0;
    m_nSelected = -1;
}

int CLevelRows::RowOfCheck(UINT id) const {
    // The id range covers all kMaxRows ids, so an id of a row past m_nCount still maps to a row,
    // which IsOn and ClickCheck then reject.
    return id >= m_nFirstCheckId && id < m_nFirstCheckId + kMaxRows ? static_cast<int>(id - m_nFirstCheckId) : -1;
}

bool CLevelRows::IsOn(int row) const {
    if (row < 0 || row >= m_nCount) return false;
    if (m_checks[row].IsWindow()) return m_checks[row].GetChecked();
    return m_storedOn(row);
}

bool CLevelRows::Select(int row) {
    if (row < 0 || row >= m_nCount) return false;
    m_nSelected = row;
    for (int i = 0; i < m_nCount; ++i)
        m_rows[i].SetSelected(i == row);
    return true;
}

void CLevelRows::MarkCurrent(int row) {
    for (int i = 0; i < m_nCount; ++i)
        m_rows[i].SetCurrent(i == row);
}

bool CLevelRows::ClickCheck(int row, int& current, HWND owner, const wchar_t* lastLevel, bool* moved) {
    *moved = false;
    if (row < 0 || row >= m_nCount || !m_checks[row].IsWindow()) return false;
    // A check that is checked now is being turned off by this click.
    const bool turningOff = m_checks[row].GetChecked();
    if (turningOff) {
        std::vector<bool> on(static_cast<size_t>(m_nCount));
        for (int i = 0; i < m_nCount; ++i)
            on[i] = IsOn(i);
        if (!MayTurnOff(on, row)) {
            ShowMessage(lastLevel, owner);
            return false;
        }
        if (current == row) {
            // The row is marked off first so the search cannot pick the level being turned off.
            on[row] = false;
            const int next = NextCurrentLevel(on, row, gVar.ms.DpiJump != 0);
            if (next >= 0) {
                current = next;
                MarkCurrent(next);
                *moved = true;
            }
        }
    }
    // The check's state changes here, only after the rules let the click through.
    m_checks[row].SetChecked(!turningOff);
    ShowOnStates();
    return true;
}

void CLevelRows::ShowOnStates() {
    for (int i = 0; i < m_nCount; ++i)
        m_rows[i].SetOff(!IsOn(i));
}

bool MakeLevelBar(HWND page, CPngSliderBar& bar, const SkinImage* card, RECT rect, UINT id, const int* values,
                  int count, int maxLength) {
    SkinImagePtr track = LoadSkinImage(L"mouse\\slider.png");
    const int length = maxLength > 0 ? maxLength : ImageHeight(track.get());
    // The bar is never longer than maxLength, or the track image when maxLength is 0.
    rect.bottom = std::min(static_cast<int>(rect.bottom), static_cast<int>(rect.top) + length);
    SliderLayout layout;
    layout.rect = rect;
    layout.id = id;
    layout.minimum = 0;
    // One slider place per value, numbered 0 to count - 1.
    layout.maximum = count - 1;
    layout.backdrop = card;
    layout.live = true;
    // The smallest value stands at the bottom and the bar fills up from there, as a level meter does.
    const std::vector<int> upwards(std::make_reverse_iterator(values + count), std::make_reverse_iterator(values));
    bar.m_bFillToEnd = true;
    return MakeEvenSlider(page, bar, track.get(), layout, true, upwards.data());
}
