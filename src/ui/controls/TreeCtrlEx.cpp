/*
 * A tree-view subclass that paints every row itself and gives each item a calloc'd TreeItemRecord,
 * whose pointer is stored as the item's data and also kept in m_records. Records are created on
 * insert by InsertWithRecord. On removal they are taken out of m_records in the TVN_DELETEITEMW
 * handler, except during DeleteAll: there m_bDeletingAll skips the per-item search and one
 * RemoveAll clears the list. WindowProc swallows keyboard and mouse input, and OnMouseButton turns
 * clicks into messages posted to the parent. OnHover feeds a tooltip that is relayed by hand.
 * OnPaint draws through an offscreen buffer via Render and PaintItem, and m_bRedraw mirrors
 * WM_SETREDRAW so inserts can skip invalidation while drawing is held back.
 */
#include "ui/controls/TreeCtrlEx.h"

#include <cstdlib>

#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "ui/controls/DarkScrollBar.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/PngBtn.h"
#include "ui/framework/OffscreenBuffer.h"

namespace {

// Cleanup hook of m_records, also used on InsertWithRecord's failure path. It deletes the item
// image only when the record owns it, since a shared image stays the caller's. It then nulls the
// pointer but leaves the record's own memory alone.
void ReleaseRecord(void* data) {
    auto* record = static_cast<TreeItemRecord*>(data);
    if (record->bOwnsImage) delete record->pImage;
    record->pImage = nullptr;
}

// Hover time in milliseconds before the tooltip appears.
const UINT kTooltipDelayMs = 1000;
const size_t kTooltipMinLength = 20;  // only texts longer than this get a tooltip
// Pixel width past which tooltip text wraps onto further lines.
const int kTooltipMaxWidth = 400;
const int kMarkDiameter = 8;
const int kMarkSpace = 18; // the dot's room at the right end of a marked row

}  // namespace

// The fallback font serves both normal and selected items until SetFonts replaces them; m_ownFont
// holds it for the object's lifetime, so the raw handles copied from it stay valid.
CTreeCtrlEx::CTreeCtrlEx()
    : m_ownFont(CreateFontW(15, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg")) {
    // Records come from calloc in NewRecord; the list is put in its data-owning mode with
    // ReleaseRecord as the hook it calls on the records it drops.
    m_records.m_nMode = kListOwnsData;
    m_records.m_pfnCleanup = &ReleaseRecord;
    m_hFontNormal = m_hFontSelected = m_ownFont.get();
}

// Records whether each font is the shared UiFont handle itself; PaintItem then reads UiFont at
// paint time rather than the stored handle, so a later change of UiFont is picked up. A null font
// never counts as UiFont.
void CTreeCtrlEx::SetFonts(HFONT normal, HFONT selected) {
    m_hFontNormal = normal;
    m_hFontSelected = selected;
    m_bUiFontNormal = normal && normal == UiFont;
    m_bUiFontSelected = selected && selected == UiFont;
}

CTreeCtrlEx::~CTreeCtrlEx() {
    if (m_hTooltip) ::DestroyWindow(m_hTooltip);
    if (m_hWnd) {
        // Records go with the list below; the window must not report deletions into a dying object.
        m_bDeletingAll = true;
        DestroyWindow();
    }
}

// Colours are copied before the window exists so the first paint uses them. TVS_NOTOOLTIPS turns
// off the tree-view's own tips in favour of m_hTooltip, and TVS_NOHSCROLL leaves long texts to
// PaintItem's ellipsis. Returns false only when the window cannot be made; a missing tooltip or
// picture is tolerated.
bool CTreeCtrlEx::CreateTree(HWND parent, const RECT& rect, UINT id, const SkinImage* background,
                             const wchar_t* expandFile, const wchar_t* collapseFile, const TreeColours* colours) {
    if (colours) m_colours = *colours;
    m_bFrameDebug = gVar.FrameDebug != 0;
    if (!Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS |
                    TVS_NOTOOLTIPS | TVS_NOHSCROLL,
                rect, parent, id))
        return false;
    // m_nItemHeight is applied only here, so an owner must set it before CreateTree (the gun list
    // sets 40).
    SetItemHeight(m_nItemHeight);
    // The backdrop is the piece of the parent's picture under rect, so Render can draw it at the
    // list's own origin.
    m_imgBackdrop = background ? background->Crop(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top)
                               : nullptr;
    m_imgExpand = expandFile ? SkinImage::Load(expandFile) : nullptr;
    m_imgCollapse = collapseFile ? SkinImage::Load(collapseFile) : nullptr;

    m_hTooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                                 ResourceModule(), nullptr);
    if (m_hTooltip) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        // Relayed by hand (OnHover): a subclassing tooltip would add a property lookup to every message.
        tool.hwnd = m_hWnd;
        // A single tool, id 1, covering the client area; OnHover changes its text instead of
        // adding one tool per item.
        tool.uId = 1;
        tool.rect = GetClientRect();
        tool.lpszText = const_cast<wchar_t*>(L"");
        ::SendMessageW(m_hTooltip, TTM_ADDTOOLW, 0, (LPARAM)&tool);
        ::SendMessageW(m_hTooltip, TTM_SETDELAYTIME, TTDT_INITIAL, kTooltipDelayMs);
        // A width limit lets an owner's tooltip (m_itemTip) break into lines.
        ::SendMessageW(m_hTooltip, TTM_SETMAXTIPWIDTH, 0, kTooltipMaxWidth);
        ::SendMessageW(m_hTooltip, TTM_ACTIVATE, FALSE, 0);
    }
    return true;
}

