#include "macro/MacroLibraryCache.h"

#include <cstring>
#include <vector>

#include "app/AtomicFile.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "macro/MacroLibrary.h"

namespace {

constexpr uint32_t kIndexMagic = 0x5849434C; // "LCIX"
constexpr uint32_t kIndexVersion = 1;

struct IndexHeader {
    uint32_t magic;
    uint32_t version;
    uint32_t count;
    uint32_t recordSize;
};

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

bool ReadWhole(const std::wstring& path, std::vector<uint8_t>* bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < 0x20000000;
    if (ok) {
        bytes->resize(size_t(size.QuadPart));
        DWORD got = 0;
        ok = ReadFile(file, bytes->data(), DWORD(bytes->size()), &got, nullptr) && got == bytes->size();
    }
    CloseHandle(file);
    return ok;
}

} // namespace

CLibraryFileCache::CLibraryFileCache(const MacroLibraryKind& kind)
    : m_indexPath(std::wstring(UserDataDir) + kind.folder + L".cache") {}

bool CLibraryFileCache::Matches(const Entry& entry, const WIN32_FIND_DATAW& found) {
    return entry.sizeLow == found.nFileSizeLow && entry.sizeHigh == found.nFileSizeHigh &&
           SameTime(entry.creation, found.ftCreationTime) && SameTime(entry.lastWrite, found.ftLastWriteTime);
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
    std::unordered_map<std::wstring, Entry> entries;
    entries.reserve(header.count);
    for (uint32_t i = 0; i < header.count; ++i) {
        uint16_t chars = 0;
        if (!reader.Take(&chars, sizeof chars) || chars == 0 || chars > kMaxLibraryPath) return;
        std::wstring path(chars, L'\0');
        Entry entry{};
        if (!reader.Take(path.data(), chars * sizeof(wchar_t)) || !reader.Take(&entry.sizeLow, sizeof entry.sizeLow) ||
            !reader.Take(&entry.sizeHigh, sizeof entry.sizeHigh) ||
            !reader.Take(&entry.creation, sizeof entry.creation) ||
            !reader.Take(&entry.lastWrite, sizeof entry.lastWrite) ||
            !reader.Take(&entry.isMacro, sizeof entry.isMacro) || !reader.Take(&entry.macro, sizeof entry.macro))
            return;
        entry.macro.name[kMacroNameChars - 1] = 0;
        entries[path] = entry;
    }
    if (!reader.AtEnd()) return;
    m_entries = std::move(entries);
}

bool CLibraryFileCache::ReadMacro(const std::wstring& path, const WIN32_FIND_DATAW& found, StMacro* macro) {
    auto known = m_entries.find(path);
    if (known != m_entries.end() && Matches(known->second, found)) {
        known->second.used = true;
        if (known->second.isMacro) *macro = known->second.macro;
        return known->second.isMacro != 0;
    }
    Entry entry{found.nFileSizeLow, found.nFileSizeHigh, found.ftCreationTime, found.ftLastWriteTime, 0, {}, true};
    LibraryFileContents contents = ReadLibraryFileContents(path, &entry.macro);
    // A file that cannot be opened now (read-only, in use) may open next time: it is not remembered.
    if (contents == LibraryFileContents::Unreadable) return false;
    entry.isMacro = contents == LibraryFileContents::Macro ? 1 : 0;
    if (path.size() <= size_t(kMaxLibraryPath)) {
        m_entries[path] = entry;
        m_changed = true;
    }
    if (entry.isMacro) *macro = entry.macro;
    return entry.isMacro != 0;
}

void CLibraryFileCache::Save() {
    // Entries of files this scan did not meet (deleted, renamed, outside the scanned folders) go.
    size_t used = 0;
    for (const auto& [path, entry] : m_entries)
        used += entry.used ? 1 : 0;
    if (!m_changed && used == m_entries.size()) return;

    std::vector<uint8_t> bytes;
    bytes.reserve(sizeof(IndexHeader) + used * (sizeof(Entry) + 64));
    IndexHeader header{kIndexMagic, kIndexVersion, uint32_t(used), kMacroRecordSize};
    Put(&bytes, &header, sizeof header);
    for (const auto& [path, entry] : m_entries) {
        if (!entry.used) continue;
        uint16_t chars = uint16_t(path.size());
        Put(&bytes, &chars, sizeof chars);
        Put(&bytes, path.data(), chars * sizeof(wchar_t));
        Put(&bytes, &entry.sizeLow, sizeof entry.sizeLow);
        Put(&bytes, &entry.sizeHigh, sizeof entry.sizeHigh);
        Put(&bytes, &entry.creation, sizeof entry.creation);
        Put(&bytes, &entry.lastWrite, sizeof entry.lastWrite);
        Put(&bytes, &entry.isMacro, sizeof entry.isMacro);
        Put(&bytes, &entry.macro, sizeof entry.macro);
    }
    AtomicWriteResult result = WriteFileAtomically(m_indexPath.c_str(), bytes.data(), bytes.size());
    if (!result.ok()) WriteLog(L"Library index %s not written, err=%d", m_indexPath.c_str(), result.error);
    m_changed = false;
}
