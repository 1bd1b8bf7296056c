// The frame the macro and bullet editors share: picture, lists, repeat options, library commands.
#include "ui/editors/EditorDlgBase.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "app/FixedText.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "macro/MacroCodec.h"
#include "macro/MacroFile.h"
#include "macro/MacroLibraryLoad.h"
#include "ui/commands/ImportedMacroName.h"
#include "ui/commands/MacroLibraryCommands.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/FileDialogs.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/SkinBox.h"
#include "ui/controls/SkinList.h"
#include "ui/controls/SkinPaths.h"
#include "app/UiFont.h"
#include "ui/framework/resource.h"

namespace {

// Vertical distance from one repeat radio to the next.
constexpr int kRadioStep = 28;
// The repeat caption is drawn at this height, and the first radio stands 24 px below it.
constexpr int kGroupTop = 126;
// Library list rectangle used when the configured one is empty.
constexpr RECT kDefaultLibraryRect{40, 46, 230, 356};

// A rectangle with no width or no height, an all-zero one included, counts as empty.
bool IsEmptyRect(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// The repeat type of each radio, in the order they stand.
constexpr uint32_t kRadioType[3] = {kRepeatCount, kRepeatThird, kRepeatSecond};

// The macro (0) and the bullet (1) the editor showed when it last closed, with the library folder it was
// in: opened again on the same library, the editor shows the same one.
struct LastShown {
    std::wstring library;
    uint32_t id = 0;
};
// Index 0 is the macro editor and index 1 the bullet editor; each has static storage, so every
// later editor window of that kind reads it.
LastShown g_lastShown[2];

} // namespace

// The black brush is made once here, and OnCtlColor hands it out on every repaint of the count
// box.
CEditorDlgBase::CEditorDlgBase(const MacroEditorLinks& links, const MacroLibraryKind& kind)
    : CSkinDialog(IDD_POPUP, links.owner), m_links(links), m_kind(kind), m_tree(m_lstLibrary),
      m_countBrush(CreateSolidBrush(RGB(0, 0, 0))) {}

CEditorDlgBase::~CEditorDlgBase() = default;

// When the background picture cannot be loaded, the window posts its own close and returns before
// any list or button is made.
BOOL CEditorDlgBase::OnInitDialog() {
    // The editor changes the lists: the start-up load hands over what it has not yet first.
    FinishLoadingMacroLibraries();
    m_imgBackground = LoadSkinImage(L"macro_nr.png");
    if (!m_imgBackground || m_imgBackground->Width() == 0) {
        ShowMessage(L"macro_nr.png missed", m_hWnd);
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    SetWindowText(kPopupTitle);
    SizeToBackgroundAndCentre();
    const RECT client = GetClientRect();
    const SkinImage* background = m_imgBackground.get();
    // The third repeat radio is made only when MsFw is non-zero and KbFw is zero; the other
    // methods check whether that radio has a window.
    m_bThirdRepeat = gVar.MsFw != 0 && gVar.KbFw == 0;

    m_rcLibrary = IsEmptyRect(gVar.rcMacroList) ? kDefaultLibraryRect : gVar.rcMacroList;
    // With no configured rectangle, the event list stands 20 px right of the library list, is 190
    // px wide and shares its top and bottom: with the default library this gives {250, 46, 440,
    // 356}.
    m_rcEvents = IsEmptyRect(gVar.rcKeyList)
                     ? RECT{m_rcLibrary.right + 20, m_rcLibrary.top, m_rcLibrary.right + 210, m_rcLibrary.bottom}
                     : gVar.rcKeyList;
    // The options column defaults to 50 px right of the event list, which is 490 with the default
    // rectangles.
    m_nOptX = gVar.Macro_Opt_X > 0 ? gVar.Macro_Opt_X : int(m_rcEvents.right + 50);

    // The selected row in the configured list colour, as every other list (white over the well left white
    // text at 2.8:1).
    TreeColours colours = ConfiguredListColours();
    // A zero configured colour falls back to the tree's default, so pure black cannot be chosen
    // here.
    colours.text = gVar.LstBox_txt_clr_nr ? gVar.LstBox_txt_clr_nr : TreeColours{}.text;
    colours.selectedText = gVar.LstBox_txt_clr_dn ? gVar.LstBox_txt_clr_dn : TreeColours{}.selectedText;
    const std::wstring fixed = FixedSkinFolder();
    const std::wstring open = JoinSkinPath(fixed, L"open.png"), closed = JoinSkinPath(fixed, L"close.png");
    // The lists stand on the wells drawn into the window picture.
    const SkinImage* listBackdrop = background;
    // Both lists draw their background from the window picture; only the library list gets the
    // open and closed folder pictures.
    m_lstLibrary.CreateTree(m_hWnd, m_rcLibrary, kIdLibraryList, listBackdrop, open.c_str(), closed.c_str(), &colours);
    m_lstLibrary.m_nMaxDepth = kMaxLibraryDepth;
    m_lstEvents.CreateTree(m_hWnd, m_rcEvents, kIdEventList, listBackdrop, nullptr, nullptr, &colours);
    // The event list is flat, so it has no lines and no expand buttons.
    m_lstEvents.ModifyStyle(TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT, 0);
    // A right click on the empty part of a list opens its menu: in an empty library that is the only way
    // to a first macro when the operation buttons are not shown.
    m_lstLibrary.m_bEmptyClicks = true;
    m_lstEvents.m_bEmptyClicks = true;
    if (UiFont) {
        m_lstLibrary.SetFonts(UiFont, UiFont);
        m_lstEvents.SetFonts(UiFont, UiFont);
    }

    // The close button sits 36 px in from the right edge and 10 px down.
    const POINT closeAt{client.right - 36, 10};
    LoadButtonFromSkin(m_hWnd, background, &closeAt, L"exit_nr.png", L"exit_ov.png", L"exit_ov.png", m_btnClose,
                       false, false, nullptr, closeAt.x, closeAt.y, kIdClose);
    // The radios start 24 px below the group caption, at y 150.
    LayOutRepeat(kGroupTop + 24);
    CreateEditorControls();

    // Thousands of items go in: the list redraws and lays itself out once, after the last.
    ::SendMessageW(m_lstLibrary.m_hWnd, WM_SETREDRAW, FALSE, 0);
    // The scan fills m_tree and so the library list; it descends only when MacroDir is non-zero.
    LibraryScan scan;
    scan.tree = &m_tree;
    scan.descend = gVar.MacroDir != 0;
    ScanWholeLibrary(m_kind, scan);
    ::SendMessageW(m_lstLibrary.m_hWnd, WM_SETREDRAW, TRUE, 0);
    m_lstLibrary.Invalidate();
    // The empty state is shown first, so the window is complete even when the last shown record is
    // missing or not found.
    ShowRecord(nullptr);
    ShowLastShown();
    return TRUE;
}

// Reopens the record shown at the last close, but only when the editor of the same kind opens on
// the same library folder; an id of 0 means nothing was shown.
void CEditorDlgBase::ShowLastShown() {
    const LastShown& last = g_lastShown[m_kind.bullets ? 1 : 0];
    const uint32_t id = last.id;
    if (!id || last.library != LibraryFolder(m_kind)) return;
    // FindAndSelect also selects the matching row, so the list's mark agrees with the record that
    // is shown.
    const TreeItemRecord* found = m_lstLibrary.FindAndSelect(id, [](const TreeItemRecord& record, DWORD_PTR value) {
        return record.nKind == kTreeKindItem && record.nData == value;
    });
    // This goes through the virtual click handler, so the subclass shows the record exactly as
    // after a click.
    if (found) OnLibraryClick(found->hItem);
}

// From `top` downward: the first radio at top, the count box 22 px lower, the second radio at
// top+52 and the third at top+80; for top 150 that is 150, 172, 202 and 230.
void CEditorDlgBase::LayOutRepeat(int top) {
    const SkinImage* background = m_imgBackground.get();
    const wchar_t* captions[3] = {UiText.tc_macro_loop1.c_str(), UiText.tc_macro_loop2.c_str(),
                                  UiText.tc_macro_loop3.c_str()};
    int y = top;
    for (int i = 0; i < 3; ++i) {
        // Breaking here leaves m_radRepeat[2] without a window.
        if (i == 2 && !m_bThirdRepeat) break;
        const POINT at{m_nOptX, y};
        LoadButtonFromSkin(m_hWnd, background, &at, L"radio_nr.png", L"radio_ov.png", L"radio_dn.png", m_radRepeat[i],
                           true, false, nullptr, at.x, at.y, kIdRepeatFirst + i);
        (void)captions;
        y += kRadioStep;
        if (i == 0) {
            m_hCount = CreateWindowExW(0, L"EDIT", L"1", WS_CHILD | WS_VISIBLE | ES_NUMBER | ES_AUTOHSCROLL,
                                       m_nOptX + 20, y - 6, 48, 18, m_hWnd,
                                       reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kIdRepeatCount)), ResourceModule(),
                                       nullptr);
            if (m_hCount && UiFont) ::SendMessageW(m_hCount, WM_SETFONT, reinterpret_cast<WPARAM>(UiFont), FALSE);
            ::SendMessageW(m_hCount, EM_LIMITTEXT, 5, 0);
            y += kRadioStep - 4;
        }
    }
}

