#include "app/FineTimer.h"

#include <windows.h>

namespace {

constexpr UINT kResolutionMs = 1;
using TimePeriodFn = UINT(WINAPI*)(UINT);

// The multimedia library is loaded at the first use rather than by the loader at every start.
struct TimePeriodCalls {
    TimePeriodFn begin = nullptr;
    TimePeriodFn end = nullptr;
};

const TimePeriodCalls& Calls() {
    static const TimePeriodCalls calls = [] {
        TimePeriodCalls found;
        if (HMODULE library = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) {
            found.begin = reinterpret_cast<TimePeriodFn>(GetProcAddress(library, "timeBeginPeriod"));
            found.end = reinterpret_cast<TimePeriodFn>(GetProcAddress(library, "timeEndPeriod"));
        }
        if (!found.begin || !found.end) found = TimePeriodCalls{};
        return found;
    }();
    return calls;
}

} // namespace

ScopedFineTimer::ScopedFineTimer() {
    const TimePeriodCalls& calls = Calls();
    m_bActive = calls.begin && calls.begin(kResolutionMs) == 0;  // TIMERR_NOERROR
}

ScopedFineTimer::~ScopedFineTimer() {
    if (m_bActive) Calls().end(kResolutionMs);
}
