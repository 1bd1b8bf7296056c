#pragma once
// The contents of a library's files as the last scan read them, kept in one index file beside the library
// (UserDataDir + "Mac.cache" or "BMac.cache"). Opening thousands of small files is what makes a scan slow;
// with the index a scan opens only the files that changed since: a file is taken from the index while its
// path, size, creation time and last-write time are what the index recorded. The index holds what reading
// the file gave, as the lists keep it (the macro's summary, MacroList.h, or that the file holds none), so
// that deciphering, which costs as much again, is also done once per change; the events stay in the files.
// An index of an older format is ignored once and written anew in the current one by that scan.
//
// The index is ours alone and only ever a shortcut: one that is short, long, of another version or
// inconsistent in any way is ignored as a whole and written anew by the next scan. Nothing read from it
// (an entry count, a length) decides how much memory is taken before the bytes behind it are there.

#include <windows.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "macro/MacroList.h"

struct MacroLibraryKind;
enum class LibraryFileContents;

// What the index compares to tell whether a file changed: size, creation and last-write time as listed.
struct LibraryFileStamp {
    uint32_t sizeLow;
    uint32_t sizeHigh;
    FILETIME creation;
    FILETIME lastWrite;
};
LibraryFileStamp StampOf(const WIN32_FIND_DATAW& found);

class CLibraryFileCache {
public:
    // The index of the library of `kind`; nothing is read until Load.
    explicit CLibraryFileCache(const MacroLibraryKind& kind);

    // Reads the index. A missing, short or inconsistent index is ignored as a whole.
    void Load();
    // What the index holds for the file at `path` (as listed with `stamp`): true when it still matches, with
    // `macro` pointing at the summary of the file's macro (kept by the index until Load or its end), or null
    // when the file holds none.
    bool Lookup(const std::wstring& path, const LibraryFileStamp& stamp, const MacroSummary** macro);
    // Remembers what reading the file at `path` gave (`macro` matters only for LibraryFileContents::Macro).
    // A file that could not be opened is not remembered: it may open next time (read-only now, in use).
    void Remember(const std::wstring& path, const LibraryFileStamp& stamp, LibraryFileContents contents,
                  const MacroSummary& macro);
    // Writes the index (whole or not at all) with the files met since Load, when anything changed.
    void Save();

    // The index file.
    const std::wstring& IndexPath() const { return m_indexPath; }
    // The files the index knows (after Load: those read from the index file).
    size_t EntryCount() const { return m_entries.size(); }

private:
    struct Entry {
        LibraryFileStamp stamp;
        bool isMacro; // false: the file holds no macro
        MacroSummary macro;
        bool used;
    };
    // The key of a library file: its path below the library folder, or empty for a path outside it.
    std::wstring KeyOf(const std::wstring& path) const;

    std::wstring m_folder; // the library folder and a backslash
    std::wstring m_indexPath;
    std::unordered_map<std::wstring, Entry> m_entries; // by path below the library folder
    bool m_changed = false;
};
