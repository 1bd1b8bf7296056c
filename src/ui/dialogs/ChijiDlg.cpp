/*
 * A modal skinned dialog that edits a gun preset carried in a KeyInfo. The first tab holds a gun
 * chosen from a picture list, with its sight, recoil, fire rate and colour; the second holds a
 * bullet macro chosen from the library list; a two-way switch is shared by both. m_entries keeps
 * one working GunPreset per gun: OnInitDialog fills each from InitialGunPreset and overlays the
 * one unpacked from the key. Clicking another gun first saves the boxes into the current entry
 * through TakeBoxes, then ShowGun loads the next. OnOK assembles m_result from the shown entry and
 * the live controls, and RunGunPreset packs it back into a KeyInfo.
 */
#include "ui/dialogs/ChijiDlg.h"

#include <string>

#include "config/GlobalVars.h"
#include "macro/KeyInfoLabel.h"
#include "macro/MacroLibrary.h"
#include "text/UiText.h"
#include "ui/commands/MacroTreeList.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/SkinBox.h"
#include "ui/controls/SkinList.h"
#include "ui/controls/SkinPaths.h"
#include "ui/framework/resource.h"

namespace {

// Both lists share this rectangle; SelectTab shows one and hides the other.
constexpr RECT kListRect{24, 60, 246, 396};
constexpr int kGunImageWidth = 120;
constexpr int kGunRowHeight = 40;
constexpr int kCardLeft = 280;
constexpr int kSightTop = 66;
constexpr int kSightStep = 22; // the sight radios stand one under the other
constexpr RECT kRecoilLabel{kCardLeft, 136, 580, 156};
constexpr RECT kRecoilBox{kCardLeft, 158, kCardLeft + 80, 180};
constexpr RECT kFireRateLabel{kCardLeft, 188, 580, 208};
constexpr RECT kFireRateBox{kCardLeft, 210, kCardLeft + 80, 232};
constexpr RECT kColourRect{kCardLeft, 244, kCardLeft + 24, 268};
constexpr RECT kSwitchTitle{kCardLeft, 282, 580, 302};
constexpr int kSwitchTop = 308;
// Horizontal distance between the two switch radios; the first radio's label stops 4 pixels before
// the second.
constexpr int kSwitchStep = 150;
constexpr RECT kBulletTitle{kCardLeft, 62, 580, 82};
constexpr int kRadioSize = 15;
constexpr int kRadioTextGap = 6;
// Upper bounds that CheckBox clamps typed values to, matching the "(1 ~ 127)" and "(1 ~ 255)"
// hints in PaintScreen.
constexpr int kRecoilMost = 127;
constexpr int kFireRateMost = 255;
// Used by OnOK when a box does not read as a usable number.
constexpr int kRecoilFallback = 10;
constexpr int kFireRateFallback = 25;

// Reads at most 31 characters; longer text is cut before the number checks see it.
std::wstring BoxText(HWND dlg, UINT id) {
    wchar_t text[32] = {};
    GetDlgItemTextW(dlg, static_cast<int>(id), text, 32);
    return text;
}

// ES_NUMBER limits typing to digits, but pasted text is not filtered, and CheckBox judges every
// change.
HWND MakeBox(HWND parent, UINT id, const RECT& rect, HFONT font) {
    HWND box = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | ES_NUMBER,
                               rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ResourceModule(), nullptr);
    if (box) SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return box;
}

// Sights 0, 1 and 2 map to UI strings 5, 8 and 6; sight 1 is the one hidden for guns 5 and up.
const std::wstring& SightText(int sight) {
    return sight == 0 ? UiText.tc_chiji(5) : sight == 1 ? UiText.tc_chiji(8) : UiText.tc_chiji(6);
}

} // namespace

