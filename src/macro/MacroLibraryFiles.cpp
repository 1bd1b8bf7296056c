// Writing library macros back to their files, and copying and deleting whole library folders.
#include <windows.h>

#include <vector>

#include "app/Log.h"
#include "app/SafeFileName.h"
#include "app/SaveFailure.h"
#include "macro/MacroCodec.h"
#include "macro/MacroLibrary.h"

void FlushDirtyItem(const MacroLibraryKind& kind, IMacroTree* tree, HTREEITEM item) {
    if (!tree || !item) {
        WriteLog(L"%s: pItem=0x%0x(%s) error", kind.flushName, unsigned(uintptr_t(item)), tree ? L"" : L"no list");
        return;
    }
    if (tree->ItemKind(item) == kFolderItem) return;
    std::wstring path;
    if (!LibraryItemPath(kind, *tree, item, &path)) {
        WriteLog(L"%s", kind.pathFailedLog);
        return;
    }
    // A record not read in from its file has nothing unwritten.
    StMacro* macro = FindLibraryRecordInMemory(kind, tree->ItemMacroId(item));
    if (!macro || !(macro->flags & kMacroDirtyFlags)) return;
    StMacro clean = *macro;
    clean.flags &= ~kMacroDirtyFlags;
    uint8_t block[kMacroRecordSize];
    EncodeMacroBlock(clean, block);
    DWORD error = MyCreateFile(path.c_str(), block, sizeof block);
    if (error) {
        // The record keeps its change bits, so the next flush tries again.
        WriteLog(L"%s: WriteFile err=0x%x, %s", kind.flushName, error, path.c_str());
        ReportSaveFailure(std::wstring(kind.bullets ? L"The bullet macro \"" : L"The macro \"") +
                              std::wstring(clean.name, wcsnlen(clean.name, kMacroNameChars)) + L"\"",
                          path, error);
        return;
    }
    ForgetSaveFailure();
    macro->flags &= ~kMacroDirtyFlags;
}

void Flush_Dirty_Macro(IMacroTree* tree, HTREEITEM item) {
    FlushDirtyItem(kMacroLibrary, tree, item);
}
void Flush_Dirty_Macro_MCB(IMacroTree* tree, HTREEITEM item) {
    FlushDirtyItem(kBulletLibrary, tree, item);
}

void FlushDirtyBelow(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM item) {
    for (HTREEITEM child : tree.Children(item)) {
        if (tree.ItemKind(child) == kFolderItem)
            FlushDirtyBelow(kind, tree, child);
        else
            FlushDirtyItem(kind, &tree, child);
    }
}

namespace {

// Every file below `folder`, as paths relative to it, collected before anything is copied so that a target
// inside the source cannot feed the walk.
void CollectFiles(const std::wstring& folder, const std::wstring& relative, int depth, std::vector<std::wstring>* out) {
    if (depth > kMaxLibraryDepth) return;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + relative + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            bool link = found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
            if (!link && name[0] != L'.' && name[0] != L'$')
                CollectFiles(folder, relative + L"\\" + name, depth + 1, out);
        } else if (!PassOverDeviceName(folder + relative + L"\\" + name, L"CopyFolderTree")) {
            out->push_back(relative + L"\\" + name);
        }
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

// The path that names the file or folder itself: one named after a device is reached through the "\\?\" form,
// which the system takes as it stands (the plain form would name the device).
std::wstring FileItself(const std::wstring& path) {
    if (IsReservedDevicePath(path) && path.size() > 2 && path[1] == L':') return L"\\\\?\\" + path;
    return path;
}

bool HasExtension(const std::wstring& path, const wchar_t* extension) {
    size_t dot = path.rfind(L'.');
    return dot != std::wstring::npos && path.find(L'\\', dot) == std::wstring::npos &&
           path.compare(dot + 1, std::wstring::npos, extension) == 0;
}

} // namespace

bool CopyFolderTree(const std::wstring& source, const std::wstring& target, const wchar_t* lockedExtension) {
    size_t slash = source.find_last_of(L'\\');
    const std::wstring sourceName = slash == std::wstring::npos ? source : source.substr(slash + 1);
    std::vector<std::wstring> files;
    CollectFiles(source, L"", 0, &files);
    bool allCopied = true;
    for (const std::wstring& relative : files) {
        const std::wstring to = target + L"\\" + sourceName + relative;
        const std::wstring from = source + relative;
        bool relock = lockedExtension && HasExtension(relative, lockedExtension);
        if (!relock && GetFileAttributesW(to.c_str()) != INVALID_FILE_ATTRIBUTES) continue;
        if (!MyCopyFile(to.c_str(), from.c_str(), relock)) allCopied = false;
    }
    return allCopied;
}

int DeleteFolderTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        // An empty listing still leaves the folder itself to remove.
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_NO_MORE_FILES) return 0;
    } else {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring full = folder + L"\\" + name;
            bool ok;
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
                (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                ok = RemoveDirectoryW(FileItself(full).c_str()) != 0; // a link: remove the link, never its target
            } else if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                ok = DeleteFolderTree(full) != 0;
            } else {
                const std::wstring file = FileItself(full);
                SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
                ok = DeleteFileW(file.c_str()) != 0;
            }
            if (!ok) {
                DWORD error = GetLastError();
                FindClose(find);
                SetLastError(error);
                return 0;
            }
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    return RemoveDirectoryW(FileItself(folder).c_str()) ? 1 : 0;
}