// Counts ancestors: a root-level item is depth 0 and its child is depth 1; null gives 0. It walks
// up on every call, so PaintItem pays one walk per visible row.
int CTreeCtrlEx::Depth(HTREEITEM item) const {
    int depth = 0;
    for (HTREEITEM up = item ? GetParentItem(item) : nullptr; up; up = GetParentItem(up)) ++depth;
    return depth;
}

// TVI_ROOT is a pseudo handle with no item data, so it is turned away before GetItemData. An item
// whose data was zeroed yields null.
TreeItemRecord* CTreeCtrlEx::FindRecord(HTREEITEM item) const {
    if (!item || item == TVI_ROOT) return nullptr;
    return reinterpret_cast<TreeItemRecord*>(GetItemData(item));
}

// calloc zeroes every field, so hItem, nData2, nIndent and bExpanded start at 0, and pImage stays
// null without an image. A non-shared image is cloned and flagged as owned so ReleaseRecord
// deletes it; a shared one is only pointed at.
TreeItemRecord* CTreeCtrlEx::NewRecord(const SkinImage* image, bool shareImage, DWORD_PTR data, int kind) {
    auto* record = static_cast<TreeItemRecord*>(calloc(1, sizeof(TreeItemRecord)));
    if (!record) return nullptr;
    record->nData = data;
    record->nKind = kind;
    if (image) {
        record->pImage = shareImage ? const_cast<SkinImage*>(image) : image->Clone().release();
        record->bOwnsImage = shareImage ? 0 : 1;
    }
    return record;
}

HTREEITEM CTreeCtrlEx::InsertWithRecord(const wchar_t* text, HTREEITEM parent, HTREEITEM after, const SkinImage* image,
                                        bool shareImage, DWORD_PTR data, int kind) {
    // The record goes in with the item (one message instead of an insert and a set).
    TreeItemRecord* record = NewRecord(image, shareImage, data, kind);
    if (!record) return nullptr;
    // The record pointer becomes the item's lParam, which FindRecord and the deletion notification
    // read back.
    HTREEITEM item = CTreeCtrl::InsertItem(text, parent, after, reinterpret_cast<LPARAM>(record));
    if (item) record->hItem = item;
    // If either the insert or the list append fails, the item is removed after its data is zeroed,
    // so the deletion notification finds no record to look for in m_records. The record is then
    // released and freed here.
    if (!item || !m_records.AddTail(record)) {
        if (item) {
            SetItemData(item, 0);
            CTreeCtrl::DeleteItem(item);
        }
        ReleaseRecord(record);
        free(record);
        return nullptr;
    }
    return item;
}

