#pragma once
// The device simulator: the configured devices behind the HID library's operations. It opens handles on
// the devices' interfaces, runs their feature reports with injected faults, delivers their input
// reports, traces every exchange, keeps their memory in the state folder, and offers the actions the
// control commands drive (buttons, unplug and plug, faults, memory dumps).
//
// All operations may be called from any thread; injected delays are the only waits.

#include <functional>
#include <memory>
#include <string>

#include "device/hid/HidbaseApi.h"
#include "devsim/SimConfig.h"
#include "devsim/SimDevice.h"
#include "devsim/SimFaults.h"
#include "devsim/SimHandles.h"
#include "devsim/SimState.h"
#include "devsim/SimTrace.h"

class SimExclusiveLock;

// A device leaving or arriving on the bus, as the system announces it.
struct SimDeviceChange {
    bool arrival;
    uint16_t vid;
    uint16_t pid;
};

struct SimHost {
    std::wstring moduleFolder; // ends in a backslash: cfg.ini and the default state folder
    std::wstring pipePrefix;   // unique to this simulator, e.g. \\.\pipe\tessel-devsim-<pid>-h
    std::function<void(const SimDeviceChange&)> announce; // runs without the simulator's lock
};

class Simulator {
public:
    explicit Simulator(SimHost host);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Takes the configuration (from the environment, or the one given), loads each device's memory from
    // the state folder, clears the faults and restarts the trace clock. Handles opened before stop
    // working (their exchanges fail with 1167) until the program closes them.
    void Reset();
    void Reset(const SimConfig& config);

    // The HID library's operations (see device/HidbaseApi.h); the last error tells why one failed.
    HANDLE Open(int usagePage, int usage, const wchar_t* filter, HidAcceptFn accept, DWORD desiredAccess, DWORD flags);
    BOOL SetFeature(HANDLE device, const void* buffer, int length);
    BOOL GetFeature(HANDLE device, void* buffer, int length);
    BOOL GetInputReport(HANDLE device, void* buffer, int length);
    BOOL GetProductString(HANDLE device, wchar_t* buffer, int length);

    // Actions on one device; each returns false with the reason in `message`, or true with what happened.
    bool Press(SimDeviceKind kind, const std::wstring& button, std::wstring* message);
    bool SendInput(SimDeviceKind kind, const SimBytes& report, std::wstring* message);
    // Unplugging ends the device's connection: its handles fail with 1167 from then on, even after it is
    // plugged in again. Devices that share the USB identity go and come together; the change is
    // announced once per identity.
    bool SetPlugged(SimDeviceKind kind, bool plugged, std::wstring* message);
    bool ChangeFaults(SimDeviceKind kind, const std::function<void(SimFaults&)>& change, std::wstring* message);
    bool SetPassword(SimDeviceKind kind, const SimBytes& password, std::wstring* message);
    bool SetSensorCode(int code, std::wstring* message);
    bool SetProduct(SimDeviceKind kind, const std::wstring& product, std::wstring* message);
    bool FactoryReset(SimDeviceKind kind, std::wstring* message);
    bool Dump(SimDeviceKind kind, const std::wstring& block, SimBytes* bytes, std::wstring* message);
    bool Poke(SimDeviceKind kind, const std::wstring& block, size_t offset, const SimBytes& bytes,
              std::wstring* message);
    // Every device: plugged state, identity, open handles, faults and a memory summary.
    std::wstring Status();
    // Empties the trace file.
    void ClearTrace();

    // Writes the memory changed so far to the state folder now (tests; normally a background writer).
    void FlushState();
    void FlushStateAtExit();

    // The device path of one interface, as the HID stack names it.
    static std::wstring InterfacePath(SimDeviceKind kind, const SimDeviceConfig& config, size_t interfaceIndex);

private:
    struct Slot {
        SimDeviceConfig config;
        std::unique_ptr<SimDevice> device;
        SimFaults faults;
        bool plugged = false;
        uint64_t connection = 0;
        SimBytes lastInput;
        std::wstring memoryOrigin;
    };

    Slot& slot(SimDeviceKind kind) { return m_slots[static_cast<int>(kind)]; }
    // The device slot of a handle whose connection still stands; null with the error otherwise.
    Slot* LiveSlot(const SimHandle& handle, DWORD* error);
    // Checks the handle, waits an injected delay (letting the lock go) and takes an injected failure.
    DWORD Admit(const SimHandle& handle, SimExclusiveLock& lock, Slot** slot);
    // The present device of a kind, or null with a reason.
    Slot* PresentSlot(SimDeviceKind kind, std::wstring* message);
    void SaveIfChanged(Slot& slot);
    // Delivers an input report to every open input handle of the device; returns how many took it.
    int DeliverInput(Slot& slot, SimBytes report);
    void HandleClosed(const SimHandle& handle);

    SimHost m_host;
    SRWLOCK m_lock = SRWLOCK_INIT;
    Slot m_slots[kSimDeviceKindCount];
    SimTrace m_trace;
    SimStateStore m_store;
    SimNoise m_noise;
    std::wstring m_origin;
    uint64_t m_nextConnection = 1;
    std::unique_ptr<SimHandleTable> m_handles;
};
