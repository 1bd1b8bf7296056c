// The macro editor: recording, inserting, changing and deleting events, the macro's options and saving.
#include "ui/editors/MacroDlg.h"

#include <imm.h>

#include <algorithm>

#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "macro/MacroCodec.h"
#include "ui/commands/MacroLibraryCommands.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/KeyCapture.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/MsgDlg.h"
#include "ui/controls/SkinPaths.h"
#include "ui/controls/TempDlg.h"

namespace {

// Top edges of the record button and the auto delay check in the options column at m_nOptX. The
// insert and save buttons are not placed from fixed values; they go below the lowest repeat radio.
constexpr int kRecordTop = 56;
constexpr int kAutoDelayTop = 98;
// Width of every skinned menu this editor opens: the insert menu, the library menu and the event
// menus.
constexpr int kMenuWidth = 150;
// Milliseconds put between the press and release of an inserted keystroke or mouse button while
// auto delay is checked.
constexpr uint32_t kInsertedKeyDelay = 50;

// The system variants are included so that Alt combinations and F10 are also captured while
// recording.
bool IsKeyMessage(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
}

// The key a key-entry box captured: key 1, or for modifiers alone the first of Ctrl, Shift, Alt, Windows.
uint8_t KeyOfCapture(uint32_t captured) {
    // The capture holds the key in bits 8 to 15 and modifier bits in the low byte. Each mask tests
    // two modifier bits, and either one maps to the same left-hand key. The tests run in order, so
    // Ctrl wins: mods 0x33 give VK_LCONTROL. A capture of 0 gives 0, which callers treat as a
    // cancel.
    const uint8_t key = uint8_t((captured >> 8) & 0xFF);
    if (key) return key;
    const uint8_t mods = uint8_t(captured & 0xFF);
    if (mods & 0x11) return VK_LCONTROL;
    if (mods & 0x22) return VK_LSHIFT;
    if (mods & 0x44) return VK_LMENU;
    if (mods & 0x88) return VK_LWIN;
    return 0;
}

} // namespace

// Only the list titles differ from the base. kMacroLibrary picks the library that the base lists
// and edits.
CMacroDlg::CMacroDlg(const MacroEditorLinks& links) : CEditorDlgBase(links, kMacroLibrary) {
    m_strLibraryTitle = UiText.tc_macro_list;
    m_strEventTitle = UiText.tc_macro_key_list;
}

CMacroDlg::~CMacroDlg() = default;

