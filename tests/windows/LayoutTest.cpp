// The main window's layout table and the placing of the mouse tabs, computed from options alone.
#include <gtest/gtest.h>

#include "config/GlobalVars.h"
#include "ui/host/MainWindowLayout.h"

namespace {

::testing::AssertionResult SameRect(const RECT& actual, const RECT& expected) {
    // EqualRect compares all four edges, so a rect that is off by one pixel anywhere fails and the
    // message below prints both corners of each rect.
    if (EqualRect(&actual, &expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left << "," << actual.top << ")-(" << actual.right << ","
                                         << actual.bottom << ") instead of (" << expected.left << "," << expected.top
                                         << ")-(" << expected.right << "," << expected.bottom << ")";
}

// The OPT defaults of the layout options.
OptionValues DefaultOptions() {
    // Value-initialised, so options left unset here stay zero: ViewKeyNum 0, DrvGpY 0 and an empty
    // rcDevStatusBtn are the "not set" cases the tests below rely on.
    OptionValues o{};
    o.ptKeyMsDlg = {30, 40};
    o.ptMsMarkDlg = {340, 63};
    o.ptMinBtn = {960, 12};
    o.ptDpiDlg = {743, 41};
    o.ptResetBtn = {795, 600};
    // A view-button origin of (0,0) leaves the window without view buttons, as
    // DefaultOptionsPlaceEveryControl checks.
    o.ptViewBtn = {0, 0};
    o.ProfileGpY = 430;
    o.DevListGpY = 525;
    return o;
}

// A mouse with key rows from 35, rows 31 high, nine keys and three modes.
MouseLayoutFacts NineKeyMouse(int modes = 3) {
    MouseLayoutFacts m;
    m.present = true;
    m.keyRowsTop = 35;
    m.keyRowExtra = 6;
    m.keyCount = 9;
    m.modeCount = modes;
    return m;
}

TEST(MainWindowLayout, DefaultOptionsPlaceEveryControl) {
    MainWindowLayout l = LayoutMainWindow(DefaultOptions(), NineKeyMouse());
    EXPECT_TRUE(SameRect(l.minButton, {960, 12, 976, 28}));
    EXPECT_TRUE(SameRect(l.closeButton, {982, 12, 998, 28}));
    EXPECT_TRUE(SameRect(l.leftPanel, {30, 40, 270, 330}));
    // 35 + 9 * 31 = 314, so the key page ends at 354 and reaches below the left panel's bottom of
    // 330.
    EXPECT_TRUE(SameRect(l.keyPage, {30, 40, 270, 40 + 35 + 9 * 31}));
    EXPECT_TRUE(SameRect(l.macroButton, {110, 350, 210, 374}));
    EXPECT_TRUE(SameRect(l.bulletButton, {110, 379, 210, 403}));
    EXPECT_TRUE(SameRect(l.profileRow, {42, 430, 231, 455}));
    EXPECT_TRUE(SameRect(l.addButton, {42, 465, 88, 485}));
    EXPECT_TRUE(SameRect(l.deleteButton, {112, 465, 158, 485}));
    EXPECT_TRUE(SameRect(l.actionButton, {182, 465, 228, 485}));
    EXPECT_TRUE(SameRect(l.belowProfileRow, {42, 525, 231, 545}));
    // 525 + 3 * 26 = 603, plus 2 for the frame, gives the bottom of 605.
    EXPECT_TRUE(SameRect(l.deviceList, {42, 525, 222, 605})); // three rows of 26 and the frame
    EXPECT_TRUE(SameRect(l.settingsButton, {42, 615, 222, 635}));
    EXPECT_TRUE(SameRect(l.homePageRow, {42, 635, 261, 655}));
    EXPECT_TRUE(SameRect(l.versionLabel, {42, 655, 261, 675}));
    EXPECT_TRUE(SameRect(l.restoreButton, {795, 600, 887, 627}));
    EXPECT_TRUE(SameRect(l.applyButton, {895, 600, 987, 627})); // as wide as its picture
    // With three modes, each button is 59 wide with a gap of 2: 76 + 59 = 135, and the next starts
    // at 137.
    EXPECT_TRUE(SameRect(l.modeButtons[0], {76, 20, 135, 38}));
    EXPECT_TRUE(SameRect(l.modeButtons[1], {137, 20, 196, 38}));
    EXPECT_TRUE(SameRect(l.modeButtons[2], {198, 20, 257, 38}));
    EXPECT_EQ(l.tabOrigin.x, 743);
    EXPECT_EQ(l.tabOrigin.y, 41);
    EXPECT_EQ(l.mousePicture.x, 340);
    EXPECT_FALSE(l.hasViewButtons);
    EXPECT_TRUE(IsRectEmpty(&l.deviceStatus));
}

TEST(MainWindowLayout, KeyPageHeightFollowsTheMouseAndTheViewLimit) {
    struct Case {
        const char* name;
        bool mouse;
        int viewKeyNum;
        int expectedHeight;
    } cases[] = {
        {"no mouse: the left panel's height", false, 0, 290},
        {"every key row", true, 0, 35 + 9 * 31},
        {"four rows per view", true, 4, 35 + 4 * 31},
        {"a view limit above the key count", true, 12, 35 + 9 * 31},
    };
    // The key page height is 35 plus 31 per shown row. A ViewKeyNum of 0 shows every row, and 12
    // is limited to the 9 keys. Without a mouse, the height is the left panel's 330 - 40 = 290.
    for (const Case& c : cases) {
        OptionValues o = DefaultOptions();
        o.ViewKeyNum = c.viewKeyNum;
        // A value-initialised MouseLayoutFacts has present false, which is the no-mouse case.
        MouseLayoutFacts mouse = c.mouse ? NineKeyMouse() : MouseLayoutFacts{};
        MainWindowLayout l = LayoutMainWindow(o, mouse);
        EXPECT_EQ(l.keyPage.bottom - l.keyPage.top, c.expectedHeight) << c.name;
        // The width stays 240 (270 - 30) whatever the height.
        EXPECT_EQ(l.keyPage.right - l.keyPage.left, 240) << c.name;
    }
}

TEST(MainWindowLayout, OptionalPlacesFollowTheirOptions) {
    OptionValues o = DefaultOptions();
    // A nonzero DrvGpY places the settings button at 600 instead of 615 below the device list, and
    // the home page row follows 20 lower.
    o.DrvGpY = 600;
    o.ptViewBtn = {400, 600};
    o.rcDevStatusBtn = {800, 20, 900, 40};
    MainWindowLayout l = LayoutMainWindow(o, NineKeyMouse(2));
    EXPECT_TRUE(SameRect(l.settingsButton, {42, 600, 222, 620}));
    EXPECT_TRUE(SameRect(l.homePageRow, {42, 620, 261, 640}));
    ASSERT_TRUE(l.hasViewButtons);
    // View buttons are 100 by 22, with a gap of 3 between them.
    EXPECT_TRUE(SameRect(l.viewButtons[0], {400, 600, 500, 622}));
    EXPECT_TRUE(SameRect(l.viewButtons[1], {503, 600, 603, 622}));
    // Two modes: wider buttons.
    EXPECT_TRUE(SameRect(l.modeButtons[0], {76, 20, 163, 38}));
    // With two modes the buttons widen to 87: 76 + 87 = 163, and the next starts at 165.
    EXPECT_TRUE(SameRect(l.modeButtons[1], {165, 20, 252, 38}));
    EXPECT_TRUE(SameRect(l.deviceStatus, {800, 20, 900, 40}));
}

TEST(MainWindowLayout, MacroButtonFollowsTheShownDevice) {
    MainWindowLayout l = LayoutMainWindow(DefaultOptions(), NineKeyMouse());
    // For the shown mouse, the macro button drops by 24 (350 to 374). The bullet button then keeps
    // its 5-pixel gap below it (398 + 5 = 403). For the other device it moves 10 pixels left
    // instead.
    RECT mouse = MacroButtonPlace(l, true);
    EXPECT_TRUE(SameRect(mouse, {110, 374, 210, 398}));
    EXPECT_TRUE(SameRect(BulletButtonPlace(mouse), {110, 403, 210, 427}));
    EXPECT_TRUE(SameRect(MacroButtonPlace(l, false), {100, 350, 200, 374}));
}

TEST(MouseTabs, TabsStackAndAnOpenPagePushesTheRestDown) {
    const POINT origin{743, 41};
    const SIZE pages[kMouseTabCount] = {{245, 200}, {245, 150}, {245, 120}, {245, 90}, {245, 80}, {245, 60}};
    const SIZE noPages[kMouseTabCount] = {};
    struct Case {
        const char* name;
        bool visible[kMouseTabCount];
        int open;
        const SIZE* sizes;
        int tops[kMouseTabCount]; // -1: not shown
    } cases[] = {
        {"all closed", {1, 1, 1, 1, 1, 1}, -1, pages, {41, 71, 101, 131, 161, 191}},
        {"DPI open", {1, 1, 1, 1, 1, 1}, 0, pages, {41, 271, 301, 331, 361, 391}},
        {"system open", {1, 1, 1, 1, 1, 1}, 2, pages, {41, 71, 101, 251, 281, 311}},
        {"lighting and lift-off hidden", {1, 0, 1, 1, 0, 1}, -1, pages, {41, -1, 71, 101, -1, 131}},
        {"an open tab without a page", {1, 1, 1, 1, 1, 1}, 1, noPages, {41, 71, 101, 131, 161, 191}},
    };
    // Each shown tab sits 30 below the one before it. An open tab's page pushes every later tab
    // down by the page's height: with DPI open, tab 1 goes from 71 to 71 + 200 = 271. Hidden tabs
    // leave no gap, and a zero-size page pushes nothing.
    for (const Case& c : cases) {
        TabPlacement placed[kMouseTabCount];
        PlaceMouseTabs(origin, c.visible, c.open, c.sizes, placed);
        for (int i = 0; i < kMouseTabCount; ++i) {
            EXPECT_EQ(placed[i].shown, c.tops[i] >= 0) << c.name << " tab " << i;
            if (c.tops[i] < 0) continue;
            // Every tab is 245 wide, from 743 to 988, and 25 tall.
            EXPECT_TRUE(SameRect(placed[i].tab, {743, c.tops[i], 988, c.tops[i] + 25})) << c.name << " tab " << i;
        }
        if (c.open >= 0) {
            // The open page starts at the tab origin's x, right under its own tab, at the tab's
            // top + 25.
            EXPECT_EQ(placed[c.open].page.x, 743) << c.name;
            EXPECT_EQ(placed[c.open].page.y, c.tops[c.open] + 25) << c.name;
        }
    }
}

} // namespace
