/*
 * Keeps the calling thread's windows responsive outside a modal loop. It dispatches all pending
 * messages, or keeps doing so for a fixed time, or until a condition holds or a timeout passes,
 * sleeping restMs between rounds.
 */
#include "ui/framework/MessagePump.h"

void DispatchPendingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void PumpMessagesFor(DWORD ms, DWORD restMs) {
    const DWORD start = GetTickCount();
    // The do-while dispatches at least once, even with ms 0, and the unsigned difference survives
    // tick wraparound.
    do {
        DispatchPendingMessages();
        Sleep(restMs);
    } while (GetTickCount() - start < ms);
}

bool PumpMessagesUntil(const std::function<bool()>& ready, DWORD timeoutMs, DWORD restMs) {
    const DWORD start = GetTickCount();
    while (!ready()) {
        // ready is tested before the timeout, so a condition that is true at the deadline still
        // gives true. With a timeout of 0, one round is dispatched before giving up unless the
        // tick changes first.
        if (GetTickCount() - start > timeoutMs) return false;
        DispatchPendingMessages();
        Sleep(restMs);
    }
    return true;
}