// Every list and menu message does nothing while CommandsAllowed() is false, although a chosen
// menu is closed either way.
LRESULT CEditorDlgBase::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // lParam is taken as a tree item for every message but is used only in the list cases.
    const HTREEITEM item = reinterpret_cast<HTREEITEM>(lParam);
    switch (msg) {
    case kMsgMenuChoice:
        CloseSkinnedMenu();
        if (CommandsAllowed()) RunCommand(uint32_t(wParam));
        return 0;
    case kMsgTreeItemClick:
        if (!CommandsAllowed()) return 0;
        // A click on the empty part clears that list's selection and still reaches the handler
        // with a null item, so the library side also clears the shown record.
        if (!item) DeselectList(UINT(wParam));
        if (wParam == kIdLibraryList) OnLibraryClick(item);
        else if (wParam == kIdEventList) OnEventClick(item);
        return 0;
    case kMsgTreeDoubleClick:
        if (wParam == kIdEventList && CommandsAllowed()) OnEventDoubleClick(item);
        return 0;
    case kMsgTreeRightClick:
        if (!CommandsAllowed()) return 0;
        if (!item) DeselectList(UINT(wParam));
        if (wParam == kIdLibraryList) OnLibraryRightClick(item);
        else if (wParam == kIdEventList) OnEventRightClick(item);
        return 0;
    case kMsgTreeDeleteKey:
        if (!CommandsAllowed()) return 0;
        // In the library, the Delete key acts only on a selected item; the event list passes its
        // selection on even when it is null.
        if (wParam == kIdLibraryList && m_lstLibrary.GetSelectedItem()) DeleteItem(m_lstLibrary.GetSelectedItem());
        else if (wParam == kIdEventList) OnEventDeleteKey(m_lstEvents.GetSelectedItem());
        return 0;
    default:
        return CSkinDialog::WindowProc(msg, wParam, lParam);
    }
}

