#pragma once
// The macro libraries on disk, under the user data folder:
//   Mac     the macro library: .mcf files, in sub-folders when the option MacroDir is set
//   BMac    the bullet macro library: .mcb files, laid out the same way
//   OrgMac  a flat folder of .mcf and .mcb files loaded at start but never shown (imported key configurations)
// A library's tree list shows folders as branches and macros as leaves; an item's file path is the library
// folder, one "\" + name per enclosing folder, then "\" + name + extension. A macro's file title equals its
// name in the list and in its record.

#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/MyList.h"
#include "macro/MacroList.h"
#include "records/StMacro.h"

inline constexpr int kMacroItem = 1; // list item kinds
inline constexpr int kFolderItem = 2;
inline constexpr int kMaxLibraryDepth = 20; // folders nest at most this deep
inline constexpr int kMaxLibraryPath = 259; // characters of a path
inline constexpr int kMaxLibraryRecords = 2000;

// What differs between the macro and the bullet library.
struct MacroLibraryKind {
    const wchar_t* folder;    // "Mac" or "BMac"
    const wchar_t* extension; // "mcf" or "mcb", compared exactly (lower case)
    bool bullets;             // BulletList, no mouse-button check, bullet texts
    const wchar_t* flushName; // how Flush_Dirty_Macro names itself in the log
    const wchar_t* pathFailedLog;
};
extern const MacroLibraryKind kMacroLibrary;
extern const MacroLibraryKind kBulletLibrary;

// The list of a library (MacroList or BulletList) and its operations.
CMyList& LibraryList(const MacroLibraryKind& kind);
StMacro* FindLibraryRecord(const MacroLibraryKind& kind, uint32_t id);
StMacro* AddLibraryCopy(const MacroLibraryKind& kind, const StMacro& macro);
// An entry for the macro of the library file at `path`, its record read when first needed (MacroList.h).
bool AddLibraryEntry(const MacroLibraryKind& kind, const MacroSummary& summary, const std::wstring& path);
void RemoveLibraryRecord(const MacroLibraryKind& kind, const StMacro& macro);
void RemoveLibraryId(const MacroLibraryKind& kind, uint32_t id);
// The record when it is in memory, else null (MacroList.h: FindMacroInMemory).
StMacro* FindLibraryRecordInMemory(const MacroLibraryKind& kind, uint32_t id);

// The tree list a library is shown in. The macro and bullet editors adapt their CTreeCtrlEx to it; a null
// item stands for the top level.
class IMacroTree {
public:
    virtual ~IMacroTree() = default;
    virtual HTREEITEM Parent(HTREEITEM item) = 0;
    // The item's text; false when it cannot be read.
    virtual bool ItemText(HTREEITEM item, std::wstring* text) = 0;
    // kMacroItem, kFolderItem, or 0 for an item the list does not know.
    virtual int ItemKind(HTREEITEM item) = 0;
    virtual uint32_t ItemMacroId(HTREEITEM item) = 0;
    // Appends an item under `parent` (null: top level). `picture` is a folder's picture file, or empty.
    // Returns the new item, or null when the list refuses it (for instance too deep).
    virtual HTREEITEM AddItem(HTREEITEM parent, const std::wstring& text, int kind, uint32_t macroId,
                              const std::wstring& picture) = 0;
    virtual void SetItemText(HTREEITEM item, const std::wstring& text) = 0;
    // Removes the item and everything below it from the list.
    virtual void DeleteItem(HTREEITEM item) = 0;
    // The children of `parent` (null: the top-level items) in list order.
    virtual std::vector<HTREEITEM> Children(HTREEITEM parent) = 0;
    // True when the item or an item below it shows a picture (the list then holds those files open).
    virtual bool ShowsPicture(HTREEITEM item) = 0;
    // The window that owns the boxes and dialogs of operations on this list (the editor).
    virtual HWND Owner() = 0;
};

// UserDataDir + the library folder, without a trailing backslash.
std::wstring LibraryFolder(const MacroLibraryKind& kind);
// UserDataDir + "OrgMac", without a trailing backslash.
std::wstring OrgMacroFolder();

