#pragma once
// The program's two colour dialogs behind the colour buttons: InstallColourDialogs makes every colour button
// open the RGB panel (CColorPanelDlg) or the palette dialog (CPickClrDlg, titled tc_ms8). The main window
// installs them once at start; pages and dialogs only place colour buttons.

#include <windows.h>

#include "ui/controls/ColourDialogRunner.h"

void InstallColourDialogs();
// Runs the dialog of `kind` over `owner` from `*colour`; on OK stores the chosen colour and returns true.
bool ChooseColour(HWND owner, ColourDialogKind kind, COLORREF* colour);
