// The simulator behind the HID library's operations: discovery by filter and acceptance, exchanges on
// handles, input reports through overlapped reads, unplugging, injected faults and the trace.

#include <gtest/gtest.h>

#include "SimTestSupport.h"

using namespace simtest;
using testsupport::TempFolder;

namespace {

struct AcceptCall {
    int usage, input, output, feature;
};
std::vector<AcceptCall> g_acceptCalls;
// Records each offered interface in order and refuses it, so the test can read the usage and
// report lengths of every candidate.
int RecordAndRefuse(int usage, int input, int output, int feature) {
    g_acceptCalls.push_back({usage, input, output, feature});
    return 0;
}

// An overlapped read of one input report.
class PendingRead {
public:
    // m_overlapped is zeroed by its member initialiser before the event is set. A ReadFile that
    // returns TRUE finished at once. Otherwise m_error holds ERROR_IO_PENDING for a read still
    // running, or the immediate failure, such as ERROR_ACCESS_DENIED.
    PendingRead(HANDLE handle, DWORD length) : m_handle(handle), m_buffer(length) {
        m_overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_started = ReadFile(handle, m_buffer.data(), length, nullptr, &m_overlapped);
        m_error = m_started ? 0 : GetLastError();
    }
    // A read still in flight is cancelled and waited for, because the OVERLAPPED and the buffer it
    // writes into belong to this object and must outlive it.
    ~PendingRead() {
        if (m_started || m_error == ERROR_IO_PENDING) {
            CancelIoEx(m_handle, &m_overlapped);
            DWORD ignored;
            GetOverlappedResult(m_handle, &m_overlapped, &ignored, TRUE);
        }
        CloseHandle(m_overlapped.hEvent);
    }
    DWORD startError() const { return m_error; }
    bool Done(DWORD waitMs) { return WaitForSingleObject(m_overlapped.hEvent, waitMs) == WAIT_OBJECT_0; }
    // The bytes read, or the error the read ended with.
    DWORD Finish(SimBytes* bytes) {
        DWORD read = 0;
        if (!GetOverlappedResult(m_handle, &m_overlapped, &read, TRUE)) return GetLastError();
        bytes->assign(m_buffer.begin(), m_buffer.begin() + read);
        return 0;
    }

private:
    HANDLE m_handle;
    SimBytes m_buffer;
    OVERLAPPED m_overlapped{};
    BOOL m_started;
    DWORD m_error;
};

} // namespace

// The filter matches regardless of case, the usage page must match (consumer control exists only
// on page 12), and some interface must pass the acceptance function. A failed open leaves
// ERROR_DEVICE_NOT_CONNECTED.
TEST(Simulator, OpensEachInterfaceByFilterUsagePageAndReportLength) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    struct Case {
        const char* name;
        int usagePage;
        const wchar_t* filter;
        HidAcceptFn accept;
        bool found;
    };
    const Case cases[] = {
        {"mouse command", 0xFF00, L"VID_258a&PID_1007", AcceptFeature<6>, true},
        {"mouse data", 0xFF00, L"VID_258a&PID_1007", AcceptFeature<520>, true},
        {"mouse notification", 0xFF00, L"VID_258a&PID_1007", AcceptInput<8>, true},
        {"keyboard data, upper-case filter", 0xFF00, L"VID_258A&PID_0016", AcceptFeature<1032>, true},
        {"keyboard command", 0xFF00, L"VID_258A&PID_0016", AcceptFeature<6>, true},
        {"second keyboard family", 0xFF00, L"VID_258A&PID_0020", AcceptFeature<505>, true},
        {"pad", 0xFF00, L"VID_258a&PID_1010", AcceptFeature<27>, true},
        {"consumer control", 12, L"VID_258a&PID_0016", AcceptInput<3>, true},
        {"consumer control asked on the vendor page", 0xFF00, L"VID_258a&PID_0016", AcceptInput<3>, false},
        {"another product id", 0xFF00, L"VID_258a&PID_0028", AcceptFeature<6>, false},
        {"no interface of that length", 0xFF00, L"VID_258a&PID_1007", AcceptFeature<1032>, false},
    };
    for (const auto& c : cases) {
        HANDLE handle = sim->Open(c.usagePage, 1, c.filter, c.accept, 0, FILE_FLAG_OVERLAPPED);
        EXPECT_EQ(handle != nullptr, c.found) << c.name;
        if (handle)
            CloseHandle(handle);
        else
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED)) << c.name;
    }
}

