#pragma once
// What MenuEx.dll shares with the program: one entry of a skinned popup menu as the library takes it (88
// bytes, in arrays the caller zero-fills), the entry points the program calls, and the message that brings
// a choice back to the owner window (wParam = the entry's id, lParam = the tag given at opening).

#include <windows.h>

#include <cstddef>
#include <cstdint>

inline constexpr UINT kMsgMenuChoice = 1143;

struct MenuEntry {
    int32_t parent;  // kMenuTopLevel, or the index (0 to 254) of the entry this one opens under
    uint32_t id;     // returned to the owner when the entry is chosen
    wchar_t text[40];
};
static_assert(sizeof(MenuEntry) == 88);
static_assert(offsetof(MenuEntry, id) == 4);
static_assert(offsetof(MenuEntry, text) == 8);

inline constexpr int32_t kMenuTopLevel = 255;

// The library's entry point that opens a menu (19 arguments).
using CreateMenuExFn = int (*)(HWND owner, int number, int width, POINT* position, COLORREF textNormal,
                               COLORREF textHover, COLORREF textPressed, const wchar_t* image1, const wchar_t* image2,
                               const wchar_t* image3, const wchar_t* image4, const wchar_t* image5,
                               const wchar_t* image6, const wchar_t* image7, const wchar_t* image8, uint32_t tag,
                               COLORREF* frameColour, MenuEntry* entries, int count);
using DestroyMenuExFn = void (*)();
