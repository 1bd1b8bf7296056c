#pragma once
// CEditorDlgBase: what the macro and bullet editors share. The window picture "macro_nr.png", the library
// list on the left (folders and macros of Mac or BMac) and the event list beside it, the repeat-type radios
// with the repeat-count box, the close button, the list titles, and the library commands of the lists'
// context menus (new folder, rename, delete, import and export of files and folders). Each editor adds its
// own event editing on top.

#include <cstdint>
#include <string>

#include "macro/MacroLibrary.h"
#include "ui/commands/MacroTreeList.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/TreeCtrlEx.h"
#include "ui/editors/MacroEditors.h"
#include "ui/framework/GdiHolders.h"

// Context menu commands of the lists (the menu library returns them as kMsgMenuChoice).
enum EditorCommand : uint32_t {
    kCmdNewMacro = 1,
    kCmdNewFolder = 2,
    kCmdDelete = 4,
    kCmdExport = 8,
    kCmdImport = 16,
    kCmdRename = 32,
    kCmdModifyEvent = 64,
    kCmdImportFolder = 256,
    kCmdExportFolder = 512,
    kCmdDeleteEvent = 1024,
    kCmdExportLocked = 2048,
    kCmdExportFolderLocked = 4096,
};
// An insert entry: the event code in bits 16 to 23, low word 0x80.
inline constexpr uint32_t InsertCommand(uint8_t code) { return (uint32_t(code) << 16) | 0x80; }
inline bool IsInsertCommand(uint32_t id) { return (id & 0xFFFF) == 0x80; }
inline uint8_t InsertCode(uint32_t id) { return uint8_t((id >> 16) & 0xFF); }

// Insert entry codes beside the mouse events 240 to 246.
inline constexpr uint8_t kInsertKeystroke = 247;
inline constexpr uint8_t kInsertDelay = 249;
inline constexpr uint8_t kInsertWheel = 250;
inline constexpr uint8_t kInsertMovement = 251;

class CEditorDlgBase : public CSkinDialog {
public:
    static constexpr UINT kIdLibraryList = 261;
    static constexpr UINT kIdEventList = 262;
    static constexpr UINT kIdRepeatCount = 263;
    static constexpr UINT kIdRepeatFirst = 264; // radios of repeat types 0, 2, 1 in this order
    static constexpr UINT kIdClose = 267;

    CEditorDlgBase(const MacroEditorLinks& links, const MacroLibraryKind& kind);
    ~CEditorDlgBase() override;

    // A library command of the context menus (tests send the menu's message or call this).
    virtual void RunCommand(uint32_t command);
    // The record of the macro shown in the event list, or null.
    StMacro* ShownRecord() const;
    HTREEITEM ShownItem() const { return m_hShown; }
    // Selects and shows a library item (null: nothing).
    void SelectLibraryItem(HTREEITEM item);
    // The library item whose text is `name` (below `parent`, null: the top level), or null.
    HTREEITEM FindLibraryItem(const std::wstring& name, HTREEITEM parent = nullptr);
    int RepeatTypeShown() const;
    std::wstring RepeatCountText() const;

    CTreeCtrlEx m_lstLibrary;
    CTreeCtrlImageEx m_lstEvents;
    CPngBtn m_radRepeat[3];
    CPngBtn m_btnClose;
    HWND m_hCount = nullptr;

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    void OnClose() override;
    void OnOK() override {}
    void OnCancel() override {}
    void PaintScreen(HDC screen, const RECT& client) override;

    // The editor's own controls, after the lists, radios, count box and close button exist.
    virtual void CreateEditorControls() = 0;
    // Shows the record of a macro item (its options and events); null record: empties the event list.
    virtual void ShowRecord(StMacro* record) = 0;
    // The list was clicked or an item chosen: a macro item was selected (or null).
    virtual void OnLibraryClick(HTREEITEM item);
    virtual void OnEventClick(HTREEITEM) {}
    virtual void OnEventDoubleClick(HTREEITEM) {}
    virtual void OnEventRightClick(HTREEITEM) {}
    virtual void OnEventDeleteKey(HTREEITEM) {}
    virtual void OnLibraryRightClick(HTREEITEM item) = 0;
    // The repeat type or count changed by the user.
    virtual void OnRepeatChanged() = 0;
    // False (after telling the user) when commands are refused now (the macro editor while it records).
    virtual bool CommandsAllowed() { return true; }
    // Before the window closes: writes what must be written.
    virtual void BeforeClose();
    virtual void PaintEditorTexts(HDC) {}

    // Repeat type 0 checks the first radio and shows the count box with the count; 1 and 2 hide the box.
    void ShowRepeat(uint32_t type, uint16_t count);
    // Reads the radios and the count box into the record (a count of 0 becomes 1).
    void ReadRepeat(StMacro* record) const;
    void ShowCountBox(bool show);
    // Opens a skinned menu at the cursor with `count` entries.
    void OpenMenuAtCursor(struct MenuEntry* entries, int count, int width);
    // Adds the insert entries of this editor (codes) under entry `parent` (kMenuTopLevel: top level).
    int AddInsertEntries(MenuEntry* entries, int index, int parent, const uint8_t* codes, int codeCount);
    void DrawText(HDC dc, const std::wstring& text, RECT rect, UINT format = DT_LEFT | DT_SINGLELINE | DT_VCENTER) const;
    // The library items' kind (folder, macro or none).
    int ItemKind(HTREEITEM item) { return item ? m_tree.ItemKind(item) : 0; }

    // The library commands.
    void ImportFile();
    void ExportFile(bool locked);
    void DeleteItem(HTREEITEM item);

    MacroEditorLinks m_links;
    const MacroLibraryKind& m_kind;
    CMacroTreeList m_tree;
    HTREEITEM m_hShown = nullptr;
    bool m_bThirdRepeat = false; // the third repeat type: a mouse without a keyboard
    bool m_bSettingCount = false;
    RECT m_rcLibrary{}, m_rcEvents{};
    int m_nOptX = 0;
    ScopedBrush m_countBrush;
    std::wstring m_strLibraryTitle, m_strEventTitle;

private:
    void OnCountChanged();
    void OnRepeatRadio(int index);
    void LayOutRepeat(int top);
    void DeselectList(UINT listId);
    // Selects and shows the macro shown when the editor last closed, when the library still holds it.
    void ShowLastShown();
};