void CMacroDlg::CreateEditorControls() {
    const SkinImage* background = m_imgBackground.get();
    // Publishes the macro mouse-button mask in a global before the controls exist. InsertCodes
    // reads the same gVar.MacroHasMsKey bit by bit.
    g_nAllowedMouseButtons = gVar.MacroHasMsKey;
    // One picture per event kind. FillEvents indexes this array with MacroItem::kind, so kinds
    // must stay below 5.
    for (int kind = 0; kind < 5; ++kind) m_imgKinds[kind] = LoadSkinImage(MacroItemPicture(kind));

    const POINT recordAt{m_nOptX, kRecordTop};
    LoadButtonFromSkin(m_hWnd, background, &recordAt, L"recbtn_nr.png", L"recbtn_nr.png", L"recbtn_dn.png",
                       m_btnRecord, true, false, UiText.tc_macro_start.c_str(), recordAt.x, recordAt.y, kIdRecord);
    const POINT checkAt{m_nOptX, kAutoDelayTop};
    LoadButtonFromSkin(m_hWnd, background, &checkAt, L"check_nr.png", L"check_ov.png", L"check_dn.png", m_chkAutoDelay,
                       true, false, nullptr, checkAt.x, checkAt.y, kIdAutoDelay);
    // y becomes the lowest bottom edge of the radios that were created. If none exist it stays 0,
    // and the insert button sits at 20.
    int y = 0;
    for (const CPngBtn& radio : m_radRepeat)
        if (radio.m_hWnd) y = std::max<int>(y, radio.GetRectInParent().bottom);
    const POINT insertAt{m_nOptX, y + 20};
    // The insert button is the "+" picture; its menu names what it inserts.
    LoadButtonFromSkin(m_hWnd, background, &insertAt, L"add_nr.png", L"add_ov.png", L"add_ov.png", m_btnInsert, false,
                       false, nullptr, insertAt.x, insertAt.y, kIdInsert);
    // The save button starts hidden. MarkChange shows it only when AutoSaveMacro is off, and Save
    // hides it again.
    const POINT saveAt{m_nOptX, insertAt.y + 34};
    // The save button carries the OK caption: it takes the window's edits into the macro.
    LoadButtonFromSkin(m_hWnd, background, &saveAt, L"btn_nr.png", L"btn_ov.png", L"btn_ov.png", m_btnSave, false,
                       false, UiText.tc_ok.c_str(), saveAt.x, saveAt.y, kIdSave);
    if (m_btnSave.m_hWnd) m_btnSave.ShowWindow(SW_HIDE);
    // Without MacOperBtn these four buttons are not created. PaintEditorTexts draws a hint text in
    // their place instead. All four sit 10 pixels below the library list and are forced to 90 by
    // 24: two at the library list's left and right edges, two at the event list's.
    if (gVar.MacOperBtn) {
        const UINT ids[4] = {kIdOpNew, kIdOpDelete, kIdOpModify, kIdOpDeleteEvent};
        const wchar_t* captions[4] = {UiText.tc_macro_msg(5).c_str(), UiText.tc_macro_msg(10).c_str(),
                                      UiText.tc_macro_msg(7).c_str(), UiText.tc_macro_msg(10).c_str()};
        const int lefts[4] = {int(m_rcLibrary.left), int(m_rcLibrary.right) - 90, int(m_rcEvents.left),
                              int(m_rcEvents.right) - 90};
        for (int i = 0; i < 4; ++i) {
            const POINT at{lefts[i], int(m_rcLibrary.bottom) + 10};
            LoadButtonFromSkin(m_hWnd, background, &at, L"btn_nr.png", L"btn_ov.png", L"btn_ov.png", m_btnOps[i], false,
                               false, captions[i], at.x, at.y, ids[i]);
            if (m_btnOps[i].m_hWnd) m_btnOps[i].MoveWindow(at.x, at.y, 90, 24);
        }
    }
}

// The auto delay label starts 7 pixels right of the check. It is 5 pixels taller above and below
// the check and ends 16 pixels before the client's right edge.
void CMacroDlg::PaintEditorTexts(HDC dc) {
    if (m_chkAutoDelay.m_hWnd) {
        RECT at = m_chkAutoDelay.GetRectInParent();
        DrawText(dc, UiText.tc_macro_auto, RECT{at.right + 7, at.top - 5, GetClientRect().right - 16, at.bottom + 5});
    }
    if (!gVar.MacOperBtn)
        DrawText(dc, UiText.tc_macro_msg(9),
                 RECT{m_rcLibrary.left, m_rcLibrary.bottom + 8, m_rcEvents.right, m_rcLibrary.bottom + 30});
}

// Only clicks from child buttons (lParam set) with ids from kIdRecord to kIdOpDeleteEvent are
// handled here. Record is exempt from CommandsAllowed because it is the way to stop a recording.
// Every other id passes through the refusal check first, and anything outside the range goes to
// the base.
BOOL CMacroDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (lParam && HIWORD(wParam) == BN_CLICKED && id >= kIdRecord && id <= kIdOpDeleteEvent) {
        if (id == kIdRecord) {
            ToggleRecording();
            return TRUE;
        }
        if (!CommandsAllowed()) return TRUE;
        switch (id) {
        case kIdAutoDelay: ToggleAutoDelay(); break;
        case kIdInsert: OpenInsertMenu(); break;
        case kIdSave: Save(); break;
        case kIdOpNew: RunCommand(kCmdNewMacro); break;
        case kIdOpDelete: RunCommand(kCmdDelete); break;
        case kIdOpModify: ModifyEvent(); break;
        case kIdOpDeleteEvent: DeleteEvent(); break;
        default: break;
        }
        return TRUE;
    }
    return CEditorDlgBase::OnCommand(wParam, lParam);
}

