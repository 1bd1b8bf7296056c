// The bullet editor: new bullets, shots, inserted events, the values of the selected event.
#include "ui/editors/BulletDlg.h"

#include <algorithm>
#include <cwchar>

#include "app/FixedText.h"
#include "app/UiFont.h"
#include "macro/MacroList.h"
#include "config/GlobalVars.h"
#include "ui/commands/MacroLibraryCommands.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/MsgDlg.h"
#include "ui/controls/SkinPaths.h"
#include "ui/editors/NewBulletDlg.h"

namespace {

constexpr int kMenuWidth = 150;
constexpr int kValueTop = 70;
// This is the upper limit in milliseconds for delays and hold times. It is also the largest value
// the value boxes accept.
constexpr int kMaxHold = 65535;

// The name and parameters are written only when the new-bullet box ends with OK.
bool RunNewBulletWindow(HWND owner, std::wstring* name, NewBulletParams* params) {
    CNewBulletDlg box(owner);
    if (box.DoModal() != IDOK) return false;
    *name = box.m_strName;
    *params = box.m_params;
    return true;
}

// The number is returned whatever the box's result, so callers must check *ok before using it.
int AskNumber(const std::wstring& prompt, HWND owner, bool* ok) {
    CMsgDlg box(owner);
    box.m_nKind = kMsgKindNumber;
    box.m_strMessage = prompt;
    *ok = box.DoModal() == IDOK;
    return box.m_nNumber;
}

// X and Y of a movement in the two-value box; values outside -127 to 127 become 0.
bool AskMovement(int* x, int* y, HWND owner) {
    const wchar_t* labels[2] = {L"X  (-127 ~ 127)", L"Y  (-127 ~ 127)"};
    int values[2] = {*x, *y};
    // Only a result of 1 from AskNumbers counts as accepted. On anything else, *x and *y keep
    // their old values.
    if (AskNumbers(labels, values, 2, owner) != 1) return false;
    // Out-of-range values become 0 rather than being clamped: 200 gives 0.
    auto inRange = [](int v) { return v >= -127 && v <= 127 ? v : 0; };
    *x = inRange(values[0]);
    *y = inRange(values[1]);
    return true;
}

} // namespace

// NewBulletCommand asks for a new bullet through m_askNewBullet, which is set here to the
// window-based prompt.
CBulletDlg::CBulletDlg(const MacroEditorLinks& links) : CEditorDlgBase(links, kBulletLibrary) {
    m_strLibraryTitle = UiText.tc_bullet(9);
    m_strEventTitle = UiText.tc_bullet(3);
    m_askNewBullet = RunNewBulletWindow;
}

CBulletDlg::~CBulletDlg() = default;

void CBulletDlg::CreateEditorControls() {
    const SkinImage* background = m_imgBackground.get();
    // There is one picture per item kind, 0 to 4. FillEvents indexes these pictures by item.kind.
    for (int kind = 0; kind < 5; ++kind) m_imgKinds[kind] = LoadSkinImage(BulletItemPicture(kind));
    m_imgLocked = LoadSkinImage(L"flag.png");
    // The four buttons sit 10 pixels below the library list; the event buttons are aligned with
    // the events list.
    const int below = int(m_rcLibrary.bottom) + 10;
    struct Placed {
        CPngBtn* button;
        const wchar_t* stem;
        int x;
        UINT id;
    } buttons[4] = {{&m_btnNewBullet, L"add", int(m_rcLibrary.left), kIdNewBullet},
                    {&m_btnDeleteBullet, L"del", int(m_rcLibrary.left) + 56, kIdDeleteBullet},
                    {&m_btnAddShot, L"add", int(m_rcEvents.left), kIdAddShot},
                    {&m_btnDeleteEvent, L"del", int(m_rcEvents.left) + 56, kIdDeleteEvent}};
    for (const Placed& p : buttons) {
        const POINT at{p.x, below};
        // The stem builds file names such as add_nr.png. The over picture is also used as the
        // third picture.
        const std::wstring normal = std::wstring(p.stem) + L"_nr.png", over = std::wstring(p.stem) + L"_ov.png";
        LoadButtonFromSkin(m_hWnd, background, &at, normal.c_str(), over.c_str(), over.c_str(), *p.button, false, true,
                           nullptr, at.x, at.y, p.id);
    }
    m_btnNewBullet.SetTooltip(UiText.tc_macro_msg(5).c_str());
    m_btnDeleteBullet.SetTooltip(UiText.tc_macro_msg(10).c_str());
    m_btnAddShot.SetTooltip(UiText.tc_bullet(14).c_str());
    m_btnDeleteEvent.SetTooltip(UiText.tc_macro_msg(10).c_str());
    for (int box = 0; box < 2; ++box) {
        // The two value boxes are 80 pixels apart and are created without WS_VISIBLE; ShowValues
        // shows whichever ones the selected item needs.
        m_hValue[box] = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL, m_nOptX + box * 80, kValueTop, 60, 18,
                                        m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kIdValue1 + box)),
                                        ResourceModule(), nullptr);
        if (m_hValue[box] && UiFont) ::SendMessageW(m_hValue[box], WM_SETFONT, reinterpret_cast<WPARAM>(UiFont), FALSE);
        ::SendMessageW(m_hValue[box], EM_LIMITTEXT, 6, 0);
    }
}