// Example with m_nMaxDepth 5: a group under a parent at depth 3 would sit at depth 4 and is
// allowed, but under a parent at depth 4 it would reach 5 and is refused. A root-level group
// counts as 0. The parent must carry a group record.
HTREEITEM CTreeCtrlEx::AddItem(HTREEITEM parent, const wchar_t* text, DWORD_PTR data, const SkinImage* image,
                               bool asGroup, bool select, bool shareImage) {
    if (!m_hWnd) return nullptr;
    // TVI_ROOT is folded into null so that FindRecord and Depth are never asked about the pseudo
    // handle.
    if (parent == TVI_ROOT) parent = nullptr;
    if (parent) {
        TreeItemRecord* parentRecord = FindRecord(parent);
        if (!parentRecord || parentRecord->nKind != kTreeKindGroup) return nullptr;
    }
    // Only a group can nest too deep; an item's depth is not looked up (thousands go in at a time).
    if (asGroup && (parent ? Depth(parent) + 1 : 0) >= m_nMaxDepth) return nullptr;
    HTREEITEM item =
        InsertWithRecord(text, parent, TVI_LAST, image, shareImage, data, asGroup ? kTreeKindGroup : kTreeKindItem);
    // The parent is expanded before the selection so the new item is visible when it becomes
    // selected.
    if (item && select) {
        if (parent) Expand(parent, TVE_EXPAND);
        SelectItem(item);
    }
    // While the owner holds the drawing back (filling thousands of items) one invalidation at the end does;
    // under Wine each one costs about as much as the insert itself.
    if (m_bRedraw) Invalidate();
    return item;
}

HTREEITEM CTreeCtrlEx::AddItemFromFile(HTREEITEM parent, const wchar_t* text, DWORD_PTR data,
                                       const wchar_t* imageFile, bool asGroup, bool select) {
    // The loaded image lives only for this call; AddItem runs without shareImage, so the record
    // gets its own clone before this one is released.
    SkinImagePtr image = imageFile ? SkinImage::Load(imageFile) : nullptr;
    return AddItem(parent, text, data, image.get(), asGroup, select);
}

// Inserts a sibling of `beside` under the same parent. For "before" it goes after beside's
// previous sibling, or first when beside is the first child. There is no group or depth check
// here; the new item is always an item-kind record without an image.
HTREEITEM CTreeCtrlEx::InsertItem(HTREEITEM beside, const wchar_t* text, DWORD_PTR data, bool after) {
    if (!m_hWnd || !beside) return nullptr;
    HTREEITEM parent = GetParentItem(beside);
    HTREEITEM insertAfter = beside;
    if (!after) {
        HTREEITEM previous = GetNextItem(beside, TVGN_PREVIOUS);
        insertAfter = previous ? previous : TVI_FIRST;
    }
    HTREEITEM item = InsertWithRecord(text, parent, insertAfter, nullptr, false, data, kTreeKindItem);
    if (m_bRedraw) Invalidate();
    return item;
}

bool CTreeCtrlEx::DeleteItem(HTREEITEM item) {
    // The records of the item and its children go in the deletion notifications.
    bool done = CTreeCtrl::DeleteItem(item);
    // Drops the hover item once it no longer yields a record.
    if (m_hHover && !FindRecord(m_hHover)) m_hHover = nullptr;
    Invalidate();
    return done;
}

// m_bDeletingAll makes the per-item notification skip its linear search of m_records for each
// deleted item, and the records are dropped in one RemoveAll afterwards. The flag is cleared
// before that so later single deletions remove their records again.
void CTreeCtrlEx::DeleteAll() {
    m_bDeletingAll = true;
    DeleteAllItems();
    m_bDeletingAll = false;
    m_records.RemoveAll();
    m_hHover = nullptr;
    Invalidate();
}

// Returns false for an item without a record, including null and TVI_ROOT, without changing
// anything.
bool CTreeCtrlEx::SetItem(HTREEITEM item, const wchar_t* text, const DWORD_PTR* data) {
    TreeItemRecord* record = FindRecord(item);
    if (!record) return false;
    if (text) SetItemText(item, text);
    if (data) record->nData = *data;
    Invalidate();
    return true;
}