// Any non-zero gunSwitch is stored as 1. The font and brushes are owned holders that live as long
// as the dialog.
ChijiDlg::ChijiDlg(HWND parent, const KeyInfo& key, int gunSwitch)
    : CSkinDialog(IDD_POPUP, parent), m_key(key), m_nSwitch(gunSwitch ? 1 : 0),
      m_font(CreateFontW(16, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg")),
      m_boxBrush(CreateSolidBrush(RGB(0, 0, 0))), m_listBrush(CreateSolidBrush(gVar.ms.clrChijiBkg)) {
    m_dragVariant = DragVariant::OwnWindow;
}

// Controls are built before the entries are filled, so SelectSwitch, ShowGun and SelectTab find
// their radios. The key's bullet is selected in its list before SelectTab(0), which always opens
// the dialog on the gun tab, even for a bullet preset.
BOOL ChijiDlg::OnInitDialog() {
    SetWindowText(kPopupTitle);
    m_imgBackground = LoadSkinImage(L"chiji\\chiji_nr.png");
    if (!m_imgBackground) {
        // Said in the program's own box (which Exit closes too); the dialog then ends as cancelled.
        ShowMessage(L"chiji_nr.png missed", m_hWnd);
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    SizeToBackgroundAndCentre();
    ShapeByColour(RGB(0, 255, 0), 0);
    const SkinImage* bg = m_imgBackground.get();
    const int width = GetClientRect().right;
    const int height = GetClientRect().bottom;

    LoadAnswerButton(m_hWnd, bg, POINT{width - 36, 10}, L"exit_nr.png", L"exit_ov.png", L"exit_ov.png", m_btnClose,
                     nullptr, SIZE{20, 20}, kIdClose);
    LoadAnswerButton(m_hWnd, bg, POINT{width - 122, height - 42}, L"button3_nr.png", L"button3_ov.png",
                     L"button3_nr.png", m_btnOk, UiText.tc_ok.c_str(), SIZE{92, 27}, IDOK);
    // SelectTab receives id - kIdGunTab, so the second button here (kIdGunTab + 1) must be the id
    // OnCommand tests as kIdBulletTab.
    const std::wstring* tabTexts[2] = {&UiText.tc_chiji(12), &UiText.tc_chiji(13)};
    for (int i = 0; i < 2; ++i) {
        const POINT at{24 + i * 106, 10};
        LoadButtonFromSkin(m_hWnd, bg, &at, L"btn_nr.png", L"btn_nr.png", L"btn_ov.png", m_btnTabs[i], true, false,
                           tabTexts[i]->c_str(), at.x, at.y, kIdGunTab + i);
    }
    // Sight radios take ids kIdSight to kIdSight + 2 and switch radios kIdSwitch to kIdSwitch + 1;
    // OnCommand turns a click back into an index by subtraction.
    for (int i = 0; i < 3; ++i) {
        const POINT at{kCardLeft, kSightTop + i * kSightStep};
        LoadButtonFromSkin(m_hWnd, bg, &at, L"radio_nr.png", L"radio_nr.png", L"radio_dn.png", m_btnSight[i], true,
                           false, nullptr, at.x, at.y, kIdSight + i);
    }
    for (int i = 0; i < 2; ++i) {
        const POINT at{kCardLeft + i * kSwitchStep, kSwitchTop};
        LoadButtonFromSkin(m_hWnd, bg, &at, L"radio_nr.png", L"radio_nr.png", L"radio_dn.png", m_btnSwitch[i], true,
                           false, nullptr, at.x, at.y, kIdSwitch + i);
    }
    m_btnColour.m_bUsePanel = false;
    m_btnColour.m_nOpenMode = CColorBtnDlg::kOpenOnPress;
    m_btnColour.m_hNotify = m_hWnd;
    m_btnColour.Create(m_hWnd, kColourRect, kIdColour);
    MakeBox(m_hWnd, kIdRecoil, kRecoilBox, m_font.get());
    MakeBox(m_hWnd, kIdFireRate, kFireRateBox, m_font.get());
    // A box disabled by configuration is hidden here, and SelectTab never shows it again.
    if (!gVar.ms.ShootFudu) ::ShowWindow(GetDlgItem(m_hWnd, kIdRecoil), SW_HIDE);
    if (!gVar.ms.ShootSpeed) ::ShowWindow(GetDlgItem(m_hWnd, kIdFireRate), SW_HIDE);

    // The lists sit on the configured gun-window colour.
    const TreeColours colours = ConfiguredListColours();
    const COLORREF listColour = gVar.ms.clrChijiBkg;
    // A tinted copy of the whole client picture; CreateTree cuts each list's rectangle from it,
    // and the plain background is used when tinting fails.
    SkinImagePtr backdrop = MakeTintedPiece(bg, &listColour, 255, RECT{0, 0, width, height});
    const std::wstring fixed = FixedSkinFolder();
    const std::wstring open = JoinSkinPath(fixed, L"open.png"), close = JoinSkinPath(fixed, L"close.png");
    // Both values must be set before CreateTree, which applies the row height.
    m_gunList.m_nImageBox = kGunImageWidth;
    m_gunList.m_nItemHeight = kGunRowHeight;
    if (m_gunList.CreateTree(m_hWnd, kListRect, kIdGunList, backdrop ? backdrop.get() : bg, open.c_str(), close.c_str(),
                             &colours)) {
        m_gunList.SetFonts(m_font.get(), m_font.get());
        const std::wstring folder = GetSkinFolder() + L"chiji\\";
        // Each gun's index is its item data, which WindowProc and OnOK read back as the gun
        // number.
        for (int gun = 0; gun < kGunCount; ++gun)
            m_gunList.AddItemFromFile(nullptr, GunName(gun).c_str(), gun,
                                      (folder + GunImageStem(gun) + L".png").c_str(), false, false);
    }
    if (m_bulletList.CreateTree(m_hWnd, kListRect, kIdBulletList, backdrop ? backdrop.get() : bg, open.c_str(),
                                close.c_str(), &colours)) {
        m_bulletList.SetFonts(m_font.get(), m_font.get());
        CMacroTreeList tree(m_bulletList);
        LibraryScan scan;
        scan.tree = &tree;
        scan.descend = gVar.MacroDir != 0;
        ScanLibrary(kBulletLibrary, LibraryFolder(kBulletLibrary), scan);
    }

    // Every gun starts from its initial preset; only the gun named by the key is overwritten.
    for (int gun = 0; gun < kGunCount; ++gun)
        m_entries[gun] = InitialGunPreset(gun);
    SelectSwitch(m_nSwitch);
    GunPreset fromKey;
    int gun = 0;
    // When the key holds no preset, gun 0 is shown with its initial entry and configured recoil.
    const bool hasPreset = UnpackGunPreset(m_key, &fromKey);
    if (hasPreset) {
        gun = fromKey.gun;
        m_entries[gun].sight = fromKey.sight;
        m_entries[gun].recoil = fromKey.recoil;
        // A fire rate of 0 in the key keeps the initial one.
        m_entries[gun].fireRate = fromKey.fireRate ? fromKey.fireRate : m_entries[gun].fireRate;
        // The colour is taken only from a gun-tab preset and the bullet only from a bullet-tab
        // one; FindAndSelect matches the bullet id against each record's data.
        if (fromKey.tab == 0) m_entries[gun].colour = fromKey.colour;
        if (fromKey.tab == 1) m_bulletList.FindAndSelect(fromKey.bulletId);
    }
    m_nGun = gun;
    m_gunList.FindAndSelect(static_cast<DWORD_PTR>(gun));
    ShowGun(gun, hasPreset);
    SelectTab(0);
    return TRUE;
}

// Guns outside 0 to kGunCount - 1 are ignored. A stored sight 1 falls back to 0 on guns 5 and up.
// With fromKey the entry's own recoil is shown; otherwise the configured value for the gun and
// sight fills the box, while the entry keeps its old value until TakeBoxes or OnOK reads the box.
// m_bChecking keeps CheckBox from correcting these writes.
void ChijiDlg::ShowGun(int gun, bool fromKey) {
    if (gun < 0 || gun >= kGunCount) return;
    m_nGun = gun;
    GunPreset& entry = m_entries[gun];
    // Guns 5 and 6 have no 4x sight.
    if (m_btnSight[1].IsWindow()) m_btnSight[1].ShowWindow(gun >= 5 ? SW_HIDE : SW_SHOW);
    if (gun >= 5 && entry.sight == 1) entry.sight = 0;
    for (int i = 0; i < 3; ++i)
        if (m_btnSight[i].IsWindow()) m_btnSight[i].SetChecked(i == entry.sight);
    const int recoil = fromKey ? entry.recoil : ConfiguredRecoil(gun, entry.sight);
    if (m_btnColour.IsWindow()) m_btnColour.SetColor(entry.colour);
    m_bChecking = true;
    SetDlgItemTextW(m_hWnd, kIdRecoil, std::to_wstring(recoil).c_str());
    SetDlgItemTextW(m_hWnd, kIdFireRate, std::to_wstring(entry.fireRate).c_str());
    m_bChecking = false;
    Invalidate();
}

// Changing the sight replaces the recoil box with the configured value for the new sight,
// discarding a typed one. This write is not guarded by m_bChecking, so CheckBox sees it.
void ChijiDlg::SelectSight(int sight) {
    GunPreset& entry = m_entries[m_nGun];
    entry.sight = sight;
    for (int i = 0; i < 3; ++i)
        if (m_btnSight[i].IsWindow()) m_btnSight[i].SetChecked(i == sight);
    SetDlgItemTextW(m_hWnd, kIdRecoil, std::to_wstring(ConfiguredRecoil(m_nGun, sight)).c_str());
}

// Sight radio 1 stays hidden on guns 5 and up even on the gun tab, and a box comes back only if
// its configuration flag allows it. The switch radios are left visible on both tabs.
void ChijiDlg::SelectTab(int tab) {
    m_nTab = tab;
    for (int i = 0; i < 2; ++i)
        if (m_btnTabs[i].IsWindow()) m_btnTabs[i].SetChecked(i == tab);
    const int gunShow = tab == 0 ? SW_SHOW : SW_HIDE;
    m_gunList.ShowWindow(gunShow);
    m_bulletList.ShowWindow(tab == 1 ? SW_SHOW : SW_HIDE);
    for (int i = 0; i < 3; ++i)
        if (m_btnSight[i].IsWindow())
            m_btnSight[i].ShowWindow(tab == 0 && !(i == 1 && m_nGun >= 5) ? SW_SHOW : SW_HIDE);
    if (gVar.ms.ShootFudu) ::ShowWindow(GetDlgItem(m_hWnd, kIdRecoil), gunShow);
    if (gVar.ms.ShootSpeed) ::ShowWindow(GetDlgItem(m_hWnd, kIdFireRate), gunShow);
    if (m_btnColour.IsWindow()) m_btnColour.ShowWindow(gunShow);
    Invalidate();
}

void ChijiDlg::SelectSwitch(int value) {
    m_nSwitch = value;
    for (int i = 0; i < 2; ++i)
        if (m_btnSwitch[i].IsWindow()) m_btnSwitch[i].SetChecked(i == value);
}

// Runs on every EN_CHANGE of the two boxes. Empty text is left alone so the user can clear and
// retype. Non-numbers and 0 become "1", and values above the bound become the bound: 300 in the
// fire-rate box becomes 255, and 200 in the recoil box becomes 127. The caret goes to the end of
// the new text. m_bChecking stops the EN_CHANGE raised by SetWindowTextW from re-entering.
void ChijiDlg::CheckBox(UINT id) {
    if (m_bChecking) return;
    const std::wstring text = BoxText(m_hWnd, id);
    if (text.empty()) return;
    const int most = id == kIdRecoil ? kRecoilMost : kFireRateMost;
    int value = 0;
    std::wstring corrected;
    if (!ReadWholeNumber(text, &value) || value == 0)
        corrected = L"1";
    else if (value > most)
        corrected = std::to_wstring(most);
    else
        return;
    m_bChecking = true;
    HWND box = GetDlgItem(m_hWnd, static_cast<int>(id));
    ::SetWindowTextW(box, corrected.c_str());
    ::SendMessageW(box, EM_SETSEL, corrected.size(), corrected.size());
    m_bChecking = false;
}

BOOL ChijiDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if ((id == kIdRecoil || id == kIdFireRate) && code == EN_CHANGE) {
        CheckBox(id);
        return TRUE;
    }
    if (code == BN_CLICKED) {
        if (id == kIdClose) {
            OnCancel();
            return TRUE;
        }
        if (id >= kIdSight && id < kIdSight + 3) {
            SelectSight(static_cast<int>(id - kIdSight));
            return TRUE;
        }
        if (id >= kIdSwitch && id < kIdSwitch + 2) {
            SelectSwitch(static_cast<int>(id - kIdSwitch));
            return TRUE;
        }
        if (id == kIdGunTab || id == kIdBulletTab) {
            SelectTab(static_cast<int>(id - kIdGunTab));
            return TRUE;
        }
    }
    // Commands not handled above go to CSkinDialog.
    return CSkinDialog::OnCommand(wParam, lParam);
}

// Only item clicks from the gun list change the gun. The boxes of the gun shown so far are stored
// first, and an item without a record changes nothing.
LRESULT ChijiDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMsgTreeItemClick && wParam == kIdGunList) {
        if (const TreeItemRecord* record = m_gunList.FindRecord(reinterpret_cast<HTREEITEM>(lParam))) {
            TakeBoxes();
            ShowGun(static_cast<int>(record->nData), false);
        }
        return 0;
    }
    // The colour button's choice, carried in wParam, goes straight into the shown gun's entry.
    if (msg == kMsgColourChosen) {
        m_entries[m_nGun].colour = static_cast<uint32_t>(wParam);
        return 0;
    }
    // These notifications are consumed here and not passed on to CSkinDialog.
    if (msg == kMsgColourToggle || msg == kMsgPreviewPause) return 0;
    return CSkinDialog::WindowProc(msg, wParam, lParam);
}

