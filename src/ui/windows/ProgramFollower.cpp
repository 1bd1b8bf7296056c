#include "ui/windows/ProgramFollower.h"

#include "app/Log.h"
#include "app/RunningPrograms.h"
#include "profile/ProList.h"
#include "profile/ProgramLinks.h"
#include "text/TextFill.h"
#include "text/UiText.h"
#include "ui/commands/ProfileSwitch.h"
#include "ui/controls/MessageBoxes.h"

namespace {

// The thread timers and the hook call back without an object; there is one follower, on the window thread.
CProgramFollower* g_follower = nullptr;

uint32_t CurrentProfileId() {
    return g_ProList.m_pCurrent ? g_ProList.m_pCurrent->id : 0;
}

} // namespace

CProgramFollower::~CProgramFollower() {
    Stop();
}

void CProgramFollower::Start(HWND owner) {
    m_hOwner = owner;
    g_follower = this;
    const LinksFileRead read = ReadProgramLinksFile(&g_ProgramLinks);
    if (read.state == LinksFileState::Broken) {
        const std::wstring kept = read.keptAs.empty() ? std::wstring(kProgramLinksFile) : ProgramFileName(read.keptAs);
        ShowMessage(FillText(UiText.tc_follow(10), {read.problem, kept}), owner);
    }
    Update();
}

void CProgramFollower::Stop() {
    KillTimers();
    if (g_follower == this) g_follower = nullptr;
}

void CProgramFollower::KillTimers() {
    if (m_hook) UnhookWinEvent(m_hook);
    if (m_pollTimer) KillTimer(nullptr, m_pollTimer);
    if (m_settleTimer) KillTimer(nullptr, m_settleTimer);
    m_hook = nullptr;
    m_pollTimer = m_settleTimer = 0;
}

void CProgramFollower::Update() {
    const bool follow = g_follower == this && g_ProgramLinks.FollowOn() && !g_ProgramLinks.Empty();
    if (follow == Watching()) return;
    if (!follow) {
        KillTimers();
        WriteLog(L"Follow programs: off");
        return;
    }
    // What is in front now counts as the first change, so a linked game already in front switches too.
    m_hLastFront = nullptr;
    m_hook = SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, OnWinEvent, 0, 0,
                             WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    m_pollTimer = SetTimer(nullptr, 0, kPollMs, OnTimer);
    WriteLog(L"Follow programs: on");
    CheckFront();
}

void CALLBACK CProgramFollower::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    CProgramFollower* follower = g_follower;
    if (!follower) return;
    if (id == follower->m_pollTimer)
        follower->CheckFront();
    else if (id == follower->m_settleTimer)
        follower->OnSettled();
}

void CALLBACK CProgramFollower::OnWinEvent(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD) {
    if (g_follower && object == OBJID_WINDOW) g_follower->CheckFront();
    (void)window;
}

void CProgramFollower::CheckFront() {
    HWND front = GetForegroundWindow();
    // The followed program closing behind the own window is a change too: nothing else comes to the front.
    const bool followedClosed = m_hFollowed && !IsWindow(m_hFollowed);
    if (front == m_hLastFront && !followedClosed) return;
    m_hLastFront = front;
    OnFrontChanged(front);
}

void CProgramFollower::OnFrontChanged(HWND front) {
    DWORD process = 0;
    const std::wstring program = ProgramOfWindow(front, &process);
    const bool own = process == GetCurrentProcessId();
    const uint32_t linked = own ? 0 : g_ProgramLinks.ProfileForProgram(program);
    // The own window in front switches nothing, unless the followed program's window went away: then the
    // earlier profile comes back as with any other window.
    bool followedGone = false;
    if (m_hFollowed && !IsWindow(m_hFollowed)) {
        followedGone = m_decider.Following();
        m_hFollowed = nullptr;
    }
    if (linked) m_hFollowed = front;
    m_decider.OnFront(GetTickCount64(), linked, own && !followedGone);
    ArmSettleTimer();
}

void CProgramFollower::ArmSettleTimer() {
    if (m_settleTimer) KillTimer(nullptr, m_settleTimer);
    m_settleTimer = 0;
    if (!m_decider.Pending()) return;
    const uint64_t now = GetTickCount64();
    const uint64_t due = m_decider.DueAt();
    m_settleTimer = SetTimer(nullptr, 0, static_cast<UINT>(due > now ? due - now : USER_TIMER_MINIMUM), OnTimer);
}

void CProgramFollower::OnSettled() {
    // The front window may have changed since the last poll: that change restarts the wait instead.
    HWND front = GetForegroundWindow();
    if (front != m_hLastFront) {
        CheckFront();
        return;
    }
    if (m_settleTimer) KillTimer(nullptr, m_settleTimer);
    m_settleTimer = 0;
    const uint32_t target = m_decider.Decide(GetTickCount64(), CurrentProfileId());
    if (m_decider.Pending()) {
        ArmSettleTimer();
        return;
    }
    if (target && !SwitchAndApplyProfile(target)) m_decider.Forget(target);
}
