/*
 * Routes every colour button to one of two modal dialogs. The RGB panel starts from `*colour` and
 * returns its edit, the palette returns its own pick, and cancel leaves `*colour` untouched.
 */
#include "ui/dialogs/ColourDialogs.h"

#include "text/UiText.h"
#include "ui/dialogs/ColorPanelDlg.h"
#include "ui/dialogs/PickClrDlg.h"

bool ChooseColour(HWND owner, ColourDialogKind kind, COLORREF* colour) {
    // A null target returns false without opening either dialog.
    if (!colour) return false;
    if (kind == ColourDialogKind::Panel) {
        CColorPanelDlg panel(owner);
        panel.m_clrCurrent = *colour;
        if (panel.DoModal() != IDOK) return false;
        *colour = panel.m_clrCurrent;
        return true;
    }
    CPickClrDlg palette(owner);
    palette.m_strTitle = UiText.tc_ms(8);
    if (palette.DoModal() != IDOK) return false;
    *colour = palette.m_clrResult;
    return true;
}

void InstallColourDialogs() {
    SetColourDialogRunner(&ChooseColour);
}
