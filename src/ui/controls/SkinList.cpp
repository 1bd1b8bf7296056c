/*
 * Supplies the configured list colours and creates the macro library tree on a backdrop made by
 * ListBackground, with the group pictures taken from the fixed skin folder.
 */
#include "ui/controls/SkinList.h"

#include <string>

#include "config/GlobalVars.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/SkinPaths.h"

TreeColours ConfiguredListColours() {
    TreeColours colours;
    colours.text = gVar.LstBox_txt_clr_nr;
    colours.selectedText = gVar.LstBox_txt_clr_dn;
    colours.selectFill = ArgbOf(gVar.LstBox_item_clr, kListOpacity);
    colours.mark = MarkColour();
    return colours;
}

bool CreateLibraryList(CTreeCtrlEx& tree, HWND parent, const RECT& rect, UINT id, const SkinImage& background) {
    const TreeColours colours = ConfiguredListColours();
    SkinImagePtr backdrop = ListBackground(background, rect);
    const std::wstring fixed = FixedSkinFolder();
    // When ListBackground yields nothing, the whole dialog picture is passed instead; a folder
    // path that JoinSkinPath refuses makes both picture paths empty.
    return tree.CreateTree(parent, rect, id, backdrop ? backdrop.get() : &background,
                           JoinSkinPath(fixed, L"open.png").c_str(), JoinSkinPath(fixed, L"close.png").c_str(),
                           &colours);
}