// The record's flag follows the requested action whatever CTreeCtrl::Expand returns; PaintItem
// picks the open or closed picture from it. Redraw is switched on again at the end whatever its
// state was before, and the WM_SETREDRAW messages also set m_bRedraw through WindowProc.
bool CTreeCtrlEx::Expand(HTREEITEM item, UINT action) {
    TreeItemRecord* record = FindRecord(item);
    if (record) {
        if (action == TVE_TOGGLE)
            record->bExpanded = !record->bExpanded;
        else if (action == TVE_EXPAND)
            record->bExpanded = 1;
        else if (action == TVE_COLLAPSE)
            record->bExpanded = 0;
    }
    // No drawing while the tree-view rearranges itself: the list is painted once afterwards.
    SendMessage(WM_SETREDRAW, FALSE);
    bool done = CTreeCtrl::Expand(item, action);
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate();
    return done;
}

// Groups are visited after their descendants. Example: at the root, group G holding A and B, then
// item C; a recursive walk visits A, B, G, C. A null item starts at the root items, and the first
// non-zero answer at any level is passed straight up.
int CTreeCtrlEx::ForEachChild(HTREEITEM item, const TreeVisitor& visit, bool recursive) {
    for (HTREEITEM child = item ? GetChildItem(item) : GetRootItem(); child; child = GetNextSiblingItem(child)) {
        TreeItemRecord* record = FindRecord(child);
        if (recursive && record && record->nKind == kTreeKindGroup) {
            if (int stop = ForEachChild(child, visit, true)) return stop;
        }
        if (int stop = visit(child, record, GetItemText(child))) return stop;
    }
    return 0;
}

// Matches are tried in ForEachChild's order, so a match inside a group wins over the group itself;
// answering 1 stops the walk. Only the immediate parent of the match is expanded.
TreeItemRecord* CTreeCtrlEx::FindAndSelect(DWORD_PTR value, const TreeMatcher& matches) {
    TreeItemRecord* found = nullptr;
    ForEachChild(
        nullptr,
        [&](HTREEITEM, TreeItemRecord* record, const std::wstring&) {
            bool match = record && (matches ? matches(*record, value) : record->nData == value);
            if (match) found = record;
            return match ? 1 : 0;
        },
        true);
    if (!found) return nullptr;
    if (HTREEITEM parent = GetParentItem(found->hItem)) Expand(parent, TVE_EXPAND);
    SelectItem(found->hItem);
    Invalidate();
    return found;
}

// Posted, not sent, so the parent handles it after the current message. lParam is null for a click
// on empty space or for the Delete key.
void CTreeCtrlEx::PostToParent(UINT msg, HTREEITEM item) {
    ::PostMessageW(GetParent(), msg, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(item));
}

// Groups get one more WM_SETREDRAW TRUE after the toggle, which also sets m_bRedraw.
void CTreeCtrlEx::Toggle(HTREEITEM item) {
    TreeItemRecord* record = FindRecord(item);
    Expand(item, TVE_TOGGLE);
    if (record && record->nKind == kTreeKindGroup) SendMessage(WM_SETREDRAW, TRUE);
}

// The hit item is selected before the switch, so a right click selects too. A click on empty space
// is dropped unless m_bEmptyClicks is set, and the parent then receives a null item. A double
// click toggles any item; a left press toggles only on the expand button or the indent. With
// m_bIgnoreReselect, a left click on the item already selected posts nothing. The result is always
// true.
bool CTreeCtrlEx::OnMouseButton(UINT msg, POINT point) {
    UINT flags = 0;
    HTREEITEM item = HitTest(point, &flags);
    if (!item && !m_bEmptyClicks) return true;
    bool wasSelected = item && GetSelectedItem() == item;
    if (item) SelectItem(item);
    switch (msg) {
    case WM_LBUTTONDBLCLK:
        if (item) Toggle(item);
        PostToParent(kMsgTreeDoubleClick, item);
        break;
    case WM_LBUTTONDOWN:
        // The tree-view's own handler never sees the press, so focus is taken here by hand; this
        // can run the WM_SETFOCUS selection repair in WindowProc.
        SetFocus(m_hWnd);
        if (item && (flags & (TVHT_ONITEMBUTTON | TVHT_ONITEMINDENT))) Toggle(item);
        if (!(m_bIgnoreReselect && wasSelected)) PostToParent(kMsgTreeItemClick, item);
        break;
    case WM_RBUTTONUP:
        PostToParent(kMsgTreeRightClick, item);
        break;
    default:
        break;
    }
    Invalidate();
    return true;
}

