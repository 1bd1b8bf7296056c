/*
 * Implements the HID operations over simulated devices, held in one slot per device kind. Each
 * operation resolves a client handle through the handle table, takes the exclusive lock and checks
 * that the handle's connection number still matches its slot; Reset and unplugging hand out new
 * numbers, so older handles fail. Feature requests pass through Admit for injected delays and
 * failures. Every exchange is traced, and changed device memory is queued for the state store.
 * Open reads the slots under a shared lock and runs the caller's acceptance test unlocked.
 */
#include "devsim/Simulator.h"

#include <cstring>

#include "devsim/SimKeyboard.h"
#include "devsim/SimKeyboard2.h"
#include "devsim/SimLock.h"
#include "devsim/SimMonitor.h"
#include "devsim/SimMouse.h"
#include "devsim/SimPad.h"
#include "devsim/SimText.h"
#include "hidbase/HidbaseFilterApi.h"

namespace {

std::unique_ptr<SimDevice> CreateDevice(SimDeviceKind kind, const SimDeviceConfig& config) {
    switch (kind) {
    case SimDeviceKind::Mouse:
        return std::make_unique<SimMouse>(config.password, config.sensorCode, config.mode, config.debounce);
    case SimDeviceKind::Keyboard:
        return std::make_unique<SimKeyboard>(config.password);
    case SimDeviceKind::Keyboard2:
        return std::make_unique<SimKeyboard2>();
    case SimDeviceKind::Pad:
        return std::make_unique<SimPad>(config.password);
    case SimDeviceKind::Monitor:
        return std::make_unique<SimMonitor>(config.switchKeys);
    }
    return nullptr;
}

// Sets the thread's last error and returns TRUE only for 0.
BOOL Result(DWORD error) {
    SetLastError(error);
    return error == 0;
}

} // namespace

Simulator::Simulator(SimHost host) : m_host(std::move(host)) {
    // The table reports closes through HandleClosed, which takes the lock to trace them.
    m_handles =
        std::make_unique<SimHandleTable>(m_host.pipePrefix, [this](const SimHandle& handle) { HandleClosed(handle); });
}

// The handle table goes first: its watcher reports closes into the rest.
Simulator::~Simulator() {
    m_handles.reset();
}

std::wstring Simulator::InterfacePath(SimDeviceKind kind, const SimDeviceConfig& config, size_t interfaceIndex) {
    // The interface number is the kind times 4 plus the interface index, so the keyboard's third
    // interface (kind 1, index 2) is mi_06.
    return Format(L"\\\\?\\hid#vid_%04x&pid_%04x&mi_%02d#7&7e55e1&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}",
                  config.vid, config.pid, static_cast<int>(kind) * 4 + static_cast<int>(interfaceIndex));
}

void Simulator::Reset() {
    SimConfig config = LoadSimConfig(m_host.moduleFolder);
    Reset(config);
}

void Simulator::Reset(const SimConfig& config) {
    SimExclusiveLock lock(m_lock);
    m_trace.Open(config.tracePath, config.traceKeepOpen);
    m_store.SetFolder(config.stateFolder);
    m_noise.Reseed();
    m_origin = config.origin;
    for (int i = 0; i < kSimDeviceKindCount; ++i) {
        auto kind = static_cast<SimDeviceKind>(i);
        Slot& s = slot(kind);
        s = Slot{};
        s.config = config[kind];
        // Every slot, present or not, gets a new connection number, so handles opened before the
        // reset fail with ERROR_DEVICE_NOT_CONNECTED.
        s.connection = m_nextConnection++;
        if (!s.config.present) continue;
        s.device = CreateDevice(kind, s.config);
        s.plugged = s.config.plugged;
        SimBytes saved;
        if (!m_store.Read(kind, &saved))
            s.memoryOrigin = L"factory memory";
        else if (RestoreDeviceMemory(saved, s.device.get()))
            s.memoryOrigin = L"memory from " + m_store.FileFor(kind);
        else
            s.memoryOrigin = L"factory memory (" + m_store.FileFor(kind) + L" is broken and was ignored)";
        // Taking the change flag here keeps the loaded memory from being queued by the first
        // SaveIfChanged.
        s.device->TakeChanged();
        s.device->PowerOn();
    }
}

Simulator::Slot* Simulator::LiveSlot(const SimHandle& handle, DWORD* error) {
    Slot& s = slot(handle.device);
    // A missing device, an unplugged one, and a connection number from before a reset or unplug
    // all read as not connected.
    if (!s.device || !s.plugged || s.connection != handle.connection) {
        *error = ERROR_DEVICE_NOT_CONNECTED;
        return nullptr;
    }
    return &s;
}

