/*
 * Saves a file whole or not at all: the bytes go to the path plus ".tmp", opened without sharing,
 * are written in one call and flushed, and only then does a write-through move put that file over
 * the target. Each failure reports its stage and system error, and the temporary file is deleted
 * after a failed write or move. The hook is process-wide state, checked between the flush and the
 * move.
 */
#include "app/AtomicFile.h"

namespace {
AtomicWriteInterruptHook g_interruptHook;
}

void SetAtomicWriteInterruptHook(AtomicWriteInterruptHook hook) {
    g_interruptHook = std::move(hook);
}

std::wstring AtomicTempPath(const wchar_t* path) {
    return std::wstring(path) + L".tmp";
}

AtomicWriteResult WriteFileAtomically(const wchar_t* path, const void* data, size_t size, AtomicWriteMode mode) {
    AtomicWriteResult result;
    // WriteFile takes a DWORD count, so larger sizes are refused; null data is accepted only with
    // size 0.
    if (!path || (!data && size) || size > MAXDWORD) {
        result.stage = AtomicWriteStage::Create;
        result.error = ERROR_INVALID_PARAMETER;
        return result;
    }
    const std::wstring temp = AtomicTempPath(path);
    // A leftover temporary file of an earlier crash may carry attributes that refuse CREATE_ALWAYS.
    SetFileAttributesW(temp.c_str(), FILE_ATTRIBUTE_NORMAL);
    // CREATE_ALWAYS truncates a temporary file left by an earlier run, and share mode 0 keeps
    // other openers out during the write.
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        result.stage = AtomicWriteStage::Create;
        result.error = GetLastError();
        return result;
    }
    DWORD written = 0;
    BOOL ok = WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr);
    if (ok && written != size) {
        ok = FALSE;
        SetLastError(ERROR_DISK_FULL); // a short write without an error means no room was left
    }
    if (ok) ok = FlushFileBuffers(file);
    // The error is read before CloseHandle, which may change the last error.
    DWORD error = ok ? 0 : GetLastError();
    CloseHandle(file);
    if (!ok) {
        DeleteFileW(temp.c_str());
        result.stage = AtomicWriteStage::Write;
        result.error = error;
        return result;
    }
    // The temporary file stays on disk here, as a crash at this point would leave it.
    if (g_interruptHook && !g_interruptHook(path)) {
        result.stage = AtomicWriteStage::Replace;
        result.error = ERROR_OPERATION_ABORTED;
        return result;
    }
    // Without MOVEFILE_REPLACE_EXISTING an existing target makes the move fail, which is how
    // KeepExisting refuses.
    DWORD moveFlags = MOVEFILE_WRITE_THROUGH | (mode == AtomicWriteMode::Replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (!MoveFileExW(temp.c_str(), path, moveFlags)) {
        result.stage = AtomicWriteStage::Replace;
        result.error = GetLastError();
        DeleteFileW(temp.c_str());
    }
    return result;
}
