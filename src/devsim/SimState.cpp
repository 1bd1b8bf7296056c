/*
 * Saves a device's memory blocks as a little-endian snapshot, restores them from one, and writes
 * snapshots on a background thread. The format is "TDSS", version, device kind and block count,
 * then each block's UTF-16 name and bytes. SimStateStore keeps at most one pending snapshot per
 * file in a queue guarded by an SRW lock. Schedule fills that queue and wakes a lazily created
 * writer thread. Flush, under a critical section, swaps the queue out and writes each file through
 * a temporary file.
 */
#include "devsim/SimState.h"

#include <cstring>

#include "devsim/SimText.h"

namespace {

constexpr uint32_t kStateVersion = 1;

void Put32(SimBytes& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads little-endian values from a byte range, refusing to run past its end.
class Reader {
public:
    explicit Reader(const SimBytes& data) : m_data(data) {}
    bool Get(uint32_t* value, int size) {
        // m_offset never passes the end, so the subtraction cannot wrap. A short read returns
        // false and leaves the offset unchanged.
        if (m_data.size() - m_offset < static_cast<size_t>(size)) return false;
        *value = 0;
        for (int i = 0; i < size; ++i)
            *value |= static_cast<uint32_t>(m_data[m_offset++]) << (8 * i);
        return true;
    }
    bool Take(size_t length, const uint8_t** bytes) {
        // This hands out a pointer into the source bytes, not a copy, so it is valid only while
        // data lives.
        if (m_data.size() - m_offset < length) return false;
        *bytes = m_data.data() + m_offset;
        m_offset += length;
        return true;
    }
    bool AtEnd() const { return m_offset == m_data.size(); }

private:
    const SimBytes& m_data;
    size_t m_offset = 0;
};

bool WriteWhole(const std::wstring& path, const SimBytes& data) {
    // The target is replaced only after the whole snapshot is written and flushed. On any failure
    // the side file is deleted and the target is left as it was.
    std::wstring temporary = path + L".tmp";
    HANDLE file =
        CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr) &&
              written == data.size() && FlushFileBuffers(file);
    CloseHandle(file);
    if (ok) ok = MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok) DeleteFileW(temporary.c_str());
    return ok;
}

} // namespace

SimBytes SerializeDeviceMemory(const SimDevice& device) {
    SimBytes out = {'T', 'D', 'S', 'S'};
    Put32(out, kStateVersion);
    Put32(out, static_cast<uint32_t>(device.kind()));
    Put32(out, static_cast<uint32_t>(device.Blocks().size()));
    for (const auto& block : device.Blocks()) {
        // The name length is a 16-bit character count, and each character is stored as its low 16
        // bits, low byte first. The name "gun", for example, takes 2 + 6 bytes.
        out.push_back(static_cast<uint8_t>(block.name.size()));
        out.push_back(static_cast<uint8_t>(block.name.size() >> 8));
        for (wchar_t c : block.name) {
            out.push_back(static_cast<uint8_t>(c));
            out.push_back(static_cast<uint8_t>(c >> 8));
        }
        Put32(out, static_cast<uint32_t>(block.bytes.size()));
        out.insert(out.end(), block.bytes.begin(), block.bytes.end());
    }
    return out;
}

bool RestoreDeviceMemory(const SimBytes& data, SimDevice* device) {
    Reader reader(data);
    const uint8_t* magic = nullptr;
    uint32_t version = 0, kind = 0, count = 0;
    // The checks stop at the first mismatch, so a snapshot from another device kind or format
    // version is refused before any block is read.
    if (!reader.Take(4, &magic) || std::memcmp(magic, "TDSS", 4) != 0 || !reader.Get(&version, 4) ||
        version != kStateVersion || !reader.Get(&kind, 4) || kind != static_cast<uint32_t>(device->kind()) ||
        !reader.Get(&count, 4))
        return false;
    // Parse everything first, so a file broken half-way changes nothing.
    struct Entry {
        std::wstring name;
        const uint8_t* bytes;
        uint32_t size;
    };
    std::vector<Entry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t nameLength = 0, size = 0;
        const uint8_t* name = nullptr;
        Entry entry{};
        // Entries keep pointers into data, which outlives their use in this function.
        if (!reader.Get(&nameLength, 2) || !reader.Take(nameLength * 2u, &name)) return false;
        for (uint32_t c = 0; c < nameLength; ++c)
            entry.name += static_cast<wchar_t>(name[2 * c] | name[2 * c + 1] << 8);
        if (!reader.Get(&size, 4) || !reader.Take(size, &entry.bytes)) return false;
        entry.size = size;
        entries.push_back(entry);
    }
    // Trailing bytes after the last block make the whole snapshot invalid.
    if (!reader.AtEnd()) return false;
    for (const auto& entry : entries) {
        SimMemoryBlock* block = device->FindBlock(entry.name);
        // A block the device lacks is offered to CreateBlock, which lets the first-family keyboard
        // add its per-address LED chunks.
        if (!block) block = device->CreateBlock(entry.name, entry.size);
        // A block whose size differs, or that could not be created, is skipped silently. Device
        // blocks missing from the file keep their contents, and the restore still returns true.
        if (block && block->bytes.size() == entry.size) std::memcpy(block->bytes.data(), entry.bytes, entry.size);
    }
    // Normalize reapplies device rules, such as the mouse sensor code or the pad password, over
    // the restored bytes.
    device->Normalize();
    return true;
}

