// The simulator's actions on one device, as the control commands drive them.

#include <cstring>

#include "devsim/SimLock.h"
#include "devsim/SimMouse.h"
#include "devsim/SimText.h"
#include "devsim/Simulator.h"

namespace {
// Largest raw input report that SendInput accepts; its error text quotes the same range of 1 to 64
// bytes.
constexpr size_t kMaxInputReport = 64;

// Formats the USB identity used in replies and status, e.g. vid 0x258A and pid 0x1007 give
// L"VID_258A&PID_1007".
std::wstring Identity(const SimDeviceConfig& config) {
    return Format(L"VID_%04X&PID_%04X", config.vid, config.pid);
}

// Slots whose configs compare equal here are plugged and unplugged together by SetPlugged.
bool SameIdentity(const SimDeviceConfig& a, const SimDeviceConfig& b) {
    return a.vid == b.vid && a.pid == b.pid;
}
} // namespace

// Every action looks up its slot through here. On a slot with no device it fills `message` and
// returns null, so callers only need to return false.
Simulator::Slot* Simulator::PresentSlot(SimDeviceKind kind, std::wstring* message) {
    Slot& s = slot(kind);
    if (s.device) return &s;
    *message = std::wstring(SimDeviceName(kind)) + L" is not in the device set";
    return nullptr;
}

// Asks the device to turn the button name into an input report, delivers it to the open handles,
// and replies with how many received it. An unplugged device sends nothing, and the device's own
// Press may reject the name and set the message.
bool Simulator::Press(SimDeviceKind kind, const std::wstring& button, std::wstring* message) {
    SimExclusiveLock lock(m_lock);
    Slot* s = PresentSlot(kind, message);
    if (!s) return false;
    if (!s->plugged) {
        *message = std::wstring(SimDeviceName(kind)) + L" is unplugged";
        return false;
    }
    SimBytes report;
    if (!s->device->Press(button, &report, message)) return false;
    int reached = DeliverInput(*s, report);
    // Called after delivery, so a press that changed device memory is handed on for saving.
    SaveIfChanged(*s);
    *message = Format(L"%ls sent %ls to %d handle(s)", SimDeviceName(kind), HexPairs(report).c_str(), reached);
    return true;
}

bool Simulator::SendInput(SimDeviceKind kind, const SimBytes& report, std::wstring* message) {
    SimExclusiveLock lock(m_lock);
    Slot* s = PresentSlot(kind, message);
    if (!s) return false;
    // A device without any input-role interface has no reader for a raw report.
    bool hasInput = false;
    for (const auto& face : s->device->Interfaces())
        hasInput |= SimRoleIsInput(face.role);
    // Each check has its own message, and the first match wins: no input interface, then
    // unplugged, then a size outside 1 to 64. Empty and oversized reports share the last text.
    if (!hasInput || !s->plugged || report.empty() || report.size() > kMaxInputReport) {
        *message = std::wstring(SimDeviceName(kind)) + (!hasInput     ? L" has no input interface"
                                                        : !s->plugged ? L" is unplugged"
                                                                      : L": 1 to 64 bytes");
        return false;
    }
    int reached = DeliverInput(*s, report);
    *message = Format(L"%ls sent %ls to %d handle(s)", SimDeviceName(kind), HexPairs(report).c_str(), reached);
    return true;
}