// While recording, every command except record is refused, and the user is told why.
bool CMacroDlg::CommandsAllowed() {
    if (!m_bRecording) return true;
    ShowMessage(UiText.tc_macro_msg(17), m_hWnd);
    return false;
}

// While recording, every key message is consumed and captured, so Enter, Escape and the arrows
// never reach the lists or close the window.
bool CMacroDlg::PreTranslateMessage(MSG* msg) {
    if (!IsKeyMessage(msg->message)) return CEditorDlgBase::PreTranslateMessage(msg);
    if (m_bRecording) {
        CaptureKey(*msg);
        return true;
    }
    const UINT vk = UINT(msg->wParam);
    if (vk == VK_ESCAPE && msg->message == WM_KEYDOWN) {
        OnClose(); // as the close button (not while recording, which takes every key above)
        return true;
    }
    // Escape key-up, Enter, Space and F1 are swallowed so that they neither close the dialog nor
    // press a focused button.
    if (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_SPACE || vk == VK_F1) return true;
    if (vk == VK_UP || vk == VK_DOWN) {
        // The focused list moves its selection when the key is let go.
        if (msg->message == WM_KEYUP) MoveSelection(vk == VK_DOWN);
        // The arrows are swallowed only when aimed at a list, so that the list's own handling does
        // not move the selection a second time.
        return msg->hwnd == m_lstLibrary.m_hWnd || msg->hwnd == m_lstEvents.m_hWnd;
    }
    return false;
}

// Works on the focused list rather than the message's window. With nothing selected, the first
// visible item is chosen whatever the direction. At either end GetNextItem returns null and
// nothing moves.
void CMacroDlg::MoveSelection(bool down) {
    HWND focus = GetFocus();
    CTreeCtrlEx* list = focus == m_lstLibrary.m_hWnd ? &m_lstLibrary : focus == m_lstEvents.m_hWnd ? &m_lstEvents : nullptr;
    if (!list) return;
    HTREEITEM current = list->GetSelectedItem();
    HTREEITEM next = current ? list->GetNextItem(current, down ? TVGN_NEXTVISIBLE : TVGN_PREVIOUSVISIBLE)
                             : list->GetFirstVisibleItem();
    if (!next) return;
    list->SelectItem(next);
    // A library move also runs OnLibraryClick, so the event list follows and pending edits are
    // offered for saving.
    if (list == &m_lstLibrary) OnLibraryClick(next);
}

// When an IME claims a key, Windows reports VK_PROCESSKEY, so the real key is fetched with
// ImmGetVirtualKey. Take appends to m_items when it accepts the key, and the list is refilled with
// the newest event selected.
void CMacroDlg::CaptureKey(const MSG& msg) {
    const bool release = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    UINT code = UINT(msg.wParam);
    const UINT imeKey = code == VK_PROCESSKEY ? ImmGetVirtualKey(msg.hwnd) : 0;
    code = KeyCapture::AdjustCode(code, msg.lParam, imeKey);
    if (!m_recorder.Take(code, release, msg.time, m_chkAutoDelay.GetChecked(), m_items)) return;
    FillEvents(int(m_items.size()) - 1);
}

