#pragma once
// Writing a file whole or not at all: the bytes go to a temporary file beside the target, are flushed to
// the disk, and only then replace the target in one move. A crash, a full disk or a failed write during
// the save leaves the previous file as it was.

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

enum class AtomicWriteStage {
    Done,    // the target holds the new bytes
    Create,  // the temporary file could not be created
    Write,   // writing or flushing the temporary file failed
    Replace, // the temporary file could not be moved over the target
};

struct AtomicWriteResult {
    AtomicWriteStage stage = AtomicWriteStage::Done;
    DWORD error = 0; // the system error code of the failed step
    bool ok() const { return stage == AtomicWriteStage::Done; }
};

enum class AtomicWriteMode {
    Replace,      // an existing target is replaced
    KeepExisting, // an existing target stays; the write then fails at the Replace stage (ERROR_ALREADY_EXISTS)
};

// Writes `size` bytes to `path`. On failure the temporary file is removed and the target is untouched;
// a missing folder shows as a Create failure with ERROR_PATH_NOT_FOUND (the caller may create it and retry).
AtomicWriteResult WriteFileAtomically(const wchar_t* path, const void* data, size_t size,
                                      AtomicWriteMode mode = AtomicWriteMode::Replace);

// The temporary file that WriteFileAtomically writes for `path`.
std::wstring AtomicTempPath(const wchar_t* path);

// Tests simulate a crash between the flushed temporary file and the move: while the hook is set it is
// called with the target path at that point, and when it returns false the write stops there, as a crash
// would leave it (temporary file on disk, target untouched), and reports a Replace failure.
using AtomicWriteInterruptHook = std::function<bool(const wchar_t* path)>;
void SetAtomicWriteInterruptHook(AtomicWriteInterruptHook hook);
