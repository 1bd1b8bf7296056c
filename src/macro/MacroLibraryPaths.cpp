// The library folders, the mapping from list items to file paths, and the file primitives of the library.
#include <algorithm>
#include <cstring>
#include <vector>

#include "app/AtomicFile.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "app/SafeFileName.h"
#include "macro/MacroCodec.h"
#include "macro/MacroFile.h"
#include "macro/MacroLibrary.h"
#include "macro/MacroList.h"

// The first three fields are the folder under UserDataDir, the file extension and the bullets
// flag; every dispatcher below chooses by that flag.
const MacroLibraryKind kMacroLibrary = {L"Mac", L"mcf", false, L"Flush_Dirty_Macro",
                                        L"Flush_Dirty_Macro: TreeItem_To_FilePath failed"};
const MacroLibraryKind kBulletLibrary = {L"BMac", L"mcb", true, L"Flush_Dirty_Macro_MCB",
                                         L"Flush_Dirty_Macro_MCB: TreeItem_To_FilePath_MCB_MCB failed"};

CMyList& LibraryList(const MacroLibraryKind& kind) {
    return kind.bullets ? BulletList : MacroList;
}

StMacro* FindLibraryRecord(const MacroLibraryKind& kind, uint32_t id) {
    return kind.bullets ? FindBullet(id) : FindMacro(id);
}

StMacro* AddLibraryCopy(const MacroLibraryKind& kind, const StMacro& macro) {
    return kind.bullets ? AddBulletCopy(macro) : AddMacroCopy(macro);
}

bool AddLibraryEntry(const MacroLibraryKind& kind, const MacroSummary& summary, const std::wstring& path) {
    return kind.bullets ? AddBulletFromFile(summary, path) : AddMacroFromFile(summary, path);
}

void RemoveLibraryRecord(const MacroLibraryKind& kind, const StMacro& macro) {
    if (kind.bullets)
        RemoveBullet(macro);
    else
        RemoveMacro(macro);
}

void RemoveLibraryId(const MacroLibraryKind& kind, uint32_t id) {
    if (kind.bullets)
        RemoveBulletId(id);
    else
        RemoveMacroId(id);
}

StMacro* FindLibraryRecordInMemory(const MacroLibraryKind& kind, uint32_t id) {
    return kind.bullets ? FindBulletInMemory(id) : FindMacroInMemory(id);
}

std::wstring LibraryFolder(const MacroLibraryKind& kind) {
    // No separator is inserted, so UserDataDir must already end with one.
    return std::wstring(UserDataDir) + kind.folder;
}
std::wstring OrgMacroFolder() {
    return std::wstring(UserDataDir) + L"OrgMac";
}

// Collects the item and its ancestors, then builds the path from the root down. For example, macro
// "B" inside folder "A" of Mac gives LibraryFolder + "\A\B.mcf".
bool LibraryItemPath(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM item, std::wstring* path) {
    std::vector<HTREEITEM> chain;
    for (HTREEITEM at = item; at; at = tree.Parent(at)) {
        // The cap bounds the climb, so even a parent chain that loops ends here with false.
        if (int(chain.size()) >= kMaxLibraryDepth) return false;
        chain.push_back(at);
    }
    std::wstring result = LibraryFolder(kind);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        std::wstring text;
        // A single name longer than kMaxLibraryPath fails at once; the whole path is checked again
        // at the end.
        if (!tree.ItemText(*it, &text) || text.size() > size_t(kMaxLibraryPath)) return false;
        // Item texts come from names on disk or checked entries; a text that is not a plain file name
        // would lead the path elsewhere.
        if (MakeSafeFileName(text, nullptr) != FileNameCheck::Unchanged) return false;
        result += L'\\';
        result += text;
        // Only macro items get the extension; folders stay bare.
        if (tree.ItemKind(*it) != kFolderItem) {
            result += L'.';
            result += kind.extension;
        }
    }
    if (result.size() > size_t(kMaxLibraryPath)) return false;
    if (path) *path = result;
    return true;
}

bool TreeItem_To_FilePath(IMacroTree& tree, HTREEITEM item, std::wstring* path) {
    return LibraryItemPath(kMacroLibrary, tree, item, path);
}

bool TreeItem_To_FilePath_MCB(IMacroTree& tree, HTREEITEM item, std::wstring* path) {
    return LibraryItemPath(kBulletLibrary, tree, item, path);
}

bool LibraryFolderPath(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM folder, std::wstring* path) {
    // A null folder stands for the library's root folder.
    if (!folder) {
        if (path) *path = LibraryFolder(kind);
        return true;
    }
    return LibraryItemPath(kind, tree, folder, path);
}

// Returns true, after logging, when the path is skipped because it names a device.
bool PassOverDeviceName(const std::wstring& path, const wchar_t* who) {
    if (!IsReservedDevicePath(path)) return false;
    WriteLog(L"%s: %s passed over, its name is a device's", who, path.c_str());
    return true;
}

