#pragma once
// The search for the configured devices at start: each driver loads the device library and looks for its
// device, which mostly means waiting out the delays the devices' protocols prescribe (over a second in
// all). It runs on a thread of its own, so the window is built and shown in the meantime; when it ends it
// posts kSearchEndedMessage to the window, whose handler collects the result with Finish.

#include <windows.h>

#include <array>

class CHidDev;

// Posted to the search's window when the search has ended.
inline constexpr UINT kSearchEndedMessage = WM_APP + 70;

class CDeviceSearch {
public:
    // The models in the order of the presence bits: mouse (1), keyboard (2), pad (4); then the keyboard
    // interface that only carries the key-set switch keys, looked for but not counted. Any may be null.
    using Models = std::array<CHidDev*, 4>;

    CDeviceSearch() = default;
    ~CDeviceSearch();
    CDeviceSearch(const CDeviceSearch&) = delete;
    CDeviceSearch& operator=(const CDeviceSearch&) = delete;

    // Starts the search: every model's driver is initialised for `window` and asked for its device.
    // Without a thread the search runs here and now.
    void Start(const Models& models, HWND window);
    // The two waits below answer messages other threads send to this thread's windows (a driver's message
    // box may), so the search can never wait on the waiting window.
    // Waits until every driver has loaded the device library: the loading holds the system's loader lock,
    // so the caller's own library loads and decoding start after it rather than slow it down.
    void WaitForDrivers();
    // Waits for the search and gives the presence bits (0 when nothing was started).
    int Finish();
    // Whether a search was started and not yet finished.
    bool Running() const { return m_started; }

    // For the start-up benchmark, which subtracts the devices' delays only where the window waited for
    // them: whether the calling thread is a search thread, whether a search has been started and not yet
    // finished, and how long the last Finish waited.
    static bool OnSearchThread();
    static bool Searching();
    static double LastWaitMs();

private:
    static DWORD WINAPI ThreadProc(LPVOID self);
    void Run();

    Models m_models{};
    HWND m_hWnd = nullptr;
    HANDLE m_hThread = nullptr;
    HANDLE m_hDriversReady = nullptr;
    int m_present = 0;
    bool m_started = false;
};
