#pragma once
// CKeyFunPickDlg: chooses a new function for one keyboard key. Four groups, each a checked button on the
// left with its control on the right: a key stroke captured from the keyboard (with modifier boxes when
// the option ComboRec is set), a macro of the library, a multimedia function, and the key's factory
// default. OK gives the new record; only the function fields of the key's record change, so the key
// keeps its matrix, Fn and lighting positions.

#include "records/KeyInfo.h"
#include "ui/controls/ComboBtn.h"
#include "ui/controls/KeyCapture.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/TreeCtrlEx.h"

class CKeyFunPickDlg : public CSkinDialog {
public:
    static constexpr UINT kIdClose = 1500;
    static constexpr UINT kIdGroup = 1501; // 1501 to 1504
    static constexpr UINT kIdMedia = 1510;
    static constexpr UINT kIdKeyField = 1511;
    static constexpr UINT kIdModifier = 1512; // 1512 to 1515: Shift, Ctrl, Alt, Win
    static constexpr UINT kIdMacros = 1520;

    CKeyFunPickDlg(HWND parent, int keyIndex, const KeyInfo& key, bool comboRec);

    KeyInfo m_keyInfo; // after OK
    int Group() const { return m_nGroup; }
    // A key message as the dialog receives it (tests feed keys through this, as the message loop does).
    void TakeKey(UINT code, bool release);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    bool PreTranslateMessage(MSG* msg) override;
    void PaintBuffer(HDC buffer, const RECT& client) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void SelectGroup(int group);
    void CreateGroupControls(int group);
    void Refuse();
    // The key field shows the captured combination with the ticked boxes' modifiers.
    void ShowCapture();

    int m_nKeyIndex;
    bool m_bComboRec;
    int m_nGroup = -1;
    bool m_bTreeLoaded = false;
    std::wstring m_strHeading;
    KeyCapture m_capture;
    PressedModifierBoxes m_pressedBoxes;
    CPngBtn m_btnClose;
    CPngBtn m_btnOk;
    CPngBtn m_btnCancel;
    CPngBtn m_btnGroups[4];
    CComboBtn m_cmbMedia;
    CPngBtn m_btnKeyField;
    CPngBtn m_chkModifiers[4];
    CTreeCtrlEx m_lstMacros;
};

// The function fields of `chosen` (FunID, MacroID, modifiers, keys, parameter) written over `key`.
void TakeKeyFunction(KeyInfo& key, const KeyInfo& chosen);
