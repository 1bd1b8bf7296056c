/*
 * Computes every control rectangle of the main window from option points and the mouse's facts, in
 * one pass that returns a table of values. Most places chain off earlier ones: the close button
 * follows the minimise button, the profile boxes follow the profile row, and the settings,
 * home-page and version rows stack under the device list and profile row, so moving one option
 * point moves its dependants. Helpers at the end recompute the macro and bullet buttons for the
 * shown device and stack the mouse tabs.
 */
#include "ui/host/MainWindowLayout.h"

#include "config/GlobalVars.h"
#include "config/SensorTable.h"

namespace {

constexpr int kSmallButton = 16; // minimise and close
constexpr int kCloseGap = 6;
constexpr int kLeftPanelWidth = 240;
constexpr int kLeftPanelHeight = 290;
constexpr int kKeyRowHeight = 25;
constexpr SIZE kMacroButton{100, 24};
constexpr int kMacroBelowPanel = 20;
constexpr int kMacroIndentMouse = 80;
constexpr int kMacroIndentOther = 70;
constexpr int kBulletGap = 5;
constexpr int kProfileIndent = 12;
constexpr SIZE kProfileRow{189, 25};
constexpr SIZE kProfileBox{46, 20};
constexpr int kProfileBoxGap = 24;
constexpr int kBelowProfileGap = 40;
// Room for the three devices (rows of 26) and the list's frame, so that no scroll bar is needed.
constexpr SIZE kDeviceList{180, 3 * 26 + 2};
constexpr int kSettingsGap = 10;
constexpr int kRowHeight = 20;
constexpr int kLinkExtraWidth = 30;
constexpr SIZE kRestoreButton{92, 27};
constexpr int kApplyGap = 8;
constexpr int kApplyWidth = kRestoreButton.cx; // it shows the restore button's picture, which is this wide
constexpr SIZE kTab{245, 25};
constexpr int kTabStep = 30;
constexpr SIZE kViewButton{100, 22};
constexpr int kViewGap = 3;
constexpr int kModeFirstLeft = 76;
constexpr int kModeWidth = 59;
constexpr int kModeWidthTwoModes = 87;
constexpr int kModeGap = 2;
constexpr int kModeTopAbovePage = 20;
constexpr int kModeBottomAbovePage = 2;

RECT At(int left, int top, int width, int height) {
    return RECT{left, top, left + width, top + height};
}
RECT At(int left, int top, SIZE size) {
    return At(left, top, size.cx, size.cy);
}
int Width(const RECT& r) {
    return r.right - r.left;
}

// Without a mouse the key page is as high as the left panel; otherwise rows are capped at
// ViewKeyNum when it is positive, e.g. 10 keys, ViewKeyNum 8, KEYY 40 and KEYH 5 give 40 + 8 * 30
// = 280.
int KeyPageHeight(const OptionValues& options, const MouseLayoutFacts& mouse) {
    if (!mouse.present) return kLeftPanelHeight;
    int rows = mouse.keyCount;
    if (options.ViewKeyNum > 0 && rows > options.ViewKeyNum) rows = options.ViewKeyNum;
    return mouse.keyRowsTop + rows * (mouse.keyRowExtra + kKeyRowHeight);
}

} // namespace

MouseLayoutFacts ConfiguredMouseFacts(bool mouseModelExists) {
    MouseLayoutFacts facts;
    // With no model or no sensor description every fact stays zero and present stays false.
    if (!mouseModelExists || !pSensorCfg) return facts;
    facts.present = true;
    facts.keyRowsTop = pSensorCfg->KEYY;
    facts.keyRowExtra = pSensorCfg->KEYH;
    facts.keyCount = pSensorCfg->nKeyNum;
    facts.modeCount = pSensorCfg->nModeNum;
    return facts;
}

