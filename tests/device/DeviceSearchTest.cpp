// The device search at start: presence bits, every driver initialised before any looks for its device,
// the search on a thread of its own, and a driver that sends to a window of the waiting thread.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <memory>

#include "device/apply/DeviceSearch.h"
#include "device/hid/HidDev.h"
#include "device/hid/HidDrv.h"
#include "support/TestSupport.h"

namespace {

// Counts Init and FindDev calls in the order they happen. It is shared between the test thread and
// the search thread, which is why it is atomic.
std::atomic<int> g_step{0};

// A driver whose FindDev returns a scripted value. It records the window passed to Init, the step
// at which each call ran, and which thread did the search. If it is given a window, it also sends
// WM_APP to that window and keeps the answer.
class FakeDrv : public CHidDrv {
public:
    explicit FakeDrv(int found, HWND sendTo = nullptr) : m_found(found), m_sendTo(sendTo) {}
    int Init(HWND window) override {
        initWindow = window;
        initStep = ++g_step;
        return 1;
    }
    int FindDev() override {
        findStep = ++g_step;
        onSearchThread = CDeviceSearch::OnSearchThread();
        threadId = GetCurrentThreadId();
        if (m_sendTo) answer = SendMessageW(m_sendTo, WM_APP, 0, 0);
        return m_found;
    }

    HWND initWindow = nullptr;
    int initStep = 0, findStep = 0;
    bool onSearchThread = false;
    DWORD threadId = 0;
    LRESULT answer = 0;

private:
    int m_found;
    HWND m_sendTo;
};

struct Model {
    // The model takes over the raw driver pointer through m_pDrv; drv stays as a non-owning view
    // for the checks.
    explicit Model(FakeDrv* driver) : model(std::make_unique<CHidDev>(10)), drv(driver) { model->m_pDrv = driver; }
    std::unique_ptr<CHidDev> model;  // deletes the driver
    FakeDrv* drv;
};

TEST(DeviceSearch, GivesThePresenceBitsAfterInitialisingEveryDriverOnAThreadOfItsOwn) {
    struct Case {
        int mouse, keyboard, pad, keySwitch;
        int present;
    } cases[] = {
        {1, 1, 1, 1, 7}, {1, 0, 1, 0, 5}, {0, 1, 0, 1, 2}, {-1, 0, 0, 1, 0},  // a rejected mouse is absent
    };
    for (const Case& c : cases) {
        g_step = 0;
        Model mouse(new FakeDrv(c.mouse)), keyboard(new FakeDrv(c.keyboard)), pad(new FakeDrv(c.pad)),
            keySwitch(new FakeDrv(c.keySwitch));
        HWND window = reinterpret_cast<HWND>(0x1234);
        CDeviceSearch search;
        search.Start({mouse.model.get(), keyboard.model.get(), pad.model.get(), keySwitch.model.get()}, window);
        // WaitForDrivers returns once every Init has run, while the search itself is still going;
        // only Finish ends it and clears Searching.
        search.WaitForDrivers();
        EXPECT_TRUE(CDeviceSearch::Searching());
        EXPECT_EQ(search.Finish(), c.present) << c.mouse << c.keyboard << c.pad << c.keySwitch;
        EXPECT_FALSE(CDeviceSearch::Searching());
        for (const Model* m : {&mouse, &keyboard, &pad, &keySwitch}) {
            EXPECT_EQ(m->drv->initWindow, window);
            EXPECT_LE(m->drv->initStep, 4);  // all four initialised before the first search
            EXPECT_GT(m->drv->findStep, 4);
            EXPECT_TRUE(m->drv->onSearchThread);
            EXPECT_NE(m->drv->threadId, GetCurrentThreadId());
        }
        // The search visits the models in the order they were passed to Start.
        EXPECT_LT(mouse.drv->findStep, keyboard.drv->findStep);
        EXPECT_LT(keyboard.drv->findStep, pad.drv->findStep);
    }
    // Outside a search, and on any thread that is not the search thread, OnSearchThread is false.
    EXPECT_FALSE(CDeviceSearch::OnSearchThread());
}

// Finish without a Start gives 0, and a null model is skipped. The pad alone therefore yields only
// its bit, 4.
TEST(DeviceSearch, MissingModelsAndNoSearchGiveNothing) {
    CDeviceSearch idle;
    EXPECT_EQ(idle.Finish(), 0);
    idle.WaitForDrivers();  // returns at once

    Model pad(new FakeDrv(1));
    CDeviceSearch search;
    search.Start({nullptr, nullptr, pad.model.get(), nullptr}, nullptr);
    EXPECT_EQ(search.Finish(), 4);
    EXPECT_EQ(search.Finish(), 4);  // asked again, the same answer
}

// Answers WM_APP with 42, so the driver can tell that its send reached this window's thread.
LRESULT CALLBACK AnsweringWindow(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_APP) return 42;
    return DefWindowProcW(window, msg, wParam, lParam);
}

// The drivers send to a window owned by the test thread, and that thread is blocked in Finish.
// Finish therefore has to keep dispatching sent messages while it waits.
TEST(DeviceSearch, WaitingAnswersWhatTheSearchSendsToTheWaitingThreadsWindows) {
    HWND window = testsupport::MakeMessageWindow(L"TesselSearchAnswer", AnsweringWindow);
    ASSERT_TRUE(window);
    Model mouse(new FakeDrv(1, window)), keyboard(new FakeDrv(0, window));
    CDeviceSearch search;
    search.Start({mouse.model.get(), keyboard.model.get(), nullptr, nullptr}, window);
    EXPECT_EQ(search.Finish(), 1);  // would never return if the sends were not answered
    EXPECT_EQ(mouse.drv->answer, 42);
    EXPECT_EQ(keyboard.drv->answer, 42);
    DestroyWindow(window);
}

} // namespace
