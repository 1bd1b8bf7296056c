// The skinned menus: entries, the library, a choice coming back as kMsgMenuChoice with the tag, skin changes.
#include <gtest/gtest.h>

#include "app/Folders.h"
#include "config/GlobalVars.h"
#include "controls/ControlsTestSupport.h"
#include "ui/controls/ComboBtn.h"
#include "ui/controls/MenuLibrary.h"

using namespace controlstest;

namespace {

// Finds the open skinned menu by its window class, whoever owns it; it gives null once the menu is
// closed.
HWND FindMenuWindow() { return FindWindowW(L"TesselSkinnedMenu", nullptr); }

}  // namespace

TEST(MenuEntries, TextsAreCutTo39Characters) {
    MenuEntry entries[2] = {};
    std::wstring text45(45, L'm');
    // Of the 45 characters only 39 are kept. A top-level entry stores 255 as its parent, and entry
    // 0 stays zeroed.
    AddMenuEntry(entries, 1, kMenuTopLevel, 0x04000021, text45.c_str());
    EXPECT_EQ(entries[1].parent, 255);
    EXPECT_EQ(entries[1].id, 0x04000021u);
    EXPECT_EQ(std::wstring(entries[1].text), std::wstring(39, L'm'));
    EXPECT_EQ(entries[0].id, 0u);
}

TEST(MenuLibraryTest, ImagePathsFollowTheSkinFolder) {
    SkinFolderFixture skin;
    // Indices 0, 2 and 7 name menu_nr, menu_ov and menusub_nr in the fixture's skins folder.
    BuildMenuImagePaths();
    EXPECT_EQ(MenuImagePath(0), skin.skins() + L"menu_nr.bmp");
    EXPECT_EQ(MenuImagePath(2), skin.skins() + L"menu_ov.bmp");
    EXPECT_EQ(MenuImagePath(7), skin.skins() + L"menusub_nr.bmp");
    gVar.nSkinCount = 1;
    wcscpy(gVar.Skins[0].folder, L"skins_light");
    // After the skin's folder is set, the paths are rebuilt under skins_light in the program
    // folder; index 8 gives an empty path.
    BuildMenuImagePaths();
    EXPECT_EQ(MenuImagePath(1), skin.program() + L"skins_light\\menu_ov.bmp");
    EXPECT_EQ(MenuImagePath(8), L"");
}

TEST(MenuLibraryTest, AChoiceComesBackAs1143WithTheIdAndTheTag) {
    SkinFolderFixture skin;
    ASSERT_TRUE(LoadMenuLibrary());
    HostWindow owner(100, 100, 300, 200);
    MenuEntry entries[4] = {};
    AddMenuEntry(entries, 0, kMenuTopLevel, 3, L"Add");
    AddMenuEntry(entries, 1, kMenuTopLevel, 4, L"More");
    AddMenuEntry(entries, 2, 1, 41, L"Sub one");
    AddMenuEntry(entries, 3, 1, 42, L"Sub two");
    // The menu is asked for width 160 at screen point (120, 150), and its window's width and left
    // edge must match. The 2 before the entries is the tag that comes back in lParam.
    OpenSkinnedMenu(owner.m_hWnd, 0, 160, POINT{120, 150}, 2, entries, 4);
    Pump();
    HWND menu = FindMenuWindow();
    ASSERT_NE(menu, nullptr);
    RECT rc{};
    GetWindowRect(menu, &rc);
    EXPECT_EQ(rc.right - rc.left, 160);
    EXPECT_EQ(rc.left, 120);
    // Down twice to "More", Right into its sub-menu, Down to "Sub two", Enter.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}) SendMessageW(menu, WM_KEYDOWN, key, 0);
    // The keys go straight to the menu window. Pump lets it close and deliver its choice before
    // the checks.
    Pump();
    EXPECT_EQ(FindMenuWindow(), nullptr);
    auto choices = owner.Of(kMsgMenuChoice);
    ASSERT_EQ(choices.size(), 1u);
    // wParam carries the chosen entry's id, 42, not its index.
    EXPECT_EQ(choices[0].wParam, 42u);
    EXPECT_EQ(choices[0].lParam, 2);
}

