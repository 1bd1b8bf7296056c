#pragma once
// Running this thread's message queue for a while, for the code that waits on windows of its own thread
// without a modal loop of its own (tests, benchmarks, tools).

#include <windows.h>

#include <functional>

// Translates and dispatches every message that is waiting now.
void DispatchPendingMessages();
// Dispatches messages for `ms` milliseconds (at least one round), resting `restMs` between rounds.
void PumpMessagesFor(DWORD ms, DWORD restMs = 5);
// Dispatches messages until `ready()` holds or `timeoutMs` passed; returns ready().
bool PumpMessagesUntil(const std::function<bool()>& ready, DWORD timeoutMs, DWORD restMs = 5);