BOOL CBulletDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Only EN_CHANGE from a value box is acted on, but every command from these boxes is consumed
    // here.
    if (id == kIdValue1 || id == kIdValue2) {
        if (HIWORD(wParam) == EN_CHANGE) OnValueChanged(int(id - kIdValue1));
        return TRUE;
    }
    // A nonzero lParam means the click came from a control, not from a menu.
    if (lParam && HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case kIdNewBullet: NewBulletCommand(); return TRUE;
        case kIdDeleteBullet:
            if (HTREEITEM selected = m_lstLibrary.GetSelectedItem()) DeleteItem(selected);
            return TRUE;
        case kIdAddShot: AddShot(); return TRUE;
        case kIdDeleteEvent: DeleteEvent(); return TRUE;
        default: break;
        }
    }
    return CEditorDlgBase::OnCommand(wParam, lParam);
}

HBRUSH CBulletDlg::OnCtlColor(HDC dc, HWND control, UINT message) {
    // The value boxes are passed to the base class as the count box, so they get the same colours.
    if (control == m_hValue[0] || control == m_hValue[1]) control = m_hCount; // the same look as the count box
    return CEditorDlgBase::OnCtlColor(dc, control, message);
}

bool CBulletDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN || msg->message == WM_KEYUP) {
        const UINT vk = UINT(msg->wParam);
        // Escape on key-down closes the editor. Its key-up, and Enter, Space and F1 in both
        // directions, are swallowed.
        if (vk == VK_ESCAPE && msg->message == WM_KEYDOWN) {
            OnClose(); // as the close button
            return true;
        }
        if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE || vk == VK_F1) return true;
    }
    return CEditorDlgBase::PreTranslateMessage(msg);
}

StMacro* CBulletDlg::EditableRecord() const {
    StMacro* record = ShownRecord();
    // A locked record counts as not editable, so every editing path stops at nullptr.
    return record && record->lock != kMacroLocked ? record : nullptr;
}

void CBulletDlg::OnLibraryClick(HTREEITEM item) {
    // FlushDirtyBelow runs before the base class handles the click, so it still sees the record
    // shown until now.
    FlushDirtyBelow(kBulletLibrary, m_tree, nullptr);
    CEditorDlgBase::OnLibraryClick(item);
}

void CBulletDlg::ShowRecord(StMacro* record) {
    m_items.clear();
    // A locked record's items are not decoded; FillEvents shows a single locked line instead.
    m_bLocked = record && record->lock == kMacroLocked;
    if (record) {
        ShowRepeat(record->repeatType, record->repeatCount);
        // m_items is the working copy of the record's events. StoreItems and OnValueChanged write
        // it back.
        if (!m_bLocked) m_items = BulletItemsFromRecord(*record);
    }
    FillEvents(-1);
}

void CBulletDlg::FillEvents(int selectIndex) {
    ::SendMessageW(m_lstEvents.m_hWnd, WM_SETREDRAW, FALSE, 0);
    m_lstEvents.DeleteAll();
    // m_eventItems runs parallel to m_items: entry i is the tree item for item i. SelectedEvent
    // relies on this.
    m_eventItems.clear();
    const StMacro* record = ShownRecord();
    if (m_bLocked) {
        m_lstEvents.AddItem(nullptr, UiText.tc_macro_msg(34).c_str(), 0, m_imgLocked.get(), false, false, true);
    } else {
        // The record's autoDelay byte is used as the fire key in the item texts, with
        // kEvLeftButton when no record is shown.
        const uint8_t fireKey = record ? uint8_t(record->autoDelay) : kEvLeftButton;
        for (size_t i = 0; i < m_items.size(); ++i)
            m_eventItems.push_back(m_lstEvents.AddItem(nullptr, BulletItemText(m_items[i], fireKey).c_str(), i,
                                                       m_imgKinds[m_items[i].kind].get(), false, false, true));
    }
    ::SendMessageW(m_lstEvents.m_hWnd, WM_SETREDRAW, TRUE, 0);
    // -1 or an out-of-range index selects nothing, and ShowValues then hides both boxes.
    if (selectIndex >= 0 && selectIndex < int(m_eventItems.size())) {
        m_lstEvents.SelectItem(m_eventItems[selectIndex]);
        m_lstEvents.EnsureVisible(m_eventItems[selectIndex]);
    }
    m_lstEvents.Invalidate();
    ShowValues();
}

