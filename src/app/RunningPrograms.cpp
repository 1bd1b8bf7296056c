/*
 * Finds which program file owns a window and lists the programs that show a user-facing top-level
 * window. ProgramsWithWindows passes its own result vector to EnumWindows as the callback
 * parameter. CollectWindow filters each window, gets its process path through ProgramOfWindow, and
 * skips this process and paths already listed. The list is then sorted by lowercased file name.
 */
#include "app/RunningPrograms.h"

#include <algorithm>
#include <cwctype>

namespace {

constexpr int kTitleChars = 256;

std::wstring FileNameOf(const std::wstring& path) {
    size_t cut = path.find_last_of(L"\\/");
    std::wstring name = cut == std::wstring::npos ? path : path.substr(cut + 1);
    // Lowercasing makes the sort ignore case: "calc.exe" comes before "Notepad.EXE", though 'N'
    // sorts before 'c' in raw order.
    std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return std::towlower(c); });
    return name;
}

// A window a user would call the program's window: visible, titled, not a tool window, not owned.
bool IsProgramWindow(HWND window, std::wstring* title) {
    // Owned windows such as dialogs belong to another top-level window, so only unowned ones
    // count.
    if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER)) return false;
    if (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return false;
    wchar_t text[kTitleChars] = {};
    if (GetWindowTextW(window, text, kTitleChars) <= 0) return false;
    *title = text;
    return true;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM param) {
    auto* programs = reinterpret_cast<std::vector<RunningProgram>*>(param);
    std::wstring title;
    if (!IsProgramWindow(window, &title)) return TRUE;
    DWORD process = 0;
    std::wstring path = ProgramOfWindow(window, &process);
    if (path.empty() || process == GetCurrentProcessId()) return TRUE;
    const bool known = std::any_of(programs->begin(), programs->end(), [&](const RunningProgram& program) {
        // A case-insensitive ordinal match, so the first window found for a program supplies the
        // title that is kept.
        return CompareStringOrdinal(program.path.c_str(), -1, path.c_str(), -1, TRUE) == CSTR_EQUAL;
    });
    if (!known) programs->push_back(RunningProgram{path, title});
    return TRUE;
}

} // namespace

std::wstring ProgramOfWindow(HWND window, DWORD* processId) {
    DWORD process = 0;
    if (window) GetWindowThreadProcessId(window, &process);
    if (processId) *processId = process;
    if (!process) return {};
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (!handle) return {};
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool ok = QueryFullProcessImageNameW(handle, 0, path, &size) != 0;
    CloseHandle(handle);
    // On success size holds the number of characters written, without the terminator.
    return ok ? std::wstring(path, size) : std::wstring{};
}

std::vector<RunningProgram> ProgramsWithWindows() {
    std::vector<RunningProgram> programs;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&programs));
    std::sort(programs.begin(), programs.end(),
              [](const RunningProgram& a, const RunningProgram& b) { return FileNameOf(a.path) < FileNameOf(b.path); });
    return programs;
}
