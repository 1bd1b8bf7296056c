/*
 * Saves and loads single macro files. WriteMacroFile encodes a copy of a record into one
 * fixed-size block, writes it to a ".tmp" file beside the target and moves that over the target,
 * reporting any failure to the log and through ReportSaveFailure. LoadMacroFile reads one block
 * back and leaves all checking to ReadMacroBytes. CreateFoldersForFile runs before each write; its
 * result is not checked, so a missing folder shows up as the CreateFile failure.
 */
#include "macro/MacroFile.h"

#include <windows.h>

#include <string>

#include "app/Log.h"
#include "app/SaveFailure.h"
#include "macro/MacroLibrary.h"

bool CreateFoldersForFile(const wchar_t* path) {
    std::wstring folder(path);
    size_t last = folder.find_last_of(L"\\/");
    // A bare file name lives in the current folder, which needs nothing created.
    if (last == std::wstring::npos) return true;
    // Example: "C:\Mac\Sub\a.mcf" leaves "C:\Mac\Sub"; the loop then tries "C:\Mac" and
    // "C:\Mac\Sub", skipping the drive "C:" and the empty level before a leading backslash.
    folder.resize(last);
    // Walk the path and create each level; levels that exist (and a drive or share root) fail harmlessly.
    for (size_t pos = 0; pos <= folder.size(); ++pos) {
        if (pos == folder.size() || folder[pos] == L'\\' || folder[pos] == L'/') {
            std::wstring level = folder.substr(0, pos);
            if (!level.empty() && level.back() != L':') CreateDirectoryW(level.c_str(), nullptr);
        }
    }
    // Success is judged by the end result rather than by CreateDirectoryW, so folders that already
    // existed count as present.
    DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool WriteMacroFile(const wchar_t* path, const StMacro& macro, bool lock) {
    if (!path || PassOverDeviceName(path, L"save_macro_to_file_mcb")) return false;
    CreateFoldersForFile(path);

    // The caller's record is left as it is; only the written copy loses its change bits and gains
    // the lock.
    StMacro copy = macro;
    copy.flags &= ~kMacroDirtyFlags;
    if (lock) copy.lock = kMacroLocked;
    uint8_t block[kMacroRecordSize];
    EncodeMacroBlock(copy, block);
    auto tellFailure = [&](DWORD error) {
        ReportSaveFailure(L"The macro \"" + std::wstring(copy.name, wcsnlen(copy.name, kMacroNameChars)) + L"\"", path,
                          error);
    };

    std::wstring temp = std::wstring(path) + L".tmp";
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        WriteLog(L"save_macro_to_file_mcb: CreateFile err=0x%x, %s", error, path);
        tellFailure(error);
        return false;
    }
    DWORD written = 0;
    BOOL ok = WriteFile(file, block, kMacroRecordSize, &written, nullptr) && written == kMacroRecordSize &&
              FlushFileBuffers(file);
    // The error is taken before CloseHandle, which can overwrite the thread's last error.
    DWORD error = ok ? 0 : GetLastError();
    CloseHandle(file);
    // Only a complete, flushed temp file replaces the target, so a failed write leaves the old
    // file as it was.
    if (ok && !MoveFileExW(temp.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        ok = FALSE;
        error = GetLastError();
    }
    if (!ok) {
        WriteLog(L"save_macro_to_file_mcb: WriteFile err=0x%x", error);
        // The leftover temp file is removed; the target was never touched on this path.
        DeleteFileW(temp.c_str());
        tellFailure(error);
        return false;
    }
    ForgetSaveFailure();
    return true;
}

MacroReadResult LoadMacroFile(const wchar_t* path, bool acceptPlain, StMacro* out) {
    if (!path || PassOverDeviceName(path, L"LoadMacroFile")) return MacroReadResult::Unreadable;
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return MacroReadResult::Unreadable;
    uint8_t block[kMacroRecordSize];
    DWORD got = 0;
    BOOL ok = ReadFile(file, block, kMacroRecordSize, &got, nullptr);
    CloseHandle(file);
    if (!ok) return MacroReadResult::Unreadable;
    // `got` can be less than a full record for a short file; ReadMacroBytes receives the real
    // count and judges it.
    return ReadMacroBytes(block, got, acceptPlain, out);
}