// Leave tracking is requested once per entry into the list; WM_MOUSELEAVE clears m_bTrackingLeave
// so the next move asks again. Every move is relayed to the tooltip, but its text is rebuilt only
// when the hovered item changes. Example: a 21-character text shows a tip and a 20-character one
// does not, unless m_itemTip gives non-empty text, which shows at any length.
void CTreeCtrlEx::OnHover(POINT point) {
    if (!m_bTrackingLeave) {
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        m_bTrackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    if (m_hTooltip) {
        // The MSG is built in client coordinates as the tooltip expects for its tool on m_hWnd; pt
        // is left zero.
        MSG relay{m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y), static_cast<DWORD>(GetMessageTime()), {}};
        ::SendMessageW(m_hTooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relay));
    }
    HTREEITEM item = HitTest(point);
    if (item == m_hHover) return;
    m_hHover = item;
    if (m_hTooltip) {
        std::wstring text = item ? GetItemText(item) : L"";
        bool show = text.size() > kTooltipMinLength;
        const TreeItemRecord* record = item && m_itemTip ? FindRecord(item) : nullptr;
        if (std::wstring own = record ? m_itemTip(*record) : L""; !own.empty()) {
            text = std::move(own);
            show = true;
        }
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_hWnd;
        tool.uId = 1;
        tool.lpszText = const_cast<wchar_t*>(text.c_str());
        ::SendMessageW(m_hTooltip, TTM_UPDATETIPTEXTW, 0, (LPARAM)&tool);
        ::SendMessageW(m_hTooltip, TTM_ACTIVATE, show, 0);
    }
    // Hover fills are painted only with m_bHoverPaint, so otherwise the hover change needs no
    // repaint.
    if (m_bHoverPaint) Invalidate();
}

// Keys are swallowed except the key-up of Delete, which reaches the parent as kMsgTreeDeleteKey
// with a null item. The three mouse messages in use go only to OnMouseButton and never to the
// tree-view's default handling; the other buttons are swallowed outright. With m_bMouseEnabled
// off, clicks do nothing at all.
LRESULT CTreeCtrlEx::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYUP:
        return 0;  // the list is driven by its owner, not by the keyboard
    case WM_KEYUP:
        if (wParam == VK_DELETE) PostToParent(kMsgTreeDeleteKey, nullptr);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
        if (m_bMouseEnabled) OnMouseButton(msg, POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return 0;
    case WM_MOUSEMOVE:
        OnHover(POINT{(short)LOWORD(lParam), (short)HIWORD(lParam)});
        return Default();
    case WM_MOUSELEAVE:
        m_bTrackingLeave = false;
        if (m_hHover) {
            m_hHover = nullptr;
            if (m_bHoverPaint) Invalidate();
        }
        return Default();
    // Scrolling moves the rows without this class's painting, so a full repaint is forced and the
    // dark bar is painted over the system's.
    case WM_MOUSEWHEEL:
    case WM_VSCROLL:
    case WM_HSCROLL: {
        LRESULT result = Default();
        Invalidate();
        PaintDarkScrollBar(m_hWnd);
        return result;
    }
    // The system draws the frame and scroll bar first, and the dark bar is painted over them
    // afterwards.
    case WM_NCPAINT: {
        LRESULT result = Default();
        PaintDarkScrollBar(m_hWnd);
        return result;
    }
    // Mirrored so AddItem and InsertItem skip Invalidate while drawing is held back.
    case WM_SETREDRAW:
        m_bRedraw = wParam != FALSE;
        return Default();
    case WM_SETFOCUS: {
        const HTREEITEM before = GetSelectedItem();
        LRESULT result = Default();
        // The tree-view selects its first item when it gains the focus with none selected; the owner never
        // hears of that selection, so it is taken back: what the list shows selected is what the owner shows.
        if (!before && GetSelectedItem()) SelectItem(nullptr);
        if (HTREEITEM selected = GetSelectedItem()) SelectItem(selected);
        Invalidate();
        return result;
    }
    default: {
        LRESULT result = CTreeCtrl::WindowProc(msg, wParam, lParam);
        // The list's own work (items added, removed, opened, a key) may have drawn the system's bar again.
        if ((msg >= TV_FIRST && msg < TV_FIRST + 0x100) || msg == WM_KEYDOWN || msg == WM_SIZE)
            PaintDarkScrollBar(m_hWnd);
        return result;
    }
    }
}

