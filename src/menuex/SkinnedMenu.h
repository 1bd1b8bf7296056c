#pragma once
// The one skinned menu that can be open at a time: a pop-up window per level (the top level and each open
// sub-menu), driven by mouse and keyboard. A choice closes the menu and posts kMsgMenuChoice to the owner
// (wParam = the entry's id, lParam = the tag). A click outside (anything that takes the activation away)
// closes it without a choice.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "menuex/MenuLook.h"
#include "menuex/MenuExApi.h"

struct MenuOpenRequest {
    HWND owner;
    int rowHeight;  // 0: the default height
    int width;
    POINT position;
    COLORREF textNormal, textHover, textPressed, frame;
    const wchar_t* paths[8];
    uint32_t tag;
    const MenuEntry* entries;
    int count;
};

class SkinnedMenu {
public:
    static SkinnedMenu& Instance();

    bool Open(const MenuOpenRequest& request);
    void Close();
    bool IsOpen() const { return !m_levels.empty(); }
    // A key for the open menu (Up, Down, Left, Right, Enter, Escape); false when not taken.
    bool OnKey(UINT vk);

private:
    struct Level {
        HWND window = nullptr;
        std::vector<int> rows;  // entry indexes shown, in order
        int hover = -1;         // row index
        int pressed = -1;
    };

    static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    int LevelOf(HWND window) const;
    bool OpensSubMenu(int entry) const;
    std::vector<int> ChildrenOf(int parent) const;
    // Creates a level window for the rows at `at` (kept on the screen); false when it cannot be made.
    bool PushLevel(std::vector<int> rows, POINT at, bool activate);
    void PopLevelsAbove(int level);
    void SetHover(int level, int row);
    void OpenSubMenu(int level, int row);
    void Choose(int entry);
    void Paint(int level);
    int RowAt(int level, int y) const;

    HWND m_hOwner = nullptr;
    uint32_t m_nTag = 0;
    int m_nWidth = 0;
    std::vector<MenuEntry> m_entries;
    std::vector<Level> m_levels;
    MenuLook m_look;
    bool m_bClosing = false;
};