// Creates every folder above the file in path, but not the last component. It returns 1 on success
// or when there is no backslash, and 0 on failure. For "C:\a\b\f.mcf", "C:" is skipped, then
// "C:\a" and "C:\a\b" are made if missing.
int MakeSureFolderExist(const wchar_t* path) {
    if (!path) return 0;
    std::wstring full(path);
    size_t last = full.find_last_of(L'\\');
    if (last == std::wstring::npos) return 1;
    // Levels are created from the root down; a level that exists already (or a drive or share root,
    // which cannot be created) is passed over.
    for (size_t pos = full.find(L'\\'); pos != std::wstring::npos && pos <= last; pos = full.find(L'\\', pos + 1)) {
        std::wstring level = full.substr(0, pos);
        if (level.empty() || level.back() == L':' || level.back() == L'\\') continue;
        DWORD attributes = GetFileAttributesW(level.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        // ERROR_ALREADY_EXISTS counts as success: the folder may appear between the attribute
        // check and the create.
        if (!CreateDirectoryW(level.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            DWORD error = GetLastError();
            // The start of a UNC path (\\server\share) cannot be created and need not be.
            if (level.rfind(L"\\\\", 0) == 0 && std::count(level.begin(), level.end(), L'\\') <= 3) continue;
            WriteLog(L"MakeSureFolderExist: create dir %s, err=0x%x", level.c_str(), error);
            return 0;
        }
    }
    return 1;
}

// Returns the error code of the atomic write. A write that fails at creation with
// ERROR_PATH_NOT_FOUND is retried once, after the missing folders are made.
DWORD MyCreateFile(const wchar_t* path, const void* data, size_t size) {
    if (!path) return ERROR_INVALID_PARAMETER;
    if (PassOverDeviceName(path, L"MyCreateFile")) return ERROR_INVALID_NAME;
    AtomicWriteResult result = WriteFileAtomically(path, data, size);
    if (result.stage == AtomicWriteStage::Create && result.error == ERROR_PATH_NOT_FOUND && MakeSureFolderExist(path))
        result = WriteFileAtomically(path, data, size);
    // Only creation failures are logged here.
    if (result.stage == AtomicWriteStage::Create) WriteLog(L"MyCreateFile: %s, error=0x%x", path, result.error);
    return result.error;
}

namespace {

bool ReadWholeFile(const wchar_t* path, std::vector<uint8_t>* bytes) {
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    // Files of 0x40000000 bytes (1 GiB) or more are refused, so the size always fits the DWORD
    // passed to ReadFile.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < 0x40000000;
    if (ok) {
        bytes->resize(size_t(size.QuadPart));
        DWORD got = 0;
        // An empty file succeeds without a read.
        ok = bytes->empty() ||
             (ReadFile(file, bytes->data(), DWORD(bytes->size()), &got, nullptr) && got == bytes->size());
    }
    // The read's error code is kept across CloseHandle, so a caller logging GetLastError sees why
    // the read failed.
    DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return ok;
}

} // namespace

// With reencode, a block that decodes as a macro is rewritten through WriteMacroFile. Anything
// else is copied byte for byte with KeepExisting, and an existing target makes the copy return
// false without a log line.
bool MyCopyFile(const wchar_t* target, const wchar_t* source, bool reencode) {
    if (!target || !source) return false;
    if (PassOverDeviceName(source, L"MyCopyFile") || PassOverDeviceName(target, L"MyCopyFile")) return false;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(source, &bytes)) {
        WriteLog(L"MyCopyFile: %s, error=0x%x", source, GetLastError());
        return false;
    }
    StMacro macro;
    // A file that does not hold a macro is copied as it is rather than written as a broken macro.
    if (reencode && DecodeLibraryBlock(bytes.data(), bytes.size(), &macro)) return WriteMacroFile(target, macro, true);
    AtomicWriteResult result = WriteFileAtomically(target, bytes.data(), bytes.size(), AtomicWriteMode::KeepExisting);
    if (result.stage == AtomicWriteStage::Create && result.error == ERROR_PATH_NOT_FOUND && MakeSureFolderExist(target))
        result = WriteFileAtomically(target, bytes.data(), bytes.size(), AtomicWriteMode::KeepExisting);
    if (!result.ok() && result.error != ERROR_ALREADY_EXISTS)
        WriteLog(L"MyCopyFile: %s, error=0x%x", target, result.error);
    return result.ok();
}

bool DecodeLibraryBlock(const uint8_t* bytes, size_t size, StMacro* out) {
    // Fewer than kMacroRecordSize bytes cannot hold a record.
    if (!bytes || size < size_t(kMacroRecordSize)) return false;
    StMacro macro;
    uint32_t first;
    // memcpy reads the first word without assuming the buffer is aligned.
    memcpy(&first, bytes, sizeof first);
    if (first == kMacroMagic)
        memcpy(&macro, bytes, kMacroRecordSize); // stored without enciphering
    else
        DecodeMacroBlock(bytes, &macro);
    // The magic is checked after deciphering, so bytes that are not a macro are rejected.
    if (macro.magic != kMacroMagic) return false;
    // The last name character is forced to 0, so a name stored without a terminator cannot run
    // past the array.
    macro.name[kMacroNameChars - 1] = 0;
    *out = macro;
    return true;
}
