// Reading the library folders into the macro lists and the tree lists.
#include <windows.h>

#include "app/FixedText.h"
#include "app/SafeFileName.h"
#include "config/GlobalVars.h"
#include "macro/MacroCodec.h"
#include "macro/MacroLibrary.h"
#include "macro/MacroLibraryCache.h"

namespace {

// Lists a folder's entries (without "." and ".."), in the order the file system gives them.
template <typename Visit> void ForEachEntry(const std::wstring& folder, Visit visit) {
    WIN32_FIND_DATAW found;
    // The basic information leaves out the short names, which the system would otherwise make up per file.
    HANDLE find = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                   FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (wcscmp(found.cFileName, L".") == 0 || wcscmp(found.cFileName, L"..") == 0) continue;
        if (!visit(found)) break;
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

// The part after the last ".", or empty.
std::wstring ExtensionOf(const std::wstring& name) {
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1);
}

} // namespace

LibraryFileContents ReadLibraryFileContents(const std::wstring& path, StMacro* macro) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return LibraryFileContents::Unreadable;
    uint8_t block[kMacroRecordSize];
    DWORD got = 0;
    BOOL ok = ReadFile(file, block, kMacroRecordSize, &got, nullptr);
    CloseHandle(file);
    if (!ok) return LibraryFileContents::Unreadable;
    return DecodeLibraryBlock(block, got, macro) ? LibraryFileContents::Macro : LibraryFileContents::NoMacro;
}

bool ReadLibraryFile(const std::wstring& path, StMacro* macro) {
    return ReadLibraryFileContents(path, macro) == LibraryFileContents::Macro;
}

namespace {

bool IsSkippedFolder(const wchar_t* name) {
    return name[0] == L'.' || name[0] == L'$';
}

std::wstring FolderPicture(const std::wstring& folder, const std::wstring& name) {
    return folder + L"\\" + name + L"\\" + name + L".png";
}

void TakeMacroFile(const MacroLibraryKind& kind, const std::wstring& folder, const WIN32_FIND_DATAW& found,
                   const LibraryScan& scan) {
    // A read-only file is not part of the library: its macro could not be saved.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) return;
    const std::wstring fileName = found.cFileName;
    const std::wstring path = folder + L"\\" + fileName;
    StMacro macro;
    if (!(scan.cache ? scan.cache->ReadMacro(path, found, &macro) : ReadLibraryFile(path, &macro))) return;
    if (!kind.bullets && !IsMacroSupported(macro)) return;
    if (scan.newIds) {
        macro.id = NewUniqueMacroId();
        macro.flags |= kMacroFlagSettingsDirty;
    }
    wchar_t title[kMacroNameChars];
    CopyText(title, CutAtLastDot(fileName).c_str());
    if (scan.takeNameFromFile && !SameNameIgnoringCase(macro.name, title)) CopyText(macro.name, title);
    if (scan.load) AddLibraryCopy(kind, macro);
    if (scan.tree) scan.tree->AddItem(scan.parent, title, kMacroItem, macro.id, std::wstring());
}

} // namespace

int ScanLibrary(const MacroLibraryKind& kind, const std::wstring& folder, const LibraryScan& scan, int depth) {
    int result = 1;
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW& found) {
        const std::wstring name = found.cFileName;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            if (!scan.descend || IsSkippedFolder(found.cFileName)) return true;
            LibraryScan inner = scan;
            if (scan.tree) {
                inner.parent = scan.tree->AddItem(scan.parent, name, kFolderItem, 0, FolderPicture(folder, name));
                if (!inner.parent) result = 0;
            }
            if (result && depth + 1 >= kMaxLibraryDepth) result = 0;
            if (result) result = ScanLibrary(kind, folder + L"\\" + name, inner, depth + 1);
            return result != 0;
        }
        if (ExtensionOf(name) == kind.extension) TakeMacroFile(kind, folder, found, scan);
        return true;
    });
    return result;
}

void LoadOrgMacros() {
    const std::wstring folder = OrgMacroFolder();
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW& found) {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
        const std::wstring extension = ExtensionOf(found.cFileName);
        const MacroLibraryKind* kind = extension == L"mcb"   ? &kBulletLibrary
                                       : extension == L"mcf" ? &kMacroLibrary
                                                             : nullptr;
        StMacro macro;
        if (kind && ReadLibraryFile(folder + L"\\" + found.cFileName, &macro)) AddLibraryCopy(*kind, macro);
        return true;
    });
}

int ScanWholeLibrary(const MacroLibraryKind& kind, LibraryScan scan) {
    CLibraryFileCache cache(kind);
    cache.Load();
    scan.cache = &cache;
    int result = ScanLibrary(kind, LibraryFolder(kind), scan);
    cache.Save();
    return result;
}

void LoadMacroLibraries() {
    LoadOrgMacros();
    LibraryScan scan;
    scan.load = true;
    scan.descend = gVar.MacroDir != 0;
    ScanWholeLibrary(kMacroLibrary, scan);
    ScanWholeLibrary(kBulletLibrary, scan);
}