// TVN_DELETEITEMW arrives once for each removed item, children included. Outside DeleteAll the
// record's node is found by a linear search and removed from m_records, and a deleted hover item
// is forgotten. The expanding and expanded notifications bracket the tree-view's own expansions
// with redraw off and then on. Click notifications are answered 1, and selection changes 0.
bool CTreeCtrlEx::OnReflectedNotify(NMHDR* header, LRESULT* result) {
    switch (header->code) {
    case TVN_DELETEITEMW: {
        auto* view = reinterpret_cast<NMTREEVIEWW*>(header);
        auto* record = reinterpret_cast<TreeItemRecord*>(view->itemOld.lParam);
        if (record && !m_bDeletingAll) {
            for (MyListNode* node = m_records.m_pHead; node; node = node->pNext) {
                if (node->pData == record) {
                    m_records.Remove(node);
                    break;
                }
            }
        }
        if (view->itemOld.hItem == m_hHover) m_hHover = nullptr;
        *result = 0;
        return true;
    }
    case TVN_SELCHANGEDW:
    case TVN_SELCHANGEDA:
        *result = 0;
        return true;
    case NM_CLICK:
    case NM_RCLICK:
    case NM_DBLCLK:
        *result = 1;
        return true;
    case TVN_ITEMEXPANDINGW:
        SendMessage(WM_SETREDRAW, FALSE);
        *result = 0;
        return true;
    case TVN_ITEMEXPANDEDW:
        SendMessage(WM_SETREDRAW, TRUE);
        Invalidate();
        *result = 0;
        return true;
    default:
        return false;
    }
}

// The background is not erased here; OnPaint paints through an offscreen buffer in one pass.
BOOL CTreeCtrlEx::OnEraseBkgnd(HDC) { return TRUE; }

// The base box is as wide as the record's own image.
int CTreeCtrlEx::ImageBoxWidth(const TreeItemRecord& record) const { return ImageWidth(record.pImage); }

// Centred vertically at the image's natural size; the box width is not applied.
void CTreeCtrlEx::DrawItemImage(HDC dc, const SkinImage& image, const RECT& box) {
    image.Draw(dc, box.left, box.top + ((box.bottom - box.top) - image.Height()) / 2);
}

// Layout from the left: a 2-pixel margin plus one indent per depth level, then the group's open or
// closed picture and the item image, each followed by 4 pixels. The text runs to 2 pixels from the
// right edge, or to kMarkSpace when the row is marked. Example: a depth-1 group with indent 19 and
// a 9-pixel picture starts at 21, its picture ends at 30 and what follows starts at 34.
void CTreeCtrlEx::PaintItem(HDC dc, HTREEITEM item, const RECT& row) {
    TreeItemRecord* record = FindRecord(item);
    const bool selected = GetSelectedItem() == item;
    if (selected) FillRectArgb(dc, row, m_colours.selectFill);
    // The hover fill is never drawn over the selection fill.
    if (m_bHoverPaint && item == m_hHover && !selected) FillRectArgb(dc, row, m_colours.hoverFill);

    int x = row.left + 2 + Depth(item) * GetIndent();
    if (record && record->nKind == kTreeKindGroup) {
        // The "expanded" picture (open.png) while the group is open, the "collapsed" one (close.png) otherwise.
        const SkinImage* marker = record->bExpanded ? m_imgExpand.get() : m_imgCollapse.get();
        if (marker) {
            RECT box{x, row.top, x + marker->Width(), row.bottom};
            CTreeCtrlEx::DrawItemImage(dc, *marker, box);
            if (m_bFrameDebug) DrawDebugFrame(dc, box, 0xFF0000);
            x = box.right + 4;
        }
    }
    if (record && record->pImage) {
        RECT box{x, row.top, x + ImageBoxWidth(*record), row.bottom};
        DrawItemImage(dc, *record->pImage, box);
        if (m_bFrameDebug) DrawDebugFrame(dc, box, 0xFF0000);
        x = box.right + 4;
    }
    std::wstring text = GetItemText(item);
    RECT textBox{x, row.top, row.right - 2, row.bottom};
    if (record && m_itemMarked && m_itemMarked(*record)) {
        textBox.right = row.right - kMarkSpace;
        // The dot is centred in the reserved kMarkSpace strip and takes the selected text colour
        // on a selected row.
        DrawMarkDot(dc, row.right - kMarkSpace / 2, (row.top + row.bottom) / 2, kMarkDiameter,
                    selected ? m_colours.selectedText : m_colours.mark);
    }
    HFONT itemFont =
        selected ? (m_bUiFontSelected ? UiFont : m_hFontSelected) : (m_bUiFontNormal ? UiFont : m_hFontNormal);
    ScopedSelection font(dc, itemFont);
    // A disabled list draws every text in grey, selected or not.
    SetTextColor(dc, !IsWindowEnabled() ? m_colours.grey : (selected ? m_colours.selectedText : m_colours.text));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textBox,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS | DT_NOPREFIX);
    if (m_bFrameDebug) {
        DrawDebugFrame(dc, row, 0x0000FF);
        DrawDebugFrame(dc, textBox, 0x00FF00);
    }
}

