#pragma once
// The common open and save dialogs and the folder picker. Every use goes through these functions so that
// tests can answer with a path instead of a person.

#include <windows.h>

#include <functional>
#include <string>

struct FileDialogRequest {
    HWND owner = nullptr;
    std::wstring defaultName;  // file name proposed by a save dialog
    std::wstring defaultExt;   // e.g. ".bkm"; added when the user types a name without one
    std::wstring filter;       // pairs separated by "|", e.g. "bkm(*.bkm)|*.bkm|"
    std::wstring pattern;      // initial file name pattern of an open dialog, e.g. "*.bkm"
};

// The chosen existing file; false when the user cancels.
bool AskOpenFile(const FileDialogRequest& request, std::wstring* path);
// The chosen file to write (the dialog asks before replacing an existing one); false on cancel.
bool AskSaveFile(const FileDialogRequest& request, std::wstring* path);
// The chosen folder (no trailing backslash), from the folder picker with an edit box and file-system
// folders only; false on cancel.
bool AskFolder(HWND owner, std::wstring* path);

enum class FileDialogKind { Open, Save, Folder };
// Tests answer the dialogs: the hook receives what the dialog would have been asked and returns the
// path (true) or a cancel (false). nullptr restores the real dialogs.
using FileDialogHook = std::function<bool(FileDialogKind kind, const FileDialogRequest& request, std::wstring* path)>;
void SetFileDialogHook(FileDialogHook hook);
