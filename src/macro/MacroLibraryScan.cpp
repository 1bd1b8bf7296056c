// Reading the library folders into the macro lists and the tree lists.
//
// A scan goes in three steps: it walks the folders and lists what it will take (in the order the file
// system lists it), reads the files the library's index cannot give all at once, and then adds records and
// items in the listed order on the calling thread.
#include <windows.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/FixedText.h"
#include "app/Log.h"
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
    if (PassOverDeviceName(path, L"ReadLibraryFile")) return LibraryFileContents::Unreadable;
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

// What a folder is, whatever path leads to it: two paths name the same folder when these agree.
struct FolderIdentity {
    DWORD volume = 0;
    DWORD indexHigh = 0;
    DWORD indexLow = 0;
    bool known = false;
    bool operator==(const FolderIdentity& other) const {
        return known && other.known && volume == other.volume && indexHigh == other.indexHigh &&
               indexLow == other.indexLow;
    }
};

FolderIdentity IdentityOf(const std::wstring& folder) {
    FolderIdentity identity;
    HANDLE handle = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return identity;
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileInformationByHandle(handle, &info)) {
        identity.volume = info.dwVolumeSerialNumber;
        identity.indexHigh = info.nFileIndexHigh;
        identity.indexLow = info.nFileIndexLow;
        identity.known = true;
    }
    CloseHandle(handle);
    return identity;
}

// One folder or macro file the scan takes, in the order of the walk.
struct ListedEntry {
    bool folder;
    int level;         // 0 for the entries of the scanned folder itself
    size_t end;        // a folder: the index after the last entry below it
    std::wstring name; // as listed
    size_t where;      // the folder that lists it, in the walk's list of folders
    LibraryFileStamp stamp;
    bool fromIndex = false;
    const MacroSummary* indexed = nullptr; // from the index: the file's macro, or none
    size_t read = 0;                       // else its place among the files read
    // What the scan found in the file, for a later list filled from the same walk.
    bool holdsMacro = false;
    uint32_t macroId = 0;
    uint32_t buttonsUsed = 0;
};

// Walks the folders of a scan and lists the entries it takes.
class LibraryWalk {
public:
    LibraryWalk(const MacroLibraryKind& kind, bool descend) : m_kind(kind), m_descend(descend) {}

    // Lists `folder`, which stands `depth` levels below the library folder. False when a branch was
    // passed over.
    bool List(const std::wstring& folder, int depth) {
        m_path.push_back({folder, {}});
        Walk(folder, depth, 0);
        m_path.clear();
        return m_complete;
    }
    std::vector<ListedEntry>& Entries() { return m_entries; }
    // Every folder listed, the scanned one first.
    const std::vector<std::wstring>& Folders() const { return m_folders; }
    bool Descends() const { return m_descend; }
    const std::wstring& Folder(const ListedEntry& entry) const { return m_folders[entry.where]; }
    std::wstring PathOf(const ListedEntry& entry) const { return Folder(entry) + L"\\" + entry.name; }

private:
    struct PathFolder {
        std::wstring path;
        FolderIdentity identity;
    };