int CBulletDlg::SelectedEvent() const {
    HTREEITEM selected = m_lstEvents.GetSelectedItem();
    auto at = std::find(m_eventItems.begin(), m_eventItems.end(), selected);
    // The result is the position of the selected tree item in m_eventItems, or -1 when nothing, or
    // a row such as the locked line, is selected.
    return selected && at != m_eventItems.end() ? int(at - m_eventItems.begin()) : -1;
}

void CBulletDlg::SelectEvent(int index) {
    m_lstEvents.SelectItem(index >= 0 && index < int(m_eventItems.size()) ? m_eventItems[index] : nullptr);
    ShowValues();
}

std::wstring CBulletDlg::ValueText(int box) const {
    wchar_t text[16] = {};
    // The buffer holds 15 characters plus the terminator; longer text is cut.
    if (m_hValue[box]) ::GetWindowTextW(m_hValue[box], text, 16);
    return text;
}

void CBulletDlg::SetValue(int box, int value) {
    // The flag makes OnValueChanged ignore the EN_CHANGE that this SetWindowTextW triggers.
    m_bSettingValue = true;
    ::SetWindowTextW(m_hValue[box], std::to_wstring(value).c_str());
    m_bSettingValue = false;
}

void CBulletDlg::ShowValues() {
    const int index = SelectedEvent();
    const BulletItem* item = index >= 0 ? &m_items[size_t(index)] : nullptr;
    bool show[2] = {false, false};
    m_strValueLabel[0].clear();
    m_strValueLabel[1].clear();
    // A movement uses both boxes (X and Y), a delay or timed key uses one box in milliseconds, and
    // any other kind hides both.
    if (item && item->kind == kBulletMove) {
        show[0] = show[1] = true;
        m_strValueLabel[0] = L"X";
        m_strValueLabel[1] = UiText.tc_bullet(7);
        SetValue(0, item->x);
        SetValue(1, item->y);
    } else if (item && (item->kind == kBulletDelay || item->kind == kBulletTimedKey)) {
        show[0] = true;
        m_strValueLabel[0] = item->kind == kBulletDelay ? UiText.tc_bullet(2) : UiText.tc_bullet(6);
        SetValue(0, int(item->ms));
    }
    for (int box = 0; box < 2; ++box)
        if (m_hValue[box]) ::ShowWindow(m_hValue[box], show[box] ? SW_SHOW : SW_HIDE);
    // The repaint lets PaintEditorTexts draw the new labels.
    Invalidate();
}

void CBulletDlg::OnValueChanged(int box) {
    if (m_bSettingValue) return;
    const int index = SelectedEvent();
    if (index < 0 || !EditableRecord()) return;
    const std::wstring text = ValueText(box);
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.c_str(), &end, 10);
    // Text that is not yet a whole number, such as "", "-" or "12a", leaves the item unchanged
    // until the typing forms one.
    if (text.empty() || !end || *end) return; // not a number (yet): the item stays as it is
    BulletItem& item = m_items[size_t(index)];
    if (item.kind == kBulletMove) {
        // An out-of-range movement value becomes 0 in both the item and the box: typing 200 resets
        // the box to 0. SetValue sets m_bSettingValue, so this does not re-enter.
        const int kept = value >= -127 && value <= 127 ? int(value) : 0;
        if (kept != value) SetValue(box, 0);
        (box == 0 ? item.x : item.y) = kept;
    } else if (item.kind == kBulletDelay || item.kind == kBulletTimedKey) {
        // A time outside 0 to 65535 is likewise replaced by 0, so 70000 becomes 0.
        const long kept = value >= 0 && value <= kMaxHold ? value : 0;
        if (kept != value) SetValue(box, 0);
        item.ms = uint32_t(kept);
    } else {
        return;
    }
    // This cannot be null, because EditableRecord was checked above with the same state.
    StMacro* record = EditableRecord();
    // Only the edited line's text is changed, not the whole list. The selection and the edit box
    // focus therefore survive typing.
    if (m_eventItems.size() > size_t(index))
        m_lstEvents.SetItem(m_eventItems[size_t(index)], BulletItemText(item, uint8_t(record->autoDelay)).c_str(), nullptr);
    // The whole item list is written back into the record, which is then marked dirty.
    std::vector<BulletItem> written = m_items;
    BulletItemsToRecord(written, record);
    record->flags |= kMacroFlagEventsDirty;
}