// Acts on every present slot with the same VID and PID as `kind`, so all interfaces of one
// identity move together. With the built-in set, unplugging kb also unplugs kbmon, because both
// use PID 0x0016. The announcement runs only after the lock scope has ended.
bool Simulator::SetPlugged(SimDeviceKind kind, bool plugged, std::wstring* message) {
    SimDeviceChange change{};
    {
        SimExclusiveLock lock(m_lock);
        Slot* s = PresentSlot(kind, message);
        if (!s) return false;
        // When the slot is already in the wanted state, this succeeds without touching any slot or
        // announcing anything.
        if (s->plugged == plugged) {
            *message =
                std::wstring(SimDeviceName(kind)) + (plugged ? L" is plugged in already" : L" is unplugged already");
            return true;
        }
        SimDeviceConfig identity = s->config;
        std::wstring names;
        for (Slot& t : m_slots) {
            if (!t.device || !SameIdentity(t.config, identity) || t.plugged == plugged) continue;
            if (!plugged) {
                // Reads the program has pending end, and every handle of this connection is dead for good.
                for (const SimHandlePtr& handle : m_handles->Snapshot())
                    if (handle->device == t.device->kind() && handle->connection == t.connection &&
                        SimRoleIsInput(handle->role))
                        m_handles->CancelReads(*handle);
                // A fresh connection number makes every handle that still holds the old one show
                // as dead in Status.
                t.connection = m_nextConnection++;
            } else {
                // Power-on happens only on the plug transition, before the slot is marked plugged.
                t.device->PowerOn();
            }
            t.plugged = plugged;
            names += std::wstring(names.empty() ? L"" : L", ") + SimDeviceName(t.device->kind());
        }
        change = {plugged, identity.vid, identity.pid};
        *message = names + (plugged ? L" plugged in (" : L" unplugged (") + Identity(identity) + L")";
    }
    // Called outside the lock, so the host's handler runs without m_lock held.
    if (m_host.announce) m_host.announce(change);
    return true;
}

// Edits the fault settings through the caller's function under the lock, then replies with their
// summary. The function runs before this returns.
bool Simulator::ChangeFaults(SimDeviceKind kind, const std::function<void(SimFaults&)>& change, std::wstring* message) {
    SimExclusiveLock lock(m_lock);
    Slot* s = PresentSlot(kind, message);
    if (!s) return false;
    change(s->faults);
    *message = std::wstring(SimDeviceName(kind)) + L" faults: " + s->faults.Summary();
    return true;
}

bool Simulator::SetPassword(SimDeviceKind kind, const SimBytes& password, std::wstring* message) {
    SimExclusiveLock lock(m_lock);
    Slot* s = PresentSlot(kind, message);
    // The device checks the password first; the config copy changes only when the device accepted
    // it.
    if (!s || !s->device->SetPassword(password, message)) return false;
    s->config.password = password;
    SaveIfChanged(*s);
    *message = std::wstring(SimDeviceName(kind)) + L" password " + HexPairs(password);
    return true;
}

bool Simulator::SetSensorCode(int code, std::wstring* message) {
    SimExclusiveLock lock(m_lock);
    Slot* s = PresentSlot(SimDeviceKind::Mouse, message);
    if (!s) return false;
    // A code outside 0 to 0x3F is refused before the mouse or the config changes.
    if (code < 0 || code > 0x3F) {
        *message = L"sensor codes are 0 to 63";
        return false;
    }
    static_cast<SimMouse*>(s->device.get())->SetSensorCode(code);
    s->config.sensorCode = code;
    SaveIfChanged(*s);
    *message = Format(L"mouse reports sensor code %d", code);
    return true;
}

bool Simulator::SetProduct(SimDeviceKind kind, const std::wstring& product, std::wstring* message) {
    SimExclusiveLock lock(m_lock);
    Slot* s = PresentSlot(kind, message);
    if (!s) return false;
    // Cut to 126 characters. Only the config changes here, and nothing is saved.
    s->config.product = product.substr(0, 126);
    *message = std::wstring(SimDeviceName(kind)) + L" product string \"" + s->config.product + L"\"";
    return true;
}

bool Simulator::FactoryReset(SimDeviceKind kind, std::wstring* message) {
    SimExclusiveLock lock(m_lock);
    Slot* s = PresentSlot(kind, message);
    if (!s) return false;
    s->device->FactoryReset();
    SaveIfChanged(*s);
    *message = std::wstring(SimDeviceName(kind)) + L" memory back to factory state";
    return true;
}