// Keeps what the boxes show in the shown gun's working entry before another gun is shown.
void ChijiDlg::TakeBoxes() {
    int value = 0;
    GunPreset& entry = m_entries[m_nGun];
    // Only values of 1 or more are taken, and only their low byte: 300 would be stored as 44.
    if (ReadWholeNumber(BoxText(m_hWnd, kIdFireRate), &value) && value >= 1) entry.fireRate = value & 0xFF;
    if (ReadWholeNumber(BoxText(m_hWnd, kIdRecoil), &value) && value >= 1) entry.recoil = value & 0xFF;
}

// Edit and static controls get light grey text on the black brush; for any other message null is
// returned.
HBRUSH ChijiDlg::OnCtlColor(HDC dc, HWND, UINT message) {
    if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return nullptr;
    SetTextColor(dc, RGB(200, 200, 200));
    SetBkColor(dc, RGB(0, 0, 0));
    return m_boxBrush.get();
}

// Starts from the shown gun's entry and overrides it from the live controls: the gun from the
// list's selection (else m_nGun), the checked sight, and both boxes. A box that does not read as a
// whole number gives 10 for recoil and 25 for fire rate. A fire rate of 256 has low byte 0 and
// also gives 25. On the bullet tab a selected leaf is required, and only the low 24 bits of its
// data are kept.
void ChijiDlg::OnOK() {
    GunPreset result = m_entries[m_nGun];
    HTREEITEM selected = m_gunList.GetSelectedItem();
    const TreeItemRecord* gunRecord = selected ? m_gunList.FindRecord(selected) : nullptr;
    result.gun = gunRecord ? static_cast<int>(gunRecord->nData) : m_nGun;
    result.tab = m_nTab;
    result.gunSwitch = m_nSwitch;
    for (int i = 0; i < 3; ++i)
        if (m_btnSight[i].GetChecked()) result.sight = i;
    int value = 0;
    result.recoil = ReadWholeNumber(BoxText(m_hWnd, kIdRecoil), &value) ? (value & 0xFF) : kRecoilFallback;
    result.fireRate =
        ReadWholeNumber(BoxText(m_hWnd, kIdFireRate), &value) && (value & 0xFF) ? (value & 0xFF) : kFireRateFallback;
    result.bulletId = 0;
    if (m_nTab == 1) {
        HTREEITEM bullet = m_bulletList.GetSelectedItem();
        const TreeItemRecord* record = bullet ? m_bulletList.FindRecord(bullet) : nullptr;
        // With no selection or a group selected, a message is shown and the dialog stays open.
        if (!record || record->nKind != kTreeKindItem) {
            ShowMessage(UiText.tc_bullet(15), m_hWnd);
            return;
        }
        result.bulletId = static_cast<uint32_t>(record->nData) & 0xFFFFFF;
    }
    m_result = result;
    EndDialog(IDOK);
}