// An entry that opens a sub-menu shows an arrow at its right end; a plain entry shows none there.
TEST(MenuLibraryTest, ASubMenuEntryShowsItsArrow) {
    SkinFolderFixture skin;
    ASSERT_TRUE(LoadMenuLibrary());
    HostWindow owner(100, 100, 300, 200);
    MenuEntry entries[3] = {};
    AddMenuEntry(entries, 0, kMenuTopLevel, 3, L"Add");
    AddMenuEntry(entries, 1, kMenuTopLevel, 4, L"More");
    AddMenuEntry(entries, 2, 1, 41, L"Sub one");
    OpenSkinnedMenu(owner.m_hWnd, 0, 160, POINT{120, 150}, 2, entries, 3);
    Pump();
    HWND menu = FindMenuWindow();
    ASSERT_NE(menu, nullptr);
    RECT rc{};
    GetWindowRect(menu, &rc);
    // There are two rows inside a one-pixel frame at top and bottom, so each row is (height - 2) /
    // 2 high.
    const int rowHeight = (rc.bottom - rc.top - 2) / 2;
    HDC screen = GetDC(nullptr);
    // Pixels of a row's arrow box (its right margin) unlike the row's own background beside the box.
    auto marked = [&](int row) {
        int count = 0;
        for (int y = rc.top + 1 + row * rowHeight + 2; y < rc.top + 1 + (row + 1) * rowHeight - 3; ++y)
            for (int x = rc.right - 16; x < rc.right - 4; ++x)
                if (GetPixel(screen, x, y) != GetPixel(screen, rc.right - 30, y)) ++count;
        return count;
    };
    const int plain = marked(0), sub = marked(1);
    ReleaseDC(nullptr, screen);
    CloseSkinnedMenu();
    EXPECT_EQ(plain, 0);
    // At least 8 differing pixels mark the arrow on row 1, "More", the entry with the sub-menu.
    EXPECT_GE(sub, 8);
}