MainWindowLayout LayoutMainWindow(const OptionValues& options, const MouseLayoutFacts& mouse) {
    MainWindowLayout l{};
    l.minButton = At(options.ptMinBtn.x, options.ptMinBtn.y, kSmallButton, kSmallButton);
    l.closeButton = At(l.minButton.right + kCloseGap, l.minButton.top, kSmallButton, kSmallButton);

    const POINT panel = options.ptKeyMsDlg;
    l.leftPanel = At(panel.x, panel.y, kLeftPanelWidth, kLeftPanelHeight);
    l.keyPage = At(panel.x, panel.y, kLeftPanelWidth, KeyPageHeight(options, mouse));
    // The first place uses the mouse indent under the left panel; MacroButtonPlace recomputes it
    // for the device shown.
    l.macroButton = At(l.leftPanel.left + kMacroIndentMouse, l.leftPanel.bottom + kMacroBelowPanel, kMacroButton);
    l.bulletButton = BulletButtonPlace(l.macroButton);

    l.profileRow = At(l.keyPage.left + kProfileIndent, options.ProfileGpY, kProfileRow);
    // The add, delete and action boxes go left to right under the row, 46 wide with 24 between:
    // from a row left of 12 they start at 12, 82 and 152.
    RECT* boxes[3] = {&l.addButton, &l.deleteButton, &l.actionButton};
    int boxLeft = l.profileRow.left;
    for (RECT* box : boxes) {
        *box = At(boxLeft, l.profileRow.bottom + kSettingsGap, kProfileBox);
        boxLeft = box->right + kProfileBoxGap;
    }
    l.belowProfileRow = At(l.profileRow.left, l.addButton.bottom + kBelowProfileGap, kProfileRow.cx, kRowHeight);

    l.deviceList = At(l.profileRow.left, options.DevListGpY, kDeviceList);
    // A DrvGpY of zero counts as unset, and the settings button then sits 10 pixels under the
    // device list.
    int settingsTop = options.DrvGpY ? options.DrvGpY : l.deviceList.bottom + kSettingsGap;
    l.settingsButton = At(l.deviceList.left, settingsTop, Width(l.deviceList), kRowHeight);
    int linkWidth = Width(l.belowProfileRow) + kLinkExtraWidth;
    l.homePageRow = At(l.belowProfileRow.left, l.settingsButton.bottom, linkWidth, kRowHeight);
    l.versionLabel = At(l.belowProfileRow.left, l.homePageRow.bottom, linkWidth, kRowHeight);

    l.restoreButton = At(options.ptResetBtn.x, options.ptResetBtn.y, kRestoreButton);
    l.applyButton = RECT{l.restoreButton.right + kApplyGap, l.restoreButton.top,
                         l.restoreButton.right + kApplyGap + kApplyWidth, l.restoreButton.bottom};

    l.tabOrigin = options.ptDpiDlg;
    l.tabSize = kTab;
    l.mousePicture = options.ptMsMarkDlg;

    // A view-button point of (0, 0) counts as unset; both rectangles are still filled, so callers
    // go by hasViewButtons.
    l.hasViewButtons = options.ptViewBtn.x != 0 || options.ptViewBtn.y != 0;
    l.viewButtons[0] = At(options.ptViewBtn.x, options.ptViewBtn.y, kViewButton);
    l.viewButtons[1] = At(l.viewButtons[0].right + kViewGap, l.viewButtons[0].top, kViewButton);

    // All three mode rectangles are always filled, in a strip from 20 to 2 pixels above the key
    // page, starting at x 76 with 2-pixel gaps: 59-wide buttons start at 76, 137 and 198, and two
    // modes get wider 87-pixel buttons.
    int modeWidth = mouse.modeCount == 2 ? kModeWidthTwoModes : kModeWidth;
    int modeLeft = kModeFirstLeft;
    for (RECT& mode : l.modeButtons) {
        mode = RECT{modeLeft, l.keyPage.top - kModeTopAbovePage, modeLeft + modeWidth,
                    l.keyPage.top - kModeBottomAbovePage};
        modeLeft = mode.right + kModeGap;
    }

    l.homePageLink = options.rcHomePageBtn;
    l.facebookLink = options.rcWebFacebook;
    l.twitterLink = options.rcWebTwitter;
    l.deviceStatus = options.rcDevStatusBtn;
    return l;
}

// With the mouse shown it goes under the key page indented 80, otherwise under the left panel
// indented 70, 20 pixels below either.
RECT MacroButtonPlace(const MainWindowLayout& layout, bool mouseShown) {
    const RECT& under = mouseShown ? layout.keyPage : layout.leftPanel;
    int indent = mouseShown ? kMacroIndentMouse : kMacroIndentOther;
    return At(under.left + indent, under.bottom + kMacroBelowPanel, kMacroButton);
}

RECT BulletButtonPlace(const RECT& macroButton) {
    return At(macroButton.left, macroButton.bottom + kBulletGap, Width(macroButton), kMacroButton.cy);
}

// Every entry is reset first, so a hidden tab reports shown false. The open tab's page height is
// added after its 30-pixel step: with tabs 0 and 1 shown and tab 0 open with a 100-high page, tab
// 0 is at y, its page at y + 25 and tab 1 at y + 130.
void PlaceMouseTabs(POINT origin, const bool visible[kMouseTabCount], int openTab, const SIZE pageSizes[kMouseTabCount],
                    TabPlacement out[kMouseTabCount]) {
    int top = origin.y;
    for (int i = 0; i < kMouseTabCount; ++i) {
        out[i] = TabPlacement{};
        if (!visible[i]) continue;
        out[i].shown = true;
        out[i].tab = At(origin.x, top, kTab);
        out[i].page = POINT{origin.x, out[i].tab.bottom};
        top += kTabStep;
        if (i == openTab && pageSizes[i].cy > 0) top += pageSizes[i].cy;
    }
}
