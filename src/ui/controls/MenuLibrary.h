#pragma once
// The program's side of the skinned popup menus drawn by MenuEx.dll: loading the library at start-up,
// the eight skin bitmap paths, filling menu entries, opening a menu and closing it. A choice comes back
// to the owner window as message kMsgMenuChoice (wParam = the entry's id, lParam = the tag given at
// opening); every receiver first calls CloseSkinnedMenu and then acts on the id.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "menuex/MenuExApi.h"

// The frame colour handed to the library (red 80, green 80, blue 80).
inline constexpr COLORREF kMenuFrameColour = 0x505050;

// Loads "MenuEx.dll" and its four entry points; without all of them the library is not used. Then
// builds the image paths. Returns true when the library is in use.
bool LoadMenuLibrary();
bool MenuLibraryInUse();
// Rebuilds the eight bitmap paths from the current skin folder (also after a skin change).
void BuildMenuImagePaths();
// One of the eight paths (0 to 7) in the order the library takes them.
const std::wstring& MenuImagePath(int index);
// Writes entry `index`; the text is cut to 39 characters.
void AddMenuEntry(MenuEntry* entries, int index, int parent, uint32_t id, const wchar_t* text);
// Opens a menu through the library with the OPT menu colours, the paths and the frame colour; does
// nothing when the library is not in use. `number` is 25 for drop-down lists, 0 otherwise.
void OpenSkinnedMenu(HWND owner, int number, int width, POINT position, uint32_t tag, MenuEntry* entries, int count);
// DestroyMenuEx when the library is in use: closes an open skinned menu.
void CloseSkinnedMenu();