// The asked width is the least: an entry longer than it (another language's text) widens the menu.
TEST(MenuLibraryTest, AMenuIsAsWideAsItsLongestEntry) {
    SkinFolderFixture skin;
    ASSERT_TRUE(LoadMenuLibrary());
    HostWindow owner(100, 100, 300, 200);
    // The text is 37 characters, so the 39-character cut leaves it whole.
    const wchar_t* longText = L"Tastenkonfiguration exportieren jetzt"; // under the 39-character cut
    struct Case {
        const wchar_t* text;
        bool wider;
    } cases[] = {{L"Add", false}, {longText, true}};
    for (const Case& c : cases) {
        MenuEntry entries[2] = {};
        AddMenuEntry(entries, 0, kMenuTopLevel, 3, L"Add");
        AddMenuEntry(entries, 1, kMenuTopLevel, 4, c.text);
        OpenSkinnedMenu(owner.m_hWnd, 0, 160, POINT{120, 150}, 2, entries, 2);
        Pump();
        HWND menu = FindMenuWindow();
        ASSERT_NE(menu, nullptr);
        RECT rc{};
        GetWindowRect(menu, &rc);
        if (!c.wider) {
            EXPECT_EQ(rc.right - rc.left, 160);
        } else {
            // The text, measured in the menu's font, fits between the row's margins.
            HDC dc = GetDC(menu);
            // The height-15 MS Shell Dlg font is selected for the measurement. 26 pixels are added
            // to the text width for the row's margins on both sides.
            HFONT font = CreateFontW(15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
            HGDIOBJ old = SelectObject(dc, font);
            RECT text{0, 0, 0, 0};
            DrawTextW(dc, c.text, -1, &text, DT_SINGLELINE | DT_LEFT | DT_NOPREFIX | DT_CALCRECT);
            const SIZE size{text.right - text.left, text.bottom - text.top};
            SelectObject(dc, old);
            DeleteObject(font);
            ReleaseDC(menu, dc);
            EXPECT_GT(size.cx + 26, 160) << "the case needs a text longer than the asked width";
            EXPECT_GE(rc.right - rc.left, size.cx + 26);
        }
        // Each case closes its menu and pumps, so the next FindMenuWindow finds the new menu.
        CloseSkinnedMenu();
        Pump();
    }
}

TEST(MenuLibraryTest, DestroyMenuExClosesWithoutAChoice) {
    SkinFolderFixture skin;
    ASSERT_TRUE(LoadMenuLibrary());
    HostWindow owner(100, 100, 300, 200);
    MenuEntry entries[1] = {};
    AddMenuEntry(entries, 0, kMenuTopLevel, 9, L"Only");
    OpenSkinnedMenu(owner.m_hWnd, 0, 100, POINT{100, 100}, 1, entries, 1);
    Pump();
    ASSERT_NE(FindMenuWindow(), nullptr);
    CloseSkinnedMenu();
    Pump();
    EXPECT_EQ(FindMenuWindow(), nullptr);
    // Closing from code brings no kMsgMenuChoice to the owner.
    EXPECT_TRUE(owner.Of(kMsgMenuChoice).empty());
}

TEST(MenuLibraryTest, DropDownListShowsTwentyItemsAndReportsTheChoiceWithTheListIndex) {
    SkinFolderFixture skin;
    ASSERT_TRUE(LoadMenuLibrary());
    HostWindow host(100, 100, 300, 100);
    CComboBtn combo;
    ASSERT_TRUE(combo.CreateSkinned(host.m_hWnd, RECT{10, 10, 160, 32}, 310));
    combo.m_nListInUse = 1;
    for (int i = 0; i < 25; ++i) combo.AddItem(i, (L"item " + std::to_wstring(i)).c_str());
    // A press and release on the combo opens its list as a skinned menu.
    combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    combo.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    HWND menu = FindMenuWindow();
    ASSERT_NE(menu, nullptr);
    RECT rc{};
    GetWindowRect(menu, &rc);
    // Of the 25 items only 20 rows show. The width is the combo's 150 pixels (10 to 160) less 4.
    EXPECT_EQ(rc.bottom - rc.top, 20 * 25 + 2);  // 20 entries of 25 pixels and the frame
    EXPECT_EQ(rc.right - rc.left, 150 - 4);
    // Choose the third entry with the mouse.
    SendMessageW(menu, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 1 + 2 * 25 + 10));
    SendMessageW(menu, WM_LBUTTONUP, 0, MAKELPARAM(20, 1 + 2 * 25 + 10));
    Pump();
    EXPECT_EQ(FindMenuWindow(), nullptr);
    // The combo takes index 2 and that item's text. The host gets one WM_COMMAND with the control
    // id 310 in the low word.
    EXPECT_EQ(combo.m_nValue, 2);
    EXPECT_EQ(combo.Caption(), L"item 2");
    auto reports = host.Of(WM_COMMAND);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(LOWORD(reports[0].wParam), 310);
}

TEST(MenuLibraryTest, AClickOutsideClosesTheMenu) {
    SkinFolderFixture skin;
    ASSERT_TRUE(LoadMenuLibrary());
    HostWindow owner(100, 100, 300, 200);
    MenuEntry entries[2] = {};
    AddMenuEntry(entries, 0, kMenuTopLevel, 1, L"One");
    AddMenuEntry(entries, 1, kMenuTopLevel, 2, L"Two");
    OpenSkinnedMenu(owner.m_hWnd, 0, 120, POINT{150, 150}, 0, entries, 2);
    Pump();
    ASSERT_NE(FindMenuWindow(), nullptr);
    SetActiveWindow(owner.m_hWnd);  // what a click on the owner's window does
    Pump();
    // Losing activation closes the menu, and no choice is reported.
    EXPECT_EQ(FindMenuWindow(), nullptr);
    EXPECT_TRUE(owner.Of(kMsgMenuChoice).empty());
}
