/*
 * Thin wrappers that fill a TVINSERTSTRUCTW or TVITEMW, send the matching tree-view message to the
 * control and unpack the answer. A null text is sent as an empty string.
 */
#include "ui/framework/TreeCtrl.h"

HTREEITEM CTreeCtrl::InsertItem(const wchar_t* text, HTREEITEM parent, HTREEITEM after, LPARAM data) {
    TVINSERTSTRUCTW insert{};
    // A null parent inserts the item at the top level.
    insert.hParent = parent ? parent : TVI_ROOT;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM;
    insert.item.pszText = const_cast<wchar_t*>(text ? text : L"");
    insert.item.lParam = data;
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, (LPARAM)&insert));
}

std::wstring CTreeCtrl::GetItemText(HTREEITEM item) const {
    // Grow the buffer until the text fits (the control cuts silently).
    for (int size = 128; size <= 65536; size *= 4) {
        std::wstring buffer(static_cast<size_t>(size), L'\0');
        TVITEMW tv{};
        tv.mask = TVIF_TEXT;
        tv.hItem = item;
        tv.pszText = buffer.data();
        tv.cchTextMax = size;
        // When the control refuses the query, for example for an unknown item, the text is empty.
        if (!SendMessage(TVM_GETITEMW, 0, (LPARAM)&tv)) return L"";
        size_t length = wcsnlen(tv.pszText, static_cast<size_t>(size));
        // A length of size-1 may mean the control cut the text to fit, so only a shorter result is
        // trusted. For example, 127 characters in the 128 buffer retry with 512.
        if (static_cast<int>(length) < size - 1) return std::wstring(tv.pszText, length);
    }
    return L"";
}

bool CTreeCtrl::SetItemText(HTREEITEM item, const wchar_t* text) {
    TVITEMW tv{};
    tv.mask = TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = const_cast<wchar_t*>(text ? text : L"");
    return SendMessage(TVM_SETITEMW, 0, (LPARAM)&tv) != 0;
}

LPARAM CTreeCtrl::GetItemData(HTREEITEM item) const {
    TVITEMW tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    // A failed query and an item whose data is 0 both give 0.
    return SendMessage(TVM_GETITEMW, 0, (LPARAM)&tv) ? tv.lParam : 0;
}

bool CTreeCtrl::SetItemData(HTREEITEM item, LPARAM data) {
    TVITEMW tv{};
    tv.mask = TVIF_PARAM;
    tv.hItem = item;
    tv.lParam = data;
    return SendMessage(TVM_SETITEMW, 0, (LPARAM)&tv) != 0;
}

bool CTreeCtrl::GetItemRect(HTREEITEM item, RECT* rect, bool textOnly) const {
    // TVM_GETITEMRECT takes the item handle in the rectangle's first bytes.
    *reinterpret_cast<HTREEITEM*>(rect) = item;
    return SendMessage(TVM_GETITEMRECT, textOnly ? TRUE : FALSE, (LPARAM)rect) != 0;
}

HTREEITEM CTreeCtrl::HitTest(POINT point, UINT* flags) const {
    TVHITTESTINFO info{};
    info.pt = point;
    auto item = reinterpret_cast<HTREEITEM>(SendMessage(TVM_HITTEST, 0, (LPARAM)&info));
    // The flags are filled even when no item is hit, so callers can tell where the point fell.
    if (flags) *flags = info.flags;
    return item;
}
