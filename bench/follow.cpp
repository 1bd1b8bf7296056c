// Profiles that follow the program in front: what watching costs while nothing changes, and how long a
// switch takes. The real Tessel.exe runs from a copy of the staged program folder (the simulator stands in
// for the devices), started into the tray:
// - idle CPU time of the Tessel process over 60 s with following off (no link) and on (a link, nothing
//   coming to the front);
// - switch latency: a test program's window comes to the front (seen here by polling the front window every
//   millisecond) until Tessel's log shows the switch with its apply request; the median of 9 switches.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr DWORD kIdleMs = 60000;
constexpr int kSwitches = 9;
constexpr size_t kRecordSize = 56256;

std::wstring Folder(const wchar_t* name) {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::wstring path = std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(path.c_str(), nullptr);
    return path;
}

std::wstring ExeFolder() {
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

// Copies a folder with everything in it (the shell's copy: the program folder's skins and texts).
void CopyFolder(const std::wstring& from, const std::wstring& to) {
    const std::wstring source = from + L'\0', target = to + L'\0'; // lists end in two zeros
    SHFILEOPSTRUCTW copy{};
    copy.wFunc = FO_COPY;
    copy.pFrom = source.c_str();
    copy.pTo = target.c_str();
    copy.fFlags = FOF_NO_UI;
    SHFileOperationW(&copy);
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end()); // the folder names here are ASCII
}

// The whole file, read to its end (files of the process table report no size).
std::string ReadAll(const std::wstring& path) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    std::string bytes;
    char buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got)
        bytes.append(buffer, got);
    CloseHandle(file);
    return bytes;
}

void WriteAll(const std::wstring& path, const std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
}

struct Program {
    std::wstring folder, data, desktop, title;
    PROCESS_INFORMATION process{};

    bool Start(const std::wstring& arguments) {
        SetEnvironmentVariableW(L"TESSEL_DESKTOP_DIR", desktop.c_str());
        SetEnvironmentVariableW(L"TESSEL_LOCALAPPDATA_DIR", data.c_str());
        std::wstring exe = folder + L"Tessel.exe";
        std::wstring command = L"\"" + exe + L"\" " + arguments;
        STARTUPINFOW startup{sizeof startup};
        return CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                              &startup, &process) != 0;
    }
    HWND Window() const {
        for (int i = 0; i < 400; ++i) {
            if (HWND window = FindWindowW(nullptr, title.c_str())) return window;
            Sleep(50);
        }
        return nullptr;
    }
    void Close() {
        if (HWND window = FindWindowW(nullptr, title.c_str())) PostMessageW(window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process.hProcess, 20000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
        process = {};
    }
    // CPU time in clock ticks (10 ms) of the Tessel process, read from the system's process table: Wine
    // reports no CPU time of another process through GetProcessTimes. -1 when the process is not found.
    long long CpuTicks() const {
        const std::string marker = Narrow(folder.substr(folder.find(L"tessel-bench-follow-")));
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW(L"Z:\\proc\\*", &found);
        if (search == INVALID_HANDLE_VALUE) return -1;
        long long ticks = -1;
        do {
            const std::wstring pid = found.cFileName;
            if (pid.find_first_not_of(L"0123456789") != std::wstring::npos) continue;
            const std::string command = ReadAll(L"Z:\\proc\\" + pid + L"\\cmdline");
            if (command.find("Tessel.exe") == std::string::npos ||
                command.find(marker.substr(0, marker.size() - 1)) == std::string::npos)
                continue;
            const std::string stat = ReadAll(L"Z:\\proc\\" + pid + L"\\stat");
            const size_t after = stat.rfind(')');
            long long utime = 0, stime = 0;
            if (after != std::string::npos &&
                sscanf(stat.c_str() + after + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lld %lld", &utime,
                       &stime) == 2)
                ticks = utime + stime;
        } while (ticks < 0 && FindNextFileW(search, &found));
        FindClose(search);
        return ticks;
    }
    std::string Log() const { return ReadAll(desktop + L"Log.txt"); }
};

// Milliseconds since midnight of a log line's "mm:ss.mmm" stamp relative to the hour (enough for a run).
double LogStampMs(const std::string& line) {
    int minutes = 0, seconds = 0, millis = 0;
    if (sscanf(line.c_str(), "%d:%d.%d", &minutes, &seconds, &millis) != 3) return -1;
    return minutes * 60000.0 + seconds * 1000.0 + millis;
}

double NowStampMs() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return now.wMinute * 60000.0 + now.wSecond * 1000.0 + now.wMilliseconds;
}