// When everything is refused, the mouse's three interfaces are each offered once, all with usage
// 1, in this order: command with a 6-byte feature report, data with 520, then notification with an
// 8-byte input report and no feature report.
TEST(Simulator, AsksTheAcceptanceFunctionWithUsageAndReportLengths) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    g_acceptCalls.clear();
    EXPECT_EQ(OpenMouse(*sim, RecordAndRefuse), nullptr);
    ASSERT_EQ(g_acceptCalls.size(), 3u);
    EXPECT_EQ(g_acceptCalls[0].usage, 1);
    EXPECT_EQ(g_acceptCalls[0].feature, 6);
    EXPECT_EQ(g_acceptCalls[1].feature, 520);
    EXPECT_EQ(g_acceptCalls[2].input, 8);
    EXPECT_EQ(g_acceptCalls[2].feature, 0);
}

// Each exchange is traced with device, interface, operation, result and bytes, and a refused set
// shows err=31, the value of ERROR_GEN_FAILURE. Product-string reads are traced as gets of two
// bytes per character without a terminator: 12 characters for the full name, and 3 when a
// 4-character buffer cuts it and leaves room for the terminator.
TEST(Simulator, ExchangesReachTheDeviceAndAreTraced) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    HANDLE cmd = OpenMouse(*sim, AcceptFeature<6>);
    ASSERT_TRUE(cmd);
    auto request = Report({5, 0x01}, 6);
    ASSERT_TRUE(sim->SetFeature(cmd, request.data(), 6));
    auto reply = Report({5}, 6);
    ASSERT_TRUE(sim->GetFeature(cmd, reply.data(), 6));
    EXPECT_EQ(reply, (SimBytes{5, 1, 0x11, 0x22, 0x33, 0x44}));
    auto wrong = Report({5, 0x77}, 6);
    EXPECT_FALSE(sim->SetFeature(cmd, wrong.data(), 6));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
    wchar_t product[260];
    ASSERT_TRUE(sim->GetProductString(cmd, product, 260));
    EXPECT_STREQ(product, L"Tessel Mouse");
    ASSERT_TRUE(sim->GetProductString(cmd, product, 4));
    EXPECT_STREQ(product, L"Tes");
    CloseHandle(cmd);
    EXPECT_TRUE(WaitForTraceLine(folder.file(L"trace.txt"), "mouse cmd close ok"));
    EXPECT_EQ(TraceLines(folder.file(L"trace.txt")),
              (std::vector<std::string>{
                  "mouse cmd open ok", "mouse cmd set ok 05 01 00 00 00 00", "mouse cmd get ok 05 01 11 22 33 44",
                  "mouse cmd set err=31 05 77 00 00 00 00",
                  "mouse cmd get ok 54 00 65 00 73 00 73 00 65 00 6c 00 20 00 4d 00 6f 00 75 00 73 00 65 00",
                  "mouse cmd get ok 54 00 65 00 73 00", "mouse cmd close ok"}));
}

TEST(Simulator, HandleOutlivesTheThreadThatOpenedIt) {
    // The program searches for its devices on a thread of its own and uses the handles after that thread
    // has ended, as a device handle allows.
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    struct Opening {
        Simulator* sim;
        HANDLE cmd;
    } opening{&*sim, nullptr};
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* data) -> DWORD {
            auto* o = static_cast<Opening*>(data);
            o->cmd = OpenMouse(*o->sim, AcceptFeature<6>);
            return 0;
        },
        &opening, 0, nullptr);
    ASSERT_TRUE(thread);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    ASSERT_TRUE(opening.cmd);
    Sleep(50);  // time for the watcher to see the opening thread's end
    auto request = Report({5, 0x01}, 6);
    EXPECT_TRUE(sim->SetFeature(opening.cmd, request.data(), 6));
    auto reply = Report({5}, 6);
    EXPECT_TRUE(sim->GetFeature(opening.cmd, reply.data(), 6));
    EXPECT_EQ(reply, (SimBytes{5, 1, 0x11, 0x22, 0x33, 0x44}));
    CloseHandle(opening.cmd);
    EXPECT_TRUE(WaitForTraceLine(folder.file(L"trace.txt"), "mouse cmd close ok"));
    // A single close line shows that the opening thread's end neither closed nor traced the
    // handle; only CloseHandle did.
    int closes = 0;
    for (const auto& line : TraceLines(folder.file(L"trace.txt"))) closes += line == "mouse cmd close ok";
    EXPECT_EQ(closes, 1);
}