void CBulletDlg::StoreItems(int selectIndex) {
    StMacro* record = EditableRecord();
    if (!record) return;
    BulletItemsToRecord(m_items, record);
    record->flags |= kMacroFlagEventsDirty;
    // The index to select is capped at the last item. Deleting index 2 of 3 selects 1, and an
    // empty list gives -1, so nothing is selected.
    FillEvents(std::min(selectIndex, int(m_items.size()) - 1));
}

void CBulletDlg::OnRepeatChanged() {
    StMacro* record = EditableRecord();
    if (!record) return;
    ReadRepeat(record);
    record->flags |= kMacroFlagSettingsDirty;
}

bool CBulletDlg::HasRoom(int added) {
    // The insertion is allowed only if the current weight plus added stays within
    // kMaxBulletWeight. Otherwise the limit message is shown.
    if (BulletWeight(m_items) + added <= kMaxBulletWeight) return true;
    ShowMessage(UiText.tc_bullet(16), m_hWnd);
    return false;
}

void CBulletDlg::InsertItems(const std::vector<BulletItem>& items) {
    const int selected = SelectedEvent();
    // New items go right after the selected event, or at the end when none is selected. The last
    // inserted item becomes selected: with event 1 selected and 3 items inserted, they take
    // indexes 2 to 4 and 4 is selected.
    const size_t at = selected >= 0 ? size_t(selected) + 1 : m_items.size();
    m_items.insert(m_items.begin() + at, items.begin(), items.end());
    StoreItems(int(at + items.size()) - 1);
}

void CBulletDlg::AddShot() {
    StMacro* record = EditableRecord();
    if (!record) return;
    // This is the same test as Insert's: at least one unit of weight must be free.
    if (BulletWeight(m_items) > kMaxBulletWeight - 1) {
        ShowMessage(UiText.tc_bullet(16), m_hWnd);
        return;
    }
    // A shot is a 20 ms press of the fire key, a 10 ms delay, a move of 10 down (0, 10) and a 20
    // ms delay.
    InsertItems({BulletTimedItem(uint8_t(record->autoDelay), 20), BulletDelayItem(10), BulletMoveItem(0, 10),
                 BulletDelayItem(20)});
}

std::vector<uint8_t> CBulletDlg::InsertCodes() const {
    std::vector<uint8_t> codes{kInsertKeystroke, kInsertMovement, kInsertDelay};
    // Each set bit 0 to 6 of MacroHasMsKey adds the code kEvLeftButton + bit: a value of 0x05 adds
    // kEvLeftButton and kEvLeftButton + 2.
    for (int bit = 0; bit < 7; ++bit)
        if (gVar.MacroHasMsKey & (1 << bit)) codes.push_back(uint8_t(kEvLeftButton + bit));
    return codes;
}

