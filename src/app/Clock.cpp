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

void ClockLocalTime(SYSTEMTIME* out) {
    if (g_localTimeHook)
        g_localTimeHook(out);
    else
        GetLocalTime(out);
}

void SetSleepHook(SleepHook hook) { g_sleepHook = std::move(hook); }
void SetLocalTimeHook(LocalTimeHook hook) { g_localTimeHook = std::move(hook); }