    void Walk(const std::wstring& folder, int depth, int level) {
        const size_t where = m_folders.size();
        m_folders.push_back(folder);
        ForEachEntry(folder, [&](const WIN32_FIND_DATAW& found) {
            const std::wstring name = found.cFileName;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (m_descend && !IsSkippedFolder(found.cFileName)) TakeFolder(where, name, found, depth, level);
                return true;
            }
            // A read-only file is not part of the library: its macro could not be saved.
            if (ExtensionOf(name) != m_kind.extension || (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY))
                return true;
            if (PassOverDeviceName(folder + L"\\" + name, L"ScanLibrary")) return true;
            m_entries.push_back({false, level, 0, name, where, StampOf(found)});
            return true;
        });
    }

    void TakeFolder(size_t where, const std::wstring& name, const WIN32_FIND_DATAW& found, int depth, int level) {
        const std::wstring path = m_folders[where] + L"\\" + name;
        // A folder named after a device cannot carry its picture, nor be named in a macro's path.
        if (PassOverDeviceName(path, L"ScanLibrary")) return;
        if (depth + 1 >= kMaxLibraryDepth) {
            WriteLog(L"ScanLibrary: %s passed over, folders nest deeper than %d levels", path.c_str(),
                     kMaxLibraryDepth);
            m_complete = false;
            return;
        }
        // Only a link (a junction or symbolic link) can lead back to a folder above it.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && LeadsBack(path)) {
            WriteLog(L"ScanLibrary: %s passed over, it links to a folder that holds it", path.c_str());
            m_complete = false;
            return;
        }
        const size_t index = m_entries.size();
        m_entries.push_back({true, level, 0, name, where, {}});
        m_path.push_back({path, {}});
        Walk(path, depth + 1, level + 1);
        m_path.pop_back();
        m_entries[index].end = m_entries.size();
    }

    // True when the linked folder `path` is one of the folders on the way to it.
    bool LeadsBack(const std::wstring& path) {
        FolderIdentity target = IdentityOf(path);
        if (!target.known) return false;
        for (PathFolder& above : m_path) {
            if (!above.identity.known) above.identity = IdentityOf(above.path);
            if (above.identity == target) return true;
        }
        return false;
    }

    const MacroLibraryKind& m_kind;
    const bool m_descend;
    std::vector<ListedEntry> m_entries;
    std::vector<std::wstring> m_folders; // every folder listed
    std::vector<PathFolder> m_path;      // the folders from the scanned one down to the one being listed
    bool m_complete = true;
};

// Adds the macro of a listed file to what the scan fills: to the list as an entry whose record is read when
// needed, or, when the scan changes the record (new id, name from the file), as a whole record. `lastNewId`
// is the new id given last in this scan (0: none yet).
void TakeMacro(const MacroLibraryKind& kind, const std::wstring& path, const ListedEntry& entry,
               const MacroSummary& summary, const StMacro* whole, const LibraryScan& scan, HTREEITEM parent,
               uint32_t* lastNewId) {
    if (!kind.bullets && (summary.buttonsUsed & ~static_cast<uint32_t>(g_nAllowedMouseButtons))) return;
    wchar_t title[kMacroNameChars];
    CopyText(title, CutAtLastDot(entry.name).c_str());
    uint32_t id = summary.id;
    if (whole) {
        StMacro macro = *whole;
        if (scan.newIds) {
            macro.id = *lastNewId ? NextUniqueMacroId(*lastNewId) : NewUniqueMacroId();
            *lastNewId = macro.id;
            macro.flags |= kMacroFlagSettingsDirty;
        }
        if (scan.takeNameFromFile && !SameNameIgnoringCase(macro.name, title)) CopyText(macro.name, title);
        id = macro.id;
        if (scan.load) AddLibraryCopy(kind, macro);
    } else if (scan.load) {
        AddLibraryEntry(kind, summary, path);
    }
    if (scan.tree) scan.tree->AddItem(parent, title, kMacroItem, id, std::wstring());
}

} // namespace

