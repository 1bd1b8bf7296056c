// Repaint benchmark: a 1000 x 650 skinned window with 40 controls of the staged skin, fully repainted
// (the window and every control) again and again. Prints the median; the goal is under 10 ms.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Folders.h"
#include "ControlShowcase.h"
#include "ui/framework/GdiplusSession.h"
#include "ui/framework/MessagePump.h"

namespace {

void PumpPending() {
    DispatchPendingMessages();
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

}  // namespace

int main() {
    GdiplusSession gdiplus;
    BuildProgramDir();  // the staged program folder with its skins
    CControlShowcase window;
    if (!window.Open(0, 0)) {
        std::printf("repaint: no skin in %ls (stage the program folder first)\n", ProgramDir);
        return 1;
    }
    for (int i = 0; i < 20; ++i) {
        PumpPending();
        Sleep(10);
    }
    // A full repaint: the window and everything on it drawn again and shown (one paint of the window,
    // which draws its skinned controls into the same buffer). For comparison, the same with every control
    // window invalidated as well (each then also paints itself).
    const int rounds = 60;
    auto measure = [&](UINT flags) {
        std::vector<double> times;
        for (int i = 0; i < rounds + 5; ++i) {
            PumpPending();
            LARGE_INTEGER start, end;
            QueryPerformanceCounter(&start);
            RedrawWindow(window.m_hWnd, nullptr, nullptr, flags);
            GdiFlush();
            QueryPerformanceCounter(&end);
            if (i >= 5) times.push_back(Milliseconds(start, end));  // the first rounds warm up
        }
        std::sort(times.begin(), times.end());
        return times;
    };
    std::vector<double> whole = measure(RDW_INVALIDATE | RDW_UPDATENOW);
    std::vector<double> everyWindow = measure(RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::printf("repaint: %d controls, 1000 x 650, %d full repaints\n", window.ControlCount(), rounds);
    std::printf("repaint: median %.2f ms, fastest %.2f ms, 90%% %.2f ms (goal: median under 10 ms)\n",
                whole[whole.size() / 2], whole.front(), whole[whole.size() * 9 / 10]);
    std::printf("repaint with every control window invalidated too: median %.2f ms\n",
                everyWindow[everyWindow.size() / 2]);
    return 0;
}
