/*
 * Routes sleeps and the local time through replaceable hooks held in file-level std::function
 * objects; an empty hook falls back to Sleep, WaitForSingleObject or GetLocalTime.
 */
#include "app/Clock.h"

namespace {
SleepHook g_sleepHook;
LocalTimeHook g_localTimeHook;
}

void ClockSleep(DWORD ms) {
    if (g_sleepHook)
        g_sleepHook(ms);
    else
        Sleep(ms);
}

bool ClockSleepUnless(HANDLE event, DWORD ms) {
    // The real path waits on the event itself, so a signal ends the sleep early.
    if (!g_sleepHook) return WaitForSingleObject(event, ms) == WAIT_OBJECT_0;
    g_sleepHook(ms);
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

void ClockLocalTime(SYSTEMTIME* out) {
    if (g_localTimeHook)
        g_localTimeHook(out);
    else
        GetLocalTime(out);
}

void SetSleepHook(SleepHook hook) { g_sleepHook = std::move(hook); }
void SetLocalTimeHook(LocalTimeHook hook) { g_localTimeHook = std::move(hook); }