// Recording needs a shown macro; otherwise the button is forced unchecked and the user is told.
// Starting clears m_items, so a recording replaces all of the macro's events. The count box is
// hidden while recording.
void CMacroDlg::ToggleRecording() {
    if (!m_bRecording) {
        if (!ShownRecord()) {
            m_btnRecord.SetChecked(false);
            ShowMessage(UiText.tc_macro_msg(1), m_hWnd);
            return;
        }
        m_bRecording = true;
        m_recorder.Start();
        m_btnRecord.SetChecked(true);
        m_btnRecord.SetCaption(UiText.tc_macro_stop.c_str(), 0);
        m_items.clear();
        FillEvents(-1);
        ShowCountBox(false);
        // Keys go to the window while it records, not to a list or the count box.
        ::SetFocus(m_hWnd);
        return;
    }
    m_bRecording = false;
    m_btnRecord.SetChecked(false);
    m_btnRecord.SetCaption(UiText.tc_macro_start.c_str(), 0);
    // When recording stops, the count box returns only for the count repeat type. The recorded
    // events are then marked for saving.
    ShowCountBox(RepeatTypeShown() == kRepeatCount);
    MarkChange(kMacroDirtyFlags);
}

// Without a shown macro the check is forced back to unchecked. Its state also drives recording
// (passed to Take) and inserted keystrokes.
void CMacroDlg::ToggleAutoDelay() {
    if (!ShownRecord()) {
        m_chkAutoDelay.SetChecked(false);
        return;
    }
    m_chkAutoDelay.SetChecked(!m_chkAutoDelay.GetChecked());
    MarkChange(kMacroFlagSettingsDirty);
}

void CMacroDlg::OnRepeatChanged() {
    MarkChange(kMacroFlagSettingsDirty);
}

// With no shown macro nothing is marked. With AutoSaveMacro every change is saved at once, so the
// save button never appears.
void CMacroDlg::MarkChange(uint32_t bits) {
    StMacro* record = ShownRecord();
    if (!record) return;
    record->flags |= bits;
    if (gVar.AutoSaveMacro) {
        Save();
        return;
    }
    m_bUnsavedEdits = true;
    if (m_btnSave.m_hWnd) m_btnSave.ShowWindow(SW_SHOW);
}

// Each dirty bit selects what is taken from the window: the repeat and auto delay for settings,
// the event items for events. MacroItemsToRecord may change m_items. When the size changes, the
// list is refilled with the selection clamped: selected 9 with 5 items left selects 4, and -1
// stays -1.
void CMacroDlg::Save() {
    StMacro* record = ShownRecord();
    if (!record) return;
    if (record->flags & kMacroFlagSettingsDirty) {
        ReadRepeat(record);
        record->autoDelay = m_chkAutoDelay.GetChecked() ? 1 : 0;
    }
    if (record->flags & kMacroFlagEventsDirty) {
        const int selected = SelectedEvent();
        const size_t before = m_items.size();
        MacroItemsToRecord(m_items, record);
        if (m_items.size() != before) FillEvents(std::min(selected, int(m_items.size()) - 1));
    }
    FlushDirtyItem(kMacroLibrary, &m_tree, m_hShown);
    m_bUnsavedEdits = false;
    if (m_btnSave.m_hWnd) m_btnSave.ShowWindow(SW_HIDE);
}

// The pending flag is cleared before asking, so the question comes once even when the answer is
// No.
void CMacroDlg::OfferToSaveEdits() {
    if (!m_bUnsavedEdits) return;
    m_bUnsavedEdits = false;
    if (ShownRecord() && AskYesNo(UiText.tc_macro_msg(37).c_str(), m_hWnd)) Save();
}

// Only moving to another item asks about saving. In either case the pending state and save button
// are reset before the base shows the item.
void CMacroDlg::OnLibraryClick(HTREEITEM item) {
    if (item != ShownItem()) OfferToSaveEdits();
    m_bUnsavedEdits = false;
    if (m_btnSave.m_hWnd) m_btnSave.ShowWindow(SW_HIDE);
    CEditorDlgBase::OnLibraryClick(item);
}

void CMacroDlg::BeforeClose() {
    OfferToSaveEdits();
    CEditorDlgBase::BeforeClose();
}