namespace {

// Adds the walk's folders to the scan's list in the listed order and hands every file entry, with the item
// its entries go under, to `takeFile`. A folder the list refuses is passed over with its branch (result 0).
template <typename TakeFile>
int AddListed(const LibraryWalk& walk, std::vector<ListedEntry>& entries, const LibraryScan& scan, int result,
              TakeFile takeFile) {
    std::vector<HTREEITEM> parents{scan.parent}; // the item each level's entries go under
    for (size_t i = 0; i < entries.size();) {
        ListedEntry& entry = entries[i];
        parents.resize(entry.level + 1);
        if (!entry.folder) {
            takeFile(entry, parents.back());
            ++i;
            continue;
        }
        HTREEITEM item = nullptr;
        if (scan.tree) {
            item = scan.tree->AddItem(parents.back(), entry.name, kFolderItem, 0,
                                      FolderPicture(walk.Folder(entry), entry.name));
            if (!item) {
                WriteLog(L"ScanLibrary: %s passed over, the list takes no folder there", walk.PathOf(entry).c_str());
                result = 0;
                i = entry.end;
                continue;
            }
        }
        parents.push_back(item);
        ++i;
    }
    return result;
}

// Files read at once: a cold scan of a large library never holds more whole records than this.
constexpr size_t kFilesReadAtOnce = 256;

// What reading a file gave: its macro's summary, and the whole record for a scan that changes records.
struct FileFound {
    LibraryFileContents contents = LibraryFileContents::Unreadable;
    MacroSummary summary;
    std::unique_ptr<StMacro> whole;
};

// Reads the files at `paths`, a batch at a time, and remembers each in the index (when there is one).
std::vector<FileFound> ReadFound(const std::vector<std::wstring>& paths, const std::vector<LibraryFileStamp>& stamps,
                                 bool keepWhole, CLibraryFileCache* cache) {
    std::vector<FileFound> found(paths.size());
    std::vector<LibraryFileRead> read;
    for (size_t first = 0; first < paths.size(); first += kFilesReadAtOnce) {
        const size_t end = std::min(paths.size(), first + kFilesReadAtOnce);
        ReadLibraryFiles(std::vector<std::wstring>(paths.begin() + first, paths.begin() + end), &read);
        for (size_t i = first; i < end; ++i) {
            const LibraryFileRead& file = read[i - first];
            FileFound& out = found[i];
            out.contents = file.contents;
            if (file.contents == LibraryFileContents::Macro) {
                out.summary = SummarizeMacro(file.macro);
                if (keepWhole) out.whole = std::make_unique<StMacro>(file.macro);
            }
            if (cache) cache->Remember(paths[i], stamps[i], file.contents, out.summary);
        }
    }
    return found;
}

// Reads what the walk listed (through the index where it knows the file) and fills the scan with it.
int FillFromWalk(const MacroLibraryKind& kind, LibraryWalk& walk, int result, const LibraryScan& scan) {
    std::vector<ListedEntry>& entries = walk.Entries();
    // A scan that changes the records it takes needs them whole, which the index does not keep.
    const bool keepWhole = scan.newIds || scan.takeNameFromFile;
    CLibraryFileCache* cache = keepWhole ? nullptr : scan.cache;

    // What the index knows is taken from it; the other files are read together.
    std::vector<std::wstring> toRead;
    std::vector<LibraryFileStamp> stamps;
    for (ListedEntry& entry : entries) {
        if (entry.folder) continue;
        std::wstring path = walk.PathOf(entry);
        entry.fromIndex = cache && cache->Lookup(path, entry.stamp, &entry.indexed);
        if (entry.fromIndex) continue;
        entry.read = toRead.size();
        toRead.push_back(std::move(path));
        stamps.push_back(entry.stamp);
    }
    const std::vector<FileFound> found = ReadFound(toRead, stamps, keepWhole, cache);

    uint32_t lastNewId = 0;
    return AddListed(walk, entries, scan, result, [&](ListedEntry& entry, HTREEITEM parent) {
        const MacroSummary* summary = nullptr;
        const StMacro* whole = nullptr;
        if (entry.fromIndex) {
            summary = entry.indexed;
        } else if (const FileFound& file = found[entry.read]; file.contents == LibraryFileContents::Macro) {
            summary = &file.summary;
            whole = file.whole.get();
        }
        entry.indexed = nullptr; // the index may go before the entry does
        entry.holdsMacro = summary != nullptr;
        if (!summary) return;
        entry.macroId = summary->id;
        entry.buttonsUsed = summary->buttonsUsed;
        TakeMacro(kind, walk.PathOf(entry), entry, *summary, whole, scan, parent, &lastNewId);
    });
}

// A whole library as its last scan listed it, kept while nothing in the library's folder changes, so that
// the editors' lists are filled again without walking thousands of files. The system tells a change through
// a change notification on the folder and its sub-folders, set up before the walk; a folder's own
// last-write time (a file added, removed or renamed in it) is checked too, since the notification may
// trail a change made an instant before.
class LibraryOutline {
public:
    ~LibraryOutline() { Forget(); }

