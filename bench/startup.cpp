// Start-up: from process start to the main window painted, less the sleeps the device protocols and the
// profile ids mandate on the way (discovery's command delays, the 20 ms of each new id), and the
// process's private memory once the window is up. The device search runs on a thread of its own while the
// window is built and shown; its delays are subtracted when the window had to wait for it (they then lie
// on the way to the painted window), and the window thread's own sleeps during the search otherwise.
// Each start is run with the devices plugged in and with none, interleaved with an empty window of the
// same size (the floor), and compared with it; with devices, also the time until the window shows the
// devices found, against the search's own mandated sleeps.
// Also printed: the same time until every control of the window has painted as well, and the private
// memory once every device's pages and every mouse tab's page have been shown and painted. Runs the real
// start-up sequence of the program in the staged program folder (shipped cfg.ini, the device simulator as
// Hidbase.dll), once per child process, and prints the medians. Then the same start with a library of
// 20,000 macros, without its index (a first start) and with it, interleaved with starts on an empty
// library, beside the bars. Usage: startup [runs] [library runs]

#define PSAPI_VERSION 2
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchMacroLibrary.h"
#include "app/Clock.h"
#include "app/Folders.h"
#include "config/GlobalVars.h"
#include "config/Options.h"
#include "startup/TesselApp.h"
#include "device/apply/DeviceSearch.h"
#include "ui/controls/SkinImage.h"
#include "ui/controls/TreeCtrlEx.h"
#include "ui/windows/TesselDlg.h"