DWORD Simulator::Admit(const SimHandle& handle, SimExclusiveLock& lock, Slot** found) {
    DWORD error = 0;
    *found = LiveSlot(handle, &error);
    if (!*found) return error;
    // The lock is released during the delay so other threads keep running. The slot is looked up
    // again afterwards because the device may have been unplugged or reset meanwhile.
    if (DWORD delay = (*found)->faults.delayMs) {
        lock.Release();
        Sleep(delay);
        lock.Acquire();
        *found = LiveSlot(handle, &error);
        if (!*found) return error;
    }
    // An injected failure is taken only after the delay, so one request can be both delayed and
    // failed.
    if ((*found)->faults.TakeFailure(&error)) return error;
    return 0;
}

void Simulator::SaveIfChanged(Slot& s) {
    // Only memory that changed is serialized and queued, and the store keeps the newest bytes per
    // file.
    if (s.device && s.device->TakeChanged()) m_store.Schedule(s.device->kind(), SerializeDeviceMemory(*s.device));
}

HANDLE Simulator::Open(int usagePage, int usage, const wchar_t* filter, HidAcceptFn accept, DWORD desiredAccess,
                       DWORD flags) {
    struct Candidate {
        SimDeviceKind kind;
        SimInterface face;
        uint64_t connection;
    };
    std::vector<Candidate> candidates;
    // Only candidates are collected under the shared lock, with the kind, interface and connection
    // number copied so they survive the unlock.
    AcquireSRWLockShared(&m_lock);
    for (int i = 0; i < kSimDeviceKindCount; ++i) {
        const Slot& s = m_slots[i];
        if (!s.device || !s.plugged) continue;
        const auto& faces = s.device->Interfaces();
        for (size_t f = 0; f < faces.size(); ++f) {
            if (faces[f].usagePage == usagePage && faces[f].usage == usage &&
                HidPathMatchesFilter(InterfacePath(s.device->kind(), s.config, f), filter))
                candidates.push_back({s.device->kind(), faces[f], s.connection});
        }
    }
    ReleaseSRWLockShared(&m_lock);

    // The acceptance test is the caller's code: it runs without the lock.
    for (const Candidate& c : candidates) {
        // The first candidate the caller accepts that is still connected gets the handle; a
        // rejected or vanished candidate moves on to the next.
        if (accept && !accept(c.face.usage, c.face.inputLength, c.face.outputLength, c.face.featureLength)) continue;
        SimExclusiveLock lock(m_lock);
        const Slot& s = slot(c.kind);
        // Between the unlock and this lock the device may have been unplugged or reset, either of
        // which changes its connection number.
        if (!s.plugged || s.connection != c.connection) continue;
        SimHandlePtr handle = m_handles->Create(c.kind, c.face.role, c.connection, desiredAccess, flags);
        DWORD error = handle ? 0 : GetLastError();
        m_trace.Line(c.kind, c.face.role, "open", error);
        SetLastError(error);
        return handle ? handle->client : nullptr;
    }
    SetLastError(ERROR_DEVICE_NOT_CONNECTED);
    return nullptr;
}

BOOL Simulator::SetFeature(HANDLE device, const void* buffer, int length) {
    if (!buffer || length <= 0) return Result(ERROR_INVALID_PARAMETER);
    SimHandlePtr handle = m_handles->Find(device);
    if (!handle) return Result(ERROR_INVALID_HANDLE);
    const auto* report = static_cast<const uint8_t*>(buffer);
    SimExclusiveLock lock(m_lock);
    Slot* s = nullptr;
    DWORD error = Admit(*handle, lock, &s);
    if (!error) error = s->device->SetFeature(handle->role, report, length);
    // The whole report is traced even when the request failed.
    m_trace.Line(handle->device, handle->role, "set", error, report, static_cast<size_t>(length));
    // Changes are saved whenever a live slot was found, including when the device rejected the
    // report.
    if (s) SaveIfChanged(*s);
    return Result(error);
}

