#pragma once
// The skinned lists of the dialogs: the configured list colours, and a list of the macro library over a
// lighter piece of a dialog's picture with the fixed skin's pictures of open and closed groups.

#include <windows.h>

#include "ui/controls/SkinImage.h"
#include "ui/controls/TreeCtrlEx.h"

// The list text colours LstBox_txt_clr_nr and LstBox_txt_clr_dn, the selection in LstBox_item_clr.
TreeColours ConfiguredListColours();

// Creates `tree` at `rect` of `parent` on the lightened piece of `background` under it; false when the list
// cannot be made.
bool CreateLibraryList(CTreeCtrlEx& tree, HWND parent, const RECT& rect, UINT id, const SkinImage& background);