void CEditorDlgBase::DeselectList(UINT listId) {
    // A click beside every item means no item: the list lets go of its selection, so that what it marks is
    // what is shown, and a new macro or an insert goes to the top level or the end.
    if (listId == kIdLibraryList) m_lstLibrary.SelectItem(nullptr);
    else if (listId == kIdEventList) m_lstEvents.SelectItem(nullptr);
}

BOOL CEditorDlgBase::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Every notification from the count box is handled here and never passed on.
    if (id == kIdRepeatCount) {
        if (HIWORD(wParam) == EN_CHANGE) OnCountChanged();
        return TRUE;
    }
    // Control notifications other than BN_CLICKED go to the base; menu and accelerator commands,
    // which have lParam 0, fall through to the checks below.
    if (lParam && HIWORD(wParam) != BN_CLICKED) return CSkinDialog::OnCommand(wParam, lParam);
    if (id == kIdClose) {
        OnClose();
        return TRUE;
    }
    // Ids kIdRepeatFirst to kIdRepeatFirst+2 map to radio indices 0 to 2.
    if (id >= kIdRepeatFirst && id < kIdRepeatFirst + 3) {
        if (CommandsAllowed()) OnRepeatRadio(int(id - kIdRepeatFirst));
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

HBRUSH CEditorDlgBase::OnCtlColor(HDC dc, HWND control, UINT message) {
    if (control == m_hCount) {
        SetTextColor(dc, RGB(200, 200, 200));
        SetBkColor(dc, RGB(0, 0, 0));
        return m_countBrush.get();
    }
    return CSkinDialog::OnCtlColor(dc, control, message);
}

// While commands are not allowed, the window refuses to close.
void CEditorDlgBase::OnClose() {
    if (!CommandsAllowed()) return;
    BeforeClose();
    EndDialog(IDCANCEL);
}

void CEditorDlgBase::BeforeClose() {
    // Changed records are written before the window ends; after that, the shown record's id (0 if
    // none) and the library folder are kept for ShowLastShown.
    FlushDirtyBelow(m_kind, m_tree, nullptr);
    const StMacro* shown = ShownRecord();
    g_lastShown[m_kind.bullets ? 1 : 0] = LastShown{LibraryFolder(m_kind), shown ? shown->id : 0};
}

// The record is looked up by the shown item's macro id on each call; the result is null when
// nothing is shown or the shown item is not a macro row.
StMacro* CEditorDlgBase::ShownRecord() const {
    if (!m_hShown) return nullptr;
    // The tree queries are called on a non-const tree, hence the cast.
    CMacroTreeList& tree = const_cast<CMacroTreeList&>(m_tree);
    if (tree.ItemKind(m_hShown) != kMacroItem) return nullptr;
    return FindLibraryRecord(m_kind, tree.ItemMacroId(m_hShown));
}

// A null item is not selected, but it still goes to OnLibraryClick, which then shows no record.
void CEditorDlgBase::SelectLibraryItem(HTREEITEM item) {
    if (item) m_lstLibrary.SelectItem(item);
    OnLibraryClick(item);
}

// Only the direct children of `parent` are searched, and names compare without case, so "Spray"
// matches "spray".
HTREEITEM CEditorDlgBase::FindLibraryItem(const std::wstring& name, HTREEITEM parent) {
    for (HTREEITEM child : m_tree.Children(parent)) {
        std::wstring text;
        if (m_tree.ItemText(child, &text) && _wcsicmp(text.c_str(), name.c_str()) == 0) return child;
    }
    return nullptr;
}

void CEditorDlgBase::OnLibraryClick(HTREEITEM item) {
    // A folder or a null item clears the shown record.
    m_hShown = ItemKind(item) == kMacroItem ? item : nullptr;
    ShowRecord(ShownRecord());
}

// Gives the repeat type of the checked radio, or -1 when no radio is checked.
int CEditorDlgBase::RepeatTypeShown() const {
    for (int i = 0; i < 3; ++i)
        if (m_radRepeat[i].m_hWnd && m_radRepeat[i].GetChecked()) return int(kRadioType[i]);
    return -1;
}

std::wstring CEditorDlgBase::RepeatCountText() const {
    wchar_t text[16] = {};
    // At most 15 characters are read.
    if (m_hCount) ::GetWindowTextW(m_hCount, text, 16);
    return text;
}

void CEditorDlgBase::ShowCountBox(bool show) {
    if (m_hCount) ::ShowWindow(m_hCount, show ? SW_SHOW : SW_HIDE);
    Invalidate();
}

void CEditorDlgBase::ShowRepeat(uint32_t type, uint16_t count) {
    for (int i = 0; i < 3; ++i)
        if (m_radRepeat[i].m_hWnd) m_radRepeat[i].SetChecked(kRadioType[i] == type);
    // The flag makes OnCountChanged ignore this text change, so showing a record never counts as
    // an edit; a stored count of 0 shows as 1.
    m_bSettingCount = true;
    if (m_hCount) ::SetWindowTextW(m_hCount, std::to_wstring(std::max<int>(count, 1)).c_str());
    m_bSettingCount = false;
    ShowCountBox(type == kRepeatCount);
}

// With no radio checked, the record is left untouched. The count is clamped to 1 through nMaxLoop,
// and an nMaxLoop below 1 counts as 1: a typed 0 is stored as 1, and a typed 500 with a limit of
// 100 is stored as 100.
void CEditorDlgBase::ReadRepeat(StMacro* record) const {
    const int type = RepeatTypeShown();
    if (type < 0) return;
    record->repeatType = uint32_t(type);
    if (type == kRepeatCount) {
        int count = ReadTypedNumber(RepeatCountText());
        record->repeatCount = uint16_t(std::clamp(count, 1, std::max(gVar.limits.nMaxLoop, 1)));
    }
}

void CEditorDlgBase::OnRepeatRadio(int index) {
    StMacro* record = ShownRecord();
    // With no record shown, every radio is unchecked and nothing is stored.
    if (!record) {
        for (CPngBtn& radio : m_radRepeat)
            if (radio.m_hWnd) radio.SetChecked(false);
        return;
    }
    // A locked bullet takes no repeat change: the radios go back to the record's values.
    if (record->lock == kMacroLocked && m_kind.bullets) {
        ShowRepeat(record->repeatType, record->repeatCount);
        return;
    }
    for (int i = 0; i < 3; ++i)
        if (m_radRepeat[i].m_hWnd) m_radRepeat[i].SetChecked(i == index);
    // Choosing the count radio always resets the count to 1.
    if (kRadioType[index] == kRepeatCount) {
        m_bSettingCount = true;
        ::SetWindowTextW(m_hCount, L"1");
        m_bSettingCount = false;
        ShowCountBox(true);
    } else {
        ShowCountBox(false);
    }
    // The subclass stores the change into the record.
    OnRepeatChanged();
}

// Empty text is left for the user to finish. A 0 becomes 1, and a value above the limit becomes
// the limit with the caret at the end; the EN_CHANGE this raises is blocked by the flag.
void CEditorDlgBase::OnCountChanged() {
    if (m_bSettingCount || !m_hCount) return;
    const std::wstring text = RepeatCountText();
    if (text.empty()) return;
    const int value = ReadTypedNumber(text);
    const int largest = std::max(gVar.limits.nMaxLoop, 1);
    auto replace = [this](int shown) {
        m_bSettingCount = true;
        ::SetWindowTextW(m_hCount, std::to_wstring(shown).c_str());
        ::SendMessageW(m_hCount, EM_SETSEL, 0x7FFF, 0x7FFF);
        m_bSettingCount = false;
    };
    if (value == 0) {
        replace(1);
    } else if (value > largest) {
        replace(largest);
    } else if (GetFocus() == m_hCount) {
        OnRepeatChanged();
    }
}

// Empty text draws nothing, and a zero Txt_clr falls back to light grey. Long text ends in an
// ellipsis, and an ampersand is shown as it stands.
void CEditorDlgBase::DrawText(HDC dc, const std::wstring& text, RECT rect, UINT format) const {
    if (text.empty()) return;
    HGDIOBJ old = UiFont ? SelectObject(dc, UiFont) : nullptr;
    SetTextColor(dc, gVar.Txt_clr ? gVar.Txt_clr : RGB(200, 200, 200));
    ::DrawTextW(dc, text.c_str(), int(text.size()), &rect, format | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (old) SelectObject(dc, old);
}

// Titles are drawn 24 px above each list, each radio caption 6 px right of its radio, and the "1 ~
// N" range right of the count box only while that box is visible; the subclass's texts follow.
void CEditorDlgBase::PaintScreen(HDC screen, const RECT& client) {
    (void)client;
    DrawText(screen, m_strLibraryTitle, RECT{m_rcLibrary.left, m_rcLibrary.top - 24, m_rcLibrary.right, m_rcLibrary.top - 4});
    DrawText(screen, m_strEventTitle, RECT{m_rcEvents.left, m_rcEvents.top - 24, m_rcEvents.right, m_rcEvents.top - 4});
    DrawText(screen, UiText.tc_macro_loop, RECT{m_nOptX, kGroupTop, client.right - 20, kGroupTop + 20});
    const wchar_t* captions[3] = {UiText.tc_macro_loop1.c_str(), UiText.tc_macro_loop2.c_str(),
                                  UiText.tc_macro_loop3.c_str()};
    for (int i = 0; i < 3; ++i) {
        if (!m_radRepeat[i].m_hWnd) continue;
        RECT at = m_radRepeat[i].GetRectInParent();
        DrawText(screen, captions[i], RECT{at.right + 6, at.top - 3, client.right - 16, at.bottom + 3});
    }
    if (m_hCount && ::IsWindowVisible(m_hCount)) {
        wchar_t range[32];
        swprintf(range, 32, L"1 ~ %d", std::max(gVar.limits.nMaxLoop, 1));
        RECT box{};
        ::GetWindowRect(m_hCount, &box);
        // The box's screen rectangle is turned into client coordinates.
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
        DrawText(screen, range, RECT{box.right + 8, box.top - 2, client.right - 16, box.bottom + 2});
    }
    PaintEditorTexts(screen);
}

// The menu opens at the mouse, and a count of zero or less opens nothing.
void CEditorDlgBase::OpenMenuAtCursor(MenuEntry* entries, int count, int width) {
    if (count <= 0) return;
    POINT at{};
    GetCursorPos(&at);
    OpenSkinnedMenu(m_hWnd, 0, width, at, 0, entries, count);
}

// Appends one entry per code from `index` under `parent` and returns the next free index; an
// unknown code gets an empty caption.
int CEditorDlgBase::AddInsertEntries(MenuEntry* entries, int index, int parent, const uint8_t* codes, int codeCount) {
    for (int i = 0; i < codeCount; ++i) {
        const uint8_t code = codes[i];
        const wchar_t* text = L"";
        switch (code) {
        case kInsertKeystroke: text = UiText.tc_stroke.c_str(); break;
        case kInsertDelay: text = UiText.tc_macro_msg(16).c_str(); break;
        case kInsertWheel: text = UiText.tc_macro_msg(23).c_str(); break;
        // Bullets take the bullet movement caption.
        case kInsertMovement: text = m_kind.bullets ? UiText.tc_bullet(1).c_str() : UiText.tc_macro_msg(24).c_str(); break;
        case kEvLeftButton: text = UiText.tc_click.c_str(); break;
        case kEvRightButton: text = UiText.tc_menu.c_str(); break;
        case kEvMiddleButton: text = UiText.tc_middle.c_str(); break;
        case kEvForwardButton: text = UiText.tc_forward.c_str(); break;
        case kEvBackButton: text = UiText.tc_back.c_str(); break;
        case kEvWheelUp: text = UiText.tc_scrollup.c_str(); break;
        case kEvWheelDown: text = UiText.tc_scrolldown.c_str(); break;
        default: break;
        }
        AddMenuEntry(entries, index++, parent, InsertCommand(code), text);
    }
    return index;
}

// Library commands act on the selected library item, which may be null.
void CEditorDlgBase::RunCommand(uint32_t command) {
    HTREEITEM selected = m_lstLibrary.GetSelectedItem();
    switch (command) {
    case kCmdNewFolder:
        // A new or imported folder is selected and shown.
        if (HTREEITEM item = NewLibraryFolder(m_tree, selected)) SelectLibraryItem(item);
        break;
    case kCmdRename:
        // The names-changed link is called only after a rename succeeds, and only if it is set.
        if (selected && RenameLibraryItem(m_kind, m_tree, selected) && m_links.macroNamesChanged)
            m_links.macroNamesChanged();
        break;
    case kCmdDelete:
        if (selected) DeleteItem(selected);
        break;
    case kCmdImport:
        ImportFile();
        break;
    case kCmdExport:
        ExportFile(false);
        break;
    case kCmdExportLocked:
        ExportFile(true);
        break;
    case kCmdImportFolder:
        if (HTREEITEM item = ImportLibraryFolder(m_kind, m_tree, selected)) SelectLibraryItem(item);
        break;
    case kCmdExportFolder:
        ExportLibraryFolder(m_kind, m_tree, selected, false);
        break;
    case kCmdExportFolderLocked:
        ExportLibraryFolder(m_kind, m_tree, selected, true);
        break;
    default:
        break;
    }
}

void CEditorDlgBase::DeleteItem(HTREEITEM item) {
    // A macro is kept when refuseRemoval is set and returns true for its id.
    MayDeleteMacro mayDelete = [this](uint32_t id) { return !(m_links.refuseRemoval && m_links.refuseRemoval(id)); };
    // The shown macro may go with the item: the event list lets go of it first.
    if (DeleteLibraryItem(m_kind, m_tree, item, mayDelete)) {
        m_hShown = nullptr;
        ShowRecord(nullptr);
        m_lstLibrary.SelectItem(nullptr);
    }
}

// The new record goes under the folder chosen from the selection, which is taken before any dialog
// opens.
void CEditorDlgBase::ImportFile() {
    HTREEITEM parent = NewItemParent(m_tree, m_lstLibrary.GetSelectedItem());
    if (!LibraryHasRoom(m_kind, m_hWnd)) return;
    FileDialogRequest request;
    request.owner = m_hWnd;
    const std::wstring ext = m_kind.extension;
    request.filter = ext + L"(*." + ext + L")|*." + ext + L"|";
    request.defaultExt = L"." + ext;
    request.pattern = L"*." + ext;
    std::wstring path;
    if (!AskOpenFile(request, &path)) return;
    // The name is the file title without its folder and last extension, cut to kMacroNameChars-1
    // characters: "x\Spray.v2.mcf" gives "Spray.v2".
    std::wstring title = path.substr(path.find_last_of(L'\\') + 1);
    if (size_t dot = title.find_last_of(L'.'); dot != std::wstring::npos) title.erase(dot);
    title = title.substr(0, kMacroNameChars - 1);
    // A sibling with the same name is refused before the file is opened.
    if (HasSiblingNamed(m_tree, parent, title)) {
        ShowMessage(UiText.tc_macro_msg(8), m_hWnd);
        return;
    }
    // A name the system takes for a device (COM1.mcf) would open the device, whose read may never end.
    if (PassOverDeviceName(path, L"ImportMacroFile")) {
        ShowMessage(L"This is not a valid macro file.", m_hWnd);
        return;
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    wchar_t text[128];
    if (file == INVALID_HANDLE_VALUE) {
        swprintf(text, 128, L"Open macro file failed. error=0x%x", unsigned(GetLastError()));
        ShowMessage(text, m_hWnd);
        return;
    }
    uint8_t block[kMacroRecordSize];
    DWORD read = 0;
    const BOOL ok = ReadFile(file, block, sizeof block, &read, nullptr);
    // A read that succeeds but comes up short reports ERROR_HANDLE_EOF.
    const DWORD error = ok ? ERROR_HANDLE_EOF : GetLastError();
    CloseHandle(file);
    // A file shorter than one block is refused; from a longer file, only the first block is read.
    if (!ok || read < sizeof block) {
        swprintf(text, 128, L"Read macro file failed. error=0x%x", unsigned(error));
        ShowMessage(text, m_hWnd);
        return;
    }
    StMacro record{};
    // Bullet files are checked by decoding them and testing the magic, and macro files by
    // ReadMacroBytes, which can also refuse unsupported keys.
    if (m_kind.bullets) {
        if (!DecodeLibraryBlock(block, sizeof block, &record) || record.magic != kMacroMagic) {
            ShowMessage(L"This is not a valid macro file.", m_hWnd);
            return;
        }
    } else {
        switch (ReadMacroBytes(block, sizeof block, false, &record)) {
        case MacroReadResult::Ok: break;
        case MacroReadResult::Unsupported: ShowMessage(L"This macro contains unsupported key.", m_hWnd); return;
        default: ShowMessage(L"This is not a valid macro file.", m_hWnd); return;
        }
    }
    // The file's title replaces the stored name; TakeImportedMacroName may then change it or
    // cancel the import.
    CopyText(record.name, title.c_str());
    std::wstring fileTitle;
    if (!TakeImportedMacroName(&record, &fileTitle, m_hWnd)) return;
    // A fresh id keeps the import apart from any record already in the library.
    record.id = NewUniqueMacroId();
    record.flags = 0;
    HTREEITEM item = AddLibraryRecordItem(m_kind, m_tree, parent, record);
    if (!item) return;
    SelectLibraryItem(item);
    // The new record is written out at once.
    FlushDirtyItem(m_kind, &m_tree, item);
}

void CEditorDlgBase::ExportFile(bool locked) {
    StMacro* record = ShownRecord();
    if (!record) return;
    // Pending changes are written first, so the exported file holds them.
    FlushDirtyItem(m_kind, &m_tree, m_hShown);
    FileDialogRequest request;
    request.owner = m_hWnd;
    const std::wstring ext = m_kind.extension;
    request.defaultName = std::wstring(record->name) + L"." + ext;
    request.filter = ext + L"(*." + ext + L")|*." + ext + L"|";
    request.defaultExt = L"." + ext;
    std::wstring target;
    if (!AskSaveFile(request, &target)) return;
    if (m_kind.bullets) {
        // The exported copy is a bullet of its own: a new id, and locked stays locked.
        StMacro copy = *record;
        copy.id = NewUniqueMacroId();
        WriteMacroFile(target.c_str(), copy, locked || record->lock == kMacroLocked);
        return;
    }
    std::wstring source;
    // Macros are exported by copying their library file; a failed copy is only logged.
    if (!LibraryItemPath(m_kind, m_tree, m_hShown, &source)) return;
    if (!CopyFileW(source.c_str(), target.c_str(), FALSE))
        WriteLog(L"ExportMacro: copy file err=0x%x", unsigned(GetLastError()));
}