long long IdleCpuTicks(Program& tessel, const char* links) {
    WriteAll(tessel.data + L"TesselBench\\proglinks.txt", links);
    if (!tessel.Start(L"--tray") || !tessel.Window()) return -1;
    Sleep(3000); // past the start
    const long long before = tessel.CpuTicks();
    Sleep(kIdleMs);
    const long long after = tessel.CpuTicks();
    tessel.Close();
    return before < 0 || after < 0 ? -1 : after - before;
}

} // namespace

int main() {
    Program tessel;
    tessel.folder = Folder(L"tessel-bench-follow-");
    tessel.data = Folder(L"tessel-bench-follow-data-");
    tessel.desktop = Folder(L"tessel-bench-follow-desk-");
    tessel.title = L"TesselFollowBench" + std::to_wstring(GetCurrentProcessId());
    const std::wstring staged = ExeFolder();
    for (const wchar_t* file :
         {L"Tessel.exe", L"Hidbase.dll", L"MenuEx.dll", L"cfg.ini", L"appico.ico", L"appfont.ttf", L"FrontWindow.exe"})
        CopyFileW((staged + file).c_str(), (tessel.folder + file).c_str(), FALSE);
    for (const wchar_t* folder : {L"skins", L"skins_light", L"Text"})
        CopyFolder(staged + folder, tessel.folder + folder);
    const std::wstring ini = tessel.folder + L"cfg.ini";
    for (auto [key, value] : {std::pair{L"Debug", L"2"}, {L"appdir", L"TesselBench"}, {L"Title", tessel.title.c_str()}})
        WritePrivateProfileStringW(L"OPT", key, value, ini.c_str());
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", tessel.folder.c_str());

    // A first start makes and keeps the profiles; the second one is linked to the test program.
    if (!tessel.Start(L"--tray --profile \"Profile 1\"") || !tessel.Window()) {
        printf("Tessel did not start\n");
        return 1;
    }
    Sleep(3000);
    tessel.Close();
    const std::string store = ReadAll(tessel.data + L"TesselBench\\pro.dct");
    uint32_t linked = 0;
    if (store.size() >= 2 * kRecordSize) memcpy(&linked, store.data() + kRecordSize + 8, 4);
    if (!linked) {
        printf("no profiles were saved\n");
        return 1;
    }
    char link[64];
    snprintf(link, sizeof link, "link %08X FrontWindow.exe\r\n", linked);
    const std::string header = "TesselProgramLinks 1\r\n";

    const long long off = IdleCpuTicks(tessel, (header + "follow off\r\n").c_str());
    const long long on = IdleCpuTicks(tessel, (header + "follow on\r\n" + link).c_str());
    printf("idle CPU of the Tessel process over %u s (ticks of 10 ms): following off %lld, on %lld\n", kIdleMs / 1000,
           off, on);

    // Switch latency.
    WriteAll(tessel.data + L"TesselBench\\proglinks.txt", header + "follow on\r\n" + link);
    if (!tessel.Start(L"--tray") || !tessel.Window()) return 1;
    Sleep(3000);
    std::vector<double> latencies;
    for (int i = 0; i < kSwitches; ++i) {
        const size_t logFrom = tessel.Log().size();
        std::wstring command = L"\"" + tessel.folder + L"FrontWindow.exe\" 1200";
        STARTUPINFOW startup{sizeof startup};
        PROCESS_INFORMATION front{};
        if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &front))
            break;
        double shown = -1;
        HWND before = GetForegroundWindow();
        for (int waited = 0; waited < 5000 && shown < 0; ++waited) {
            HWND now = GetForegroundWindow();
            DWORD owner = 0;
            GetWindowThreadProcessId(now, &owner);
            if (now != before && owner == front.dwProcessId)
                shown = NowStampMs();
            else
                Sleep(1);
        }
        double switched = -1;
        for (int waited = 0; waited < 200 && switched < 0; ++waited) {
            const std::string log = tessel.Log();
            size_t at = log.find("Profile switch to", logFrom);
            if (at != std::string::npos)
                switched = LogStampMs(log.substr(log.rfind('\n', at) + 1));
            else
                Sleep(10);
        }
        if (shown >= 0 && switched >= 0) latencies.push_back(switched - shown);
        WaitForSingleObject(front.hProcess, 10000);
        CloseHandle(front.hProcess);
        CloseHandle(front.hThread);
        Sleep(1000); // the earlier profile comes back
    }
    tessel.Close();
    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty()) {
        printf("switch latency: no switch measured\n");
        return 1;
    }
    printf("switch latency (front window -> apply request), median of %zu: %.0f ms (min %.0f, max %.0f)\n",
           latencies.size(), latencies[latencies.size() / 2], latencies.front(), latencies.back());
    return 0;
}