BOOL Simulator::GetFeature(HANDLE device, void* buffer, int length) {
    if (!buffer || length <= 0) return Result(ERROR_INVALID_PARAMETER);
    SimHandlePtr handle = m_handles->Find(device);
    if (!handle) return Result(ERROR_INVALID_HANDLE);
    auto* out = static_cast<uint8_t*>(buffer);
    // The reply starts as a copy of the caller's buffer, so its first byte, the report id, reaches
    // both the device and the trace.
    SimBytes reply(out, out + length);
    SimExclusiveLock lock(m_lock);
    Slot* s = nullptr;
    DWORD error = Admit(*handle, lock, &s);
    if (!error) error = s->device->GetFeature(handle->role, reply.data(), length);
    if (!error) {
        // Injected corruption touches only the reply copy, and the caller's buffer is written only
        // on success.
        s->faults.Spoil(reply.data(), length, false, m_noise);
        std::memcpy(out, reply.data(), reply.size());
    }
    // A failed request shows only its report id.
    m_trace.Line(handle->device, handle->role, "get", error, reply.data(), error ? 1 : reply.size());
    return Result(error);
}

BOOL Simulator::GetInputReport(HANDLE device, void* buffer, int length) {
    if (!buffer || length <= 0) return Result(ERROR_INVALID_PARAMETER);
    SimHandlePtr handle = m_handles->Find(device);
    if (!handle) return Result(ERROR_INVALID_HANDLE);
    auto* out = static_cast<uint8_t*>(buffer);
    SimExclusiveLock lock(m_lock);
    DWORD error = 0;
    Slot* s = LiveSlot(*handle, &error);
    // Only Notify and Monitor interfaces have input reports, and other roles get
    // ERROR_INVALID_PARAMETER.
    if (s && !SimRoleIsInput(handle->role)) error = ERROR_INVALID_PARAMETER;
    SimBytes reply(static_cast<size_t>(length), 0);
    reply[0] = out[0];
    if (!error) {
        // The last delivered report fills the front of the reply and zeros fill the rest: with
        // length 8 and a 4-byte report, 4 zeros follow. With no report delivered yet, the caller's
        // report id stays in byte 0.
        std::memcpy(reply.data(), s->lastInput.data(), std::min(reply.size(), s->lastInput.size()));
        std::memcpy(out, reply.data(), reply.size());
    }
    m_trace.Line(handle->device, handle->role, "get", error, reply.data(), error ? 1 : reply.size());
    return Result(error);
}

BOOL Simulator::GetProductString(HANDLE device, wchar_t* buffer, int length) {
    if (!buffer || length <= 0) return Result(ERROR_INVALID_PARAMETER);
    SimHandlePtr handle = m_handles->Find(device);
    if (!handle) return Result(ERROR_INVALID_HANDLE);
    SimExclusiveLock lock(m_lock);
    DWORD error = 0;
    Slot* s = LiveSlot(*handle, &error);
    buffer[0] = 0;
    SimBytes traced;
    if (s) {
        // The product is cut to leave room for the terminator, so with length 4, "Mouse" returns
        // "Mou".
        std::wstring product = s->config.product.substr(0, static_cast<size_t>(length - 1));
        std::memcpy(buffer, product.c_str(), (product.size() + 1) * sizeof(wchar_t));
        for (wchar_t c : product) {
            traced.push_back(static_cast<uint8_t>(c));
            traced.push_back(static_cast<uint8_t>(c >> 8));
        }
    }
    // Product-string requests show the string's UTF-16LE bytes.
    m_trace.Line(handle->device, handle->role, "get", error, traced.data(), traced.size());
    return Result(error);
}

void Simulator::HandleClosed(const SimHandle& handle) {
    SimExclusiveLock lock(m_lock);
    m_trace.Line(handle.device, handle.role, "close", 0);
}

int Simulator::DeliverInput(Slot& s, SimBytes report) {
    // The report is kept for GetInputReport before any injected corruption is applied.
    s.lastInput = report;
    int reached = 0;
    for (const SimHandlePtr& handle : m_handles->Snapshot()) {
        // Only input handles opened on the device's current connection receive the report.
        if (handle->device != s.device->kind() || !SimRoleIsInput(handle->role) || handle->connection != s.connection)
            continue;
        SimBytes copy = report;
        // Each handle gets its own copy, spoiled independently, and the returned length is what
        // gets delivered and traced.
        int length = s.faults.Spoil(copy.data(), static_cast<int>(copy.size()), true, m_noise);
        bool delivered = m_handles->Deliver(*handle, copy.data(), length);
        // A handle that did not take the report is traced with ERROR_NOT_ENOUGH_QUOTA.
        m_trace.Line(handle->device, handle->role, "read", delivered ? 0 : ERROR_NOT_ENOUGH_QUOTA, copy.data(),
                     static_cast<size_t>(length));
        if (delivered) ++reached;
    }
    return reached;
}

void Simulator::FlushState() {
    m_store.Flush();
}
void Simulator::FlushStateAtExit() {
    m_store.FlushAtExit();
}
