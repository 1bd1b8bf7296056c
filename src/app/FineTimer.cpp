/*
 * Raises the system timer resolution to 1 ms for the lifetime of a ScopedFineTimer, using
 * timeBeginPeriod and timeEndPeriod looked up once from winmm.dll. The destructor calls the end
 * only when the begin succeeded, so the calls stay paired.
 */
#include "app/FineTimer.h"

#include "app/SystemLibrary.h"

namespace {

constexpr UINT kResolutionMs = 1;
using TimePeriodFn = UINT(WINAPI*)(UINT);

struct TimePeriodCalls {
    TimePeriodFn begin = SystemLibraryFunctionAs<TimePeriodFn>(L"winmm.dll", "timeBeginPeriod");
    TimePeriodFn end = SystemLibraryFunctionAs<TimePeriodFn>(L"winmm.dll", "timeEndPeriod");
};

const TimePeriodCalls& Calls() {
    static const TimePeriodCalls calls;
    return calls;
}

} // namespace

ScopedFineTimer::ScopedFineTimer() {
    const TimePeriodCalls& calls = Calls();
    m_bActive = calls.begin && calls.end && calls.begin(kResolutionMs) == 0;  // TIMERR_NOERROR
}

ScopedFineTimer::~ScopedFineTimer() {
    if (m_bActive) Calls().end(kResolutionMs);
}