void CBulletDlg::Insert(uint8_t code) {
    if (!EditableRecord()) return;
    if (BulletWeight(m_items) >= kMaxBulletWeight) {
        ShowMessage(UiText.tc_bullet(16), m_hWnd);
        return;
    }
    auto keystroke = [this](uint8_t key) {
        // A keystroke is a press, a 50 ms delay and a release of the same key.
        InsertItems({BulletKeyItem(kBulletPress, key), BulletDelayItem(50), BulletKeyItem(kBulletRelease, key)});
    };
    bool ok = false;
    switch (code) {
    // The left button is inserted as one timed item of 20 ms, and the wheel codes as one of 1 ms.
    case kEvLeftButton: InsertItems({BulletTimedItem(kEvLeftButton, 20)}); return;
    case kEvWheelUp:
    case kEvWheelDown: InsertItems({BulletTimedItem(code, 1)}); return;
    case kInsertKeystroke: {
        CMsgDlg box(m_hWnd);
        box.m_nKind = kMsgKindKey;
        box.m_strMessage = UiText.tc_msg(10);
        box.m_bSingleKey = true;
        if (box.DoModal() != IDOK) return;
        // The key code is taken from bits 8 to 15 of m_dwKey and the modifier flags from the low
        // byte.
        uint8_t key = uint8_t((box.m_dwKey >> 8) & 0xFF);
        const uint8_t mods = uint8_t(box.m_dwKey & 0xFF);
        // When only a modifier was pressed, the first matching mask picks the key: a low byte of
        // 0x02 matches 0x22 and gives VK_LSHIFT. No key and no matching flag inserts nothing.
        if (!key) key = (mods & 0x11) ? VK_LCONTROL : (mods & 0x22) ? VK_LSHIFT : (mods & 0x44) ? VK_LMENU : (mods & 0x88) ? VK_LWIN : 0;
        if (key) keystroke(key);
        return;
    }
    case kInsertDelay: {
        const int ms = AskNumber(UiText.tc_macro_msg(12), m_hWnd, &ok);
        // The delay is clamped to at least max(nMinDelay, 1) and at most 65535: with nMinDelay 0,
        // an entry of 0 becomes 1.
        if (ok) InsertItems({BulletDelayItem(uint32_t(std::clamp(ms, std::max(gVar.limits.nMinDelay, 1), kMaxHold)))});
        return;
    }
    case kInsertMovement: {
        int x = 0, y = 0;
        if (AskMovement(&x, &y, m_hWnd)) InsertItems({BulletMoveItem(x, y)});
        return;
    }
    default:
        // Any other code is inserted as a press, delay and release only if IsMouseButtonCode
        // accepts it.
        if (IsMouseButtonCode(code)) keystroke(code);
        return;
    }
}

void CBulletDlg::ModifyEvent() {
    const int index = SelectedEvent();
    if (index < 0 || !EditableRecord()) return;
    BulletItem& item = m_items[size_t(index)];
    bool ok = false;
    if (item.kind == kBulletMove) {
        // AskMovement writes straight into the item, and cancelling leaves it untouched.
        if (!AskMovement(&item.x, &item.y, m_hWnd)) return;
    } else if (item.kind == kBulletDelay || item.kind == kBulletTimedKey) {
        const int ms = AskNumber(item.kind == kBulletDelay ? UiText.tc_bullet(2) : UiText.tc_bullet(6), m_hWnd, &ok);
        if (!ok) return;
        // Here the lower limit is 0, not the minimum delay that Insert uses.
        item.ms = uint32_t(std::clamp(ms, 0, kMaxHold));
    } else {
        return;
    }
    StoreItems(index);
}

void CBulletDlg::DeleteEvent() {
    const int index = SelectedEvent();
    if (index < 0 || !EditableRecord()) return;
    m_items.erase(m_items.begin() + index);
    // StoreItems reselects the same position, or the previous one when the last item was deleted.
    StoreItems(index);
}

void CBulletDlg::OnEventClick(HTREEITEM) {
    ShowValues();
}

void CBulletDlg::OnEventDoubleClick(HTREEITEM item) {
    // The double-clicked item is selected first, so ModifyEvent edits that item.
    if (item) m_lstEvents.SelectItem(item);
    ModifyEvent();
}

void CBulletDlg::OnEventDeleteKey(HTREEITEM) {
    DeleteEvent();
}

void CBulletDlg::OnEventRightClick(HTREEITEM item) {
    if (!EditableRecord()) return;
    if (item) m_lstEvents.SelectItem(item);
    ShowValues();
    MenuEntry entries[16] = {};
    int n = 0;
    // The delete entry appears only when the click was on an item.
    if (item) AddMenuEntry(entries, n++, kMenuTopLevel, kCmdDeleteEvent, UiText.tc_macro_msg(10).c_str());
    // The insert entries are placed under the loop entry, whose position in the array is parent.
    const int parent = n;
    AddMenuEntry(entries, n++, kMenuTopLevel, 0, UiText.tc_macro_loop.c_str());
    const std::vector<uint8_t> codes = InsertCodes();
    // AddInsertEntries returns the new count. Delete, loop, three fixed codes and up to seven
    // mouse codes make at most 12 of the 16 slots.
    n = AddInsertEntries(entries, n, parent, codes.data(), int(codes.size()));
    OpenMenuAtCursor(entries, n, kMenuWidth);
}