    void Forget() {
        if (m_change) FindCloseChangeNotification(m_change);
        m_change = nullptr;
        m_walk.reset();
    }
    // Starts watching `folder` for the walk about to be made; false when the system cannot watch it.
    bool Watch(const std::wstring& folder) {
        Forget();
        m_change = FindFirstChangeNotificationW(folder.c_str(), TRUE,
                                                FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME |
                                                    FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SIZE |
                                                    FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_CREATION);
        if (m_change == INVALID_HANDLE_VALUE) m_change = nullptr;
        return m_change != nullptr;
    }
    // Keeps the walk that followed Watch.
    void Keep(std::unique_ptr<LibraryWalk> walk, int result) {
        m_walk = std::move(walk);
        m_result = result;
        m_folderTimes.clear();
        for (const std::wstring& folder : m_walk->Folders())
            m_folderTimes.push_back(LastWriteOf(folder));
    }
    // The kept walk when it lists `folder` as it stands now (with or without sub-folders), else null.
    LibraryWalk* Current(const std::wstring& folder, bool descend) {
        if (!m_walk || m_walk->Descends() != descend || m_walk->Folders().front() != folder) return nullptr;
        if (WaitForSingleObject(m_change, 0) != WAIT_TIMEOUT) return nullptr;
        const std::vector<std::wstring>& folders = m_walk->Folders();
        for (size_t i = 0; i < folders.size(); ++i) {
            const FILETIME now = LastWriteOf(folders[i]);
            if (CompareFileTime(&m_folderTimes[i], &now) != 0) return nullptr;
        }
        return m_walk.get();
    }
    int Result() const { return m_result; }

private:
    static FILETIME LastWriteOf(const std::wstring& folder) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(folder.c_str(), GetFileExInfoStandard, &data)) return FILETIME{};
        return data.ftLastWriteTime;
    }

    HANDLE m_change = nullptr;
    std::unique_ptr<LibraryWalk> m_walk;
    std::vector<FILETIME> m_folderTimes;
    int m_result = 1;
};

LibraryOutline& OutlineOf(const MacroLibraryKind& kind) {
    static LibraryOutline outlines[2];
    return outlines[kind.bullets ? 1 : 0];
}

// Fills the scan's list from a kept walk: only what the last scan took is added, as it would add it now.
int FillFromOutline(const MacroLibraryKind& kind, LibraryWalk& walk, int result, const LibraryScan& scan) {
    const uint32_t allowed = static_cast<uint32_t>(g_nAllowedMouseButtons);
    return AddListed(walk, walk.Entries(), scan, result, [&](ListedEntry& entry, HTREEITEM parent) {
        if (!entry.holdsMacro || (!kind.bullets && (entry.buttonsUsed & ~allowed))) return;
        wchar_t title[kMacroNameChars];
        CopyText(title, CutAtLastDot(entry.name).c_str());
        scan.tree->AddItem(parent, title, kMacroItem, entry.macroId, std::wstring());
    });
}

} // namespace

int ScanLibrary(const MacroLibraryKind& kind, const std::wstring& folder, const LibraryScan& scan, int depth) {
    LibraryWalk walk(kind, scan.descend);
    const int result = walk.List(folder, depth) ? 1 : 0;
    return FillFromWalk(kind, walk, result, scan);
}