// The file path of a list item (a folder's path has no trailing "\"); false when an item's text cannot be
// read, is not a plain file name, nests deeper than 20 levels or the path gets longer than 259 characters.
bool TreeItem_To_FilePath(IMacroTree& tree, HTREEITEM item, std::wstring* path);
bool TreeItem_To_FilePath_MCB(IMacroTree& tree, HTREEITEM item, std::wstring* path);
bool LibraryItemPath(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM item, std::wstring* path);
// The path of a folder item, or the library folder for the top level (null item).
bool LibraryFolderPath(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM folder, std::wstring* path);

// Creates every missing folder on the way to the file `path`; 0 on the first folder it cannot create.
int MakeSureFolderExist(const wchar_t* path);
// Creates or replaces the file `path` with `size` bytes, whole or not at all; a missing folder is created
// and the write tried once more. Returns the system error code, 0 on success.
DWORD MyCreateFile(const wchar_t* path, const void* data, size_t size);
// Copies `source` to `target`: as it is unless the target exists, or with `reencode` as a macro block
// written again as a locked macro (replacing the target). A missing target folder is created and the copy
// tried once more. Returns whether the target was written.
bool MyCopyFile(const wchar_t* target, const wchar_t* source, bool reencode);

// A stored macro block: taken as it is when it starts with the plain magic, otherwise deciphered. False
// when fewer than 1480 bytes are given or no macro results; on success the name is terminated.
bool DecodeLibraryBlock(const uint8_t* bytes, size_t size, StMacro* out);

// Reads the macro of a library file (DecodeLibraryBlock of its first 1480 bytes). The file must open for
// reading and writing: a read-only file is not part of the library, since its macro could not be saved.
// A file named after a device (PassOverDeviceName) is not opened.
enum class LibraryFileContents { Unreadable, NoMacro, Macro };
LibraryFileContents ReadLibraryFileContents(const std::wstring& path, StMacro* macro);
bool ReadLibraryFile(const std::wstring& path, StMacro* macro);

// ReadLibraryFileContents of every path, results in the same order; large batches are read on several
// threads at once.
struct LibraryFileRead {
    LibraryFileContents contents = LibraryFileContents::Unreadable;
    StMacro macro{};
};
void ReadLibraryFiles(const std::vector<std::wstring>& paths, std::vector<LibraryFileRead>* out);
// How many threads ReadLibraryFiles may use; 0 (the default): one per processor, at most four.
void SetLibraryReadThreads(int threads);

// True, after a log line, when the last part of `path` is a reserved device name (AUX.mcf, COM1.mcf,
// CON): opening it would open the device, whose reads can wait for ever. The library neither reads nor
// writes such a path; `who` names the operation in the log.
bool PassOverDeviceName(const std::wstring& path, const wchar_t* who);

// Names of macro and folder items: a valid name is not empty, holds none of / \ ? + = - * & % ! # and is a
// safe file name as it stands (no reserved device name, no character Windows refuses, no trailing dot
// or blank).
bool IsValidLibraryName(const std::wstring& name);
std::wstring CutAtLastDot(const std::wstring& name);
// The name the library keeps for an entered one: refused (false) when the entry holds one of the eleven
// characters, otherwise cut at its last "." and then checked with IsValidLibraryName.
bool TakeLibraryName(const std::wstring& entered, std::wstring* name);
// True when a child of `parent` other than `except` has `name` (letter case ignored).
bool HasSiblingNamed(IMacroTree& tree, HTREEITEM parent, const std::wstring& name, HTREEITEM except = nullptr);

// A macro id that no record of MacroList or BulletList carries.
uint32_t NewUniqueMacroId();
// The next id after `previous` (a new id made for the same batch) that no record carries: a batch of new
// records takes one id from the clock and the next free ones after it, without the clock's 20 ms pause for
// each record (a folder of a thousand macros would hold the window up for twenty seconds).
uint32_t NextUniqueMacroId(uint32_t previous);

class CLibraryFileCache;

