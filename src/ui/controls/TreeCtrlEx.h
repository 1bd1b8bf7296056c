#pragma once
// CTreeCtrlEx: the skinned list. A system tree-view whose items the program paints itself over a piece of
// the parent's picture, with its own expand pictures, selection and hover fills, fonts and tooltip. It
// reports clicks to the parent as posted window messages (wParam = the control id, lParam = the item):
//   kMsgTreeItemClick 1428, kMsgTreeDoubleClick 1425, kMsgTreeRightClick 1426, kMsgTreeDeleteKey 1429.
// CTreeCtrlImageEx shows an image in a box in front of each item.

#include <cstdint>
#include <functional>
#include <string>

#include "app/MyList.h"
#include "ui/controls/SkinImage.h"
#include "ui/framework/GdiHolders.h"
#include "ui/framework/TreeCtrl.h"

inline constexpr UINT kMsgTreeDoubleClick = 1425;
inline constexpr UINT kMsgTreeRightClick = 1426;
inline constexpr UINT kMsgTreeItemClick = 1428;
inline constexpr UINT kMsgTreeDeleteKey = 1429;

inline constexpr int kTreeKindItem = 1;
inline constexpr int kTreeKindGroup = 2;

// One record per tree item; the list owns them (and an item image when bOwnsImage is set).
struct TreeItemRecord {
    HTREEITEM hItem;
    SkinImage* pImage;
    int bOwnsImage;
    DWORD_PTR nData;    // the owner's value
    DWORD_PTR nData2;   // a second owner value
    int nKind;          // kTreeKindItem or kTreeKindGroup
    int nIndent;        // an indent or kind value of the owner's choice
    int bExpanded;
};

// ARGB fills and COLORREF text colours of a list.
struct TreeColours {
    uint32_t selectFill = 0x96FFFFFF;  // white at alpha 150
    uint32_t hoverFill = 0xFF000000;
    uint32_t extra1 = 0xFF000000;
    uint32_t extra2 = 0xFF000000;
    COLORREF text = 0xC8C8C8;          // LstBox_txt_clr_nr when the owner sets it
    COLORREF selectedText = 0xFFFFFF;  // LstBox_txt_clr_dn when the owner sets it
    COLORREF grey = 0x646464;          // text of a disabled list
    COLORREF mark = 0xDABD81;          // the dot of a marked item (on the selected item: selectedText)
};

class CTreeCtrlEx : public CTreeCtrl {
public:
    CTreeCtrlEx();
    ~CTreeCtrlEx() override;

    // Creates the list (child, visible, lines, buttons, lines at the root, selection always shown; long texts
    // end in an ellipsis instead of scrolling sideways) at `rect` of the parent; the backdrop is cut from
    // `background` at rect; the pictures of open and closed groups ("open.png", "close.png") are loaded from
    // full paths (an unreadable one is dropped).
    bool CreateTree(HWND parent, const RECT& rect, UINT id, const SkinImage* background, const wchar_t* expandFile,
                    const wchar_t* collapseFile, const TreeColours* colours = nullptr);

    // A new last child of `parent` (nullptr or TVI_ROOT: the root), which must be the root or a group. A group
    // at or beyond the maximum depth is refused. `image` is copied (owned) unless shareImage is set (the
    // caller then keeps it alive). With select the item is selected and its parent expanded. 0 when refused.
    HTREEITEM AddItem(HTREEITEM parent, const wchar_t* text, DWORD_PTR data, const SkinImage* image, bool asGroup,
                      bool select, bool shareImage = false);
    // The same with the image loaded from a file (an unreadable image is dropped).
    HTREEITEM AddItemFromFile(HTREEITEM parent, const wchar_t* text, DWORD_PTR data, const wchar_t* imageFile,
                              bool asGroup, bool select);
    // A leaf next to `beside` (after it, or before it).
    HTREEITEM InsertItem(HTREEITEM beside, const wchar_t* text, DWORD_PTR data, bool after);
    bool DeleteItem(HTREEITEM item);
    void DeleteAll();
    // New text and/or data (null keeps the current one).
    bool SetItem(HTREEITEM item, const wchar_t* text, const DWORD_PTR* data);
    // TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE, keeping the record's expanded flag in step.
    bool Expand(HTREEITEM item, UINT action);
    // Calls visit(item, record, text) for every child of `item` (the root: nullptr), with recursive the
    // children of groups first; stops at the first non-zero answer, which it returns (0 when none).
    using TreeVisitor = std::function<int(HTREEITEM, TreeItemRecord*, const std::wstring&)>;
    int ForEachChild(HTREEITEM item, const TreeVisitor& visit, bool recursive);
    // The first item `matches` accepts for `value` (by default: whose data equals it), selected with its
    // parent expanded; nullptr when none.
    using TreeMatcher = std::function<bool(const TreeItemRecord&, DWORD_PTR value)>;
    TreeItemRecord* FindAndSelect(DWORD_PTR value, const TreeMatcher& matches = nullptr);
    TreeItemRecord* FindRecord(HTREEITEM item) const;
    int Depth(HTREEITEM item) const;