// Handles the simulator did not create, such as an event or null, give ERROR_INVALID_HANDLE. On a
// valid handle a null buffer fails, and a zero length fails with ERROR_INVALID_PARAMETER.
TEST(Simulator, UnknownHandlesAndBadBuffersAreRefused) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    uint8_t report[6] = {5, 1};
    HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    EXPECT_FALSE(sim->SetFeature(event, report, 6));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(sim->GetFeature(nullptr, report, 6));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    CloseHandle(event);
    HANDLE cmd = OpenMouse(*sim, AcceptFeature<6>);
    EXPECT_FALSE(sim->SetFeature(cmd, nullptr, 6));
    EXPECT_FALSE(sim->GetFeature(cmd, report, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    CloseHandle(cmd);
}

// The notification handle is opened with read access, here 0x12019F. The first read starts before
// any report exists, so it stays pending until the press completes it.
TEST(Simulator, InputReportsArriveThroughOverlappedReads) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    HANDLE notify = OpenMouse(*sim, AcceptInput<8>, 0x12019F);
    ASSERT_TRUE(notify);
    std::wstring message;
    {
        PendingRead read(notify, 8);
        ASSERT_EQ(read.startError(), static_cast<DWORD>(ERROR_IO_PENDING));
        EXPECT_FALSE(read.Done(0));
        ASSERT_TRUE(sim->Press(SimDeviceKind::Mouse, L"dpi", &message)) << message;
        ASSERT_TRUE(read.Done(2000));
        SimBytes bytes;
        ASSERT_EQ(read.Finish(&bytes), 0u);
        EXPECT_EQ(bytes, (SimBytes{7, 1, 0x63, 1, 0, 3, 0, 0}));
    }
    // A report sent while nobody reads waits for the next read, as the HID input buffer keeps it.
    ASSERT_TRUE(sim->Press(SimDeviceKind::Mouse, L"mode", &message));
    {
        PendingRead read(notify, 8);
        ASSERT_TRUE(read.Done(2000));
        SimBytes bytes;
        ASSERT_EQ(read.Finish(&bytes), 0u);
        EXPECT_EQ(bytes[1], 2);
    }
    auto lines = TraceLines(folder.file(L"trace.txt"));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "mouse notify read ok 07 01 63 01 00 03 00 00"), lines.end());
    // GetInputReport returns the latest report, here the mode press showing mode 2, without a read
    // being pending.
    uint8_t last[8] = {7};
    ASSERT_TRUE(sim->GetInputReport(notify, last, 8));
    EXPECT_EQ(last[1], 2);
    CloseHandle(notify);
}

// The monitor interface lives on page 12. SendInput injects an arbitrary report, and the second
// read, started afterwards, finds it already waiting. The pad accepts no injected input.
TEST(Simulator, ConsumerReportsAndRawInputReachTheMonitorHandle) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    HANDLE monitor =
        sim->Open(12, 1, L"VID_258a&PID_0016", AcceptInput<3>, GENERIC_READ | GENERIC_WRITE, FILE_FLAG_OVERLAPPED);
    ASSERT_TRUE(monitor);
    std::wstring message;
    PendingRead read(monitor, 3);
    ASSERT_TRUE(sim->Press(SimDeviceKind::Monitor, L"2", &message)) << message;
    SimBytes bytes;
    ASSERT_TRUE(read.Done(2000));
    ASSERT_EQ(read.Finish(&bytes), 0u);
    EXPECT_EQ(bytes, (SimBytes{2, 6, 0x30}));
    ASSERT_TRUE(sim->SendInput(SimDeviceKind::Monitor, {2, 5, 0x31}, &message));
    PendingRead next(monitor, 3);
    ASSERT_TRUE(next.Done(2000));
    ASSERT_EQ(next.Finish(&bytes), 0u);
    EXPECT_EQ(bytes, (SimBytes{2, 5, 0x31}));
    EXPECT_FALSE(sim->SendInput(SimDeviceKind::Pad, {0x30}, &message));
    CloseHandle(monitor);
}