// How ScanLibrary fills what it finds.
struct LibraryScan {
    IMacroTree* tree = nullptr;         // the list to add items to, or none
    HTREEITEM parent = nullptr;         // the item the folder's entries go under (null: top level)
    bool newIds = false;                // give each record a new id and mark its settings changed
    bool descend = false;               // scan sub-folders (the option MacroDir)
    bool load = false;                  // add each record to the library's list
    bool takeNameFromFile = false;      // a record name that differs from the file title becomes the title
    CLibraryFileCache* cache = nullptr; // reads files through the library's index (MacroLibraryCache.h)
};

// Reads the macro files of `folder` (and, with descend, its sub-folders whose names do not begin with
// "." or "$") in the order the file system lists them. Files with the library's extension (exactly, in
// lower case) that are not read-only, open for reading and writing and hold a macro (for the macro library
// one that uses only allowed mouse buttons) are taken; all else is passed over silently. A file or folder
// named after a device is passed over with a log line. A branch that cannot be shown (its folder item is
// refused), that nests deeper than 20 levels or that links back to a folder above it is passed over with a
// log line, and the scan goes on with the rest; the result is then 0, else 1.
int ScanLibrary(const MacroLibraryKind& kind, const std::wstring& folder, const LibraryScan& scan, int depth = 0);
// ScanLibrary of the whole library folder of `kind` through its index of file contents, which it brings up
// to date: the start-up load and the editors' lists use this.
int ScanWholeLibrary(const MacroLibraryKind& kind, LibraryScan scan);
// A macro a library holds: its summary and its file.
struct LibraryMacro {
    MacroSummary summary;
    std::wstring path;
};
// The start-up load of a whole library for a thread of its own (MacroLibraryLoad.h): walks the library
// through its index, which it brings up to date, like ScanWholeLibrary with load, but hands the macros
// found to `take` in batches, in the order of the scan, instead of adding them to a list. Touches no list
// and no mouse-button check is made (the summaries say which buttons each macro uses). Once `stopped`
// answers true the walk ends before its next batch, leaving the index as it was.
void ReadWholeLibrary(const MacroLibraryKind& kind, bool descend,
                      const std::function<void(std::vector<LibraryMacro>&)>& take,
                      const std::function<bool()>& stopped = {});
// Loads the .mcf and .mcb files directly in OrgMac into MacroList and BulletList (no check, no items).
void LoadOrgMacros();
// What LoadOrgMacros adds, handed to `take` instead (for a thread of its own).
void ReadOrgMacros(const std::function<void(const MacroLibraryKind&, const LibraryMacro&)>& take);
// The start of the program: LoadOrgMacros, then Mac into MacroList and BMac into BulletList, descending
// when MacroDir is set.
void LoadMacroLibraries();
inline int ScanBulletLibrary(const std::wstring& folder, const LibraryScan& scan) {
    return ScanLibrary(kBulletLibrary, folder, scan);
}

// Writes the macro of a macro item to its file when its record has a change bit (30 or 31) set, and then
// clears the bits. A folder item is passed over; a missing item, list or path is logged.
void Flush_Dirty_Macro(IMacroTree* tree, HTREEITEM item);
void Flush_Dirty_Macro_MCB(IMacroTree* tree, HTREEITEM item);
void FlushDirtyItem(const MacroLibraryKind& kind, IMacroTree* tree, HTREEITEM item);
// FlushDirtyItem for every macro item below `item` (null: the whole list).
void FlushDirtyBelow(const MacroLibraryKind& kind, IMacroTree& tree, HTREEITEM item);

// Copies every file below `source` into `target` + "\" + the source folder's name, keeping the relative
// paths and leaving files that exist there alone; sub-folders whose names begin with "." or "$" are passed
// over. With `lockedExtension` ("mcb"), files of that extension are written again as locked macros.
// Returns false when a file could not be copied (existing files do not count).
bool CopyFolderTree(const std::wstring& source, const std::wstring& target, const wchar_t* lockedExtension = nullptr);
// Deletes every file (after clearing its attributes) and sub-folder below `folder`, then the folder.
// Returns 0 on the first failure, with the system error code left in GetLastError.
int DeleteFolderTree(const std::wstring& folder);