void CBulletDlg::OnLibraryRightClick(HTREEITEM item) {
    if (item) SelectLibraryItem(item);
    MenuEntry entries[12] = {};
    int n = 0;
    auto add = [&](uint32_t id, const std::wstring& text) { AddMenuEntry(entries, n++, kMenuTopLevel, id, text.c_str()); };
    const int kind = ItemKind(item);
    // The menu depends on what was clicked: a folder, a macro, or neither. In the last case it
    // also depends on gVar.MacroDir.
    if (kind == kFolderItem) {
        add(kCmdNewMacro, UiText.tc_macro_msg(5));
        add(kCmdNewFolder, UiText.tc_macro_msg(6));
        add(kCmdDelete, UiText.tc_macro_msg(10));
        add(kCmdImport, UiText.tc_macro_msg(3));
        add(kCmdRename, UiText.tc_macro_msg(20));
    } else if (kind == kMacroItem) {
        add(kCmdExport, UiText.tc_macro_msg(4));
        add(kCmdExportLocked, UiText.tc_macro_msg(32));
        add(kCmdRename, UiText.tc_macro_msg(20));
    } else if (!gVar.MacroDir) {
        add(kCmdImport, UiText.tc_macro_msg(3));
    } else {
        add(kCmdNewFolder, UiText.tc_macro_msg(6));
        add(kCmdImport, UiText.tc_macro_msg(3));
    }
    // The folder import and export entries appear for any item, or for an empty spot when MacroDir
    // is set; a folder's menu then has 8 entries.
    if (kind || gVar.MacroDir) {
        add(kCmdImportFolder, UiText.tc_macro_msg(21));
        add(kCmdExportFolder, UiText.tc_macro_msg(22));
        add(kCmdExportFolderLocked, UiText.tc_macro_msg(33));
    }
    OpenMenuAtCursor(entries, n, kMenuWidth);
}

void CBulletDlg::RunCommand(uint32_t command) {
    // Insert commands carry their insert code, which InsertCode extracts.
    if (IsInsertCommand(command)) {
        Insert(InsertCode(command));
        return;
    }
    switch (command) {
    case kCmdNewMacro: NewBulletCommand(); return;
    case kCmdDeleteEvent: DeleteEvent(); return;
    case kCmdModifyEvent: ModifyEvent(); return;
    default: CEditorDlgBase::RunCommand(command); return;
    }
}

void CBulletDlg::NewBulletCommand() {
    // The command stops at once when LibraryHasRoom refuses.
    if (!LibraryHasRoom(kBulletLibrary, m_hWnd)) return;
    HTREEITEM parent = NewItemParent(m_tree, m_lstLibrary.GetSelectedItem());
    std::wstring entered;
    NewBulletParams params;
    if (!m_askNewBullet || !m_askNewBullet(m_hWnd, &entered, &params)) return;
    std::wstring name;
    if (!CheckNewItemName(m_tree, parent, entered, &name)) return;
    // params.name points into name, which lives until the end of this method, past the NewBullet
    // call.
    params.name = name.c_str();
    StMacro bullet{};
    NewBullet(&bullet, params);
    // If the new id already belongs to a macro or bullet, a fresh unique id replaces it.
    if (FindMacro(bullet.id) || FindBullet(bullet.id)) bullet.id = NewUniqueMacroId();
    HTREEITEM item = AddLibraryRecordItem(kBulletLibrary, m_tree, parent, bullet);
    if (!item) return;
    SelectLibraryItem(item);
}

void CBulletDlg::PaintEditorTexts(HDC dc) {
    const RECT client = GetClientRect();
    for (int box = 0; box < 2; ++box) {
        if (!m_hValue[box] || !::IsWindowVisible(m_hValue[box])) continue;
        const int left = m_nOptX + box * 80;
        // When the second box is hidden, the first label stretches to 16 pixels short of the right
        // edge; otherwise each label is 78 pixels wide.
        DrawText(dc, m_strValueLabel[box], RECT{left, kValueTop - 22, box == 0 && !::IsWindowVisible(m_hValue[1]) ? client.right - 16 : left + 78, kValueTop - 2});
    }
    // The extra line below the boxes is drawn only when the second box, used by movements, is
    // visible.
    if (m_hValue[1] && ::IsWindowVisible(m_hValue[1]))
        DrawText(dc, UiText.tc_bullet(8), RECT{m_nOptX, kValueTop + 22, client.right - 16, kValueTop + 42});
}

void RunBulletEditor(const MacroEditorLinks& links) {
    CBulletDlg editor(links);
    // The editor's result is not used.
    editor.DoModal();
}
