/*
 * Turns a skinned button into a drop-down. Items are heap records kept in a list; a release inside
 * the button opens a skinned menu built from them. The menu's choice message selects the item by
 * id and then forwards one WM_COMMAND to the parent. OnReflectedCommand suppresses the button's
 * own clicks except during that forward, so the parent sees only real choices.
 */
#include "ui/controls/ComboBtn.h"

#include <cstdlib>

#include "app/FixedText.h"
#include "config/GlobalVars.h"
#include "ui/controls/MenuLibrary.h"

CComboBtn::CComboBtn() {
    for (CMyList& list : m_lists) list.m_nMode = kListOwnsData;
    // -1 means nothing selected, as after SelectIndex(-1).
    m_nValue = -1;
}

bool CComboBtn::AddItem(int32_t id, const wchar_t* text) {
    auto* item = static_cast<ComboItem*>(calloc(1, sizeof(ComboItem)));
    if (!item) return false;
    item->id = id;
    CopyText(item->text, text);
    // On failure the item is freed here; otherwise the list holds it.
    if (Items().AddTail(item)) return true;
    free(item);
    return false;
}

void CComboBtn::SelectIndex(int index) {
    // A negative index clears the caption, the value and the selection.
    if (index < 0) {
        SetCaption(L"", m_nTextOffset);
        m_nValue = -1;
        m_nSelected = -1;
        return;
    }
    // An index past the end leaves everything unchanged.
    int i = 0;
    for (MyListNode* node = Items().m_pHead; node; node = node->pNext, ++i) {
        if (i != index) continue;
        auto* item = static_cast<const ComboItem*>(node->pData);
        SetCaption(item->text, m_nTextOffset);
        m_nValue = item->id;
        m_nSelected = index;
        if (gVar.BtnTips) SetTooltip(item->text);
        return;
    }
}

int CComboBtn::SelectId(int32_t id) {
    int i = 0;
    // The search stops at kMaxMenuItems, the same cap as the menu, so only items the menu can show
    // are found.
    for (MyListNode* node = Items().m_pHead; node && i < kMaxMenuItems; node = node->pNext, ++i) {
        if (static_cast<const ComboItem*>(node->pData)->id == id) {
            SelectIndex(i);
            return 1;
        }
    }
    return 0;
}

void CComboBtn::SetExtraImage(const SkinImage* image) { m_imgExtra = image ? image->Clone() : nullptr; }

POINT CComboBtn::MenuPosition(int itemCount) const {
    RECT rc = GetWindowRect();
    // 20 pixels per item. With bottom 900, ten items and a 1080-high screen, 1100 exceeds 1080, so
    // the menu opens upward at top - 200.
    int drop = 20 * itemCount;
    int top = GetSystemMetrics(SM_CYFULLSCREEN) < rc.bottom + drop ? rc.top - drop : rc.bottom;
    return POINT{rc.left + 2, top};
}

void CComboBtn::OpenList() {
    MenuEntry entries[kMaxMenuItems] = {};
    int count = 0;
    for (MyListNode* node = Items().m_pHead; node && count < kMaxMenuItems; node = node->pNext) {
        auto* item = static_cast<const ComboItem*>(node->pData);
        AddMenuEntry(entries, count++, kMenuTopLevel, static_cast<uint32_t>(item->id), item->text);
    }
    if (count == 0) return;
    RECT rc = GetWindowRect();
    // By default the menu is 4 pixels narrower than the button, matching the 2-pixel left offset.
    int width = m_nMenuWidth > 0 ? m_nMenuWidth : (rc.right - rc.left) - 4;
    OpenSkinnedMenu(m_hWnd, kMenuEntryHeight, width, MenuPosition(count), static_cast<uint32_t>(m_nListInUse), entries,
                    count);
}

void CComboBtn::OnMenuChoice(WPARAM id) {
    CloseSkinnedMenu();
    if (!SelectId(static_cast<int32_t>(id))) return;
    // The parent learns of the choice like of a click; our own click notifications are swallowed, so
    // let this one through.
    m_bReporting = true;
    ::SendMessageW(GetParent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
    m_bReporting = false;
}

bool CComboBtn::OnReflectedCommand(UINT notifyCode) {
    // The button's own click (BN_CLICKED on release) is replaced by the menu.
    return !m_bReporting && (notifyCode == BN_CLICKED || notifyCode == BN_DOUBLECLICKED);
}

void CComboBtn::OnLButtonUp(UINT, POINT point) {
    // The base release handling runs first; the list opens only when the release lands inside the
    // button.
    Default();
    RECT client = GetClientRect();
    if (PtInRect(&client, point)) OpenList();
}

LRESULT CComboBtn::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kMsgMenuChoice:
        OnMenuChoice(wParam);
        return 1;
    // Skipping the erase avoids flicker, and double clicks are swallowed so they do not reach the
    // button.
    case WM_ERASEBKGND:
    case WM_LBUTTONDBLCLK:
        return 1;
    default:
        return CPngBtn::WindowProc(msg, wParam, lParam);
    }
}
