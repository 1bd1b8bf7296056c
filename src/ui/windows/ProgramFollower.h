#pragma once
// CProgramFollower: watches which window is in front and switches to the profile linked to its program
// (CFollowDecider says when). It costs nothing while nothing changes: the system reports a new front
// window through a win-event hook where it does, and a 4 Hz timer that only compares the front window's
// handle catches it where it does not (Wine sends no such event). The program of a window is looked up
// only when the handle changed. Only while following is on and a link exists does either run.

#include <windows.h>

#include <cstdint>

#include "profile/FollowDecider.h"

class CProgramFollower {
public:
    static constexpr UINT kPollMs = 250;

    CProgramFollower() = default;
    ~CProgramFollower();
    CProgramFollower(const CProgramFollower&) = delete;
    CProgramFollower& operator=(const CProgramFollower&) = delete;

    // Reads the links file (a broken one is reported to the user over `owner` and kept aside) and
    // watches when following is on.
    void Start(HWND owner);
    void Stop();
    // After the links or the setting changed: watches, or stops watching.
    void Update();
    bool Watching() const { return m_pollTimer != 0; }
    // The front window is looked at now, as the timer does.
    void CheckFront();

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD);
    static void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD);
    void OnFrontChanged(HWND front);
    void OnSettled();
    void ArmSettleTimer();
    void KillTimers();

    HWND m_hOwner = nullptr;
    HWND m_hLastFront = nullptr;
    HWND m_hFollowed = nullptr; // the last linked program's window that came to the front
    UINT_PTR m_pollTimer = 0;
    UINT_PTR m_settleTimer = 0;
    HWINEVENTHOOK m_hook = nullptr;
    CFollowDecider m_decider;
};