SimStateStore::SimStateStore() {
    InitializeCriticalSection(&m_writeLock);
    // The event is auto-reset, so several Schedule calls before the writer wakes lead to one
    // Flush.
    m_wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

SimStateStore::~SimStateStore() {
    if (m_thread) {
        // The writer is stopped and joined first, then one more flush writes snapshots queued
        // after its last pass.
        InterlockedExchange(&m_stop, 1);
        SetEvent(m_wake);
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
    }
    Flush();
    CloseHandle(m_wake);
    DeleteCriticalSection(&m_writeLock);
}

void SimStateStore::SetFolder(const std::wstring& folder) {
    // Pending snapshots are written under the old folder before the folder changes.
    Flush();
    AcquireSRWLockExclusive(&m_queueLock);
    m_folder = folder;
    ReleaseSRWLockExclusive(&m_queueLock);
}

std::wstring SimStateStore::FileFor(SimDeviceKind kind) const {
    // The file name is appended to m_folder with no separator added.
    return m_folder + L"devsim-" + SimDeviceName(kind) + L".state";
}

bool SimStateStore::Read(SimDeviceKind kind, SimBytes* data) const {
    HANDLE file = CreateFileW(FileFor(kind).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    // Files of 1 MiB or more are refused.
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < (1 << 20);
    if (ok) {
        data->resize(static_cast<size_t>(size.QuadPart));
        DWORD read = 0;
        ok = ReadFile(file, data->data(), static_cast<DWORD>(data->size()), &read, nullptr) && read == data->size();
    }
    CloseHandle(file);
    return ok;
}

void SimStateStore::Schedule(SimDeviceKind kind, SimBytes data) {
    AcquireSRWLockExclusive(&m_queueLock);
    // With no folder set the snapshot is dropped. A newer snapshot for the same file replaces one
    // not yet written.
    if (!m_folder.empty()) m_queue[FileFor(kind)] = std::move(data);
    if (!m_thread) m_thread = CreateThread(nullptr, 0, WriterThread, this, 0, nullptr);
    ReleaseSRWLockExclusive(&m_queueLock);
    SetEvent(m_wake);
}

void SimStateStore::WriteTaken(std::map<std::wstring, SimBytes>& taken) {
    for (const auto& [path, bytes] : taken) {
        // The file's directory is created if missing; only its last level is created.
        CreateDirectoryW(path.substr(0, path.find_last_of(L'\\')).c_str(), nullptr);
        WriteWhole(path, bytes);
    }
}

void SimStateStore::Flush() {
    EnterCriticalSection(&m_writeLock);
    // The critical section keeps the writer thread and explicit flushes from writing files at
    // once. The queue lock is held only for the swap, so Schedule never waits on disk writes.
    AcquireSRWLockExclusive(&m_queueLock);
    std::map<std::wstring, SimBytes> taken;
    taken.swap(m_queue);
    ReleaseSRWLockExclusive(&m_queueLock);
    WriteTaken(taken);
    LeaveCriticalSection(&m_writeLock);
}

void SimStateStore::FlushAtExit() {
    // The try-variants never block at exit; if either lock is busy, nothing is written.
    if (!TryEnterCriticalSection(&m_writeLock)) return;
    if (TryAcquireSRWLockExclusive(&m_queueLock)) {
        std::map<std::wstring, SimBytes> taken;
        taken.swap(m_queue);
        ReleaseSRWLockExclusive(&m_queueLock);
        WriteTaken(taken);
    }
    LeaveCriticalSection(&m_writeLock);
}

DWORD WINAPI SimStateStore::WriterThread(void* self) {
    auto* store = static_cast<SimStateStore*>(self);
    // The loop ends when the wait fails or the destructor has set m_stop.
    while (WaitForSingleObject(store->m_wake, INFINITE) == WAIT_OBJECT_0 && !store->m_stop)
        store->Flush();
    return 0;
}
