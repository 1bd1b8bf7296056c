#pragma once
// For the benchmarks that need a macro library on disk: a library of enciphered macros of twenty events
// each, spread over sub-folders ("Folder<n>\Macro <i>.mcf", read with MacroDir on), and the removal of a
// benchmark's folder tree afterwards.

#include <windows.h>

#include <string>

#include "app/FixedText.h"
#include "macro/MacroCodec.h"
#include "records/StMacro.h"

namespace benchlib {

inline bool WriteBytes(const std::wstring& path, const void* data, DWORD size) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, data, size, &written, nullptr);
    CloseHandle(file);
    return ok && written == size;
}

// `mac` with `files` macros in `folders` sub-folders (0: all in `mac` itself, as a library read without
// MacroDir keeps them); false when a file cannot be written.
inline bool MakeMacroLibrary(const std::wstring& mac, int files, int folders) {
    CreateDirectoryW(mac.c_str(), nullptr);
    for (int folder = 0; folder < folders; ++folder)
        CreateDirectoryW((mac + L"\\Folder" + std::to_wstring(folder)).c_str(), nullptr);
    for (int i = 0; i < files; ++i) {
        const std::wstring name = L"Macro " + std::to_wstring(i);
        // What NewMacro gives, without its wait for a new time-based id.
        StMacro macro{};
        macro.magic = kMacroMagic;
        macro.id = 0x100000 + i;
        macro.repeatType = kRepeatCount;
        macro.autoDelay = 1;
        macro.repeatCount = 1;
        CopyText(macro.name, name.c_str());
        for (int e = 0; e < 20; ++e)
            macro.events[e] = MacroEvent{uint8_t(65 + e % 26), 0, uint16_t(e % 2), 30};
        uint8_t block[kMacroRecordSize];
        EncodeMacroBlock(macro, block);
        const std::wstring folder = folders > 0 ? mac + L"\\Folder" + std::to_wstring(i % folders) : mac;
        const std::wstring path = folder + L"\\" + name + L".mcf";
        if (!WriteBytes(path, block, sizeof block)) return false;
    }
    return true;
}

// Deletes `folder` with everything in it.
inline void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring full = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(full);
            else
                DeleteFileW(full.c_str());
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

} // namespace benchlib