    // The fonts of normal and selected items; given the UI font, the list follows it when a language change
    // chooses another face for it.
    void SetFonts(HFONT normal, HFONT selected);
    HTREEITEM HoverItem() const { return m_hHover; }
    const CMyList& Records() const { return m_records; }
    // The list at `origin` of `dc`; false while it shows scroll bars or a border, which only it can draw.
    bool RenderInto(HDC dc, POINT origin) override;

    // The owner's say per item: whether it carries a dot at the right end of its row, and a tooltip of its
    // own (shown for any length; without one an item's tooltip is its text when that is long). Either may be
    // left empty. The owner repaints the list when its answers change.
    std::function<bool(const TreeItemRecord&)> m_itemMarked;
    std::function<std::wstring(const TreeItemRecord&)> m_itemTip;

    TreeColours m_colours;
    int m_nItemHeight = 20;
    int m_nMaxDepth = 5;
    bool m_bMouseEnabled = true;
    bool m_bEmptyClicks = false;
    bool m_bIgnoreReselect = false;
    bool m_bHoverPaint = false;
    bool m_bFrameDebug = false;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool OnReflectedNotify(NMHDR* header, LRESULT* result) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(HDC dc) override;
    // Draws an item's image in its box (the base: at its own size, vertically centred).
    virtual void DrawItemImage(HDC dc, const SkinImage& image, const RECT& box);
    // Width of the image box in front of the text (0: no box).
    virtual int ImageBoxWidth(const TreeItemRecord& record) const;

private:
    bool OnMouseButton(UINT msg, POINT point);
    void OnHover(POINT point);
    void Toggle(HTREEITEM item);
    void PostToParent(UINT msg, HTREEITEM item);
    void PaintItem(HDC dc, HTREEITEM item, const RECT& row);
    void Render(HDC dc, POINT origin);
    TreeItemRecord* NewRecord(const SkinImage* image, bool shareImage, DWORD_PTR data, int kind);
    HTREEITEM InsertWithRecord(const wchar_t* text, HTREEITEM parent, HTREEITEM after, const SkinImage* image,
                               bool shareImage, DWORD_PTR data, int kind);

    CMyList m_records;
    SkinImagePtr m_imgBackdrop;
    SkinImagePtr m_imgExpand;
    SkinImagePtr m_imgCollapse;
    ScopedFont m_ownFont;
    HFONT m_hFontNormal = nullptr;
    HFONT m_hFontSelected = nullptr;
    bool m_bUiFontNormal = false, m_bUiFontSelected = false;
    HWND m_hTooltip = nullptr;
    HTREEITEM m_hHover = nullptr;
    bool m_bTrackingLeave = false;
    bool m_bDeletingAll = false;
    bool m_bRedraw = true; // WM_SETREDRAW
};

class CTreeCtrlImageEx : public CTreeCtrlEx {
public:
    int m_nImageBox = 20;  // the square box in front of the text

protected:
    void DrawItemImage(HDC dc, const SkinImage& image, const RECT& box) override;
    int ImageBoxWidth(const TreeItemRecord& record) const override;
};
