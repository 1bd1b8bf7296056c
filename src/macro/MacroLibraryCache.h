#pragma once
// The contents of a library's files as the last scan read them, kept in one index file beside the library
// (UserDataDir + "Mac.cache" or "BMac.cache"). Opening thousands of small files is what makes a scan slow;
// with the index a scan opens only the files that changed since: a file is taken from the index while its
// path, size, creation time and last-write time are what the index recorded. The index holds what reading
// the file gave (DecodeLibraryBlock: the record, or that the file holds none), so that deciphering, which
// costs as much again, is also done once per change.

#include <windows.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "records/StMacro.h"

struct MacroLibraryKind;

class CLibraryFileCache {
public:
    // The index of the library of `kind`; nothing is read until Load.
    explicit CLibraryFileCache(const MacroLibraryKind& kind);

    // Reads the index. A missing, short or inconsistent index is ignored as a whole.
    void Load();
    // The macro of the library file at `path` (as listed in `found`): from the index when it still matches,
    // else read from the file, which must open for reading and writing (ReadLibraryFile), and remembered.
    // False when the file cannot be read or holds no macro.
    bool ReadMacro(const std::wstring& path, const WIN32_FIND_DATAW& found, StMacro* macro);
    // Writes the index (whole or not at all) with the files read since Load, when anything changed.
    void Save();

    // The index file.
    const std::wstring& IndexPath() const { return m_indexPath; }

private:
    struct Entry {
        uint32_t sizeLow;
        uint32_t sizeHigh;
        FILETIME creation;
        FILETIME lastWrite;
        uint32_t isMacro; // 0: the file holds no macro
        StMacro macro;
        bool used;
    };
    static bool Matches(const Entry& entry, const WIN32_FIND_DATAW& found);

    std::wstring m_indexPath;
    std::unordered_map<std::wstring, Entry> m_entries; // by full path
    bool m_changed = false;
};
