/*
 * Picks one macro from the library in a skinned dialog. The constructor makes the list font,
 * OnInitDialog builds the buttons and fills the tree from disk, and OnOK accepts only a macro
 * item, keeping its id for RunMacroPick to return.
 */
#include "ui/dialogs/MacroPickDlg.h"

#include "app/Folders.h"
#include "app/SystemMessageBox.h"
#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "macro/MacroLibrary.h"
#include "text/UiText.h"
#include "ui/commands/MacroTreeList.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/SkinList.h"
#include "ui/controls/SkinPaths.h"
#include "ui/framework/resource.h"

namespace {
constexpr RECT kListRect{30, 75, 530, 282};
constexpr RECT kTitleRect{30, 50, 530, 72};
constexpr POINT kCloseAt{500, 12};
constexpr int kFooterTop = 298;
} // namespace

// The font is owned by m_listFont for the dialog's lifetime; OnInitDialog hands it to the list for
// both of its fonts.
CPickMacroDlg::CPickMacroDlg(HWND parent)
    : CSkinDialog(IDD_POPUP, parent),
      m_listFont(CreateFontW(14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg")) {
    m_dragVariant = DragVariant::Plain;
}

BOOL CPickMacroDlg::OnInitDialog() {
    // A missing background closes the dialog through a posted WM_CLOSE, so DoModal returns without
    // OK.
    m_imgBackground = LoadSkinImage(L"pickfundlg.png");
    if (!m_imgBackground) {
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    SetWindowText(kPopupTitle);
    SizeToBackgroundAndCentre();
    ShapeFromBackground();
    const SkinImage* bg = m_imgBackground.get();
    LoadButtonFromSkin(m_hWnd, bg, &kCloseAt, L"exit_nr.png", L"exit_ov.png", L"exit_ov.png", m_btnClose, false, false,
                       nullptr, kCloseAt.x, kCloseAt.y, kIdClose);
    const int width = GetClientRect().right;
    // OK sits 130 pixels from the right edge, 8 pixels below the footer line.
    const POINT okAt{width - 130, kFooterTop + 8};
    LoadButtonFromSkin(m_hWnd, bg, &okAt, L"btn_nr.png", L"btn_ov.png", L"btn_nr.png", m_btnOk, false, false,
                       UiText.tc_ok.c_str(), okAt.x, okAt.y, IDOK);

    // The list is filled only when it could be created; otherwise OK finds no selection and shows
    // the tip.
    if (CreateLibraryList(m_list, m_hWnd, kListRect, kIdList, *bg)) {
        m_list.SetFonts(m_listFont.get(), m_listFont.get());
        FillList();
    }
    return TRUE;
}

void CPickMacroDlg::FillList() {
    CMacroTreeList tree(m_list);
    LibraryScan scan;
    scan.tree = &tree;
    // With the MacroDir option set the scan also descends into folders.
    scan.descend = gVar.MacroDir != 0;
    ScanLibrary(kMacroLibrary, LibraryFolder(kMacroLibrary), scan);
}

BOOL CPickMacroDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == kIdClose && HIWORD(wParam) == BN_CLICKED) {
        OnCancel();
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CPickMacroDlg::OnOK() {
    // Without a list window, or with no selection, there is no record and the tip message is
    // shown.
    HTREEITEM selected = m_list.IsWindow() ? m_list.GetSelectedItem() : nullptr;
    const TreeItemRecord* record = selected ? m_list.FindRecord(selected) : nullptr;
    // A folder is not a macro, so selecting one gives the same tip instead of closing.
    if (!record || record->nKind != kTreeKindItem) {
        SystemMessageBox(m_hWnd, UiText.tc_macro_msg(1).c_str(), L"Tips", MB_OK);
        return;
    }
    // The id is the low 24 bits of the item's data.
    m_dwMacroId = static_cast<uint32_t>(record->nData) & 0xFFFFFF;
    EndDialog(IDOK);
}

void CPickMacroDlg::PaintScreen(HDC screen, const RECT& client) {
    CSkinDialog::PaintScreen(screen, client);
    HGDIOBJ old = SelectObject(screen, UiFont);
    // The title uses the configured text colour and the shared UI font, which is restored
    // afterwards.
    SetTextColor(screen, gVar.Txt_clr);
    RECT title = kTitleRect;
    DrawTextW(screen, UiText.tc_macro_list.c_str(), -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(screen, old);
}

bool RunMacroPick(HWND owner, uint32_t* macroId) {
    CPickMacroDlg dlg(owner);
    if (dlg.DoModal() != IDOK) return false;
    *macroId = dlg.m_dwMacroId;
    return true;
}