void CMacroDlg::OnEndForExit() {
    // Nobody may be asked now: a recording stops, and its keys and any edits waiting for the save button
    // are saved, as the close question's Yes would.
    if (m_bRecording) ToggleRecording();
    if (m_bUnsavedEdits && ShownRecord()) Save();
    m_bUnsavedEdits = false;
    // Calls the base directly, skipping this class's BeforeClose, so OfferToSaveEdits cannot ask a
    // question here.
    CEditorDlgBase::BeforeClose();
    EndDialog(IDCANCEL);
}

// A null record only empties the events. Otherwise the check, repeat radios and count box are set
// from the record, then its events are decoded into m_items with nothing selected.
void CMacroDlg::ShowRecord(StMacro* record) {
    if (!record) {
        m_items.clear();
        FillEvents(-1);
        return;
    }
    m_chkAutoDelay.SetChecked(record->autoDelay != 0);
    ShowRepeat(record->repeatType, record->repeatCount);
    m_items = MacroItemsFromRecord(*record);
    FillEvents(-1);
}

// Redraw is off while the list is rebuilt one item at a time. m_eventItems stays parallel to
// m_items, so index i maps to handle i, and each item's data is i.
void CMacroDlg::FillEvents(int selectIndex) {
    ::SendMessageW(m_lstEvents.m_hWnd, WM_SETREDRAW, FALSE, 0);
    m_lstEvents.DeleteAll();
    m_eventItems.clear();
    m_eventItems.reserve(m_items.size());
    for (size_t i = 0; i < m_items.size(); ++i) {
        const MacroItem& item = m_items[i];
        m_eventItems.push_back(m_lstEvents.AddItem(nullptr, MacroItemText(item).c_str(), i,
                                                   m_imgKinds[item.kind].get(), false, false, true));
    }
    ::SendMessageW(m_lstEvents.m_hWnd, WM_SETREDRAW, TRUE, 0);
    // An out-of-range index selects nothing. After deleting the only event, min(0, -1) gives -1.
    if (selectIndex >= 0 && selectIndex < int(m_eventItems.size())) {
        m_lstEvents.SelectItem(m_eventItems[selectIndex]);
        m_lstEvents.EnsureVisible(m_eventItems[selectIndex]);
    }
    m_lstEvents.Invalidate();
}

// Maps the selected handle back to its index by a linear search. Gives -1 when nothing is selected
// or the handle is not one from the last fill.
int CMacroDlg::SelectedEvent() const {
    HTREEITEM selected = m_lstEvents.GetSelectedItem();
    auto at = std::find(m_eventItems.begin(), m_eventItems.end(), selected);
    return selected && at != m_eventItems.end() ? int(at - m_eventItems.begin()) : -1;
}

void CMacroDlg::SelectEvent(int index) {
    if (index >= 0 && index < int(m_eventItems.size()))
        m_lstEvents.SelectItem(m_eventItems[index]);
    else
        m_lstEvents.SelectItem(nullptr);
}

// Keystroke and delay always come first. Then one code follows for each set bit among bits 0 to 6
// of the mouse mask: mask 0b101 adds kEvLeftButton and kEvLeftButton + 2. Wheel and movement are
// added together or not at all. The most codes is 11, within kInsertMenuSize.
std::vector<uint8_t> CMacroDlg::InsertCodes() const {
    std::vector<uint8_t> codes{kInsertKeystroke, kInsertDelay};
    for (int bit = 0; bit < 7; ++bit)
        if (gVar.MacroHasMsKey & (1 << bit)) codes.push_back(uint8_t(kEvLeftButton + bit));
    const MouseTraits mouse = ConfiguredMouseTraits();
    if (mouse.keySetPerMode || (mouse.macroMovementOption && gVar.ms.ShowMovingItemForDogwood)) {
        codes.push_back(kInsertWheel);
        codes.push_back(kInsertMovement);
    }
    return codes;
}

