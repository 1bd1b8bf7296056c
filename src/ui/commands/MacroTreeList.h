#pragma once
// The library operations on a skinned tree list: CMacroTreeList lets the macro and bullet editors hand
// their CTreeCtrlEx to ScanLibrary, Flush_Dirty_Macro and the operations of MacroLibraryOps.h. Items are
// the list's own: a macro is an item (kind 1) whose data is the macro id, a folder a group (kind 2).

#include "macro/MacroLibrary.h"

class CTreeCtrlEx;

class CMacroTreeList : public IMacroTree {
public:
    explicit CMacroTreeList(CTreeCtrlEx& list) : m_list(list) {}

    HTREEITEM Parent(HTREEITEM item) override;
    bool ItemText(HTREEITEM item, std::wstring* text) override;
    int ItemKind(HTREEITEM item) override;
    uint32_t ItemMacroId(HTREEITEM item) override;
    HTREEITEM AddItem(HTREEITEM parent, const std::wstring& text, int kind, uint32_t macroId,
                      const std::wstring& picture) override;
    void SetItemText(HTREEITEM item, const std::wstring& text) override;
    void DeleteItem(HTREEITEM item) override;
    std::vector<HTREEITEM> Children(HTREEITEM parent) override;
    bool ShowsPicture(HTREEITEM item) override;
    // The window the list sits in.
    HWND Owner() override;

private:
    CTreeCtrlEx& m_list;
};
