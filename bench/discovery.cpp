// Discovery of every device against the device simulator with real sleeps: the mouse (password, general
// data, mode, debounce, levels of three modes), the keyboard, the second keyboard, the pad and the
// keyboard monitor's interface. Prints, as medians over the runs, the sleeps the protocol mandates,
// the time spent in them, the wall time, and what discovery adds outside the sleeps (the bar is 2% of
// the mandated sleeps), with the span the simulator's trace shows from the first to the last exchange.
// Usage: discovery [runs]

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BenchSimulator.h"
#include "app/Clock.h"
#include "app/FixedText.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/keyboard/DrvAlder.h"
#include "device/keyboard/DrvBirch.h"
#include "device/mouse/DrvCedar.h"
#include "device/pad/DrvPad.h"
#include "device/apply/KbMonitor.h"

namespace {

const char kSimulatorIni[] = BENCH_MOUSE_AND_KEYBOARD_INI
    "[kbmon]\r\nPresent=1\r\nPlugged=1\r\nVID=0x258A\r\nPID=0x0016\r\nSwitchKeys=04,05,06\r\n"
    "[kb2]\r\nPresent=1\r\nPlugged=1\r\nVID=0x258A\r\nPID=0x0020\r\nProduct=Tessel Keyboard\r\n"
    "[pad]\r\nPresent=1\r\nPlugged=1\r\nVID=0x258A\r\nPID=0x1010\r\nProduct=Tessel Pad\r\nPassword=5a,a5\r\n";

void Configure() {
    DescribeBenchMouseAndKeyboard();
    MouseDescription& ms = gVar.ms;
    ms.ShowLOD = 1;
    set_cur_sensor(0x3050);
    ms.KeySwVk[0] = 0x04;
    ms.KeySwKbVID = 0x258A;
    ms.KeySwKbPID = 0x0020;
    gVar.pad.VID = 0x258A;
    gVar.pad.PID = 0x1010;
    gVar.pad.PSD[0] = 0x5A;
    gVar.pad.PSD[1] = 0xA5;
}

double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Every sleep of the device code is waited for real and counted: what the protocol asks, and how long
// the waiting took.
struct SleepMeter {
    double mandatedMs = 0;
    double sleptMs = 0;
};
SleepMeter g_meter;

// The first and last time stamps of the simulator's trace (ms since the simulator's reset).
bool TraceSpan(const std::wstring& path, double* spanMs, int* exchanges) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::string text;
    char chunk[65536];
    DWORD got = 0;
    while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got)
        text.append(chunk, got);
    CloseHandle(file);
    double first = -1, last = 0;
    *exchanges = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (line.find(" set ") == std::string::npos && line.find(" get ") == std::string::npos &&
            line.find(" open ") == std::string::npos)
            continue;
        double ms = atof(line.c_str());
        if (first < 0) first = ms;
        last = ms;
        ++*exchanges;
    }
    *spanMs = first < 0 ? 0 : last - first;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? atoi(argv[1]) : 7;
    if (runs < 1) runs = 1;
    BenchFolder folder(L"discovery");
    std::wstring trace = folder.path() + L"trace.txt";
    Configure();
    SetSleepHook([](DWORD ms) {
        double start = NowMs();
        Sleep(ms);
        g_meter.mandatedMs += ms;
        g_meter.sleptMs += NowMs() - start;
    });

    std::vector<double> mandated, slept, wall, overhead, span;
    int found[5] = {};
    int exchanges = 0;
    for (int run = 0; run < runs; ++run) {
        if (!StartBenchSimulator(folder, kSimulatorIni, trace)) {
            fwprintf(stderr, L"Hidbase.dll beside the benchmark is not the device simulator\n");
            return 1;
        }
        DeleteFileW(trace.c_str());
        CDrvCedar mouse;
        CDrvAlder keyboard;
        CDrvBirch mouseKeys;
        CDrvPad pad;
        CKbMonitor monitor(KbMonitorLinks{});
        mouse.Init(nullptr);
        keyboard.Init(nullptr);
        mouseKeys.Init(nullptr);
        pad.Init(nullptr);

        g_meter = {};
        double start = NowMs();
        found[0] += mouse.FindDev() == 1;
        found[1] += keyboard.FindDev() == 1;
        found[2] += mouseKeys.FindDev() == 1;
        found[3] += pad.FindDev() == 1;
        found[4] += monitor.OpenKbMonitor();
        double elapsed = NowMs() - start;

        mandated.push_back(g_meter.mandatedMs);
        slept.push_back(g_meter.sleptMs);
        wall.push_back(elapsed);
        overhead.push_back(elapsed - g_meter.sleptMs);
        double traceSpan = 0;
        if (TraceSpan(trace, &traceSpan, &exchanges)) span.push_back(traceSpan);
    }
    SetSleepHook(nullptr);

    double bar = Median(mandated) * 0.02;
    wprintf(L"discovery of mouse, keyboard, second keyboard, pad and monitor, %d runs (found %d/%d/%d/%d/%d)\n", runs,
            found[0], found[1], found[2], found[3], found[4]);
    wprintf(L"  mandated sleeps   %8.1f ms\n", Median(mandated));
    wprintf(L"  time in sleeps    %8.1f ms\n", Median(slept));
    wprintf(L"  wall time         %8.1f ms\n", Median(wall));
    wprintf(L"  outside sleeps    %8.1f ms = %.2f%% of the mandated sleeps (bar 2%%: %.1f ms)\n", Median(overhead),
            100.0 * Median(overhead) / std::max(1.0, Median(mandated)), bar);
    wprintf(L"  trace span        %8.1f ms over %d exchanges\n", Median(span), exchanges);
    return Median(overhead) < bar ? 0 : 2;
}
