/*
 * Keeps a library's index of file contents. Load parses the whole index file into m_entries,
 * Lookup answers from it while a file's stamp still matches, Remember stores what a fresh read
 * gave, and Save writes back only the entries that Lookup or Remember marked as met. A scan thus
 * calls Load once, then Lookup or Remember for each file, then Save. Parsing goes through
 * ByteReader, so every length taken from the file is checked against the bytes actually present,
 * and any inconsistency leaves the index empty rather than partly filled.
 */
#include "macro/MacroLibraryCache.h"

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <vector>

#include "app/AtomicFile.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "macro/MacroLibrary.h"

namespace {

constexpr uint32_t kIndexMagic = 0x5849434C; // "LCIX"
// 3: entries hold the macro's summary (id, mouse buttons, event count, buffer, name) instead of its record.
constexpr uint32_t kIndexVersion = 3;

// recordSize ties the index to the macro record size: an index written for another size is refused
// by Load.
struct IndexHeader {
    uint32_t magic;
    uint32_t version;
    uint32_t count;
    uint32_t recordSize;
};

// An entry: path length, path below the library folder, size (low, high), creation time, last-write time,
// then the length of the summary and the summary with as much of its name as is used (length 0: no macro).
constexpr size_t kSmallestEntry = 2 + 2 + 4 + 4 + 8 + 8 + 2;

#pragma pack(push, 1)
// Packed so that Save writes and Load reads exactly these field bytes with no padding; only the
// used part of name is stored.
struct StoredSummary {
    uint32_t magic; // kMacroMagic
    uint32_t id;
    uint32_t buttonsUsed;
    uint16_t eventCount;
    uint8_t bufferId;
    uint8_t reserved;
    wchar_t name[kMacroNameChars];
};
#pragma pack(pop)
// 16 bytes (4+4+4+2+1+1, packed): the length of a stored summary whose name is empty, and the
// shortest one TakeSummary accepts.
constexpr size_t kSummaryHead = offsetof(StoredSummary, name);
// Index files larger than any library could need are not read at all.
constexpr LONGLONG kLargestIndex = 64 << 20;

// Reads fixed-size pieces from a byte buffer; any read past the end marks the whole reader as failed.
class ByteReader {
public:
    ByteReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    bool Take(void* out, size_t size) {
        // Comparing against the bytes left, rather than m_pos + size, cannot overflow; a failed
        // take sets m_failed and returns false, and every later take fails too.
        if (m_failed || size > m_bytes.size() - m_pos) return !(m_failed = true);
        memcpy(out, m_bytes.data() + m_pos, size);
        m_pos += size;
        return true;
    }
    size_t Left() const { return m_failed ? 0 : m_bytes.size() - m_pos; }
    // A reader that failed is never at the end, so Load refuses it.
    bool AtEnd() const { return !m_failed && m_pos == m_bytes.size(); }

private:
    // A reference, not a copy: the vector must outlive the reader.
    const std::vector<uint8_t>& m_bytes;
    size_t m_pos = 0;
    bool m_failed = false;
};

void Put(std::vector<uint8_t>* out, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

bool SameTime(const FILETIME& a, const FILETIME& b) {
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

bool SameStamp(const LibraryFileStamp& a, const LibraryFileStamp& b) {
    return a.sizeLow == b.sizeLow && a.sizeHigh == b.sizeHigh && SameTime(a.creation, b.creation) &&
           SameTime(a.lastWrite, b.lastWrite);
}

bool ReadWhole(const std::wstring& path, std::vector<uint8_t>* bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    // An empty file or one above 64 MiB is treated as unreadable; the limit also keeps the size
    // within the DWORD that ReadFile takes.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= kLargestIndex;
    if (ok) {
        bytes->resize(size_t(size.QuadPart));
        DWORD got = 0;
        ok = ReadFile(file, bytes->data(), DWORD(bytes->size()), &got, nullptr) && got == bytes->size();
    }
    CloseHandle(file);
    return ok;
}

StoredSummary Stored(const MacroSummary& macro) {
    // reserved is written as 0 and the whole name array is copied; Save stores only the used part
    // of it.
    StoredSummary stored{kMacroMagic, macro.id, macro.buttonsUsed, macro.eventCount, macro.bufferId, 0, {}};
    memcpy(stored.name, macro.name, sizeof stored.name);
    return stored;
}

// The stored summary up to the end of its name.
uint16_t UsedBytes(const StoredSummary& stored) {
    // Example: the name "Fire" gives 16 + 4 * 2 = 24 bytes. A name that fills all kMacroNameChars
    // is stored without a terminator; TakeSummary supplies one.
    return uint16_t(kSummaryHead + wcsnlen(stored.name, kMacroNameChars) * sizeof(wchar_t));
}

// A stored summary of `length` bytes: false when it cannot be one.
bool TakeSummary(const StoredSummary& stored, uint16_t length, MacroSummary* out) {
    // An odd name length cannot end on a whole character, and the event count may not exceed
    // kMacroEventSlots.
    if (length < kSummaryHead || (length - kSummaryHead) % sizeof(wchar_t) != 0 || stored.magic != kMacroMagic ||
        stored.eventCount > kMacroEventSlots)
        return false;
    out->id = stored.id;
    out->buttonsUsed = stored.buttonsUsed;
    out->eventCount = stored.eventCount;
    out->bufferId = stored.bufferId;
    memcpy(out->name, stored.name, sizeof out->name);
    // The characters past the stored length are the zeros Load started `stored` with; the last one
    // is forced to 0 for a name that filled the array.
    out->name[kMacroNameChars - 1] = 0;
    return true;
}

} // namespace

// m_folder ends in a backslash so that KeyOf strips it together with the folder.
CLibraryFileCache::CLibraryFileCache(const MacroLibraryKind& kind)
    : m_folder(LibraryFolder(kind) + L"\\"), m_indexPath(std::wstring(UserDataDir) + kind.folder + L".cache") {}

std::wstring CLibraryFileCache::KeyOf(const std::wstring& path) const {
    // Compared exactly, letter case included. A path equal to the folder or outside it gets the
    // empty key, which no entry carries because Load and Remember refuse empty paths.
    if (path.size() <= m_folder.size() || path.compare(0, m_folder.size(), m_folder) != 0) return std::wstring();
    return path.substr(m_folder.size());
}

// Built from the directory listing alone, so a scan can check a file against the index without
// opening it.
LibraryFileStamp StampOf(const WIN32_FIND_DATAW& found) {
    return {found.nFileSizeLow, found.nFileSizeHigh, found.ftCreationTime, found.ftLastWriteTime};
}

void CLibraryFileCache::Load() {
    // Cleared first: every early return below leaves an empty index, so each file is read afresh
    // and Remember fills the index again.
    m_entries.clear();
    m_changed = false;
    std::vector<uint8_t> bytes;
    if (!ReadWhole(m_indexPath, &bytes)) return;
    ByteReader reader(bytes);
    IndexHeader header{};
    if (!reader.Take(&header, sizeof header) || header.magic != kIndexMagic || header.version != kIndexVersion ||
        header.recordSize != kMacroRecordSize)
        return;
    // Every entry takes at least kSmallestEntry bytes: a count the file cannot hold is a broken index.
    if (header.count > reader.Left() / kSmallestEntry) return;
    // Entries are gathered here and moved into m_entries only after the whole file has checked
    // out. With kSmallestEntry at 30, 300 bytes after the header allow at most ten entries.
    std::unordered_map<std::wstring, Entry> entries;
    for (uint32_t i = 0; i < header.count; ++i) {
        uint16_t chars = 0;
        // A path of zero characters, or longer than kMaxLibraryPath, ends the parse.
        if (!reader.Take(&chars, sizeof chars) || chars == 0 || chars > kMaxLibraryPath) return;
        std::wstring path(chars, L'\0');
        Entry entry{};
        uint16_t summaryBytes = 0;
        StoredSummary stored{};
        LibraryFileStamp& stamp = entry.stamp;
        // A summaryBytes larger than StoredSummary would overrun `stored`, so it is refused before
        // that take.
        if (!reader.Take(path.data(), chars * sizeof(wchar_t)) || !reader.Take(&stamp.sizeLow, sizeof stamp.sizeLow) ||
            !reader.Take(&stamp.sizeHigh, sizeof stamp.sizeHigh) ||
            !reader.Take(&stamp.creation, sizeof stamp.creation) ||
            !reader.Take(&stamp.lastWrite, sizeof stamp.lastWrite) ||
            !reader.Take(&summaryBytes, sizeof summaryBytes) || summaryBytes > sizeof stored ||
            !reader.Take(&stored, summaryBytes))
            return;
        // A summary length of 0 marks a file known to hold no macro.
        entry.isMacro = summaryBytes != 0;
        if (entry.isMacro && !TakeSummary(stored, summaryBytes, &entry.macro)) return;
        if (!entries.emplace(std::move(path), entry).second) return; // the same file twice
    }
    // Bytes left over after the counted entries also mean a broken index.
    if (!reader.AtEnd()) return;
    m_entries = std::move(entries);
}

bool CLibraryFileCache::Lookup(const std::wstring& path, const LibraryFileStamp& stamp, const MacroSummary** macro) {
    auto known = m_entries.find(KeyOf(path));
    // Any difference in size or in either time counts as a change; the file is then not answered
    // from the index.
    if (known == m_entries.end() || !SameStamp(known->second.stamp, stamp)) return false;
    // Marks the entry as met, so Save keeps it.
    known->second.used = true;
    *macro = known->second.isMacro ? &known->second.macro : nullptr;
    return true;
}

void CLibraryFileCache::Remember(const std::wstring& path, const LibraryFileStamp& stamp, LibraryFileContents contents,
                                 const MacroSummary& macro) {
    // An older entry for the path stays unmarked unless Lookup matched it, and Save then drops it.
    if (contents == LibraryFileContents::Unreadable) return;
    std::wstring key = KeyOf(path);
    // Longer keys are not kept: Load would refuse such an entry and, with it, the whole index.
    if (key.empty() || key.size() > size_t(kMaxLibraryPath)) return;
    // In field order: stamp, isMacro, macro, used; used is set because the file was just met.
    Entry entry{stamp, false, {}, true};
    entry.isMacro = contents == LibraryFileContents::Macro;
    if (entry.isMacro) entry.macro = macro;
    m_entries[std::move(key)] = entry;
    m_changed = true;
}

void CLibraryFileCache::Save() {
    // Entries of files this scan did not meet (deleted, renamed, outside the scanned folders) go.
    size_t used = 0;
    // An unmet entry means the set of files shrank, which on its own is reason to rewrite the
    // index.
    for (const auto& [path, entry] : m_entries)
        used += entry.used ? 1 : 0;
    if (!m_changed && used == m_entries.size()) return;

    std::vector<uint8_t> bytes;
    // An estimate of 120 path and summary bytes per entry; the vector still grows if more are
    // needed.
    bytes.reserve(sizeof(IndexHeader) + used * (kSmallestEntry + 120));
    IndexHeader header{kIndexMagic, kIndexVersion, uint32_t(used), kMacroRecordSize};
    Put(&bytes, &header, sizeof header);
    for (const auto& [path, entry] : m_entries) {
        if (!entry.used) continue;
        // Keys are at most kMaxLibraryPath characters, so the length fits in 16 bits.
        uint16_t chars = uint16_t(path.size());
        const StoredSummary stored = Stored(entry.macro);
        // The same layout Load reads; a file with no macro gets a summary length of 0 and no
        // summary bytes.
        uint16_t summaryBytes = entry.isMacro ? UsedBytes(stored) : 0;
        Put(&bytes, &chars, sizeof chars);
        Put(&bytes, path.data(), chars * sizeof(wchar_t));
        Put(&bytes, &entry.stamp.sizeLow, sizeof entry.stamp.sizeLow);
        Put(&bytes, &entry.stamp.sizeHigh, sizeof entry.stamp.sizeHigh);
        Put(&bytes, &entry.stamp.creation, sizeof entry.stamp.creation);
        Put(&bytes, &entry.stamp.lastWrite, sizeof entry.stamp.lastWrite);
        Put(&bytes, &summaryBytes, sizeof summaryBytes);
        Put(&bytes, &stored, summaryBytes);
    }
    AtomicWriteResult result = WriteFileAtomically(m_indexPath.c_str(), bytes.data(), bytes.size());
    if (!result.ok()) WriteLog(L"Library index %s not written, err=%d", m_indexPath.c_str(), result.error);
    m_changed = false;
}