bool Simulator::Dump(SimDeviceKind kind, const std::wstring& block, SimBytes* bytes, std::wstring* message) {
    SimExclusiveLock lock(m_lock);
    Slot* s = PresentSlot(kind, message);
    if (!s) return false;
    const SimMemoryBlock* found = s->device->FindBlock(block);
    // An unknown block name fails with the list of the device's block names, so the reply shows
    // what can be dumped.
    if (!found) {
        *message = std::wstring(SimDeviceName(kind)) + L" has no block " + block + L"; blocks:";
        for (const auto& b : s->device->Blocks())
            *message += L" " + b.name;
        return false;
    }
    *bytes = found->bytes;
    *message = HexPairs(found->bytes);
    return true;
}

bool Simulator::Poke(SimDeviceKind kind, const std::wstring& block, size_t offset, const SimBytes& bytes,
                     std::wstring* message) {
    SimExclusiveLock lock(m_lock);
    Slot* s = PresentSlot(kind, message);
    if (!s) return false;
    SimMemoryBlock* found = s->device->FindBlock(block);
    // The offset test comes first so that the subtraction cannot wrap. With a 16-byte block,
    // offset 14 and 3 bytes, 3 > 16 - 14 rejects the write, while offset 16 with 0 bytes passes.
    if (!found || offset > found->bytes.size() || bytes.size() > found->bytes.size() - offset) {
        *message = found ? Format(L"%ls is %u bytes long", block.c_str(), static_cast<unsigned>(found->bytes.size()))
                         : std::wstring(SimDeviceName(kind)) + L" has no block " + block;
        return false;
    }
    std::memcpy(found->bytes.data() + offset, bytes.data(), bytes.size());
    // After the raw write the device normalizes its memory. The serialized memory is then
    // scheduled with the store directly, not through SaveIfChanged.
    s->device->Normalize();
    m_store.Schedule(kind, SerializeDeviceMemory(*s->device));
    *message = Format(L"%ls %ls: %u bytes at %u", SimDeviceName(kind), block.c_str(),
                      static_cast<unsigned>(bytes.size()), static_cast<unsigned>(offset));
    return true;
}

void Simulator::ClearTrace() {
    SimExclusiveLock lock(m_lock);
    m_trace.Clear();
}

std::wstring Simulator::Status() {
    SimExclusiveLock lock(m_lock);
    // One snapshot serves every device in the status, taken while the lock is held.
    std::vector<SimHandlePtr> handles = m_handles->Snapshot();
    std::wstring text = L"device set: " + m_origin + L"\nstate folder: " + m_store.folder() + L"\ntrace: " +
                        (m_trace.enabled() ? m_trace.path() : std::wstring(L"off")) + L"\n";
    for (const Slot& s : m_slots) {
        if (!s.device) continue;
        SimDeviceKind kind = s.device->kind();
        std::wstring open;
        for (const SimHandlePtr& handle : handles)
            if (handle->device == kind)
                open += std::wstring(L" ") + SimRoleName(handle->role) +
                        (handle->connection == s.connection ? L"" : L"(dead)");
        text += Format(L"%ls: %ls, %ls \"%ls\", open handles:%ls\n", SimDeviceName(kind),
                       s.plugged ? L"plugged in" : L"unplugged", Identity(s.config).c_str(), s.config.product.c_str(),
                       open.empty() ? L" none" : open.c_str());
        text += L"  faults: " + s.faults.Summary() + L"; " + s.memoryOrigin + L"\n";
        text += s.device->Summary();
    }
    // Kinds with no device are listed after the present ones, with the slot at index i standing
    // for kind i.
    for (int i = 0; i < kSimDeviceKindCount; ++i)
        if (!m_slots[i].device)
            text += std::wstring(SimDeviceName(static_cast<SimDeviceKind>(i))) + L": not in the device set\n";
    return text;
}
