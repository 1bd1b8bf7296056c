// Both Hidbase.dll files through their exports: the simulator in the program folder (with devsim.exe and
// the messages it makes the program's windows see) and the real library in bin/hidbase/.

#include <gtest/gtest.h>

#include <windows.h>

#include <dbt.h>

#include "SimTestSupport.h"
#include "devsim/DevSimControlApi.h"
#include "devsim/SimControl.h"

using namespace simtest;
using testsupport::ExecutableFolder;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// Loads a library by path and looks up the five exports by name. Each pointer stays null if the
// module or that export is missing, which is why the tests check complete() before calling any of
// them.
struct HidbaseExports {
    HMODULE module = nullptr;
    OpenHidDeviceFn open = nullptr;
    SetFeatureFn setFeature = nullptr;
    GetFeatureFn getFeature = nullptr;
    GetInputReportFn getInputReport = nullptr;
    GetProductStringFn getProductString = nullptr;

    explicit HidbaseExports(const std::wstring& path) {
        module = LoadLibraryW(path.c_str());
        if (!module) return;
        open = reinterpret_cast<OpenHidDeviceFn>(GetProcAddress(module, kOpenHidDeviceExport));
        setFeature = reinterpret_cast<SetFeatureFn>(GetProcAddress(module, kSetFeatureExport));
        getFeature = reinterpret_cast<GetFeatureFn>(GetProcAddress(module, kGetFeatureExport));
        getInputReport = reinterpret_cast<GetInputReportFn>(GetProcAddress(module, kGetInputReportExport));
        getProductString = reinterpret_cast<GetProductStringFn>(GetProcAddress(module, kGetProductStringExport));
    }
    bool complete() const { return open && setFeature && getFeature && getInputReport && getProductString; }
};

// The simulator DLL of the program folder, configured for one test by environment and "reset".
class SimulatorDll {
public:
    // exports is declared before m_folder, so the library is loaded first. The body then writes a
    // configuration whose mouse password is 11,22,33,44, points both variables into the folder,
    // and only then sends reset.
    SimulatorDll() : exports(ExecutableFolder() + L"Hidbase.dll") {
        WriteFileBytes(m_folder.file(L"devsim.ini"), "[devsim]\r\nCfgIni=none\r\n[mouse]\r\nPassword=11,22,33,44\r\n");
        SetEnvironmentVariableW(L"TESSEL_DEVSIM", m_folder.file(L"devsim.ini").c_str());
        SetEnvironmentVariableW(L"TESSEL_DEVSIM_TRACE", m_folder.file(L"trace.txt").c_str());
        std::wstring reply;
        EXPECT_TRUE(DevSimCommand(L"reset", &reply)) << reply;
    }
    // The variables are cleared before the final reset. The reset still runs while the folder
    // exists, because m_folder is destroyed only after this body.
    ~SimulatorDll() {
        SetEnvironmentVariableW(L"TESSEL_DEVSIM", nullptr);
        SetEnvironmentVariableW(L"TESSEL_DEVSIM_TRACE", nullptr);
        DevSimCommand(L"reset");
    }
    std::wstring trace() const { return m_folder.file(L"trace.txt"); }
    HidbaseExports exports;

private:
    TempFolder m_folder;
};

// Runs devsim.exe and waits for it, handling the messages the simulator sends to this thread's windows.
DWORD RunTool(const std::wstring& arguments) {
    std::wstring command = L"\"" + ExecutableFolder() + L"devsim.exe\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Returns 9999 if the tool cannot start, and 9998 if its exit code cannot be read, so neither
    // clashes with the tool's own codes 0, 1 and 2.
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                        &process))
        return 9999;
    // The loop waits for either the tool's exit or a message for this thread. On a message it
    // dispatches every pending one and waits again, so the device-change broadcasts reach
    // RecordDeviceChange while the tool runs. The loop also stops after 30 seconds without
    // messages; GetExitCodeProcess then reports the process as still active.
    while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, 30000, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    DWORD code = 9998;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return code;
}