int CMacroDlg::FillInsertMenu(MenuEntry* entries) {
    const std::vector<uint8_t> codes = InsertCodes();
    return AddInsertEntries(entries, 0, kMenuTopLevel, codes.data(), int(codes.size()));
}

// The menu opens at the insert button's lower-left corner in screen coordinates. The chosen
// entry's id is an InsertCommand value, which RunCommand decodes.
void CMacroDlg::OpenInsertMenu() {
    MenuEntry entries[kInsertMenuSize] = {};
    const int count = FillInsertMenu(entries);
    RECT at = m_btnInsert.GetWindowRect();
    OpenSkinnedMenu(m_hWnd, 0, kMenuWidth, POINT{at.left, at.bottom}, 0, entries, count);
}

// Right-clicking an item selects it first, so the commands act on it. On empty space, folder
// entries depend on MacroDir. On an item, every entry except export is offered whatever its kind.
// At most 8 entries are used, within the 12 slots.
void CMacroDlg::OnLibraryRightClick(HTREEITEM item) {
    if (item) SelectLibraryItem(item);
    MenuEntry entries[12] = {};
    int n = 0;
    const int kind = ItemKind(item);
    if (!item) {
        AddMenuEntry(entries, n++, kMenuTopLevel, kCmdNewMacro, UiText.tc_macro_msg(5).c_str());
        if (gVar.MacroDir) AddMenuEntry(entries, n++, kMenuTopLevel, kCmdNewFolder, UiText.tc_macro_msg(6).c_str());
        AddMenuEntry(entries, n++, kMenuTopLevel, kCmdImport, UiText.tc_macro_msg(3).c_str());
        if (gVar.MacroDir) {
            AddMenuEntry(entries, n++, kMenuTopLevel, kCmdImportFolder, UiText.tc_macro_msg(21).c_str());
            AddMenuEntry(entries, n++, kMenuTopLevel, kCmdExportFolder, UiText.tc_macro_msg(22).c_str());
        }
    } else {
        AddMenuEntry(entries, n++, kMenuTopLevel, kCmdNewMacro, UiText.tc_macro_msg(5).c_str());
        AddMenuEntry(entries, n++, kMenuTopLevel, kCmdNewFolder, UiText.tc_macro_msg(6).c_str());
        AddMenuEntry(entries, n++, kMenuTopLevel, kCmdImport, UiText.tc_macro_msg(3).c_str());
        if (kind == kMacroItem) AddMenuEntry(entries, n++, kMenuTopLevel, kCmdExport, UiText.tc_macro_msg(4).c_str());
        AddMenuEntry(entries, n++, kMenuTopLevel, kCmdRename, UiText.tc_macro_msg(20).c_str());
        AddMenuEntry(entries, n++, kMenuTopLevel, kCmdDelete, UiText.tc_macro_msg(10).c_str());
        AddMenuEntry(entries, n++, kMenuTopLevel, kCmdImportFolder, UiText.tc_macro_msg(21).c_str());
        AddMenuEntry(entries, n++, kMenuTopLevel, kCmdExportFolder, UiText.tc_macro_msg(22).c_str());
    }
    OpenMenuAtCursor(entries, n, kMenuWidth);
}

void CMacroDlg::OnEventRightClick(HTREEITEM item) {
    if (!item) {
        // Empty space: the insert entries for the macro shown, or without one the way to a first macro.
        if (ShownRecord()) {
            MenuEntry entries[kInsertMenuSize] = {};
            OpenMenuAtCursor(entries, FillInsertMenu(entries), kMenuWidth);
        } else {
            MenuEntry entry{};
            AddMenuEntry(&entry, 0, kMenuTopLevel, kCmdNewMacro, UiText.tc_macro_msg(5).c_str());
            OpenMenuAtCursor(&entry, 1, kMenuWidth);
        }
        return;
    }
    // Selecting the clicked event makes SelectedEvent, used by modify and delete, refer to it.
    m_lstEvents.SelectItem(item);
    MenuEntry entries[2] = {};
    AddMenuEntry(entries, 0, kMenuTopLevel, kCmdModifyEvent, UiText.tc_macro_msg(7).c_str());
    AddMenuEntry(entries, 1, kMenuTopLevel, kCmdDeleteEvent, UiText.tc_macro_msg(10).c_str());
    OpenMenuAtCursor(entries, 2, kMenuWidth);
}

