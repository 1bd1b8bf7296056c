/*
 * Initialises the device drivers and looks for the configured devices on a background thread, then
 * reports which ones were found. Start resets any earlier search and launches ThreadProc, which
 * runs Run: it calls every driver's Init, signals the drivers-ready event, gathers the presence
 * bits and posts the end message. Finish joins the thread, closes the handles and returns those
 * bits. Two process-wide counters are shared by every search: the number of started, unfinished
 * searches and the time the last Finish waited.
 */
#include "device/apply/DeviceSearch.h"

#include <atomic>

#include "app/FineTimer.h"
#include "device/hid/HidDev.h"
#include "device/hid/HidDrv.h"

namespace {

thread_local bool t_onSearchThread = false;
std::atomic<double> g_lastWaitMs{0.0};
std::atomic<int> g_searching{0};

bool IsPresent(CHidDev* model) {
    return model && model->m_pDrv && model->m_pDrv->FindDev() == 1;
}

double NowMs() {
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    // Counter ticks times 1000 over ticks per second gives milliseconds.
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

void WaitAnsweringSentMessages(HANDLE object) {
    // A return of WAIT_OBJECT_0 + 1 means a sent message is waiting, so it is delivered and the
    // wait resumes; any other return ends the loop.
    while (MsgWaitForMultipleObjects(1, &object, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);  // delivers the sent ones only
    }
}

} // namespace

CDeviceSearch::~CDeviceSearch() {
    Finish();
}

void CDeviceSearch::Run() {
    // The devices' many short pauses are only as exact as the system's timer.
    ScopedFineTimer fineTimer;
    for (CHidDev* model : m_models)
        if (model && model->m_pDrv) model->m_pDrv->Init(m_hWnd);
    // Signalled only after every driver's Init, which is what WaitForDrivers waits for.
    if (m_hDriversReady) SetEvent(m_hDriversReady);
    int present = 0;
    // Bit i stands for model i: finding the mouse and the pad gives 1 | 4 = 5.
    for (int i = 0; i < 3; ++i)
        if (IsPresent(m_models[i])) present |= 1 << i;
    IsPresent(m_models[3]);
    m_present = present;
    if (m_hWnd) PostMessageW(m_hWnd, kSearchEndedMessage, 0, 0);
}

DWORD WINAPI CDeviceSearch::ThreadProc(LPVOID self) {
    t_onSearchThread = true;
    static_cast<CDeviceSearch*>(self)->Run();
    return 0;
}

void CDeviceSearch::Start(const Models& models, HWND window) {
    Finish();
    m_models = models;
    m_hWnd = window;
    m_present = 0;
    // Balanced in Finish, which m_started guards, so a second Finish cannot count the search down
    // twice.
    ++g_searching;
    m_started = true;
    m_hDriversReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_hThread = CreateThread(nullptr, 0, &ThreadProc, this, 0, nullptr);
    // Without a thread, Run finishes before Start returns; WaitForDrivers then returns at once
    // because m_hThread is null.
    if (!m_hThread) Run();
}

void CDeviceSearch::WaitForDrivers() {
    if (m_hThread && m_hDriversReady) WaitAnsweringSentMessages(m_hDriversReady);
}

int CDeviceSearch::Finish() {
    if (m_hThread) {
        double start = NowMs();
        WaitAnsweringSentMessages(m_hThread);
        CloseHandle(m_hThread);
        m_hThread = nullptr;
        // Measures only the time spent joining the thread.
        g_lastWaitMs = NowMs() - start;
    }
    if (m_hDriversReady) {
        CloseHandle(m_hDriversReady);
        m_hDriversReady = nullptr;
    }
    if (m_started) {
        m_started = false;
        --g_searching;
    }
    return m_present;
}

bool CDeviceSearch::OnSearchThread() {
    return t_onSearchThread;
}

bool CDeviceSearch::Searching() {
    return g_searching > 0;
}

double CDeviceSearch::LastWaitMs() {
    return g_lastWaitMs;
}