// Without read access, ReadFile fails at once with ERROR_ACCESS_DENIED, so PendingRead's
// destructor has nothing to cancel.
TEST(Simulator, HandleOpenedWithoutReadAccessCannotBeRead) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    HANDLE notify = OpenMouse(*sim, AcceptInput<8>, 0);
    ASSERT_TRUE(notify);
    PendingRead read(notify, 8);
    EXPECT_EQ(read.startError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(notify);
}

// Unplugging announces one removal with the product id. A pending read then ends with
// ERROR_OPERATION_ABORTED, exchanges on open handles fail with ERROR_DEVICE_NOT_CONNECTED (1167),
// and both opening and pressing buttons fail.
TEST(Simulator, UnpluggedDeviceFailsWith1167UntilReopenedAfterPlugging) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    HANDLE cmd = OpenMouse(*sim, AcceptFeature<6>);
    HANDLE notify = OpenMouse(*sim, AcceptInput<8>, 0x12019F);
    ASSERT_TRUE(cmd && notify);
    PendingRead read(notify, 8);
    std::wstring message;
    ASSERT_TRUE(sim->SetPlugged(SimDeviceKind::Mouse, false, &message));
    ASSERT_EQ(sim.announced.size(), 1u);
    EXPECT_FALSE(sim.announced[0].arrival);
    EXPECT_EQ(sim.announced[0].pid, 0x1007);
    // The pending read ends, exchanges fail, nothing opens.
    SimBytes bytes;
    ASSERT_TRUE(read.Done(2000));
    EXPECT_EQ(read.Finish(&bytes), static_cast<DWORD>(ERROR_OPERATION_ABORTED));
    auto request = Report({5, 0x02}, 6);
    EXPECT_FALSE(sim->SetFeature(cmd, request.data(), 6));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED));
    EXPECT_EQ(OpenMouse(*sim, AcceptFeature<6>), nullptr);
    EXPECT_FALSE(sim->Press(SimDeviceKind::Mouse, L"dpi", &message));

    ASSERT_TRUE(sim->SetPlugged(SimDeviceKind::Mouse, true, &message));
    ASSERT_EQ(sim.announced.size(), 2u);
    EXPECT_TRUE(sim.announced[1].arrival);
    // Plugging back in does not revive the old handle; only a handle opened afterwards works.
    EXPECT_FALSE(sim->SetFeature(cmd, request.data(), 6));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED));
    HANDLE again = OpenMouse(*sim, AcceptFeature<6>);
    ASSERT_TRUE(again);
    EXPECT_TRUE(sim->SetFeature(again, request.data(), 6));
    for (HANDLE h : {cmd, notify, again})
        CloseHandle(h);
}

// The keyboard and the monitor share VID_258A&PID_0016, so unplugging one takes both out and the
// monitor can no longer be opened. A second unplug succeeds without a new announcement, and
// plugging in the monitor brings both back with a single announcement.
TEST(Simulator, DevicesSharingAUsbIdentityGoTogetherAndAreAnnouncedOnce) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    std::wstring message;
    ASSERT_TRUE(sim->SetPlugged(SimDeviceKind::Keyboard, false, &message));
    EXPECT_EQ(message, L"kb, kbmon unplugged (VID_258A&PID_0016)");
    ASSERT_EQ(sim.announced.size(), 1u);
    EXPECT_EQ(sim->Open(12, 1, L"VID_258a&PID_0016", AcceptInput<3>, GENERIC_READ, 0), nullptr);
    EXPECT_TRUE(sim->SetPlugged(SimDeviceKind::Keyboard, false, &message)); // already out: nothing new
    EXPECT_EQ(sim.announced.size(), 1u);
    ASSERT_TRUE(sim->SetPlugged(SimDeviceKind::Monitor, true, &message));
    EXPECT_EQ(message, L"kb, kbmon plugged in (VID_258A&PID_0016)");
    EXPECT_EQ(sim.announced.size(), 2u);
}

