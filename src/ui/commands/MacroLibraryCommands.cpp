/*
 * Carries out the library list commands: new macro, new folder, rename, delete, and folder import
 * and export. Each command asks for input through the file dialogs or message boxes and checks a
 * new name against the item's siblings. It then changes the records, the tree items and the files
 * in an order that allows undo or redraw: changed records are flushed before files move, and items
 * that show pictures are removed before their folder moves and rebuilt after. The tree is reached
 * only through IMacroTree, and the records through a MacroLibraryKind.
 */
#include "ui/commands/MacroLibraryCommands.h"

#include <cwchar>

#include "app/FixedText.h"
#include "app/Log.h"
#include "app/SafeFileName.h"
#include "config/GlobalVars.h"
#include "macro/MacroList.h"
#include "text/UiText.h"
#include "ui/controls/FileDialogs.h"
#include "ui/controls/MessageBoxes.h"

namespace {

// Used for the error messages. The text is cut to fit 128 characters.
std::wstring Formatted(const wchar_t* format, unsigned value) {
    wchar_t text[128];
    swprintf(text, 128, format, value);
    return text;
}

// The folder part of a path (before its last "\") and the last part.
void SplitPath(const std::wstring& path, std::wstring* folder, std::wstring* leaf) {
    // For example, "C:\Lib\A.m" gives folder "C:\Lib" and leaf "A.m". A path with no backslash
    // gives an empty folder and the whole path as the leaf.
    size_t slash = path.find_last_of(L'\\');
    *folder = slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
    *leaf = slash == std::wstring::npos ? path : path.substr(slash + 1);
}

bool PathExists(const std::wstring& path) {
    // Any attribute read counts as existing, so this is true for a file or a folder.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring PictureOf(const std::wstring& folderPath, const std::wstring& name) {
    // A folder's picture lives inside it and is named after it: "C:\Lib\Guns" with name "Guns"
    // gives "C:\Lib\Guns\Guns.png".
    return folderPath + L"\\" + name + L".png";
}

// Asks for a name with `prompt`; false on cancel or after refusing the name.
bool AskItemName(IMacroTree& tree, HTREEITEM parent, const std::wstring& prompt, HTREEITEM except, std::wstring* name) {
    wchar_t entered[260] = {};
    // An empty entry counts as a cancel. `except` lets a renamed item keep a name equal to its
    // own.
    if (!AskFileName(prompt.c_str(), entered, tree.Owner()) || !entered[0]) return false;
    return CheckNewItemName(tree, parent, entered, name, except);
}

// Shows a folder again after its items were taken out: a folder item with its picture, then its contents.
HTREEITEM ShowFolder(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM parent, const std::wstring& folderPath,
                     const std::wstring& name) {
    HTREEITEM item = tree.AddItem(parent, name, kFolderItem, 0, PictureOf(folderPath, name));
    // No item means no scan, so nothing is added below a folder that could not be shown.
    if (!item) return nullptr;
    LibraryScan scan;
    scan.tree = &tree;
    scan.parent = item;
    // Whether subfolders are scanned follows gVar.MacroDir, as in the folder import.
    scan.descend = gVar.MacroDir != 0;
    ScanLibrary(kind, folderPath, scan);
    return item;
}

bool RenameMacroItem(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM item, const std::wstring& path,
                     const std::wstring& name) {
    std::wstring folder, leaf;
    SplitPath(path, &folder, &leaf);
    // The file stays in its folder and only its base name changes: "C:\Lib\Old.<ext>" renamed to
    // "Fire" becomes "C:\Lib\Fire.<ext>".
    const std::wstring newPath = folder + L"\\" + name + L"." + kind.extension;
    // A macro whose record is not found still has its file moved; only the record steps are
    // skipped.
    StMacro* macro = FindLibraryRecord(kind, tree.ItemMacroId(item));
    wchar_t oldName[kMacroNameChars] = {};
    if (macro) {
        // The record takes the new name first and is written to its old file, which is then moved.
        CopyText(oldName, macro->name);
        CopyText(macro->name, name.c_str());
        macro->flags |= kMacroFlagSettingsDirty;
        FlushDirtyItem(kind, &tree, item);
    }
    // Without a replace flag the move fails when a file of the new name exists. Write-through
    // returns only after the move reaches the disk.
    if (!MoveFileExW(path.c_str(), newPath.c_str(), MOVEFILE_WRITE_THROUGH)) {
        DWORD error = GetLastError();
        if (macro) {
            // The record is written again under its old name, so the unmoved file matches the name
            // the list still shows.
            CopyText(macro->name, oldName);
            macro->flags |= kMacroFlagSettingsDirty;
            FlushDirtyItem(kind, &tree, item);
        }
        ShowMessage(Formatted(L"Rename failed. err=0x%x", error), tree.Owner());
        return false;
    }
    tree.SetItemText(item, name);
    return true;
}

bool RenameFolderItem(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM item, const std::wstring& path,
                      const std::wstring& name) {
    std::wstring parentFolder, oldName;
    SplitPath(path, &parentFolder, &oldName);
    const std::wstring newPath = parentFolder + L"\\" + name;
    // Changed macros below are written first: their items may be rebuilt from the disk.
    FlushDirtyBelow(kind, tree, item);
    if (!PathExists(path)) { // a folder reaches the disk with its first macro
        tree.SetItemText(item, name);
        return true;
    }
    HTREEITEM parent = tree.Parent(item);
    // The list holds the pictures open; their items go before the move and come back after it.
    const bool rebuild = tree.ShowsPicture(item);
    // Deleting the item frees the pictures of the folder and of everything below it, so the folder
    // can move.
    if (rebuild) tree.DeleteItem(item);
    const std::wstring oldPicture = PictureOf(path, oldName), newPicture = PictureOf(path, name);
    // The picture is renamed inside the old folder first. Once the folder moves, it sits at
    // "<newPath>\<name>.png", which is the path ShowFolder is given.
    const bool pictureMoved = PathExists(oldPicture) && MoveFileW(oldPicture.c_str(), newPicture.c_str());
    if (!MoveFileW(path.c_str(), newPath.c_str())) {
        DWORD error = GetLastError();
        // Both undo steps restore the state before the rename: the picture gets its old name, and
        // the items are rebuilt from the unmoved folder.
        if (pictureMoved) MoveFileW(newPicture.c_str(), oldPicture.c_str());
        if (rebuild) ShowFolder(kind, tree, parent, path, oldName);
        ShowMessage(Formatted(L"Rename failed. err=0x%x", error), tree.Owner());
        return false;
    }
    // Macros below whose records are not read in yet find their files under the new name.
    MoveMacroFolder(path, newPath);
    if (rebuild)
        ShowFolder(kind, tree, parent, newPath, name);
    else
        tree.SetItemText(item, name);
    return true;
}

// Applies the owner's check to the item's macro or to every macro below the folder.
bool MayDeleteItem(IMacroTree& tree, HTREEITEM item, const MayDeleteMacro& mayDelete) {
    // An empty check allows every delete.
    if (!mayDelete) return true;
    if (tree.ItemKind(item) != kFolderItem) return mayDelete(tree.ItemMacroId(item));
    // The first refusal anywhere below stops the walk, so nothing is deleted. An empty folder is
    // allowed.
    for (HTREEITEM child : tree.Children(item))
        if (!MayDeleteItem(tree, child, mayDelete)) return false;
    return true;
}

// Drops the record of every macro at any depth below `item`. Folders have no records of their own.
void RemoveRecordsBelow(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM item) {
    for (HTREEITEM child : tree.Children(item)) {
        if (tree.ItemKind(child) == kFolderItem) {
            RemoveRecordsBelow(kind, tree, child);
        } else {
            RemoveLibraryId(kind, tree.ItemMacroId(child));
        }
    }
}

bool IsMissingPathError(DWORD error) {
    // A file or folder that is already gone counts as deleted and raises no message.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

} // namespace

HTREEITEM NewItemParent(IMacroTree& tree, HTREEITEM selected) {
    // A selected macro does not give its folder; a new item then goes to the top level.
    return selected && tree.ItemKind(selected) == kFolderItem ? selected : nullptr;
}

bool LibraryHasRoom(const MacroLibraryKind& kind, HWND owner) {
    // The count is of records already in the list, so a full library refuses before any name is
    // asked.
    if (LibraryList(kind).m_nCount < kMaxLibraryRecords) return true;
    ShowMessage(kind.bullets ? L"The number of bullet is up to the maximum"
                             : L"The number of macro is up to the maximum",
                owner);
    return false;
}

bool CheckNewItemName(IMacroTree& tree, HTREEITEM parent, const std::wstring& entered, std::wstring* name,
                      HTREEITEM except) {
    // The sibling check and the caller use the name TakeLibraryName gives back, not the text as
    // entered.
    if (!TakeLibraryName(entered, name)) {
        ShowMessage(L"Invalid name.", tree.Owner());
        return false;
    }
    if (HasSiblingNamed(tree, parent, *name, except)) {
        ShowMessage(UiText.tc_macro_msg(8), tree.Owner());
        return false;
    }
    return true;
}

HTREEITEM AddLibraryRecordItem(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM parent,
                               const StMacro& record) {
    StMacro* copy = AddLibraryCopy(kind, record);
    if (!copy) return nullptr;
    HTREEITEM item = tree.AddItem(parent, copy->name, kMacroItem, copy->id, std::wstring());
    // The copy is taken out again, so a record never stays in the list without an item.
    if (!item) {
        RemoveLibraryRecord(kind, *copy);
        return nullptr;
    }
    // The bits are set only once the item exists.
    copy->flags |= kMacroDirtyFlags; // so that it is written at once when saving is automatic
    return item;
}

HTREEITEM NewLibraryMacro(IMacroTree& tree, HTREEITEM selected) {
    if (!LibraryHasRoom(kMacroLibrary, tree.Owner())) return nullptr;
    HTREEITEM parent = NewItemParent(tree, selected);
    std::wstring name;
    if (!AskItemName(tree, parent, UiText.tc_macro_msg(11), nullptr, &name)) return nullptr;
    StMacro macro;
    NewMacro(&macro, name.c_str());
    // A new id must not clash with a macro or a bullet, since both lists are searched before the
    // id is kept.
    if (FindMacro(macro.id) || FindBullet(macro.id)) macro.id = NewUniqueMacroId();
    return AddLibraryRecordItem(kMacroLibrary, tree, parent, macro);
}

HTREEITEM NewLibraryFolder(IMacroTree& tree, HTREEITEM selected) {
    HTREEITEM parent = NewItemParent(tree, selected);
    std::wstring name;
    if (!AskItemName(tree, parent, UiText.tc_macro_msg(13), nullptr, &name)) return nullptr;
    // Only the tree changes here; the id is 0 and there is no picture.
    return tree.AddItem(parent, name, kFolderItem, 0, std::wstring());
}

bool RenameLibraryItem(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM item) {
    if (!item) return false;
    const bool folder = tree.ItemKind(item) == kFolderItem;
    std::wstring name;
    // Siblings are those under the item's own parent, and the item itself is excepted.
    if (!AskItemName(tree, tree.Parent(item), folder ? UiText.tc_macro_msg(13) : UiText.tc_macro_msg(11), item, &name))
        return false;
    std::wstring path;
    // The path is read from the tree before anything changes, because both renames need the old
    // location.
    if (!LibraryItemPath(kind, tree, item, &path)) {
        ShowMessage(L"Rename failed.", tree.Owner());
        return false;
    }
    return folder ? RenameFolderItem(kind, tree, item, path, name) : RenameMacroItem(kind, tree, item, path, name);
}

bool DeleteLibraryItem(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM item,
                       const MayDeleteMacro& mayDelete) {
    // Cancelling the question, or a null item, leaves everything as it was.
    if (!item || !AskYesNo(UiText.tc_msg(6).c_str(), tree.Owner())) return false;
    if (!MayDeleteItem(tree, item, mayDelete)) return false;
    std::wstring path;
    // The path must be read while the item is still in the tree.
    if (!LibraryItemPath(kind, tree, item, &path)) {
        ShowMessage(L"Get file path failed.", tree.Owner());
        return false;
    }
    const bool folder = tree.ItemKind(item) == kFolderItem;
    if (!folder) {
        // RemoveRecordsBelow looks only at children, so a macro item's own record is removed here.
        RemoveLibraryId(kind, tree.ItemMacroId(item));
    }
    RemoveRecordsBelow(kind, tree, item);
    // From here on the items are gone, so a failed disk delete is only reported and the result is
    // still true.
    tree.DeleteItem(item);
    if (folder) {
        if (!DeleteFolderTree(path)) {
            DWORD error = GetLastError();
            if (!IsMissingPathError(error))
                ShowMessage(Formatted(L"Remove Directory failed, err = %d.", error), tree.Owner());
        }
    } else if (!DeleteFileW(path.c_str())) {
        DWORD error = GetLastError();
        if (!IsMissingPathError(error)) {
            WriteLog(L"DeleteFile %s, err=%d", path.c_str(), error);
            ShowMessage(Formatted(L"Delete File failed, err = %d.", error), tree.Owner());
        }
    }
    return true;
}

bool ExportLibraryFolder(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM selected, bool locked) {
    std::wstring target;
    if (!AskFolder(tree.Owner(), &target)) return false;
    // A selected macro gives its parent folder, or null for a top-level macro. A selected folder
    // or no selection is used as it stands.
    HTREEITEM folder = selected && tree.ItemKind(selected) != kFolderItem ? tree.Parent(selected) : selected;
    std::wstring source;
    if (!LibraryFolderPath(kind, tree, folder, &source)) return false;
    // The extension is passed only when `locked` is set; otherwise null is passed.
    return CopyFolderTree(source, target, locked ? kind.extension : nullptr);
}

HTREEITEM ImportLibraryFolder(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM selected) {
    std::wstring source;
    if (!AskFolder(tree.Owner(), &source)) return nullptr;
    // "D:\Macros\" becomes "D:\Macros" with leaf "Macros". A lone "\" is kept because the size
    // must stay above 1.
    while (source.size() > 1 && source.back() == L'\\')
        source.pop_back();
    std::wstring ignored, sourceName;
    SplitPath(source, &ignored, &sourceName);
    // A drive root or anything else that is not one plain folder name cannot become a library folder.
    if (MakeSafeFileName(sourceName, nullptr) != FileNameCheck::Unchanged) {
        ShowMessage(L"Invalid name.", tree.Owner());
        return nullptr;
    }
    HTREEITEM parent = NewItemParent(tree, selected);
    // The folder name must be free among the new parent's children, just as a typed name must be.
    if (HasSiblingNamed(tree, parent, sourceName)) {
        ShowMessage(UiText.tc_macro_msg(8), tree.Owner());
        return nullptr;
    }
    std::wstring target;
    if (!LibraryFolderPath(kind, tree, parent, &target)) return nullptr;
    CopyFolderTree(source, target);
    // CopyFolderTree puts the source under the target by its own name, which is where the new item
    // and the scan look.
    const std::wstring copied = target + L"\\" + sourceName;
    HTREEITEM item = tree.AddItem(parent, sourceName, kFolderItem, 0, PictureOf(copied, sourceName));
    if (!item) return nullptr;
    LibraryScan scan;
    scan.tree = &tree;
    scan.parent = item;
    // Copied macros get new ids and are read in, taking their names from the files, so they cannot
    // clash with the ids already in the library.
    scan.newIds = true;
    scan.load = true;
    scan.takeNameFromFile = true;
    scan.descend = gVar.MacroDir != 0;
    ScanLibrary(kind, copied, scan);
    // Writes the new ids and names back to the copied files.
    FlushDirtyBelow(kind, tree, item);
    return item;
}
