#pragma once
// CMacroDlg: the macro editor. The library list of Mac on the left, the selected macro's events beside
// it, and its options on the right: record, auto delay, repeat type and count, insert, save. Keys pressed
// while recording become press and release events with the measured delays between them.

#include <vector>

#include "ui/editors/EditorDlgBase.h"
#include "ui/editors/MacroEventItems.h"
#include "ui/editors/MacroRecorder.h"

class CMacroDlg : public CEditorDlgBase {
public:
    static constexpr UINT kIdRecord = 270;
    static constexpr UINT kIdAutoDelay = 271;
    static constexpr UINT kIdInsert = 272;
    static constexpr UINT kIdSave = 273;
    static constexpr UINT kIdOpNew = 274; // operation buttons (MacOperBtn)
    static constexpr UINT kIdOpDelete = 275;
    static constexpr UINT kIdOpModify = 276;
    static constexpr UINT kIdOpDeleteEvent = 277;

    explicit CMacroDlg(const MacroEditorLinks& links);
    ~CMacroDlg() override;

    void RunCommand(uint32_t command) override;
    // The actions of the controls (their commands call them).
    void ToggleRecording();
    void ToggleAutoDelay();
    void Insert(uint8_t code);
    void ModifyEvent();
    void DeleteEvent();
    void Save();
    // Opens the insert menu under the insert button.
    void OpenInsertMenu();
    // The insert entries of this macro editor into `entries` (room for kInsertMenuSize); returns their count.
    static constexpr int kInsertMenuSize = 16;
    int FillInsertMenu(struct MenuEntry* entries);

    bool IsRecording() const { return m_bRecording; }
    const std::vector<MacroItem>& Items() const { return m_items; }
    int SelectedEvent() const;
    void SelectEvent(int index);
    // The insert entries this editor offers, in menu order.
    std::vector<uint8_t> InsertCodes() const;

    CPngBtn m_btnRecord, m_chkAutoDelay, m_btnInsert, m_btnSave;
    CPngBtn m_btnOps[4];

protected:
    void CreateEditorControls() override;
    void ShowRecord(StMacro* record) override;
    void OnLibraryClick(HTREEITEM item) override;
    void OnEventDoubleClick(HTREEITEM item) override;
    void OnEventRightClick(HTREEITEM item) override;
    void OnEventDeleteKey(HTREEITEM item) override;
    void OnLibraryRightClick(HTREEITEM item) override;
    void OnRepeatChanged() override;
    bool CommandsAllowed() override;
    void BeforeClose() override;
    void OnEndForExit() override;
    void PaintEditorTexts(HDC dc) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG* msg) override;

private:
    // Sets the change bits; saves at once with AutoSaveMacro, else shows the save button.
    void MarkChange(uint32_t bits);
    // Edits waiting for the save button would be lost by leaving the macro (another item, closing): asks
    // whether to save them first.
    void OfferToSaveEdits();
    void FillEvents(int selectIndex);
    // Inserts items after the selected event (or at the end) and selects the last of them.
    void InsertItems(const std::vector<MacroItem>& items);
    // Asks for a key (keystroke entry); 0 on cancel.
    uint8_t AskKeyCode();
    bool AskDelay(uint32_t* ms);
    bool AskAmount(int kind, uint8_t* code, uint8_t* amount);
    void CaptureKey(const MSG& msg);
    void MoveSelection(bool down);

    std::vector<MacroItem> m_items;
    std::vector<HTREEITEM> m_eventItems;
    SkinImagePtr m_imgKinds[5];
    MacroRecorder m_recorder;
    bool m_bRecording = false;
    bool m_bUnsavedEdits = false; // edits shown in the window and not yet saved (AutoSaveMacro off)
};