// Labels are drawn onto the skin beside each visible radio, starting kRadioTextGap right of it and
// reaching 3 pixels above and below its 15-pixel height. A hidden radio gets no label. Range hints
// appear only for boxes the configuration enables.
void ChijiDlg::PaintScreen(HDC screen, const RECT& client) {
    CSkinDialog::PaintScreen(screen, client);
    HGDIOBJ old = SelectObject(screen, m_font.get());
    SetTextColor(screen, gVar.Txt_clr);
    const UINT line = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    auto text = [&](const std::wstring& s, RECT r) { DrawTextW(screen, s.c_str(), -1, &r, line); };
    auto radioText = [&](const CPngBtn& radio, const std::wstring& s, int right) {
        if (!radio.IsWindow() || !radio.IsWindowVisible()) return;
        const RECT r = radio.GetRectInParent();
        text(s, RECT{r.right + kRadioTextGap, r.top - 3, right, r.top + kRadioSize + 3});
    };
    if (m_nTab == 0) {
        for (int i = 0; i < 3; ++i)
            radioText(m_btnSight[i], SightText(i), 580);
        text(UiText.tc_chiji(18), RECT{kColourRect.right + 8, kColourRect.top, 580, kColourRect.bottom});
        if (gVar.ms.ShootFudu) {
            text(UiText.tc_chiji(16), kRecoilLabel);
            text(L"(1 ~ 127)", RECT{kRecoilBox.right + 8, kRecoilBox.top, 580, kRecoilBox.bottom});
        }
        if (gVar.ms.ShootSpeed) {
            text(UiText.tc_chiji(2), kFireRateLabel);
            text(L"(1 ~ 255)", RECT{kFireRateBox.right + 8, kFireRateBox.top, 580, kFireRateBox.bottom});
        }
    } else {
        text(UiText.tc_chiji(13), kBulletTitle);
    }
    text(UiText.tc_chiji(4), kSwitchTitle);
    radioText(m_btnSwitch[0], UiText.tc_chiji(10), kCardLeft + kSwitchStep - 4);
    radioText(m_btnSwitch[1], UiText.tc_chiji(11), 580);
    SelectObject(screen, old);
}

// gunSwitch supplies the starting switch; it and out are written only when the dialog ends with
// IDOK and are left untouched on cancel.
bool RunGunPreset(HWND owner, const KeyInfo& key, int* gunSwitch, KeyInfo* out) {
    ChijiDlg dlg(owner, key, *gunSwitch);
    if (dlg.DoModal() != IDOK) return false;
    *out = GunPresetKey(dlg.m_result);
    *gunSwitch = dlg.m_result.gunSwitch;
    return true;
}
