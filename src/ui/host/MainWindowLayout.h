#pragma once
// Where every control of the main window sits. All places follow from a handful of OPT options (the
// layout points and group heights) and three facts about the mouse (key rows, key count, mode count).
// The table is computed once, before any control exists; the mouse page tabs are placed anew whenever a
// page opens or closes.

#include <windows.h>

struct OptionValues;

inline constexpr int kMouseTabCount = 6;

// The mouse page tabs in their fixed order.
enum MouseTab : int {
    kTabDpi = 0,
    kTabLighting = 1,
    kTabSystem = 2,
    kTabReportRate = 3,
    kTabLiftOff = 4,
    kTabCustom = 5,
};

// What the layout needs to know about the mouse.
struct MouseLayoutFacts {
    bool present = false;
    int keyRowsTop = 0;  // KEYY of the current sensor
    int keyRowExtra = 0; // KEYH: each key row is 25 + this high
    int keyCount = 0;    // half of KM
    int modeCount = 0;   // from MDNUM: 1, 2 or 3
};

// The facts of the configured mouse (the current sensor's description); none when there is no mouse or
// no description of its sensor.
MouseLayoutFacts ConfiguredMouseFacts(bool mouseModelExists);

struct MainWindowLayout {
    RECT minButton;
    RECT closeButton;
    RECT leftPanel; // where the keyboard and pad lighting pages sit
    RECT keyPage;   // the mouse key page
    RECT macroButton;
    RECT bulletButton;
    RECT profileRow; // the profile name drop-down
    RECT addButton;
    RECT deleteButton;
    RECT actionButton;
    RECT belowProfileRow;
    RECT deviceList;
    RECT settingsButton;
    RECT homePageRow; // the home-page link when rcHomePageBtn is empty
    RECT versionLabel;
    RECT restoreButton;
    RECT applyButton;
    POINT tabOrigin; // the first mouse tab's top-left
    SIZE tabSize;
    POINT mousePicture; // top-left of the mouse picture
    bool hasViewButtons;
    RECT viewButtons[2];
    RECT modeButtons[3];
    RECT homePageLink; // the configured rectangles (empty when not set)
    RECT facebookLink;
    RECT twitterLink;
    RECT deviceStatus;
};

MainWindowLayout LayoutMainWindow(const OptionValues& options, const MouseLayoutFacts& mouse);

// The macro button's place for the shown device (the bullet button keeps 5 pixels below it).
RECT MacroButtonPlace(const MainWindowLayout& layout, bool mouseShown);
RECT BulletButtonPlace(const RECT& macroButton);

// Places the mouse tabs from `origin` down: a hidden tab takes no space; every shown tab is 245 x 25 and
// the next one follows 30 pixels lower, except after the open tab, whose page sits directly under it and
// pushes the following tabs down by the page's height + 30. An open tab without a page takes no more room
// than a closed one.
struct TabPlacement {
    bool shown;
    RECT tab;
    POINT page; // top-left of the tab's page (meaningful for the open tab)
};
void PlaceMouseTabs(POINT origin, const bool visible[kMouseTabCount], int openTab, const SIZE pageSizes[kMouseTabCount],
                    TabPlacement out[kMouseTabCount]);
