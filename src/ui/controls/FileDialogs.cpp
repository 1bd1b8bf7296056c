/*
 * Wraps the common open and save dialogs and the folder picker behind three functions. When a hook
 * has been set, each call hands its request to the hook instead of showing a dialog. The open and
 * save dialogs share one builder that fills OPENFILENAMEW from the request and calls the comdlg32
 * function found at run time.
 */
#include "ui/controls/FileDialogs.h"

#include <commdlg.h>
#include <shlobj.h>

#include <vector>

#include "app/SystemLibrary.h"

namespace {

// The hook set by SetFileDialogHook; when empty, the real dialogs are shown.
FileDialogHook g_hook;

// The dialogs are seldom opened, so their library is found on first use.
using FileDialogFn = BOOL(WINAPI*)(OPENFILENAMEW*);
FileDialogFn DialogFunction(bool save) {
    return SystemLibraryFunctionAs<FileDialogFn>(L"comdlg32.dll", save ? "GetSaveFileNameW" : "GetOpenFileNameW");
}

// "a|b|c|d|" becomes "a\0b\0c\0d\0\0" as the dialogs want it.
std::vector<wchar_t> DialogFilter(const std::wstring& filter) {
    std::vector<wchar_t> out(filter.begin(), filter.end());
    for (wchar_t& c : out)
        if (c == L'|') c = 0;
    out.push_back(0);
    out.push_back(0);
    return out;
}

bool RunFileDialog(bool save, const FileDialogRequest& request, std::wstring* path) {
    wchar_t file[MAX_PATH] = {};
    const std::wstring& initial = save ? request.defaultName : request.pattern;
    // At most MAX_PATH - 1 characters are copied, so the buffer keeps its zero terminator. A save
    // proposes defaultName, while an open starts from pattern.
    initial.copy(file, MAX_PATH - 1);
    std::vector<wchar_t> filter = DialogFilter(request.filter);
    std::wstring ext = request.defaultExt;
    // lpstrDefExt takes the extension without its dot, so ".bkm" is passed as "bkm".
    if (!ext.empty() && ext[0] == L'.') ext.erase(0, 1);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = request.owner;
    // An empty filter passes nullptr rather than a list holding only the two zeros.
    ofn.lpstrFilter = request.filter.empty() ? nullptr : filter.data();
    ofn.lpstrFile = file;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
    ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_HIDEREADONLY |
                (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    FileDialogFn run = DialogFunction(save);
    // A function that cannot be found counts as a cancel, as does the user closing the dialog.
    if (!run || !run(&ofn)) return false;
    if (path) *path = file;
    return true;
}

}  // namespace

void SetFileDialogHook(FileDialogHook hook) { g_hook = std::move(hook); }

bool AskOpenFile(const FileDialogRequest& request, std::wstring* path) {
    if (g_hook) return g_hook(FileDialogKind::Open, request, path);
    return RunFileDialog(false, request, path);
}

bool AskSaveFile(const FileDialogRequest& request, std::wstring* path) {
    if (g_hook) return g_hook(FileDialogKind::Save, request, path);
    return RunFileDialog(true, request, path);
}

bool AskFolder(HWND owner, std::wstring* path) {
    if (g_hook) {
        // The hook receives a request holding only the owner.
        FileDialogRequest request;
        request.owner = owner;
        return g_hook(FileDialogKind::Folder, request, path);
    }
    // COM is set up for the picker. It is released only when this call succeeded, so a thread
    // already in another apartment mode is left as it was.
    HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.ulFlags = BIF_NEWDIALOGSTYLE | BIF_EDITBOX | BIF_RETURNONLYFSDIRS;
    bool ok = false;
    if (PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&info)) {
        wchar_t folder[MAX_PATH] = {};
        // A folder with no file-system path yields an empty string, which counts as a cancel.
        ok = SHGetPathFromIDListW(list, folder) && folder[0];
        if (ok && path) {
            *path = folder;
            // A trailing backslash is dropped, except on a drive root such as "C:\", whose three
            // characters stay.
            if (path->size() > 3 && path->back() == L'\\') path->pop_back();
        }
        // The item list returned by the picker is freed with CoTaskMemFree.
        CoTaskMemFree(list);
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return ok;
}