// Double-clicking empty space modifies the event already selected, if there is one.
void CMacroDlg::OnEventDoubleClick(HTREEITEM item) {
    if (item) m_lstEvents.SelectItem(item);
    ModifyEvent();
}

void CMacroDlg::OnEventDeleteKey(HTREEITEM) {
    DeleteEvent();
}

// Insert commands carry their event code in bits 16 to 23, so they are decoded before the switch.
// A new macro is made at the selected library item, selected, and marked dirty, so it is saved at
// once or waits for the save button.
void CMacroDlg::RunCommand(uint32_t command) {
    if (IsInsertCommand(command)) {
        Insert(InsertCode(command));
        return;
    }
    switch (command) {
    case kCmdNewMacro:
        if (HTREEITEM item = NewLibraryMacro(m_tree, m_lstLibrary.GetSelectedItem())) {
            SelectLibraryItem(item);
            MarkChange(kMacroDirtyFlags);
        }
        return;
    case kCmdModifyEvent: ModifyEvent(); return;
    case kCmdDeleteEvent: DeleteEvent(); return;
    default: CEditorDlgBase::RunCommand(command); return;
    }
}

// A single-key box. Cancel gives 0, and a capture of modifiers alone becomes a left-hand modifier
// key through KeyOfCapture.
uint8_t CMacroDlg::AskKeyCode() {
    CMsgDlg box(m_hWnd);
    box.m_nKind = kMsgKindKey;
    box.m_strMessage = UiText.tc_msg(10);
    box.m_bSingleKey = true;
    if (box.DoModal() != IDOK) return 0;
    return KeyOfCapture(box.m_dwKey);
}

// Clamps the entry into the limits, with both bounds at least 1 and the longest never below the
// shortest. With limits 10 and 5000, an entry of 3 becomes 10; with both limits 0 the only value
// is 1. On cancel *ms is left untouched.
bool CMacroDlg::AskDelay(uint32_t* ms) {
    CMsgDlg box(m_hWnd);
    box.m_nKind = kMsgKindNumber;
    box.m_strMessage = UiText.tc_macro_msg(12);
    if (box.DoModal() != IDOK) return false;
    const int shortest = std::max(gVar.limits.nMinDelay, 1), longest = std::max(gVar.limits.nMaxDelay, shortest);
    *ms = uint32_t(std::clamp(box.m_nNumber, shortest, longest));
    return true;
}

// The dialog's code and amount are cut to 8 bits.
bool CMacroDlg::AskAmount(int kind, uint8_t* code, uint8_t* amount) {
    CTempDlg box(m_hWnd, kind, (kind == kTempKindWheel ? UiText.tc_macro_msg(23) : UiText.tc_macro_msg(24)).c_str());
    if (box.DoModal() != IDOK) return false;
    *code = uint8_t(box.m_nCode);
    *amount = uint8_t(box.m_nAmount);
    return true;
}

// Inserts after the selected event, or at the end when nothing is selected. For example, with 2
// selected and three items, they land at 3 to 5 and index 5 is selected.
void CMacroDlg::InsertItems(const std::vector<MacroItem>& items) {
    const int selected = SelectedEvent();
    const size_t at = selected >= 0 ? size_t(selected) + 1 : m_items.size();
    m_items.insert(m_items.begin() + at, items.begin(), items.end());
    FillEvents(int(at + items.size()) - 1);
    MarkChange(kMacroFlagEventsDirty);
}

