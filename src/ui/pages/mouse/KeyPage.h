#pragma once
// CKeyMsDlg: the mouse key page in the left panel. One row per mouse key showing the label of the key's
// assignment in the current key set (the current key mode of the current mouse mode), up to three key
// mode radios above the rows, and a number picture beside each row. A click on a row opens the menu of
// functions; the choice (after the dialog the function needs) becomes the key's record in the current
// profile. The row under the pointer lights its mark on the mouse picture.

#include <string>

#include "config/MouseDescription.h"
#include "records/KeyInfo.h"
#include "ui/controls/PngBtn.h"
#include "ui/host/MainPage.h"

struct MenuEntry;

// The message that stores an assignment: wParam the row, lParam a const KeyInfo* (sent by the page
// itself once a choice is complete).
inline constexpr UINT kMsgStoreKey = 1080;

class CKeyMsDlg : public CMainPage {
public:
    static constexpr UINT kIdFirstRow = 300; // rows 300 to 320
    static constexpr UINT kIdFirstRadio = 330;
    static constexpr UINT_PTR kHoverTimer = 112;

    explicit CKeyMsDlg(IPageHost& host);
    bool CreatePage();

    void LoadFromProfile() override { LoadKeySet(); }
    void LoadTexts() override { LoadKeySet(); }
    void LoadSkin(const SkinImage* mainBackground) override;
    void ShowViewGroup(int group) override { SetViewGroup(group); }
    // The main window has logged the switch already.
    void ShowKeySet(int keySet) override { ShowKeyMode(keySet, false); }

    // Shows the key mode radios and fills the rows from the current key set.
    void LoadKeySet();
    // Logs the switch, then ShowKeyMode.
    void SwitchKeyMode(int keyMode, bool apply);
    // Checks radio keyMode, keeps it as the mode's key set (on models that switch key sets) and shows it;
    // with `apply` the mouse's keys are written.
    void ShowKeyMode(int keyMode, bool apply);
    void SetViewGroup(int group);
    // Turns a menu choice for row `row` into a record and stores it (what a click in the menu does).
    void OnFunctionChosen(int row, uint32_t id);

    // For tests and the screenshots: the rows, the radios and the menu of the last row click.
    CPngBtn& Row(int row) { return m_btnRows[row]; }
    CPngBtn& Radio(int index) { return m_btnRadios[index]; }
    int RowCount() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void PaintBuffer(HDC buffer, const RECT& client) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void CutBackdrop(const SkinImage* mainBackground);
    void CreateRows();
    void CreateRadios();
    void ShowRadios(bool afterSwitch);
    void OpenFunctionMenu(int row);
    void OnHoverTimer();
    bool StoreKey(int row, const KeyInfo& key);
    void ShowRowLabel(int row, const KeyInfo& key);
    bool BuildChoice(int row, uint32_t id, KeyInfo* key);
    // Asks for the DPI a DPI-lock key holds (the sensor's nearest step is taken); false when cancelled.
    bool AskDpiLock(const KeyInfo& current, KeyInfo* key);
    void Refuse(const std::wstring& text);
    KeyInfo* CurrentKeySet();

    CPngBtn m_btnRows[kMouseKeys];
    CPngBtn m_btnRadios[3];
    SkinImagePtr m_imgNumbers[kMouseKeys];
    int m_nViewGroup = 1;
    int m_nHighlighted = -2;
};
