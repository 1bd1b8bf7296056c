// The main window's skin: the background and window shape, every control, the device list and the pages,
// built once by SetupSkin and given new pictures by ReloadSkin.
#include "ui/windows/TesselDlg.h"

#include <string>

#include "app/SystemMessageBox.h"
#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/SkinList.h"
#include "ui/controls/SkinPaths.h"
#include "ui/controls/SkinPrefetch.h"
#include "ui/framework/GdiHolders.h"

namespace {

// Both the preloaded shape and ApplyWindowShape use this tolerance, so a window shaped at start
// and one shaped again after ReloadSkin match.
constexpr uint32_t kShapeTolerance = 0x0A0A0A;
// Used for a coordinate when centring would put the window at or beyond the screen's edge.
constexpr int kOffScreenFallback = 10;
constexpr int kDeviceListItemHeight = 26;
// The normal and hover text colours are the same; only the checked (mouse missing) state shows a
// different colour.
constexpr COLORREF kStatusTextNormal = 0x00FF00;
constexpr COLORREF kStatusTextPressed = 0x09CCF9;
constexpr int kSettingsTextOffset = 1;
// Bits of gVar.HideDrvOpt, tested one at a time.
constexpr int kHideDrvOptLists = 1;    // bit 0: no settings button
constexpr int kHideDrvOptProfiles = 2; // bit 1: no profile controls

// Listed in the order mouse, keyboard, pad; BuildDeviceList indexes it by device kind minus one.
const wchar_t* const kDeviceImageFiles[3] = {L"ms.png", L"kb.png", L"pad.png"};

bool IsEmpty(const RECT& rect) {
    return IsRectEmpty(&rect) != FALSE;
}

} // namespace

// Starts loading the background and its shape ahead of time; SetupSkin takes both, so this must
// run first.
void CTesselDlg::PreloadSkin() {
    m_skinPreload.Start(JoinSkinPath(GetSkinFolder(), L"main_nr.png"), gVar.clrMask, kShapeTolerance);
    // The controls' pictures too; the big pictures of later dialogs are left to those dialogs.
    skinprefetch::StartSkin();
}

// The order matters: the background gives the window's size and the pictures cut for many buttons,
// the layout must exist before any control is placed, and the device images must be loaded before
// the list entries that show them. Only a missing background makes this fail.
bool CTesselDlg::SetupSkin() {
    m_imgBackground = m_skinPreload.TakeBackground();
    if (!m_imgBackground) {
        SystemMessageBox(m_hWnd, L"Load skins failed.", L"Error", MB_OK);
        return false;
    }
    // When SetWindowRgn succeeds the system owns the region; only on failure is it deleted here.
    // Without a preloaded shape, the window is shaped from the colour mask now.
    if (HRGN shape = m_skinPreload.TakeShape()) {
        if (!SetWindowRgn(m_hWnd, shape, TRUE)) DeleteObject(shape);
    } else {
        ApplyWindowShape();
    }
    SizeAndCentre();
    LayoutMainWindow();
    CreateButtons();
    CreateProfileControls();
    if (m_devices.Model(kMouseDevice)) CreateMouseTabs();
    m_pages.Create(*this, m_devices.Model(kMouseDevice) != nullptr, m_devices.Model(kKeyboardDevice) != nullptr, m_devices.Model(kPadDevice) != nullptr);
    LoadDeviceImages();
    BuildDeviceList();
    // The first device present, in the order mouse, keyboard, pad, is shown; with none, kNoDevice.
    ShowDevicePage(m_devices.Model(kMouseDevice) ? kMouseDevice : m_devices.Model(kKeyboardDevice) ? kKeyboardDevice : m_devices.Model(kPadDevice) ? kPadDevice : kNoDevice);
    // The list is still built, only hidden, so CurrentDevice and the selection keep working.
    if (gVar.ShowDevList == 0) m_lstDevice.ShowWindow(SW_HIDE);
    return true;
}

void CTesselDlg::LayoutMainWindow() {
    m_layout = ::LayoutMainWindow(gVar, ConfiguredMouseFacts(m_devices.Model(kMouseDevice) != nullptr));
}

void CTesselDlg::ApplyWindowShape() {
    ShapeByColour(gVar.clrMask, kShapeTolerance);
}

