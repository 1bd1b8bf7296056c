#pragma once
// CPickMacroDlg: picks one macro of the library (the "Mac" folder of the user data folder) for a mouse
// key. The list is read from disk when the window opens: folders (with the option MacroDir) and macro
// files, each under its file name. OK needs a macro selected; the result is its id.

#include <cstdint>

#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/TreeCtrlEx.h"

class CPickMacroDlg : public CSkinDialog {
public:
    static constexpr UINT kIdList = 1400;
    static constexpr UINT kIdClose = 1401;

    explicit CPickMacroDlg(HWND parent);
    uint32_t m_dwMacroId = 0; // after OK

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    void FillList();

    CTreeCtrlEx m_list;
    CPngBtn m_btnOk;
    CPngBtn m_btnClose;
    ScopedFont m_listFont;
};

// Runs the dialog; true with the picked macro's id on OK.
bool RunMacroPick(HWND owner, uint32_t* macroId);
