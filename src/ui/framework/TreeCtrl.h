/*
 * Wraps a tree-view control in CWnd. Create makes the system control through CreateControl, so the
 * object is subclassed and sees its messages. Each member forwards to one TVM_ message, turning
 * nonzero results into true and LRESULTs into item handles, heights or counts.
 */
#pragma once
// CTreeCtrl: a system tree-view window subclassed by its object, with the few wrappers the skinned
// lists need.

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "ui/framework/Wnd.h"

class CTreeCtrl : public CWnd {
public:
    bool Create(DWORD style, const RECT& rect, HWND parent, UINT id) {
        // The control is created with an empty text and no extended style.
        return CreateControl(WC_TREEVIEWW, L"", style, 0, rect, parent, id);
    }

    HTREEITEM InsertItem(const wchar_t* text, HTREEITEM parent, HTREEITEM after = TVI_LAST, LPARAM data = 0);
    bool DeleteItem(HTREEITEM item) { return SendMessage(TVM_DELETEITEM, 0, (LPARAM)item) != 0; }
    // Deleting TVI_ROOT removes every item in one message.
    bool DeleteAllItems() { return SendMessage(TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT) != 0; }
    std::wstring GetItemText(HTREEITEM item) const;
    bool SetItemText(HTREEITEM item, const wchar_t* text);
    LPARAM GetItemData(HTREEITEM item) const;
    bool SetItemData(HTREEITEM item, LPARAM data);
    UINT GetItemState(HTREEITEM item, UINT mask) const {
        // The item goes in wParam. Masking the result keeps only the state bits the caller asked
        // for.
        return static_cast<UINT>(SendMessage(TVM_GETITEMSTATE, (WPARAM)item, mask)) & mask;
    }
    HTREEITEM GetNextItem(HTREEITEM item, UINT code) const {
        // The relation code goes in wParam and the item in lParam.
        return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, code, (LPARAM)item));
    }
    // These relations start from the whole tree, so no item is passed.
    HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
    HTREEITEM GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }
    HTREEITEM GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }
    HTREEITEM GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }
    HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
    HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
    HTREEITEM GetNextVisibleItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXTVISIBLE); }
    // Selects with TVGN_CARET, the same relation GetSelectedItem reads back.
    bool SelectItem(HTREEITEM item) { return SendMessage(TVM_SELECTITEM, TVGN_CARET, (LPARAM)item) != 0; }
    bool Expand(HTREEITEM item, UINT code) { return SendMessage(TVM_EXPAND, code, (LPARAM)item) != 0; }
    bool EnsureVisible(HTREEITEM item) { return SendMessage(TVM_ENSUREVISIBLE, 0, (LPARAM)item) != 0; }
    // The item's row (textOnly: just the text part), in client coordinates; false when not visible.
    bool GetItemRect(HTREEITEM item, RECT* rect, bool textOnly) const;
    HTREEITEM HitTest(POINT point, UINT* flags = nullptr) const;
    int GetItemHeight() const { return static_cast<int>(SendMessage(TVM_GETITEMHEIGHT)); }
    // The new height travels in wParam.
    void SetItemHeight(int height) { SendMessage(TVM_SETITEMHEIGHT, static_cast<WPARAM>(height)); }
    int GetIndent() const { return static_cast<int>(SendMessage(TVM_GETINDENT)); }
    UINT GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }
};
