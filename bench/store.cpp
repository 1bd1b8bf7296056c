// The profile store and the macro library on disk: scanning a library of 5,000 macro files into MacroList
// (as start-up does), cold (no index beside the library: every file is opened) and warm (through the
// index), and saving pro.dct with 12 profiles. Prints medians.
// Usage: store [scan runs] [save runs]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchMacroLibrary.h"
#include "app/FixedText.h"
#include "app/Folders.h"
#include "config/GlobalVars.h"
#include "macro/MacroLibrary.h"
#include "macro/MacroList.h"
#include "profile/ProList.h"
#include "profile/ProfileFile.h"

namespace {

constexpr int kMacroFiles = 5000;
constexpr int kFolders = 50; // the files spread over sub-folders, read with MacroDir on

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Milliseconds of processor time (user and kernel) this process has used.
double ProcessorMilliseconds() {
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    return double(ticks(kernel) + ticks(user)) / 10000.0;
}

// Wall-clock times of each run; the processor time of each run goes to `cpu` when given. On a machine
// that other work keeps busy the wall clock runs ahead of the processor time this process gets.
template <typename Work> std::vector<double> Time(int runs, Work work, std::vector<double>* cpu = nullptr) {
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        double cpuStart = ProcessorMilliseconds();
        QueryPerformanceCounter(&start);
        work();
        QueryPerformanceCounter(&end);
        times.push_back(Milliseconds(start, end, frequency));
        if (cpu) cpu->push_back(ProcessorMilliseconds() - cpuStart);
    }
    return times;
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const int scanRuns = argc > 1 ? _wtoi(argv[1]) : 9;
    const int saveRuns = argc > 2 ? _wtoi(argv[2]) : 51;
    LocalFree(argv);

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring root = std::wstring(temp) + L"tessel-bench-store-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(root.c_str(), nullptr);
    CopyText(UserDataDir, (root + L"\\").c_str());
    gVar.MacroDir = 1;

    if (!benchlib::MakeMacroLibrary(root + L"\\Mac", kMacroFiles, kFolders)) {
        std::fprintf(stderr, "store: could not write the library under %ls\n", root.c_str());
        benchlib::RemoveTree(root);
        return 1;
    }
    // A cold scan finds no index: it opens every file, deciphers it and writes the index; the warm scans
    // at later starts read through the index and open nothing but it.
    LibraryScan startScan;
    startScan.load = true;
    startScan.descend = true;
    const std::wstring index = root + L"\\Mac.cache";
    auto coldScan = [&] {
        MacroList.RemoveAll();
        DeleteFileW(index.c_str());
        ScanWholeLibrary(kMacroLibrary, startScan);
    };
    auto warmScan = [&] {
        MacroList.RemoveAll();
        ScanWholeLibrary(kMacroLibrary, startScan);
    };
    // Cold scans by the number of threads that read the files (0: the program's own choice), interleaved
    // so that a busy spell of the machine does not fall on one choice alone.
    const int threadChoices[] = {0, 1, 2, 4};
    std::vector<double> cold[4], coldCpu[4];
    for (int run = 0; run < scanRuns; ++run) {
        for (int c = 0; c < 4; ++c) {
            SetLibraryReadThreads(threadChoices[c]);
            std::vector<double> cpu;
            cold[c].push_back(Time(1, coldScan, &cpu)[0]);
            coldCpu[c].push_back(cpu[0]);
        }
    }
    SetLibraryReadThreads(0);
    const int coldLoaded = MacroList.m_nCount;
    std::vector<double> warmCpu;
    std::vector<double> warm = Time(scanRuns, warmScan, &warmCpu);
    const int loaded = MacroList.m_nCount;

    for (int i = 0; i < 12; ++i) {
        ProfileRecord rec{};
        rec.magic = kProfileMagic;
        rec.id = 0x1000 + i;
        CopyText(rec.name, (L"Profile " + std::to_wstring(i + 1)).c_str());
        AddProfileCopy(rec);
    }
    std::vector<double> saveCpu;
    std::vector<double> saves = Time(
        saveRuns, [] { SaveProfileFile(); }, &saveCpu);
    const int saved = ReadProfileFile();

    benchlib::RemoveTree(root);
    std::printf("store: cold library scan (no index) of %d macro files (%d loaded): median %.1f ms over %d runs "
                "(limit 500 ms), processor time %.1f ms\n",
                kMacroFiles, coldLoaded, Median(cold[0]), scanRuns, Median(coldCpu[0]));
    std::printf("store: cold scans by read threads:");
    for (int c = 1; c < 4; ++c)
        std::printf(" %d: median %.1f ms (processor %.1f ms);", threadChoices[c], Median(cold[c]), Median(coldCpu[c]));
    std::printf("\n");
    std::printf("store: warm library scan (through the index): median %.1f ms over %d runs, processor time %.1f ms\n",
                Median(warm), scanRuns, Median(warmCpu));
    std::printf("store: pro.dct save (%d profiles read back): median %.2f ms over %d runs (limit 20 ms), "
                "processor time %.2f ms\n",
                saved, Median(saves), saveRuns, Median(saveCpu));
    return loaded == kMacroFiles && coldLoaded == kMacroFiles && saved == 12 ? 0 : 1;
}
