// Loading the shipped English text.xml into the UI text table, as start-up and a language change do.
// Prints the median of many loads. Usage: text_load [path of a text.xml]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "text/UiText.h"

namespace {

// Cuts the module path after its last backslash and keeps that backslash; with no backslash, npos
// + 1 wraps to 0 and the result is empty.
std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to, const LARGE_INTEGER& frequency) {
    // Turns a counter difference into milliseconds: at 10,000,000 ticks per second, 25,000 ticks
    // give 2.5 ms.
    return double(to.QuadPart - from.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    // A path given on the command line wins over the shipped English text beside the program.
    std::wstring path = argc > 1 ? argv[1] : ProgramFolder() + L"Text\\English\\text.xml";
    // CommandLineToArgvW returns one block that LocalFree releases; path already holds its own
    // copy of the argument.
    LocalFree(argv);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::fprintf(stderr, "text_load: %ls not found (stage the assets first)\n", path.c_str());
        return 1;
    }

    const int kRuns = 200;
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QueryPerformanceCounter(&start);
        LoadUiTexts(path.c_str());
        QueryPerformanceCounter(&end);
        times.push_back(Milliseconds(start, end, frequency));
    }
    // The check sees only the state the last of the 200 loads left.
    if (UiText.tc_ok.empty()) {
        std::fprintf(stderr, "text_load: %ls gave no texts\n", path.c_str());
        return 1;
    }
    // After sorting, index size/2 of 200 times is the 101st, the upper of the two middle values.
    std::sort(times.begin(), times.end());
    std::printf("text_load: median %.3f ms, fastest %.3f ms, slowest %.3f ms over %d loads of %ls\n",
                times[times.size() / 2], times.front(), times.back(), kRuns, path.c_str());
    return 0;
}
