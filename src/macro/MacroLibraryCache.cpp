#include "macro/MacroLibraryCache.h"

#include <cstring>
#include <vector>

#include "app/AtomicFile.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "macro/MacroLibrary.h"

namespace {

constexpr uint32_t kIndexMagic = 0x5849434C; // "LCIX"
constexpr uint32_t kIndexVersion = 2;

struct IndexHeader {
    uint32_t magic;
    uint32_t version;
    uint32_t count;
    uint32_t recordSize;
};

// An entry: path length, path below the library folder, size (low, high), creation time, last-write time,
// then the length of the record and the record without its trailing zero bytes (length 0: no macro).
constexpr size_t kSmallestEntry = 2 + 2 + 4 + 4 + 8 + 8 + 2;
// Index files larger than any library could need are not read at all.
constexpr LONGLONG kLargestIndex = 64 << 20;

// Reads fixed-size pieces from a byte buffer; any read past the end marks the whole reader as failed.
class ByteReader {
public:
    ByteReader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    bool Take(void* out, size_t size) {
        if (m_failed || size > m_bytes.size() - m_pos) return !(m_failed = true);
        memcpy(out, m_bytes.data() + m_pos, size);
        m_pos += size;
        return true;
    }
    size_t Left() const { return m_failed ? 0 : m_bytes.size() - m_pos; }
    bool AtEnd() const { return !m_failed && m_pos == m_bytes.size(); }

private:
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
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= kLargestIndex;
    if (ok) {
        bytes->resize(size_t(size.QuadPart));
        DWORD got = 0;
        ok = ReadFile(file, bytes->data(), DWORD(bytes->size()), &got, nullptr) && got == bytes->size();
    }
    CloseHandle(file);
    return ok;
}

// The bytes of a record up to its last non-zero byte: most of a record is empty event slots.
uint16_t UsedBytes(const StMacro& macro) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&macro);
    size_t used = sizeof(StMacro);
    while (used > 0 && bytes[used - 1] == 0)
        --used;
    return uint16_t(used);
}

} // namespace

CLibraryFileCache::CLibraryFileCache(const MacroLibraryKind& kind)
    : m_folder(LibraryFolder(kind) + L"\\"), m_indexPath(std::wstring(UserDataDir) + kind.folder + L".cache") {}

std::wstring CLibraryFileCache::KeyOf(const std::wstring& path) const {
    if (path.size() <= m_folder.size() || path.compare(0, m_folder.size(), m_folder) != 0) return std::wstring();
    return path.substr(m_folder.size());
}

LibraryFileStamp StampOf(const WIN32_FIND_DATAW& found) {
    return {found.nFileSizeLow, found.nFileSizeHigh, found.ftCreationTime, found.ftLastWriteTime};
}

void CLibraryFileCache::Load() {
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
    std::unordered_map<std::wstring, Entry> entries;
    for (uint32_t i = 0; i < header.count; ++i) {
        uint16_t chars = 0;
        if (!reader.Take(&chars, sizeof chars) || chars == 0 || chars > kMaxLibraryPath) return;
        std::wstring path(chars, L'\0');
        Entry entry{};
        uint16_t recordBytes = 0;
        LibraryFileStamp& stamp = entry.stamp;
        if (!reader.Take(path.data(), chars * sizeof(wchar_t)) || !reader.Take(&stamp.sizeLow, sizeof stamp.sizeLow) ||
            !reader.Take(&stamp.sizeHigh, sizeof stamp.sizeHigh) ||
            !reader.Take(&stamp.creation, sizeof stamp.creation) ||
            !reader.Take(&stamp.lastWrite, sizeof stamp.lastWrite) || !reader.Take(&recordBytes, sizeof recordBytes) ||
            recordBytes > sizeof(StMacro) || !reader.Take(&entry.macro, recordBytes))
            return;
        entry.isMacro = recordBytes != 0;
        if (entry.isMacro && entry.macro.magic != kMacroMagic) return;
        entry.macro.name[kMacroNameChars - 1] = 0;
        if (!entries.emplace(std::move(path), entry).second) return; // the same file twice
    }
    if (!reader.AtEnd()) return;
    m_entries = std::move(entries);
}

bool CLibraryFileCache::Lookup(const std::wstring& path, const LibraryFileStamp& stamp, const StMacro** macro) {
    auto known = m_entries.find(KeyOf(path));
    if (known == m_entries.end() || !SameStamp(known->second.stamp, stamp)) return false;
    known->second.used = true;
    *macro = known->second.isMacro ? &known->second.macro : nullptr;
    return true;
}

void CLibraryFileCache::Remember(const std::wstring& path, const LibraryFileStamp& stamp, LibraryFileContents contents,
                                 const StMacro& macro) {
    if (contents == LibraryFileContents::Unreadable) return;
    std::wstring key = KeyOf(path);
    if (key.empty() || key.size() > size_t(kMaxLibraryPath)) return;
    Entry entry{stamp, false, {}, true};
    entry.isMacro = contents == LibraryFileContents::Macro;
    if (entry.isMacro) entry.macro = macro;
    m_entries[std::move(key)] = entry;
    m_changed = true;
}

bool CLibraryFileCache::ReadMacro(const std::wstring& path, const LibraryFileStamp& stamp, StMacro* macro) {
    const StMacro* known = nullptr;
    if (Lookup(path, stamp, &known)) {
        if (known) *macro = *known;
        return known != nullptr;
    }
    StMacro read{};
    LibraryFileContents contents = ReadLibraryFileContents(path, &read);
    Remember(path, stamp, contents, read);
    if (contents != LibraryFileContents::Macro) return false;
    *macro = read;
    return true;
}

void CLibraryFileCache::Save() {
    // Entries of files this scan did not meet (deleted, renamed, outside the scanned folders) go.
    size_t used = 0;
    for (const auto& [path, entry] : m_entries)
        used += entry.used ? 1 : 0;
    if (!m_changed && used == m_entries.size()) return;

    std::vector<uint8_t> bytes;
    bytes.reserve(sizeof(IndexHeader) + used * (kSmallestEntry + 400));
    IndexHeader header{kIndexMagic, kIndexVersion, uint32_t(used), kMacroRecordSize};
    Put(&bytes, &header, sizeof header);
    for (const auto& [path, entry] : m_entries) {
        if (!entry.used) continue;
        uint16_t chars = uint16_t(path.size());
        uint16_t recordBytes = entry.isMacro ? UsedBytes(entry.macro) : 0;
        Put(&bytes, &chars, sizeof chars);
        Put(&bytes, path.data(), chars * sizeof(wchar_t));
        Put(&bytes, &entry.stamp.sizeLow, sizeof entry.stamp.sizeLow);
        Put(&bytes, &entry.stamp.sizeHigh, sizeof entry.stamp.sizeHigh);
        Put(&bytes, &entry.stamp.creation, sizeof entry.stamp.creation);
        Put(&bytes, &entry.stamp.lastWrite, sizeof entry.stamp.lastWrite);
        Put(&bytes, &recordBytes, sizeof recordBytes);
        Put(&bytes, &entry.macro, recordBytes);
    }
    AtomicWriteResult result = WriteFileAtomically(m_indexPath.c_str(), bytes.data(), bytes.size());
    if (!result.ok()) WriteLog(L"Library index %s not written, err=%d", m_indexPath.c_str(), result.error);
    m_changed = false;
}