struct DeviceChange {
    WPARAM event;
    std::wstring name;
};
std::vector<DeviceChange> g_changes;

// Records only device-interface broadcasts, in arrival order, with the event code and interface
// name. Returns TRUE for every WM_DEVICECHANGE that carries data and passes all other messages on.
LRESULT CALLBACK RecordDeviceChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DEVICECHANGE && lParam) {
        auto* header = reinterpret_cast<DEV_BROADCAST_HDR*>(lParam);
        if (header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE)
            g_changes.push_back({wParam, reinterpret_cast<DEV_BROADCAST_DEVICEINTERFACE_W*>(lParam)->dbcc_name});
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

struct AcceptCall {
    int usage, input, output, feature;
};
std::vector<AcceptCall> g_seen;
// Records each interface offered and refuses it by returning 0, so the open fails after the test
// has seen what was offered.
int RecordAndRefuse(int usage, int input, int output, int feature) {
    g_seen.push_back({usage, input, output, feature});
    return 0;
}

} // namespace

// AcceptFeature<6> selects the mouse's 6-byte command interface, and the handle is also written to
// the last argument. For an unknown product id, open returns null and sets the out value to null;
// it starts at 1 so that write is visible. The close is checked through the trace.
TEST(SimulatorDll, ExportsTheLibraryOperations) {
    SimulatorDll dll;
    ASSERT_TRUE(dll.exports.complete());
    HANDLE stored = nullptr;
    HANDLE cmd =
        dll.exports.open(0xFF00, 1, L"VID_258a&PID_1007", AcceptFeature<6>, 0, 0, 0, 0, FILE_FLAG_OVERLAPPED, &stored);
    ASSERT_TRUE(cmd);
    EXPECT_EQ(stored, cmd);
    auto request = Report({5, 0x01}, 6);
    ASSERT_TRUE(dll.exports.setFeature(cmd, request.data(), 6));
    auto reply = Report({5}, 6);
    ASSERT_TRUE(dll.exports.getFeature(cmd, reply.data(), 6));
    EXPECT_EQ(reply, (SimBytes{5, 1, 0x11, 0x22, 0x33, 0x44}));
    wchar_t product[260];
    ASSERT_TRUE(dll.exports.getProductString(cmd, product, 260));
    EXPECT_STREQ(product, L"Tessel Mouse");
    HANDLE none = reinterpret_cast<HANDLE>(1);
    EXPECT_EQ(dll.exports.open(0xFF00, 1, L"VID_1234&PID_5678", AcceptFeature<6>, 0, 0, 0, 0, 0, &none), nullptr);
    EXPECT_EQ(none, nullptr);
    CloseHandle(cmd);
    EXPECT_TRUE(WaitForTraceLine(dll.trace(), "mouse cmd close ok"));
}