// failCount makes the next two exchanges fail with failError, here 1167, and the third passes.
// garbageCount changes a reply but keeps its report id. shortCount keeps the first half of a
// 6-byte reply and zeroes the rest, and the next reply is normal again.
TEST(Simulator, InjectedFaults) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    HANDLE cmd = OpenMouse(*sim, AcceptFeature<6>);
    auto request = Report({5, 0x01}, 6);
    std::wstring message;

    // Two failures with the given error, then the exchange goes through.
    sim->ChangeFaults(
        SimDeviceKind::Mouse,
        [](SimFaults& f) {
            f.failCount = 2;
            f.failError = 1167;
        },
        &message);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(sim->SetFeature(cmd, request.data(), 6));
        EXPECT_EQ(GetLastError(), 1167u);
    }
    EXPECT_TRUE(sim->SetFeature(cmd, request.data(), 6));

    // Garbage keeps the report id, a short reply is zero behind its first half.
    auto normal = Report({5}, 6);
    ASSERT_TRUE(sim->GetFeature(cmd, normal.data(), 6));
    sim->ChangeFaults(
        SimDeviceKind::Mouse, [](SimFaults& f) { f.garbageCount = 1; }, &message);
    auto garbage = Report({5}, 6);
    ASSERT_TRUE(sim->GetFeature(cmd, garbage.data(), 6));
    EXPECT_EQ(garbage[0], 5);
    EXPECT_NE(garbage, normal);
    sim->ChangeFaults(
        SimDeviceKind::Mouse, [](SimFaults& f) { f.shortCount = 1; }, &message);
    auto cut = Report({5}, 6);
    ASSERT_TRUE(sim->GetFeature(cmd, cut.data(), 6));
    EXPECT_EQ(cut, (SimBytes{5, 1, 0x11, 0, 0, 0}));
    ASSERT_TRUE(sim->GetFeature(cmd, cut.data(), 6));
    EXPECT_EQ(cut, normal);

    // A late answer.
    sim->ChangeFaults(
        SimDeviceKind::Mouse, [](SimFaults& f) { f.delayMs = 60; }, &message);
    DWORD start = GetTickCount();
    EXPECT_TRUE(sim->SetFeature(cmd, request.data(), 6));
    // The 60 ms delay is checked against 50 ms to leave room for the tick counter's coarse
    // resolution.
    EXPECT_GE(GetTickCount() - start, 50u);
    EXPECT_EQ(message, L"mouse faults: answers 60 ms late");
    CloseHandle(cmd);
}

// With a 300 ms delay, another thread unplugs the mouse after 50 ms, and the waiting exchange ends
// with ERROR_DEVICE_NOT_CONNECTED instead of answering. The thread is joined before the handle is
// closed.
TEST(Simulator, UnplugDuringALateAnswerFailsTheExchange) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    HANDLE cmd = OpenMouse(*sim, AcceptFeature<6>);
    std::wstring message;
    sim->ChangeFaults(
        SimDeviceKind::Mouse, [](SimFaults& f) { f.delayMs = 300; }, &message);
    HANDLE thread = CreateThread(
        nullptr, 0,
        [](void* s) -> DWORD {
            Sleep(50);
            std::wstring m;
            static_cast<Simulator*>(s)->SetPlugged(SimDeviceKind::Mouse, false, &m);
            return 0;
        },
        &*sim, 0, nullptr);
    auto request = Report({5, 0x01}, 6);
    EXPECT_FALSE(sim->SetFeature(cmd, request.data(), 6));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DEVICE_NOT_CONNECTED));
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    CloseHandle(cmd);
}

// Three handles are closed after an unplug; once each close line has appeared, a further 50 ms
// lets any extra line show up. Exactly three opens and three closes are expected, and the status
// shows no handle marked dead.
TEST(Simulator, EveryClosedHandleIsTracedOnce) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    std::vector<HANDLE> handles = {OpenMouse(*sim, AcceptFeature<6>), OpenMouse(*sim, AcceptFeature<520>),
                                   OpenMouse(*sim, AcceptInput<8>, 0x12019F)};
    std::wstring message;
    sim->SetPlugged(SimDeviceKind::Mouse, false, &message);
    for (HANDLE h : handles)
        ASSERT_TRUE(CloseHandle(h));
    std::wstring trace = folder.file(L"trace.txt");
    ASSERT_TRUE(WaitForTraceLine(trace, "mouse notify close ok"));
    ASSERT_TRUE(WaitForTraceLine(trace, "mouse data close ok"));
    ASSERT_TRUE(WaitForTraceLine(trace, "mouse cmd close ok"));
    Sleep(50);
    int opens = 0, closes = 0;
    for (const auto& line : TraceLines(trace)) {
        opens += line.find(" open ok") != std::string::npos;
        closes += line.find(" close ok") != std::string::npos;
    }
    EXPECT_EQ(opens, 3);
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(sim->Status().find(L"(dead)"), std::wstring::npos);
}
