/*
 * Implements the fake HID library as a table of free functions that reach the single live FakeHid
 * through the static current pointer. The constructor sets that pointer and installs the table,
 * and the destructor removes both in reverse order. FakeOpen matches scripted interfaces and hands
 * out real event handles, remembering which interface each belongs to. FakeSet and FakeGet each
 * take one entry from the failure queue, ask the answer callback on reads, and append every
 * exchange to the log. Tests then read the log per interface with On and check that handles were
 * closed with AllClosed.
 */
#include "FakeHid.h"

#include <cwchar>

#include "device/hid/HidLibrary.h"

namespace fakehid {

FakeHid* FakeHid::current = nullptr;

namespace {

// Takes one scripted outcome per exchange. An empty queue or a 0 entry lets the exchange through,
// and only a nonzero entry sets the thread's last error. For example, with failures {0, 31} the
// first call passes and the second fails with error 31.
bool TakeFailure(FakeHid& fake) {
    if (fake.failures.empty()) return false;
    DWORD error = fake.failures.front();
    fake.failures.pop_front();
    if (error == 0) return false;
    SetLastError(error);
    return true;
}

// Searches the handles given out so far, in order; returns -1 for a handle this fake never opened.
int InterfaceOf(HANDLE handle) {
    FakeHid& fake = *FakeHid::current;
    for (size_t i = 0; i < fake.opened.size(); ++i)
        if (fake.opened[i] == handle) return fake.openedInterface[i];
    return -1;
}

HANDLE FakeOpen(int usagePage, int usage, const wchar_t* filter, HidAcceptFn accept, int, int, int, DWORD, DWORD,
                HANDLE* handleOut) {
    FakeHid& fake = *FakeHid::current;
    HANDLE handle = nullptr;
    for (size_t i = 0; i < fake.interfaces.size() && !handle; ++i) {
        const Interface& itf = fake.interfaces[i];
        // Usage must be 1 for any interface to match, and the filter text is compared ignoring
        // case.
        if (itf.usagePage != usagePage || usage != 1 || _wcsicmp(itf.filter.c_str(), filter) != 0) continue;
        if (!accept(1, itf.inputLength, 0, itf.featureLength)) continue;
        // The loop condition stops at the first accepted interface, so that interface's handle
        // wins.
        handle = fake.Open(static_cast<int>(i));
    }
    if (handleOut) *handleOut = handle;
    return handle;
}

BOOL FakeSet(HANDLE device, void* buffer, int length) {
    FakeHid& fake = *FakeHid::current;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    bool ok = !TakeFailure(fake);
    // The last error is saved and restored around the push_back, so that recording the exchange
    // cannot change what the caller reads.
    DWORD error = GetLastError();
    fake.exchanges.push_back({'s', InterfaceOf(device), Bytes(bytes, bytes + length), ok});
    SetLastError(error);
    return ok;
}

BOOL FakeGet(HANDLE device, void* buffer, int length) {
    FakeHid& fake = *FakeHid::current;
    auto* bytes = static_cast<uint8_t*>(buffer);
    int port = InterfaceOf(device);
    bool ok = !TakeFailure(fake);
    if (ok) {
        // When no answer callback is set, every read that gets past the failure queue fails with
        // ERROR_GEN_FAILURE.
        ok = fake.answer && fake.answer(port, bytes, length);
        if (!ok) SetLastError(ERROR_GEN_FAILURE);
    }
    DWORD error = GetLastError();
    // A failed read is logged with no bytes, because the buffer holds nothing answered.
    fake.exchanges.push_back({'g', port, ok ? Bytes(bytes, bytes + length) : Bytes(), ok});
    SetLastError(error);
    return ok;
}

BOOL FakeProduct(HANDLE, wchar_t* buffer, int length) {
    // Copies at most length - 1 characters and always terminates the string, so length must be at
    // least 1.
    wcsncpy(buffer, FakeHid::current->product.c_str(), length - 1);
    buffer[length - 1] = 0;
    return TRUE;
}

const HidLibrary kTable = {nullptr, FakeOpen, FakeSet, FakeGet, nullptr, FakeProduct};

} // namespace

FakeHid::FakeHid() {
    // The table's functions find the fake only through current, so current is set before the
    // override is installed.
    current = this;
    SetHidLibraryOverride(&kTable);
}

FakeHid::~FakeHid() {
    SetHidLibraryOverride(nullptr);
    current = nullptr;
}

int FakeHid::Add(const std::wstring& filter, int usagePage, int inputLength, int featureLength) {
    interfaces.push_back({filter, usagePage, inputLength, featureLength});
    return static_cast<int>(interfaces.size()) - 1;
}

HANDLE FakeHid::Open(int port) {
    // An unnamed auto-reset event is a real kernel handle, so drivers can CloseHandle it and
    // AllClosed can detect that they did.
    HANDLE handle = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    opened.push_back(handle);
    openedInterface.push_back(port);
    return handle;
}

std::vector<Exchange> FakeHid::On(int port) const {
    std::vector<Exchange> out;
    for (const Exchange& e : exchanges)
        if (e.port == port) out.push_back(e);
    return out;
}

bool FakeHid::AllClosed() const {
    DWORD flags = 0;
    for (HANDLE h : opened)
        if (GetHandleInformation(h, &flags)) return false;
    return true;
}

} // namespace fakehid
