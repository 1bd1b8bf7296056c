// Opening the macro editor on a library of 20,000 macros in 200 folders (MacroDir on): from the start of
// the window to its first painted frame, after start-up (the library read, its index built, the pictures
// decoded). Prints the median, fastest and slowest run of an open on a library unchanged since the last
// scan (the list is filled from that scan's walk) and of an open after a file of the library changed (the
// folders are walked again through the index), beside the bars (150 and 250 ms), and what the start-up
// load of the library keeps in memory. Usage: editor_open [runs] [macros]

#define PSAPI_VERSION 2
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchMacroLibrary.h"
#include "app/FixedText.h"
#include "app/Folders.h"
#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "config/Options.h"
#include "config/SensorTable.h"
#include "macro/MacroCodec.h"
#include "macro/MacroLibrary.h"
#include "macro/MacroList.h"
#include "text/UiText.h"
#include "ui/controls/SkinPrefetch.h"
#include "ui/editors/MacroDlg.h"
#include "ui/framework/GdiplusSession.h"

namespace {

constexpr int kMacroFiles = 20000;
constexpr int kMacrosPerFolder = 100;
constexpr double kUnchangedBarMs = 150;
constexpr double kChangedBarMs = 250;

LARGE_INTEGER g_start;
double g_openMs = 0;

double Now() {
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return double(now.QuadPart - g_start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

// The editor that notes when its first frame is on the screen and then closes.
class TimedMacroDlg : public CMacroDlg {
public:
    using CMacroDlg::CMacroDlg;

protected:
    void PaintScreen(HDC screen, const RECT& client) override {
        CMacroDlg::PaintScreen(screen, client);
        if (m_bTimed) return;
        m_bTimed = true;
        g_openMs = Now();
        PostMessage(WM_CLOSE);
    }

private:
    bool m_bTimed = false;
};

// The private memory (commit charge) of the process in MB; Wine reports it as PagefileUsage.
double PrivateMemoryMb() {
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory));
    SIZE_T bytes = memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage;
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const int runs = argc > 1 ? std::max(1, _wtoi(argv[1])) : 9;
    const int macroFiles = argc > 2 ? std::max(1, _wtoi(argv[2])) : kMacroFiles;
    const int folders = std::max(1, macroFiles / kMacrosPerFolder);
    LocalFree(argv);
    GdiplusSession gdiplus;
    BuildProgramDir();
    BuildSensorTable();
    ReadOptions();
    gVar.MacroDir = 1;
    SetMacroLimits();
    LoadUiTexts((std::wstring(ProgramDir) + L"Text\\English\\text.xml").c_str());
    CreateUiFont(gVar.FontName, gVar.FontSize);

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring root = std::wstring(temp) + L"tessel-bench-editor-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(root.c_str(), nullptr);
    CopyText(UserDataDir, (root + L"\\").c_str());
    if (!benchlib::MakeMacroLibrary(root + L"\\Mac", macroFiles, folders)) {
        std::printf("cannot write the library\n");
        return 1;
    }
    const double beforeLoad = PrivateMemoryMb();
    LoadMacroLibraries(); // start-up: the library's index is built here
    const double libraryMb = PrivateMemoryMb() - beforeLoad;
    std::printf("start-up load of %d macros keeps %.1f MB private (%.0f bytes a macro; %d whole records)\n",
                MacroList.m_nCount, libraryMb, libraryMb * 1024 * 1024 / std::max(1, MacroList.m_nCount), [] {
                    int loaded = 0;
                    for (MyListNode* node = MacroList.m_pHead; node; node = node->pNext)
                        loaded += MacroRecordLoaded(node) ? 1 : 0;
                    return loaded;
                }());
    // Start-up also decodes the skin's pictures and, once the main window stands, the editors'.
    skinprefetch::StartSkin();
    skinprefetch::SettleSkin();
    skinprefetch::Wait();
    // The share of the library scan (the list is filled as it goes).
    {
        QueryPerformanceCounter(&g_start);
        LibraryScan scan;
        scan.descend = true;
        ScanWholeLibrary(kMacroLibrary, scan);
        std::printf("a scan that walks the library through its index: %.1f ms\n", Now());
    }
    auto openTimes = [&](const std::function<void(int)>& beforeEach) {
        std::vector<double> times;
        for (int run = 0; run < runs; ++run) {
            beforeEach(run);
            MacroEditorLinks links;
            TimedMacroDlg editor(links);
            QueryPerformanceCounter(&g_start);
            g_openMs = 0;
            editor.DoModal();
            times.push_back(g_openMs);
        }
        std::sort(times.begin(), times.end());
        return times;
    };
    const std::vector<double> unchanged = openTimes([](int) {});
    const std::vector<double> changed = openTimes([&](int run) {
        std::wstring path = root + L"\\Mac\\Folder0\\Macro 0.mcf";
        StMacro macro;
        NewMacro(&macro, L"Macro 0");
        macro.id = 0x200000 + run;
        uint8_t block[kMacroRecordSize];
        EncodeMacroBlock(macro, block);
        HANDLE file =
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD written = 0;
        WriteFile(file, block, sizeof block, &written, nullptr);
        CloseHandle(file);
        Sleep(50); // the change reaches the program as a user's would
    });
    skinprefetch::Finish();
    benchlib::RemoveTree(root);
    auto print = [&](const char* what, const std::vector<double>& times, double bar) {
        const double median = times[times.size() / 2];
        std::printf("macro editor open, %d macros in %d folders, %s: median %.1f ms (fastest %.1f, slowest %.1f, %d "
                    "runs; bar %.0f ms: %s)\n",
                    macroFiles, folders, what, median, times.front(), times.back(), runs, bar,
                    median <= bar ? "within" : "ABOVE");
    };
    print("library unchanged", unchanged, kUnchangedBarMs);
    print("a file changed before each open", changed, kChangedBarMs);
    return 0;
}
