#include "startup/UserReport.h"

#include <windows.h>

#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"

namespace {

bool WriteUtf8(HANDLE out, const std::wstring& text) {
    int size =
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    DWORD written = 0;
    return WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
}

// A file or pipe the program's output was sent to (cmd's "> file", a script reading it).
bool ToRedirectedOutput(const std::wstring& text) {
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (!out || out == INVALID_HANDLE_VALUE) return false;
    const DWORD type = GetFileType(out);
    if (type != FILE_TYPE_DISK && type != FILE_TYPE_PIPE) return false;
    return WriteUtf8(out, text);
}

// The console of the program that started this one (a window program has none of its own).
bool ToParentConsole(const std::wstring& text) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                 OPEN_EXISTING, 0, nullptr);
    bool written = false;
    if (console != INVALID_HANDLE_VALUE) {
        // The prompt was printed already when a window program starts: begin on a line of its own.
        const std::wstring line = L"\r\n" + text;
        DWORD count = 0;
        written = WriteConsoleW(console, line.c_str(), static_cast<DWORD>(line.size()), &count, nullptr) != 0;
        CloseHandle(console);
    }
    FreeConsole();
    return written;
}

} // namespace

void ReportToUser(const std::wstring& text, ReportKind kind) {
    std::wstring line = text;
    if (line.empty() || line.back() != L'\n') line += L"\r\n";
    if (ToRedirectedOutput(line) || ToParentConsole(line)) return;
    const UINT icon = kind == ReportKind::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    SystemMessageBox(nullptr, text.c_str(), gVar.pszTitle, MB_OK | icon);
}