void ReadOrgMacros(const std::function<void(const MacroLibraryKind&, const LibraryMacro&)>& take) {
    const std::wstring folder = OrgMacroFolder();
    ForEachEntry(folder, [&](const WIN32_FIND_DATAW& found) {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
        const std::wstring extension = ExtensionOf(found.cFileName);
        const MacroLibraryKind* kind = extension == L"mcb"   ? &kBulletLibrary
                                       : extension == L"mcf" ? &kMacroLibrary
                                                             : nullptr;
        StMacro macro;
        const std::wstring path = folder + L"\\" + found.cFileName;
        if (kind && ReadLibraryFile(path, &macro)) take(*kind, LibraryMacro{SummarizeMacro(macro), path});
        return true;
    });
}

void LoadOrgMacros() {
    ReadOrgMacros([](const MacroLibraryKind& kind, const LibraryMacro& macro) {
        AddLibraryEntry(kind, macro.summary, macro.path);
    });
}

int ScanWholeLibrary(const MacroLibraryKind& kind, LibraryScan scan) {
    const std::wstring folder = LibraryFolder(kind);
    LibraryOutline& outline = OutlineOf(kind);
    // A list alone (no records loaded, ids as in the files) can be filled from the last walk.
    const bool listOnly = scan.tree && !scan.load && !scan.newIds && !scan.takeNameFromFile;
    if (listOnly) {
        if (LibraryWalk* kept = outline.Current(folder, scan.descend))
            return FillFromOutline(kind, *kept, outline.Result(), scan);
    }
    const bool watched = outline.Watch(folder);
    CLibraryFileCache cache(kind);
    cache.Load();
    scan.cache = &cache;
    auto walk = std::make_unique<LibraryWalk>(kind, scan.descend);
    int result = walk->List(folder, 0) ? 1 : 0;
    result = FillFromWalk(kind, *walk, result, scan);
    cache.Save();
    // New ids belong to the records made now, not to the files.
    if (watched && !scan.newIds)
        outline.Keep(std::move(walk), result);
    else
        outline.Forget();
    return result;
}

void ReadWholeLibrary(const MacroLibraryKind& kind, bool descend,
                      const std::function<void(std::vector<LibraryMacro>&)>& take,
                      const std::function<bool()>& stopped) {
    CLibraryFileCache cache(kind);
    cache.Load();
    LibraryWalk walk(kind, descend);
    walk.List(LibraryFolder(kind), 0);
    std::vector<ListedEntry*> files;
    for (ListedEntry& entry : walk.Entries())
        if (!entry.folder) files.push_back(&entry);
    // A batch at a time in the listed order: through the index, else read from the files.
    std::vector<LibraryMacro> batch;
    for (size_t first = 0; first < files.size(); first += kFilesReadAtOnce) {
        if (stopped && stopped()) return;
        const size_t end = std::min(files.size(), first + kFilesReadAtOnce);
        std::vector<std::wstring> toRead;
        std::vector<LibraryFileStamp> stamps;
        for (size_t i = first; i < end; ++i) {
            ListedEntry& entry = *files[i];
            std::wstring path = walk.PathOf(entry);
            entry.fromIndex = cache.Lookup(path, entry.stamp, &entry.indexed);
            if (entry.fromIndex) continue;
            entry.read = toRead.size();
            toRead.push_back(std::move(path));
            stamps.push_back(entry.stamp);
        }
        const std::vector<FileFound> found = ReadFound(toRead, stamps, false, &cache);
        for (size_t i = first; i < end; ++i) {
            const ListedEntry& entry = *files[i];
            const MacroSummary* summary = entry.fromIndex ? entry.indexed
                                          : found[entry.read].contents == LibraryFileContents::Macro
                                              ? &found[entry.read].summary
                                              : nullptr;
            if (summary) batch.push_back({*summary, walk.PathOf(entry)});
        }
        take(batch);
        batch.clear();
    }
    cache.Save();
}

void LoadMacroLibraries() {
    LoadOrgMacros();
    LibraryScan scan;
    scan.load = true;
    scan.descend = gVar.MacroDir != 0;
    ScanWholeLibrary(kMacroLibrary, scan);
    ScanWholeLibrary(kBulletLibrary, scan);
}
