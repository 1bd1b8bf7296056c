// Hidbase.dll as the device simulator: the HID library's exports on one simulator per process, its control
// pipe, and DevSimControl for tests in the same process.

#include <windows.h>

#include <algorithm>

#include "devsim/DevSimControlApi.h"
#include "devsim/SimCommands.h"
#include "devsim/SimControl.h"
#include "devsim/SimNotify.h"
#include "devsim/SimText.h"
#include "devsim/Simulator.h"

#define HIDBASE_EXPORT extern "C" __declspec(dllexport)

namespace {

HMODULE g_module = nullptr;
INIT_ONCE g_started = INIT_ONCE_STATIC_INIT;
// Both live until the process ends: their threads run the DLL's code, so the DLL is pinned as well.
Simulator* g_simulator = nullptr;
SimControlServer* g_control = nullptr;

std::wstring ModuleFolder() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(g_module, path, MAX_PATH);
    std::wstring folder(path, length < MAX_PATH ? length : 0);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

BOOL CALLBACK StartSimulator(PINIT_ONCE, PVOID, PVOID*) {
    DWORD processId = GetCurrentProcessId();
    SimHost host{ModuleFolder(), Format(L"\\\\.\\pipe\\tessel-devsim-%lu-h", processId), AnnounceToProcessWindows};
    g_simulator = new Simulator(host);
    g_simulator->Reset();
    g_control =
        new SimControlServer(SimControlPipeName(processId), [](const std::wstring& command, std::wstring* reply) {
            return RunSimCommand(*g_simulator, command, reply);
        });
    g_control->Start();
    return TRUE;
}

Simulator& Sim() {
    InitOnceExecuteOnce(&g_started, StartSimulator, nullptr, nullptr);
    return *g_simulator;
}

DWORD WINAPI StartEarly(void*) {
    Sim();
    return 0;
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
        HMODULE pinned = nullptr;
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<LPCWSTR>(&DllMain), &pinned);
        // The control pipe opens right away, so devsim.exe finds the simulator before the first exchange.
        HANDLE thread = CreateThread(nullptr, 0, StartEarly, nullptr, 0, nullptr);
        if (thread) CloseHandle(thread);
    } else if (reason == DLL_PROCESS_DETACH && reserved && g_simulator) {
        // The process ends: other threads are gone, possibly holding locks.
        g_simulator->FlushStateAtExit();
    }
    return TRUE;
}

HIDBASE_EXPORT HANDLE OpenHidDevice(int usagePage, int usage, const wchar_t* filter, HidAcceptFn accept,
                                    int /*reserved1*/, int /*reserved2*/, int /*debugLevel*/, DWORD desiredAccess,
                                    DWORD flags, HANDLE* handleOut) {
    HANDLE handle = Sim().Open(usagePage, usage, filter, accept, desiredAccess, flags);
    DWORD error = GetLastError();
    if (handleOut) *handleOut = handle;
    SetLastError(error);
    return handle;
}

HIDBASE_EXPORT BOOL SetFeature(HANDLE device, void* buffer, int length) {
    return Sim().SetFeature(device, buffer, length);
}

HIDBASE_EXPORT BOOL GetFeature(HANDLE device, void* buffer, int length) {
    return Sim().GetFeature(device, buffer, length);
}

HIDBASE_EXPORT BOOL GetInputReport(HANDLE device, void* buffer, int length) {
    return Sim().GetInputReport(device, buffer, length);
}

HIDBASE_EXPORT BOOL GetProductString(HANDLE device, wchar_t* buffer, int length) {
    return Sim().GetProductString(device, buffer, length);
}

HIDBASE_EXPORT int DevSimControl(const wchar_t* command, wchar_t* reply, int replyCapacity) {
    std::wstring text;
    bool ok = command && RunSimCommand(Sim(), command, &text);
    if (reply && replyCapacity > 0) {
        size_t length = std::min(text.size(), static_cast<size_t>(replyCapacity - 1));
        text.copy(reply, length);
        reply[length] = 0;
    }
    return ok ? 1 : 0;
}
