/*
 * Adapts a CTreeCtrlEx to IMacroTree, so the library code can walk and change the tree without
 * knowing the control. Each query first looks up the item's TreeItemRecord; a null or unknown item
 * reads as kind 0, id 0 and no text. A macro item stores its id as the item data, while a folder
 * is a group.
 */
#include "ui/commands/MacroTreeList.h"

#include "ui/controls/TreeCtrlEx.h"

// The kinds pass between the interface and the control unchanged, so they must agree.
static_assert(kMacroItem == kTreeKindItem && kFolderItem == kTreeKindGroup);

HTREEITEM CMacroTreeList::Parent(HTREEITEM item) {
    return item ? m_list.GetParentItem(item) : nullptr;
}

bool CMacroTreeList::ItemText(HTREEITEM item, std::wstring* text) {
    if (!item || !m_list.FindRecord(item)) return false;
    *text = m_list.GetItemText(item);
    return true;
}

int CMacroTreeList::ItemKind(HTREEITEM item) {
    const TreeItemRecord* record = item ? m_list.FindRecord(item) : nullptr;
    // Zero matches neither item kind, so callers treat unknown items as neither macro nor folder.
    return record ? record->nKind : 0;
}

uint32_t CMacroTreeList::ItemMacroId(HTREEITEM item) {
    const TreeItemRecord* record = item ? m_list.FindRecord(item) : nullptr;
    return record ? uint32_t(record->nData) : 0;
}

HTREEITEM CMacroTreeList::AddItem(HTREEITEM parent, const std::wstring& text, int kind, uint32_t macroId,
                                  const std::wstring& picture) {
    const bool folder = kind == kFolderItem;
    // An item with a picture path gets its image from the file; otherwise no image is given.
    if (!picture.empty()) return m_list.AddItemFromFile(parent, text.c_str(), macroId, picture.c_str(), folder, false);
    return m_list.AddItem(parent, text.c_str(), macroId, nullptr, folder, false);
}

void CMacroTreeList::SetItemText(HTREEITEM item, const std::wstring& text) {
    m_list.SetItem(item, text.c_str(), nullptr);
}

void CMacroTreeList::DeleteItem(HTREEITEM item) {
    m_list.DeleteItem(item);
}

std::vector<HTREEITEM> CMacroTreeList::Children(HTREEITEM parent) {
    std::vector<HTREEITEM> children;
    m_list.ForEachChild(
        parent,
        [&](HTREEITEM item, TreeItemRecord*, const std::wstring&) {
            children.push_back(item);
            return 0;
        },
        false);
    return children;
}

bool CMacroTreeList::ShowsPicture(HTREEITEM item) {
    const TreeItemRecord* record = item ? m_list.FindRecord(item) : nullptr;
    // True when the item or any item below it shows an image, checked depth-first.
    if (record && record->pImage) return true;
    for (HTREEITEM child : Children(item))
        if (ShowsPicture(child)) return true;
    return false;
}

HWND CMacroTreeList::Owner() {
    // Null before the control has a window.
    return m_list.m_hWnd ? GetParent(m_list.m_hWnd) : nullptr;
}
