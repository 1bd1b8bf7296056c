#pragma once
// The file operations the macro and bullet editors offer on their library lists: new macro and folder,
// rename, delete, import and export of folders. Each asks and tells the user through the skinned boxes
// (owned by the list's owner window) and keeps the list, the records and the files in step.

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "macro/MacroLibrary.h"

// The owner's check before a macro is deleted: false refuses (the check tells the user itself).
using MayDeleteMacro = std::function<bool(uint32_t macroId)>;

// The parent of a new item: the selected item when it is a folder, else the top level (null).
HTREEITEM NewItemParent(IMacroTree& tree, HTREEITEM selected);
// False, after telling the user, when the library already holds 2000 records.
bool LibraryHasRoom(const MacroLibraryKind& kind, HWND owner);
// Checks a name entered for an item under `parent`: "Invalid name." or, for a sibling other than `except`
// with that name, tc_macro_msg8. Gives the name to use.
bool CheckNewItemName(IMacroTree& tree, HTREEITEM parent, const std::wstring& entered, std::wstring* name,
                      HTREEITEM except = nullptr);
// Adds a copy of `record` (with both change bits set) to the library's list and an item for it under
// `parent`. Returns the item, or null when either cannot be added.
HTREEITEM AddLibraryRecordItem(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM parent, const StMacro& record);

// New macro: asks for a name (tc_macro_msg11) and adds a new empty macro. Returns its item or null.
HTREEITEM NewLibraryMacro(IMacroTree& tree, HTREEITEM selected);
// New folder: asks for a name (tc_macro_msg13) and adds a folder item; the folder reaches the disk with
// its first macro. Returns its item or null.
HTREEITEM NewLibraryFolder(IMacroTree& tree, HTREEITEM selected);
// Renames a macro or folder item, its record and its file or folder. True after a rename (the key page
// then shows the new macro names).
bool RenameLibraryItem(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM item);
// Asks (tc_msg6), applies `mayDelete` to the macro or to every macro below the folder, then removes the
// items, the records and the file or folder. True when the items were removed.
bool DeleteLibraryItem(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM item, const MayDeleteMacro& mayDelete);
// Copies the selected folder (for a selected macro its folder; for a top-level macro or none the whole
// library folder) into a folder the user picks; `locked` writes every bullet file there as locked.
bool ExportLibraryFolder(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM selected, bool locked);
// Copies a folder the user picks into the selected folder (or the top level), shows it and loads its
// macros under new ids, which are written back to the copied files. Returns the new folder item or null.
HTREEITEM ImportLibraryFolder(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM selected);
