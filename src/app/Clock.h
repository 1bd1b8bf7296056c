#pragma once
// Sleeps and the wall clock of the device code and of record ids. Tests replace them so that they
// can record the sleeps (and their order) without waiting, and fix the time.

#include <cstdint>
#include <functional>
#include <windows.h>

void ClockSleep(DWORD ms);
// Sleeps like ClockSleep but ends early when `event` is signalled; true when it was (also checked after
// a replaced sleep, so tests see the same answer without waiting).
bool ClockSleepUnless(HANDLE event, DWORD ms);
void ClockLocalTime(SYSTEMTIME* out);

using SleepHook = std::function<void(DWORD ms)>;
using LocalTimeHook = std::function<void(SYSTEMTIME* out)>;
// nullptr restores the real Sleep / GetLocalTime.
void SetSleepHook(SleepHook hook);
void SetLocalTimeHook(LocalTimeHook hook);