// The limit is checked against the current items before adding, so one insert can pass it by its
// own size. A limit of 0 or less means no limit. The English text is used only when the UI text is
// empty.
void CMacroDlg::Insert(uint8_t code) {
    if (!ShownRecord()) {
        ShowMessage(UiText.tc_macro_msg(1), m_hWnd);
        return;
    }
    const int limit = gVar.limits.nMacroUnits;
    if (limit > 0 && MacroItemsDeviceBytes(m_items) >= limit) {
        const std::wstring& text = UiText.tc_macro_msg(36);
        ShowMessage(text.empty() ? L"The number of key has reached its maximum." : text.c_str(), m_hWnd);
        return;
    }
    const bool autoDelay = m_chkAutoDelay.GetChecked();
    // A keystroke is press, an optional 50 ms delay, then release, all inserted together so they
    // stay adjacent.
    auto keystroke = [&](uint8_t key) {
        std::vector<MacroItem> items{MacroItem{kItemPress, key}};
        if (autoDelay) items.push_back(MacroItem{kItemDelay, kInsertedKeyDelay});
        items.push_back(MacroItem{kItemRelease, key});
        InsertItems(items);
    };
    switch (code) {
    case kInsertKeystroke:
        if (uint8_t key = AskKeyCode()) keystroke(key);
        return;
    case kInsertDelay:
        if (uint32_t ms = 0; AskDelay(&ms)) InsertItems({MacroItem{kItemDelay, ms}});
        return;
    case kInsertWheel:
    case kInsertMovement: {
        uint8_t chosen = 0, amount = 0;
        const bool wheel = code == kInsertWheel;
        if (AskAmount(wheel ? kTempKindWheel : kTempKindMovement, &chosen, &amount))
            InsertItems({AmountItem(wheel ? kItemWheel : kItemMove, chosen, amount)});
        return;
    }
    // A wheel notch is a single item: up is stored with kItemRelease and down with kItemPress.
    case kEvWheelUp:
    case kEvWheelDown:
        InsertItems({MacroItem{code == kEvWheelUp ? kItemRelease : kItemPress, code}});
        return;
    // Mouse buttons get the same press, delay and release as a key. Any other code inserts
    // nothing.
    default:
        if (IsMouseButtonCode(code)) keystroke(code);
        return;
    }
}

// Edits in place by kind. Delays ask for a new time, and movement and wheel items are rebuilt from
// the dialog. Any other kind keeps its kind and takes only a new key code. A cancel leaves the
// item unchanged and marks nothing.
void CMacroDlg::ModifyEvent() {
    const int index = SelectedEvent();
    if (index < 0 || !ShownRecord()) return;
    MacroItem& item = m_items[size_t(index)];
    switch (item.kind) {
    case kItemDelay:
        if (!AskDelay(&item.value)) return;
        break;
    case kItemMove:
    case kItemWheel: {
        uint8_t code = 0, amount = 0;
        if (!AskAmount(item.kind == kItemWheel ? kTempKindWheel : kTempKindMovement, &code, &amount)) return;
        item = AmountItem(item.kind, code, amount);
        break;
    }
    default: {
        const uint8_t key = AskKeyCode();
        if (!key) return;
        item.value = key;
        break;
    }
    }
    FillEvents(index);
    MarkChange(kMacroFlagEventsDirty);
}

// The selection moves to the event that took its place, or to the new last one: deleting index 4
// of 5 selects 3.
void CMacroDlg::DeleteEvent() {
    const int index = SelectedEvent();
    if (index < 0 || !ShownRecord()) return;
    m_items.erase(m_items.begin() + index);
    FillEvents(std::min(index, int(m_items.size()) - 1));
    MarkChange(kMacroFlagEventsDirty);
}

// The editor lives on the stack only for the modal loop; DoModal returns when the dialog ends.
void RunMacroEditor(const MacroEditorLinks& links) {
    CMacroDlg editor(links);
    editor.DoModal();
}