// The mouse's notification interface is opened before the tool presses dpi. The tool's --pid
// argument points at this process, which hosts the simulator library.
TEST(SimulatorDll, ToolPressesButtonsAndWindowsHearOfUnplugging) {
    SimulatorDll dll;
    ASSERT_TRUE(dll.exports.complete());
    HWND window = testsupport::MakeMessageWindow(L"DevsimTestListener", RecordDeviceChange);
    ASSERT_TRUE(window);
    g_changes.clear();

    std::wstring pid = L"--pid " + std::to_wstring(GetCurrentProcessId());
    HANDLE notify = dll.exports.open(0xFF00, 1, L"VID_258a&PID_1007", AcceptInput<8>, 0, 0, 0, 0x12019F,
                                     FILE_FLAG_OVERLAPPED, nullptr);
    ASSERT_TRUE(notify);
    EXPECT_EQ(RunTool(pid + L" press mouse dpi"), 0u);
    uint8_t buffer[8] = {};
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD read = 0;
    // The press happened before the read began, so ReadFile may complete at once or be left
    // pending; GetOverlappedResult waits in either case.
    if (!ReadFile(notify, buffer, 8, nullptr, &overlapped)) {
        ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_IO_PENDING));
    }
    ASSERT_TRUE(GetOverlappedResult(notify, &overlapped, &read, TRUE));
    EXPECT_EQ(SimBytes(buffer, buffer + read), (SimBytes{7, 1, 0x63, 1, 0, 3, 0, 0}));
    CloseHandle(overlapped.hEvent);

    std::wstring reply;
    // The unplug goes in-process and the plug goes through the tool. When the tool returns, the
    // window has recorded the removal and then the arrival. The interface name is upper case even
    // though the filter was lower case.
    ASSERT_TRUE(DevSimCommand(L"unplug mouse", &reply)) << reply;
    EXPECT_EQ(RunTool(pid + L" plug mouse"), 0u);
    ASSERT_EQ(g_changes.size(), 2u);
    EXPECT_EQ(g_changes[0].event, static_cast<WPARAM>(DBT_DEVICEREMOVECOMPLETE));
    EXPECT_NE(g_changes[0].name.find(L"USB#VID_258A&PID_1007"), std::wstring::npos) << g_changes[0].name;
    EXPECT_EQ(g_changes[1].event, static_cast<WPARAM>(DBT_DEVICEARRIVAL));

    // The tool exits with 1 for an unknown device name and with 2 when the given process id does
    // not host the simulator.
    EXPECT_EQ(RunTool(pid + L" press toaster dpi"), 1u);
    EXPECT_EQ(RunTool(L"--pid 1 status"), 2u);
    std::vector<DWORD> running = FindSimulatorProcesses();
    EXPECT_NE(std::find(running.begin(), running.end(), GetCurrentProcessId()), running.end());
    DestroyWindow(window);
    CloseHandle(notify);
}

// The real library has no control export, and where none of these devices exist it opens nothing.
// For the vendor page the acceptance function is never even called. For usage page 1 it offers
// only interfaces of the asked usage 2, and because each one is refused, none is opened.
TEST(RealHidbaseDll, LoadsAndFindsNoneOfOurDevicesAmongWines) {
    HidbaseExports real(ExecutableFolder() + L"hidbase\\Hidbase.dll");
    ASSERT_TRUE(real.module);
    ASSERT_TRUE(real.complete());
    EXPECT_EQ(GetProcAddress(real.module, kDevSimControlExport), nullptr);

    g_seen.clear();
    struct Case {
        int usagePage, usage;
        const wchar_t* filter;
    };
    // Our devices are not there: nothing passes the filter, nothing is offered.
    for (const Case& c : {Case{0xFF00, 1, L"VID_258a&PID_1007"}, Case{0xFF00, 1, L"VID_258A&PID_0016"},
                          Case{12, 1, L"VID_258a&PID_0016"}}) {
        // The value starts non-null so the test can see the failed open write null.
        HANDLE stored = reinterpret_cast<HANDLE>(1);
        EXPECT_EQ(real.open(c.usagePage, c.usage, c.filter, RecordAndRefuse, 0, 0, 1, 0, FILE_FLAG_OVERLAPPED, &stored),
                  nullptr);
        EXPECT_EQ(stored, nullptr);
    }
    EXPECT_TRUE(g_seen.empty());
    // Wine's own devices: whatever interfaces the library meets, none has the vendor page of ours.
    EXPECT_EQ(real.open(0xFF00, 1, L"", RecordAndRefuse, 0, 0, 0, 0, 0, nullptr), nullptr);
    EXPECT_TRUE(g_seen.empty());
    // The generic pages are enumerated and offered, and refused ones are not opened.
    EXPECT_EQ(real.open(1, 2, L"VID_845E", RecordAndRefuse, 0, 0, 0, 0, 0, nullptr), nullptr);
    for (const auto& call : g_seen)
        EXPECT_EQ(call.usage, 2);
}