// The window takes the background's size and is centred. E.g. a 1920-wide screen and an 800-wide
// picture give x = 560; a picture wider than the screen gives a negative x, which becomes 10.
void CTesselDlg::SizeAndCentre() {
    int width = m_imgBackground->Width();
    int height = m_imgBackground->Height();
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    int x = (screenWidth - width) / 2;
    int y = (screenHeight - height) / 2;
    if (x < 1 || x > screenWidth) x = kOffScreenFallback;
    if (y < 1 || y > screenHeight) y = kOffScreenFallback;
    SetWindowPos(m_hWnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// All three button states take the background itself at the button's rectangle, so the button
// looks like part of the window.
void CTesselDlg::CutFromBackground(CPngBtn& button, const RECT& rect, const wchar_t* caption, UINT id, bool checkable) {
    const SkinImage* bg = m_imgBackground.get();
    LoadButtonFromImages(m_hWnd, rect, bg, bg, bg, &rect, button, caption, gVar.BtnTips != 0, id);
    button.m_bCheckable = checkable;
}

// Reuses the model button's decoded pictures, taken from their top-left corner at the new button's
// size. Returns false when the model was never made or has no picture, so the caller can fall back
// or skip the button.
bool CTesselDlg::LoadLike(CPngBtn& button, const CPngBtn& model, const RECT& at, const wchar_t* caption, UINT id,
                          bool checkable) {
    if (!model.IsWindow() || !model.NormalImage()) return false;
    RECT source{0, 0, at.right - at.left, at.bottom - at.top};
    LoadButtonFromImages(m_hWnd, at, model.NormalImage(), model.OverImage(), model.PressedImage(), &source, button,
                         caption, gVar.BtnTips != 0, id);
    button.m_bCheckable = checkable;
    button.SetBackdrop(m_imgBackground.get(), at.left, at.top, at.right, at.bottom);
    return true;
}

// The button's pictures are loaded from the skin's files, with its top-left corner at the given
// place.
void CTesselDlg::LoadSkinButton(CPngBtn& button, const RECT& at, const wchar_t* normal, const wchar_t* over,
                                const wchar_t* pressed, const wchar_t* caption, UINT id) {
    POINT corner{at.left, at.top};
    LoadButtonFromSkin(m_hWnd, m_imgBackground.get(), &corner, normal, over, pressed, button, false, gVar.BtnTips != 0,
                       caption, at.left, at.top, id);
}

void CTesselDlg::CreateButtons() {
    auto load = [this](CPngBtn& button, const RECT& at, const wchar_t* normal, const wchar_t* over,
                       const wchar_t* pressed, const wchar_t* caption,
                       UINT id) { LoadSkinButton(button, at, normal, over, pressed, caption, id); };
    const MainWindowLayout& l = m_layout;
    load(m_btnMin, l.minButton, L"min_nr.png", L"min_ov.png", L"min_ov.png", nullptr, kIdMinimise);
    load(m_btnClose, l.closeButton, L"exit_nr.png", L"exit_ov.png", L"exit_ov.png", nullptr, kIdClose);
    load(m_btnRestore, l.restoreButton, L"button3_nr.png", L"button3_ov.png", L"button3_nr.png",
         UiText.tc_restore.c_str(), kIdRestore);
    // Buttons of the same three pictures as one made before take its decoded pictures.
    LoadLike(m_btnApply, m_btnRestore, l.applyButton, UiText.tc_apply.c_str(), kIdApply, false);
    load(m_btnMacro, l.macroButton, L"btn_nr.png", L"btn_ov.png", L"btn_ov.png", UiText.tc_macro.c_str(), kIdMacro);
    // The bullet button exists only for gun hardware; elsewhere it stays unmade, which is why
    // callers check IsWindow.
    if (ConfiguredMouseTraits().gunHardware)
        LoadLike(m_btnBullet, m_btnMacro, l.bulletButton, UiText.tc_bullet(4).c_str(), kIdBullet, false);

    // A home page link is made when there is a text or a rectangle for it; with no link rectangle
    // it takes the whole homePageRow.
    if (!UiText.tc_web.empty() || !IsEmpty(l.homePageLink))
        CutFromBackground(m_btnHomePage, IsEmpty(l.homePageLink) ? l.homePageRow : l.homePageLink,
                          UiText.tc_web.c_str(), kIdHomePage, false);
    if (!IsEmpty(l.facebookLink)) CutFromBackground(m_btnFacebook, l.facebookLink, nullptr, kIdFacebook, false);
    if (!IsEmpty(l.twitterLink)) CutFromBackground(m_btnTwitter, l.twitterLink, nullptr, kIdTwitter, false);
    // The status button is checkable, which lets a checked button show the pressed colour.
    if (!IsEmpty(l.deviceStatus)) {
        CutFromBackground(m_btnDevStatus, l.deviceStatus, UiText.tc_msg(14).c_str(), kIdDeviceStatus, true);
        m_btnDevStatus.SetTextColors(kStatusTextNormal, kStatusTextNormal, kStatusTextPressed);
    }
    if (!(gVar.HideDrvOpt & kHideDrvOptLists)) {
        CutFromBackground(m_btnSettings, l.settingsButton, nullptr, kIdSettings, false);
        m_btnSettings.SetCaption(UiText.tc_ms(16).c_str(), kSettingsTextOffset);
    }
    // The first view button starts checked, matching view group 1.
    if (l.hasViewButtons) {
        for (int i = 0; i < 2; ++i)
            CutFromBackground(m_btnView[i], l.viewButtons[i], nullptr, kIdView1 + i, true);
        SetViewCaptions();
        m_btnView[0].SetChecked(true);
    }
    for (int i = 0; i < 3; ++i) {
        CutFromBackground(m_btnMode[i], l.modeButtons[i], nullptr, kIdMode1 + i, true);
        // In ShowOnlyModeString mode hovering keeps the normal text colour, just as OnModeButton
        // ignores the clicks.
        if (gVar.ms.ShowOnlyModeString) m_btnMode[i].m_clrOver = gVar.Btn_txt_clr_nr;
    }
    SetModeCaptions();
    // Mode buttons stay hidden until the mouse page is shown.
    ShowModeButtons(false);
}

// The profile controls are always made; HideDrvOpt bit 1 only hides them.
void CTesselDlg::CreateProfileControls() {
    auto load = [this](CPngBtn& button, const RECT& at, const wchar_t* normal, const wchar_t* over,
                       const wchar_t* pressed,
                       UINT id) { LoadSkinButton(button, at, normal, over, pressed, nullptr, id); };
    const MainWindowLayout& l = m_layout;
    load(m_btnProfile, l.profileRow, L"combo_nr.png", L"combo_ov.png", L"combo_ov.png", kIdProfileName);
    load(m_btnAdd, l.addButton, L"add_nr.png", L"add_ov.png", L"add_nr.png", kIdAddProfile);
    load(m_btnDel, l.deleteButton, L"del_nr.png", L"del_ov.png", L"del_nr.png", kIdDeleteProfile);
    load(m_btnAction, l.actionButton, L"dot_nr.png", L"dot_ov.png", L"dot_nr.png", kIdProfileAction);
    if (gVar.HideDrvOpt & kHideDrvOptProfiles)
        for (CPngBtn* button : {static_cast<CPngBtn*>(&m_btnProfile), &m_btnAdd, &m_btnDel, &m_btnAction})
            button->ShowWindow(SW_HIDE);
}

// Every tab starts at tabOrigin and hidden; PlaceTabs positions them later. The lift-off tab is
// not made without ShowLOD, so m_bTabCreated and TabVisible report false for it. The DPI tab loads
// the header files, and the others copy its pictures, loading the files themselves only if that
// copy fails.
void CTesselDlg::CreateMouseTabs() {
    const SkinImage* bg = m_imgBackground.get();
    for (int tab = 0; tab < kMouseTabCount; ++tab) {
        if (tab == kTabLiftOff && !gVar.ms.ShowLOD) continue;
        POINT corner = m_layout.tabOrigin;
        std::wstring caption = MouseTabCaption(tab);
        RECT at{corner.x, corner.y, corner.x + m_layout.tabSize.cx, corner.y + m_layout.tabSize.cy};
        if (tab == kTabDpi || !LoadLike(m_btnTab[tab], m_btnTab[kTabDpi], at, caption.c_str(), MouseTabId(tab), true))
            LoadButtonFromSkin(m_hWnd, bg, &corner, L"header_nr.png", L"header_nr.png", L"header_ov.png", m_btnTab[tab],
                               true, gVar.BtnTips != 0, caption.c_str(), corner.x, corner.y, MouseTabId(tab));
        m_bTabCreated[tab] = m_btnTab[tab].IsWindow();
        m_btnTab[tab].ShowWindow(SW_HIDE);
    }
}

// Made once on first use and kept; ReloadSkin drops it so the next call tints the new background.
const SkinImage* CTesselDlg::TintedPanel() {
    if (!m_imgTintedPanel)
        m_imgTintedPanel = MakeTintedPiece(m_imgBackground.get(), &gVar.ClrPopWndBkg,
                                           static_cast<uint8_t>(gVar.PopWndTrans), m_layout.leftPanel);
    return m_imgTintedPanel.get();
}

void CTesselDlg::LoadDeviceImages() {
    for (int i = 0; i < 3; ++i)
        m_imgDevice[i] = LoadSkinImage(kDeviceImageFiles[i]);
}

// Rebuilds the list from scratch while keeping its selected device and hidden state. E.g. with the
// keyboard selected before a reskin, the keyboard stays selected; on the first build the first
// device present is selected.
void CTesselDlg::BuildDeviceList() {
    DeviceKind selected = m_lstDevice.IsWindow() ? CurrentDevice() : kNoDevice;
    bool visible = !m_lstDevice.IsWindow() || m_lstDevice.IsWindowVisible();
    if (m_lstDevice.IsWindow()) {
        m_lstDevice.DeleteAll();
        m_lstDevice.DestroyWindow();
    }
    const TreeColours colours = ConfiguredListColours();
    m_lstDevice.m_nItemHeight = kDeviceListItemHeight;
    // A click on the device already shown does not show its page again.
    m_lstDevice.m_bIgnoreReselect = true;
    SkinImagePtr backdrop = ListBackground(*m_imgBackground, m_layout.deviceList);
    // The device list holds no groups, so it needs no expand and collapse pictures.
    if (!m_lstDevice.CreateTree(m_hWnd, m_layout.deviceList, kIdDeviceList, backdrop.get(), nullptr, nullptr, &colours))
        return;
    if (UiFont) m_lstDevice.SetFonts(UiFont, UiFont);
    // Each entry's dot and tooltip tell what is on its device (the entry's data is its device kind).
    m_lstDevice.m_itemMarked = [this](const TreeItemRecord& item) { return Unapplied(DeviceKind(item.nData)); };
    m_lstDevice.m_itemTip = [this](const TreeItemRecord& item) { return DeviceStateTip(DeviceKind(item.nData)); };

    bool first = true;
    for (DeviceKind kind : {kMouseDevice, kKeyboardDevice, kPadDevice}) {
        if (!m_devices.Model(kind)) continue;
        // When nothing was selected before, the first device added gets the selection.
        bool select = selected == kNoDevice ? first : selected == kind;
        m_lstDevice.AddItem(nullptr, DeviceKindName(kind).c_str(), kind, m_imgDevice[kind - 1].get(), false, select);
        first = false;
    }
    if (!visible) m_lstDevice.ShowWindow(SW_HIDE);
}

// Maps a control id to its button: tab ids index m_btnTab, and the ids from kIdMinimise up to
// kIdFirstTab index the table below. E.g. kIdMinimise + 3 gives m_btnApply, and kIdFirstTab + 1
// gives m_btnTab[1]. Ids outside both ranges, and buttons never made, give nullptr.
CPngBtn* CTesselDlg::Button(UINT id) {
    CPngBtn* button = nullptr;
    if (id >= kIdFirstTab && id < kIdFirstTab + kMouseTabCount) {
        button = &m_btnTab[id - kIdFirstTab];
    } else if (id >= kIdMinimise && id < kIdFirstTab) {
        // In the order of MainControlId.
        CPngBtn* const byId[] = {&m_btnMin,      &m_btnClose,    &m_btnRestore,  &m_btnApply,   &m_btnMacro,
                                 &m_btnBullet,   &m_btnHomePage, &m_btnFacebook, &m_btnTwitter, &m_btnDevStatus,
                                 &m_btnSettings, &m_btnView[0],  &m_btnView[1],  &m_btnMode[0], &m_btnMode[1],
                                 &m_btnMode[2],  &m_btnProfile,  &m_btnAdd,      &m_btnDel,     &m_btnAction};
        // Keeps the table the same length as the id range, so an id added to MainControlId without
        // a button here fails to compile.
        static_assert(sizeof(byId) / sizeof(byId[0]) == kIdFirstTab - kIdMinimise);
        button = byId[id - kIdMinimise];
    }
    return button && button->IsWindow() ? button : nullptr;
}

// Buttons cut from the old background would keep its pixels; they take both their pictures and
// their backdrop from the new one.
void CTesselDlg::RecutBackdrops() {
    const SkinImage* bg = m_imgBackground.get();
    // Buttons cut from the background take their whole picture from it again.
    CPngBtn* cut[] = {&m_btnHomePage, &m_btnFacebook, &m_btnTwitter, &m_btnDevStatus, &m_btnSettings,
                      &m_btnView[0],  &m_btnView[1],  &m_btnMode[0], &m_btnMode[1],   &m_btnMode[2]};
    for (CPngBtn* button : cut) {
        if (!button->IsWindow()) continue;
        RECT at = button->GetRectInParent();
        button->SetImages(bg, bg, bg, &at);
        button->SetBackdrop(bg, at.left, at.top, at.right, at.bottom);
    }
    // Minimise and close keep their own picture files; only the backdrop behind their transparent
    // parts changes.
    for (CPngBtn* button : {&m_btnMin, &m_btnClose}) {
        if (!button->IsWindow()) continue;
        RECT at = button->GetRectInParent();
        button->SetBackdrop(bg, at.left, at.top, at.right, at.bottom);
    }
}

// A new background that fails to load leaves the old one in use. The order follows SetupSkin:
// shape and buttons first, then the list, the lighting backdrop and the pages, and the redraw
// comes last so that everything paints with the new pictures.
void CTesselDlg::ReloadSkin() {
    if (SkinImagePtr background = LoadSkinImage(L"main_nr.png")) m_imgBackground = std::move(background);
    const SkinImage* bg = m_imgBackground.get();
    ApplyWindowShape();
    RecutBackdrops();
    CPngBtn* tabs[kMouseTabCount];
    for (int i = 0; i < kMouseTabCount; ++i)
        tabs[i] = &m_btnTab[i];
    ReskinButtons(bg, m_hWnd, tabs, kMouseTabCount, L"header_nr.png", L"header_nr.png", L"header_ov.png");
    CPngBtn* wide[] = {&m_btnRestore, &m_btnApply};
    ReskinButtons(bg, m_hWnd, wide, 2, L"button3_nr.png", L"button3_ov.png", L"button3_nr.png");
    CPngBtn* profile[] = {&m_btnProfile};
    ReskinButtons(bg, m_hWnd, profile, 1, L"combo_nr.png", L"combo_ov.png", L"combo_ov.png");
    CPngBtn* add[] = {&m_btnAdd};
    ReskinButtons(bg, m_hWnd, add, 1, L"add_nr.png", L"add_ov.png", L"add_nr.png");
    CPngBtn* del[] = {&m_btnDel};
    ReskinButtons(bg, m_hWnd, del, 1, L"del_nr.png", L"del_ov.png", L"del_nr.png");
    CPngBtn* action[] = {&m_btnAction};
    ReskinButtons(bg, m_hWnd, action, 1, L"dot_nr.png", L"dot_ov.png", L"dot_nr.png");
    CPngBtn* editors[] = {&m_btnMacro, &m_btnBullet};
    ReskinButtons(bg, m_hWnd, editors, 2, L"btn_nr.png", L"btn_ov.png", L"btn_ov.png");
    LoadDeviceImages();
    BuildDeviceList();
    m_imgTintedPanel.reset(); // the lighting pages' backdrop is tinted from the new picture when next asked for
    m_pages.SkinChanged(bg);
    BuildMenuImagePaths();
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The kept pictures are the old skin's: decode the new skin's instead.
    skinprefetch::StartSkin();
    // Waits for the new skin's pictures to finish decoding, just as OnTimer does after the first
    // paint.
    skinprefetch::SettleSkin();
}