namespace {

constexpr wchar_t kChildFlag[] = L"--child";
constexpr wchar_t kFloorFlag[] = L"--floor";

std::atomic<unsigned long long> g_uiSleepMs{0};          // the window thread's, outside the device search
std::atomic<unsigned long long> g_uiSearchSleepMs{0};    // the window thread's, while the search runs
std::atomic<unsigned long long> g_searchSleepMs{0};      // the search thread's
constexpr double kWaitedMs = 0.5;                        // a shorter wait found the search already done
DWORD g_uiThread = 0;
bool g_reported = false;
double g_mainEntryMs = 0; // process start to main(): the system's own loading of the program
double g_windowPaintedMs = 0;     // process start to the main window painted
double g_windowPaintedMemoryMb = 0;
double g_windowPaintedImagesMb = 0; // of which the pixels of decoded and composed pictures
double g_devicesShownMs = 0;      // process start to the window showing what the device search found
bool g_walkPages = false; // the start-up figures are in: show every page once, then close

unsigned long long FileTimeMs(const FILETIME& t) {
    return ((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000ULL;
}

double ElapsedSinceProcessStartMs() {
    FILETIME creation{}, exitTime{}, kernel{}, user{}, now{};
    GetProcessTimes(GetCurrentProcess(), &creation, &exitTime, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    return static_cast<double>(FileTimeMs(now) - FileTimeMs(creation));
}

// The private memory (commit charge) of the process in MB. Wine leaves PrivateUsage at 0 and reports the
// commit charge as PagefileUsage, which on Windows is the same number.
double PrivateMemoryMb() {
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
    SIZE_T bytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

double ImagesMb() {
    return static_cast<double>(SkinImage::LiveBytes()) / (1024.0 * 1024.0);
}

// Whether any window of this thread still waits for its paint: asked once per message, as looking at
// each control in turn would itself slow their painting down.
bool ControlsLeftToPaint() {
    return (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) != 0;
}

// Once the main window is visible and has nothing left to paint, notes the time; once its controls have
// painted too, reports both and closes the window.
void ReportWhenPainted() {
    if (g_reported || !g_hMainWnd || !IsWindowVisible(g_hMainWnd) || GetUpdateRect(g_hMainWnd, nullptr, FALSE)) return;
    if (g_windowPaintedMs == 0) {
        g_windowPaintedMs = ElapsedSinceProcessStartMs();
        g_windowPaintedMemoryMb = PrivateMemoryMb();
        g_windowPaintedImagesMb = ImagesMb();
    }
    if (ControlsLeftToPaint()) return;
    g_reported = true;
    double controlsPainted = ElapsedSinceProcessStartMs();
    double waited = CDeviceSearch::LastWaitMs();
    unsigned long long sleeps = g_uiSleepMs + (waited > kWaitedMs ? g_searchSleepMs : g_uiSearchSleepMs);
    std::printf("RESULT %.1f %llu %.1f %.1f %.1f %.1f\n", g_windowPaintedMs, sleeps, g_windowPaintedMemoryMb,
                g_mainEntryMs, waited, controlsPainted);
    std::fflush(stdout);
    g_walkPages = true;
}

// Everything the last click left to paint, painted now.
void PaintNow() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&msg);
    RedrawWindow(g_hMainWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Shows every device's pages and opens every mouse tab, the way the user's clicks do, then reports the
// private memory and closes the window.
void WalkEveryPage() {
    auto* dlg = dynamic_cast<CTesselDlg*>(CWnd::FromHandle(g_hMainWnd));
    // The pages are walked once the device search's results are shown (its end is timed meanwhile).
    if (dlg && !dlg->StartupDone()) return;
    g_walkPages = false;
    if (dlg) {
        CTreeCtrlEx& list = dlg->DeviceList();
        for (DeviceKind kind : {kKeyboardDevice, kPadDevice, kMouseDevice}) {
            list.ForEachChild(
                nullptr,
                [&](HTREEITEM item, TreeItemRecord* record, const std::wstring&) {
                    if (record->nData != static_cast<DWORD_PTR>(kind)) return 0;
                    list.SelectItem(item);
                    SendMessageW(g_hMainWnd, kMsgTreeItemClick, kIdDeviceList, reinterpret_cast<LPARAM>(item));
                    return 1;
                },
                false);
            PaintNow();
        }
        for (int tab = 0; tab < kMouseTabCount; ++tab) {
            HWND button = GetDlgItem(g_hMainWnd, static_cast<int>(MouseTabId(tab)));
            if (!button || !IsWindowVisible(button)) continue;
            if (dlg->OpenTab() != tab)
                SendMessageW(g_hMainWnd, WM_COMMAND, MAKEWPARAM(MouseTabId(tab), BN_CLICKED),
                             reinterpret_cast<LPARAM>(button));
            PaintNow();
        }
    }
    std::printf("PAGES %.1f %.1f %.1f\n", PrivateMemoryMb(), g_windowPaintedImagesMb, ImagesMb());
    std::fflush(stdout);
    PostMessageW(g_hMainWnd, WM_CLOSE, 0, 0);
}

// Looked at whenever the window thread takes a message, so the moment the first paint ends is not missed
// behind a queue of other messages (a timer message comes only when nothing else is queued).
// Notes when the window has taken the device search's end and shows what it found.
void NoteDevicesShown() {
    if (g_devicesShownMs != 0 || !g_hMainWnd) return;
    auto* dlg = dynamic_cast<CTesselDlg*>(CWnd::FromHandle(g_hMainWnd));
    if (!dlg || !dlg->StartupDone()) return;
    g_devicesShownMs = ElapsedSinceProcessStartMs();
    std::printf("SHOWN %.1f %llu\n", g_devicesShownMs, static_cast<unsigned long long>(g_searchSleepMs));
    std::fflush(stdout);
}

LRESULT CALLBACK OnMessageTaken(int code, WPARAM wParam, LPARAM lParam) {
    if (code >= 0) {
        ReportWhenPainted();
        NoteDevicesShown();
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK ProbePainted(HWND, UINT, UINT_PTR, DWORD) {
    NoteDevicesShown();
    if (g_walkPages)
        WalkEveryPage();
    else
        ReportWhenPainted();
}

std::wstring MakeTempFolder(const wchar_t* prefix) {
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    std::wstring folder =
        std::wstring(base) + prefix + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(GetTickCount());
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

int RunChild() {
    g_mainEntryMs = ElapsedSinceProcessStartMs();
    g_uiThread = GetCurrentThreadId();
    SetSleepHook([](DWORD ms) {
        if (GetCurrentThreadId() == g_uiThread)
            (CDeviceSearch::Searching() ? g_uiSearchSleepMs : g_uiSleepMs) += ms;
        else if (CDeviceSearch::OnSearchThread())
            g_searchSleepMs += ms;
        Sleep(ms);
    });
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &OnMessageTaken, nullptr, g_uiThread);
    SetTimer(nullptr, 0, 5, &ProbePainted);
    CTesselApp app(GetModuleHandleW(nullptr));
    app.InitInstance();
    app.ExitInstance();
    if (hook) UnhookWindowsHookEx(hook);
    return g_reported ? 0 : 1;
}

// The floor under this Wine: an empty window of the main window's size, from a process that loads the
// same system libraries at start, painted once. Whatever the program takes beyond this is its own work
// (the common controls, which the program loads while it searches for devices, count as its own).
LRESULT CALLBACK FloorWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        EndPaint(window, &paint);
        return 0;
    }
    if (msg == WM_CLOSE) PostQuitMessage(0);
    return DefWindowProcW(window, msg, wParam, lParam);
}

int RunFloorChild() {
    g_mainEntryMs = ElapsedSinceProcessStartMs();
    g_uiThread = GetCurrentThreadId();
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = FloorWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TesselBenchFloor";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(WS_EX_APPWINDOW, windowClass.lpszClassName, L"floor", WS_POPUP, 100, 100, 1000,
                                  650, nullptr, nullptr, windowClass.hInstance, nullptr);
    g_hMainWnd = window;
    HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, &OnMessageTaken, nullptr, g_uiThread);
    SetTimer(nullptr, 0, 5, &ProbePainted);
    ShowWindow(window, SW_SHOWNORMAL);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    if (hook) UnhookWindowsHookEx(hook);
    DestroyWindow(window);
    return g_reported ? 0 : 1;
}

struct Sample {
    double elapsedMs;
    double sleepMs;
    double privateMb;
    double mainEntryMs;
    double searchWaitMs;
    double controlsPaintedMs;  // the window's controls painted too
    double everyPageMb = 0;    // private memory with every page shown once
    double startImagesMb = 0;  // pixels of the pictures held after start and with every page shown
    double everyPageImagesMb = 0;
    double devicesShownMs = 0;   // the window shows what the device search found
    double searchSleepMs = 0;    // the search's own mandated sleeps
};

// `data`: the user data folder to start with; empty: a fresh one. `simulatorIni`: the simulator's own
// settings (none: the devices of the shipped cfg.ini, plugged in).
bool RunOnce(const std::wstring& exe, const wchar_t* flag, Sample* sample, const std::wstring& data = {},
             const std::wstring& simulatorIni = {}) {
    SetEnvironmentVariableW(L"TESSEL_DEVSIM", simulatorIni.empty() ? nullptr : simulatorIni.c_str());
    // Fresh user data, desktop (log) and simulator state for every run, as on a first start.
    SetEnvironmentVariableW(L"TESSEL_LOCALAPPDATA_DIR",
                            data.empty() ? MakeTempFolder(L"tessel_bench_data").c_str() : data.c_str());
    SetEnvironmentVariableW(L"TESSEL_DESKTOP_DIR", MakeTempFolder(L"tessel_bench_desk").c_str());
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", MakeTempFolder(L"tessel_bench_sim").c_str());
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return false;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW si{sizeof si};
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    PROCESS_INFORMATION pi{};
    std::wstring command = L"\"" + exe + L"\" " + flag;
    bool started = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(writeEnd);
    std::string output;
    char buffer[256];
    DWORD got = 0;
    while (started && ReadFile(readEnd, buffer, sizeof buffer, &got, nullptr) && got)
        output.append(buffer, got);
    CloseHandle(readEnd);
    if (!started) return false;
    WaitForSingleObject(pi.hProcess, 60000);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    size_t at = output.find("RESULT ");
    unsigned long long sleeps = 0;
    if (at == std::string::npos ||
        std::sscanf(output.c_str() + at, "RESULT %lf %llu %lf %lf %lf %lf", &sample->elapsedMs, &sleeps,
                    &sample->privateMb, &sample->mainEntryMs, &sample->searchWaitMs, &sample->controlsPaintedMs) != 6)
        return false;
    sample->sleepMs = static_cast<double>(sleeps);
    at = output.find("SHOWN ");
    if (at != std::string::npos)
        std::sscanf(output.c_str() + at, "SHOWN %lf %lf", &sample->devicesShownMs, &sample->searchSleepMs);
    at = output.find("PAGES ");
    if (at != std::string::npos) 
        std::sscanf(output.c_str() + at, "PAGES %lf %lf %lf", &sample->everyPageMb, &sample->startImagesMb,
                    &sample->everyPageImagesMb);
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

constexpr int kLibraryMacros = 20000;

// Starts with an empty library, with 20,000 macros and no index, and with 20,000 macros and their index,
// interleaved so that the machine's noise falls on all three alike; prints each beside the bars.
void CompareLibraryStarts(const std::wstring& exe, int runs) {
    // A user data folder whose library holds the macros flat, as the shipped options read it.
    BuildProgramDir();
    ReadOptions();
    const std::wstring data = MakeTempFolder(L"tessel_bench_library");
    const std::wstring user = data + L"\\" + gVar.appdir;
    CreateDirectoryW(user.c_str(), nullptr);
    if (!benchlib::MakeMacroLibrary(user + L"\\Mac", kLibraryMacros, 0)) {
        std::printf("startup: the library of %d macros could not be written\n", kLibraryMacros);
        return;
    }
    const std::wstring index = user + L"\\Mac.cache";
    struct Figures {
        std::vector<double> beyond, memory;
        void Add(const Sample& s) {
            beyond.push_back(s.elapsedMs - s.sleepMs);
            memory.push_back(s.privateMb);
        }
    } empty, cold, warm;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        Sample s{};
        if (RunOnce(exe, kChildFlag, &s)) empty.Add(s);
        DeleteFileW(index.c_str());
        if (RunOnce(exe, kChildFlag, &s, data)) cold.Add(s);
        if (RunOnce(exe, kChildFlag, &s, data)) warm.Add(s);
    }
    benchlib::RemoveTree(data);
    auto print = [&](const char* what, const Figures& f) {
        if (f.beyond.empty()) return;
        std::printf("  %-34s beyond the sleeps median %.1f ms (fastest %.1f, slowest %.1f), private memory %.1f MB\n",
                    what, Median(f.beyond), *std::min_element(f.beyond.begin(), f.beyond.end()),
                    *std::max_element(f.beyond.begin(), f.beyond.end()), Median(f.memory));
    };
    std::printf("library of %d macros, start to main window painted, %d interleaved runs each\n", kLibraryMacros,
                std::max(runs, 1));
    std::printf("  (bars: painted unchanged within the empty library's noise; private memory <= 40 MB)\n");
    print("empty library:", empty);
    print("20,000 macros, no index (first start):", cold);
    print("20,000 macros with their index:", warm);
}

// A simulator settings file with every device unplugged, for the starts without devices.
std::wstring WriteNoDevicesIni() {
    const std::wstring folder = MakeTempFolder(L"tessel_bench_nodev");
    const std::wstring ini = folder + L"\\devsim.ini";
    for (const wchar_t* device : {L"mouse", L"kb", L"kb2", L"pad", L"kbmon"})
        WritePrivateProfileStringW(device, L"Plugged", L"0", ini.c_str());
    return ini;
}

struct StartFigures {
    std::vector<double> elapsed, sleeps, beyond, memory, loading, waits, controls, everyPage, startImages,
        everyPageImages, shown, searchSleeps;
    void Add(const Sample& s) {
        elapsed.push_back(s.elapsedMs);
        sleeps.push_back(s.sleepMs);
        beyond.push_back(s.elapsedMs - s.sleepMs);
        memory.push_back(s.privateMb);
        loading.push_back(s.mainEntryMs);
        waits.push_back(s.searchWaitMs);
        controls.push_back(s.controlsPaintedMs - s.sleepMs);
        everyPage.push_back(s.everyPageMb);
        startImages.push_back(s.startImagesMb);
        everyPageImages.push_back(s.everyPageImagesMb);
        shown.push_back(s.devicesShownMs);
        searchSleeps.push_back(s.searchSleepMs);
    }
};

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    bool child = argc > 1 && std::wstring(argv[1]) == kChildFlag;
    bool floorChild = argc > 1 && std::wstring(argv[1]) == kFloorFlag;
    int runs = (!child && argc > 1) ? _wtoi(argv[1]) : 15;  // the machine's noise needs a median of many
    int libraryRuns = (!child && argc > 2) ? _wtoi(argv[2]) : 5;
    LocalFree(argv);
    if (child) return RunChild();
    if (floorChild) return RunFloorChild();

    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::wstring noDevices = WriteNoDevicesIni();
    // With devices, without any, and the floor, interleaved so that the machine's noise falls on all alike.
    StartFigures with, without;
    std::vector<double> floor, floorMemory;
    for (int i = 0; i < std::max(runs, 1); ++i) {
        Sample s{};
        if (!RunOnce(exe, kChildFlag, &s)) {
            std::fprintf(stderr, "startup: run %d did not report (is the program folder staged?)\n", i + 1);
            return 1;
        }
        with.Add(s);
        Sample none{};
        if (RunOnce(exe, kChildFlag, &none, {}, noDevices)) without.Add(none);
        Sample f{};
        if (RunOnce(exe, kFloorFlag, &f)) {
            floor.push_back(f.elapsedMs);
            floorMemory.push_back(f.privateMb);
        }
    }
    const double floorMs = Median(floor);
    std::printf("process start to main window painted, devices plugged in: median %.1f ms over %zu runs\n",
                Median(with.elapsed), with.elapsed.size());
    std::printf("  mandated sleeps on the way:          median %.1f ms\n", Median(with.sleeps));
    std::printf("    the window waited for the device search: median %.1f ms\n", Median(with.waits));
    std::printf("  beyond the sleeps (bar: < 300 ms):   median %.1f ms\n", Median(with.beyond));
    std::printf("    fastest and slowest run (the machine's noise): %.1f and %.1f ms\n",
                *std::min_element(with.beyond.begin(), with.beyond.end()),
                *std::max_element(with.beyond.begin(), with.beyond.end()));
    std::printf("    of which the system loading the program before main: median %.1f ms\n", Median(with.loading));
    std::printf("  with every control of the window painted too: median %.1f ms\n", Median(with.controls));
    std::printf("an empty window of the same size, same libraries, painted (floor): median %.1f ms, %.1f MB\n",
                floorMs, Median(floorMemory));
    std::printf("painted minus the floor (bar: <= 150 ms):\n");
    std::printf("  devices plugged in: median %.1f ms (%.1f ms beyond the sleeps)\n", Median(with.elapsed) - floorMs,
                Median(with.beyond) - floorMs);
    if (!without.elapsed.empty())
        std::printf("  no device:          median %.1f ms (%.1f ms beyond the sleeps)\n",
                    Median(without.elapsed) - floorMs, Median(without.beyond) - floorMs);
    // The window shows the devices found once the search has ended: its sleeps plus what a window takes.
    const double searchSleeps = Median(with.searchSleeps);
    const double shown = Median(with.shown);
    if (searchSleeps > 0 && shown > 0)
        std::printf("process start to the devices found shown: median %.1f ms; search's sleeps %.1f ms + floor %.1f "
                    "ms = %.1f ms; ratio %.3f (bar: <= 1.02)\n",
                    shown, searchSleeps, floorMs, searchSleeps + floorMs, shown / (searchSleeps + floorMs));
    std::printf("private memory after start (bar: < 40 MB): median %.1f MB\n", Median(with.memory));
    std::printf("  of which the pixels of pictures held: median %.1f MB\n", Median(with.startImages));
    std::printf("private memory with every page shown once (bar: <= 30 MB): median %.1f MB\n", Median(with.everyPage));
    std::printf("  of which the pixels of pictures held: median %.1f MB\n", Median(with.everyPageImages));
    std::printf("  the program's own work beyond the floor and the sleeps: median %.1f ms\n",
                Median(with.beyond) - floorMs);
    if (libraryRuns > 0) CompareLibraryStarts(exe, libraryRuns);
    return 0;
}
