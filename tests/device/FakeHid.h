#pragma once
// A stand-in for the HID library: a table of plain functions over a scripted set of interfaces. Each
// opened handle is a real event handle (so the drivers can close it), every feature exchange is
// recorded, and the next exchanges can be made to fail with chosen errors.

#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace fakehid {

using Bytes = std::vector<uint8_t>;

struct Interface {
    std::wstring filter; // the filter text that finds it, e.g. L"VID_258a&PID_1007"
    int usagePage;
    int inputLength;
    int featureLength;
};

struct Exchange {
    char op;     // 's' SetFeature, 'g' GetFeature
    int port;    // the interface: index into FakeHid::interfaces
    Bytes bytes; // what was sent, or what was answered
    bool ok;
};

// Installs itself as the drivers' HID library while alive; only one at a time.
class FakeHid {
public:
    FakeHid();
    ~FakeHid();
    FakeHid(const FakeHid&) = delete;
    FakeHid& operator=(const FakeHid&) = delete;

    int Add(const std::wstring& filter, int usagePage, int inputLength, int featureLength);
    // A handle on one interface (index into interfaces), as if the library had opened it.
    HANDLE Open(int port);

    std::vector<Interface> interfaces;
    std::vector<Exchange> exchanges;
    std::vector<HANDLE> opened; // every handle given out, in order
    std::vector<int> openedInterface;
    // The next exchanges fail with these errors, one each (0 lets one through).
    std::deque<DWORD> failures;
    // Answers a GetFeature (the buffer holds the report id on entry); false fails it with ERROR_GEN_FAILURE.
    std::function<bool(int port, uint8_t* report, int length)> answer;
    std::wstring product = L"Fake Product";

    // The exchanges with one interface, in order.
    std::vector<Exchange> On(int port) const;
    // True when every handle given out has been closed.
    bool AllClosed() const;

    static FakeHid* current;
};

} // namespace fakehid