// Shared by OnPaint at origin 0,0 and by RenderInto on a parent's DC at an offset. The clip limits
// drawing to the list's client size at origin, and SaveDC/RestoreDC hand the caller back its DC
// state. Rows from GetItemRect are in client coordinates and are shifted by origin. The walk stops
// at the first row that starts below the client area or that has no rectangle.
void CTreeCtrlEx::Render(HDC dc, POINT origin) {
    RECT client = GetClientRect();
    int saved = SaveDC(dc);
    IntersectClipRect(dc, origin.x, origin.y, origin.x + client.right, origin.y + client.bottom);
    if (m_imgBackdrop) m_imgBackdrop->Draw(dc, origin.x, origin.y);
    SetBkMode(dc, TRANSPARENT);
    for (HTREEITEM item = GetFirstVisibleItem(); item; item = GetNextVisibleItem(item)) {
        RECT row{};
        if (!GetItemRect(item, &row, false)) break;
        if (row.top >= client.bottom) break;
        OffsetRect(&row, origin.x, origin.y);
        PaintItem(dc, item, row);
    }
    RestoreDC(dc, saved);
}

bool CTreeCtrlEx::RenderInto(HDC dc, POINT origin) {
    // Scroll bars and the border belong to the non-client area, which Render does not draw, so
    // with any of them the list must paint itself.
    if (GetStyle() & (WS_VSCROLL | WS_HSCROLL | WS_BORDER)) return false;
    Render(dc, origin);
    return true;
}

// Nothing is drawn when the buffer cannot be made.
void CTreeCtrlEx::OnPaint() {
    PaintScope paint(m_hWnd);
    RECT client = GetClientRect();
    OffscreenBuffer buffer(paint.dc(), client.right, client.bottom);
    if (!buffer.ok()) return;
    Render(buffer.dc(), POINT{0, 0});
    buffer.CopyTo(paint.dc());
}

// Only shrinks, never enlarges, keeping the proportions by comparing cross products. Example: a
// 200x50 image in a 120x40 box gives 200*40 = 8000 > 50*120 = 6000, so width limits it. Height
// becomes 50*120/200 = 30 and width 120, drawn at box.left and box.top + 5. A smaller image is
// centred in both directions at its own size.
void CTreeCtrlImageEx::DrawItemImage(HDC dc, const SkinImage& image, const RECT& box) {
    int boxWidth = box.right - box.left;
    int boxHeight = box.bottom - box.top;
    int width = image.Width();
    int height = image.Height();
    if (width > boxWidth || height > boxHeight) {
        // Shrink to the box, keeping the proportions.
        if (width * boxHeight > height * boxWidth) {
            height = height * boxWidth / width;
            width = boxWidth;
        } else {
            width = width * boxHeight / height;
            height = boxHeight;
        }
    }
    image.Draw(dc, box.left + (boxWidth - width) / 2, box.top + (boxHeight - height) / 2, width, height, 0, 0,
               image.Width(), image.Height());
}

// Every item with an image gets the same width whatever the image's size, so their texts begin in
// one column.
int CTreeCtrlImageEx::ImageBoxWidth(const TreeItemRecord&) const { return m_nImageBox; }
