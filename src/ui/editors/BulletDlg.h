#pragma once
// CBulletDlg: the bullet (recoil macro) editor. The library list of BMac on the left, the selected
// bullet's events beside it, the value boxes of the selected event and the repeat options on the right.
// Every change goes into the bullet's record at once; changed bullets are written whenever the bullet list
// is clicked and when the window closes. A locked bullet shows no events and takes no edits.

#include <functional>
#include <vector>

#include "macro/BulletMacro.h"
#include "ui/editors/BulletEventItems.h"
#include "ui/editors/EditorDlgBase.h"

class CBulletDlg : public CEditorDlgBase {
public:
    static constexpr UINT kIdNewBullet = 280;
    static constexpr UINT kIdDeleteBullet = 281;
    static constexpr UINT kIdAddShot = 282;
    static constexpr UINT kIdDeleteEvent = 283;
    static constexpr UINT kIdValue1 = 284;
    static constexpr UINT kIdValue2 = 285;

    explicit CBulletDlg(const MacroEditorLinks& links);
    ~CBulletDlg() override;

    void RunCommand(uint32_t command) override;
    void NewBulletCommand();
    void AddShot();
    void Insert(uint8_t code);
    void ModifyEvent();
    void DeleteEvent();

    const std::vector<BulletItem>& Items() const { return m_items; }
    bool ShowsLocked() const { return m_bLocked; }
    int SelectedEvent() const;
    void SelectEvent(int index);
    std::wstring ValueText(int box) const;

    // Asks for a new bullet's name and parameters; by default the new-bullet window. Tests answer it.
    std::function<bool(HWND owner, std::wstring* name, NewBulletParams* params)> m_askNewBullet;

    CPngBtn m_btnNewBullet, m_btnDeleteBullet, m_btnAddShot, m_btnDeleteEvent;
    HWND m_hValue[2] = {nullptr, nullptr};

protected:
    void CreateEditorControls() override;
    void ShowRecord(StMacro* record) override;
    void OnLibraryClick(HTREEITEM item) override;
    void OnEventClick(HTREEITEM item) override;
    void OnEventDoubleClick(HTREEITEM item) override;
    void OnEventRightClick(HTREEITEM item) override;
    void OnEventDeleteKey(HTREEITEM item) override;
    void OnLibraryRightClick(HTREEITEM item) override;
    void OnRepeatChanged() override;
    void PaintEditorTexts(HDC dc) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    bool PreTranslateMessage(MSG* msg) override;

private:
    StMacro* EditableRecord() const;
    // Writes the items into the record (bit 31) and shows them again.
    void StoreItems(int selectIndex);
    void InsertItems(const std::vector<BulletItem>& items);
    bool HasRoom(int added);
    void FillEvents(int selectIndex);
    void ShowValues();
    void OnValueChanged(int box);
    void SetValue(int box, int value);
    std::vector<uint8_t> InsertCodes() const;

    std::vector<BulletItem> m_items;
    std::vector<HTREEITEM> m_eventItems;
    SkinImagePtr m_imgKinds[5];
    SkinImagePtr m_imgLocked;
    bool m_bLocked = false;
    bool m_bSettingValue = false;
    std::wstring m_strValueLabel[2];
};
