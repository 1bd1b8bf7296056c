#pragma once
// CDrvcfgDlg: the settings dialog behind the main window's settings button: language, skin, a sound file
// played in a loop while the main window is shown, and the switch for that sound. Language and skin take
// effect as soon as they are chosen (through the main window's callbacks); OK stores the sound file in the
// current profile and writes the user options to lang.ini.

#include <functional>
#include <string>

#include "ui/controls/ComboBtn.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinDialog.h"
#include "ui/framework/GdiHolders.h"

struct ProfileRecord;

struct SettingsLinks {
    std::function<ProfileRecord*()> currentProfile;
    std::function<void()> refreshTexts;  // the main window takes the new language's texts
    std::function<void()> reloadSkin;    // the main window takes the new skin
};

class CDrvcfgDlg : public CSkinDialog {
public:
    static constexpr UINT kIdSoundFile = 4384;
    static constexpr UINT kIdBrowse = 4385;
    static constexpr UINT kIdSoundSwitch = 4386;
    static constexpr UINT kIdLanguage = 4387;
    static constexpr UINT kIdSkin = 4388;
    static constexpr UINT kIdClose = 4389;
    static constexpr UINT kIdFollowSwitch = 4390;
    static constexpr UINT kIdStartSwitch = 4391;

    CDrvcfgDlg(HWND parent, SettingsLinks links);
    ~CDrvcfgDlg() override;

    // The actions of the controls (the control commands call them; tests call them directly).
    void ChooseLanguage(int id);
    void ChooseSkin(int id);
    void Browse();
    void ToggleSoundSwitch();

    CComboBtn m_cmbLanguage;
    CComboBtn m_cmbSkin;
    CPngBtn m_btnBrowse, m_btnSwitch, m_btnClose, m_btnOk, m_btnCancel;
    // "Switch profiles with the program in front" and "Start with Windows": flipped by a click, kept on OK.
    CPngBtn m_btnFollow, m_btnStartWithWindows;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnClose() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    bool PreTranslateMessage(MSG* msg) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    // Lists the entries of cfg.ini; `shownName(i)` names entry i for the user (empty: its name in cfg.ini).
    void FillList(CComboBtn& combo, const struct ListEntry* entries, int count, int selectedId,
                  const std::function<std::wstring(int)>& shownName);
    std::wstring SoundPath() const;
    // The labels' font for the loaded language (given to the sound file box too).
    void ChooseLabelFont();
    void DrawLabel(HDC dc, const std::wstring& text, RECT rect) const;
    void LoadCheckBox(CPngBtn& button, POINT at, UINT id);
    bool StoreSwitches();

    SettingsLinks m_links;
    HWND m_hSoundFile = nullptr;
    ScopedFont m_font;
    ScopedBrush m_entryBrush;
};
