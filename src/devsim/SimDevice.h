#pragma once
// Base of the simulated devices: the HID interfaces a device offers, its feature-report protocol, its
// buttons, and its memory as named blocks of bytes (what persists in the state folder and what the
// control commands dump and poke). Devices are plain logic: no handles, no threads, no files.

#include <string>
#include <vector>

#include "devsim/SimTypes.h"

struct SimMemoryBlock {
    std::wstring name;
    SimBytes bytes;
};

// Error codes the devices answer with.
inline constexpr DWORD kSimFramingError = ERROR_INVALID_PARAMETER; // wrong report id or length
inline constexpr DWORD kSimDeviceRejected = ERROR_GEN_FAILURE;     // the firmware refuses the content

class SimDevice {
public:
    explicit SimDevice(SimDeviceKind kind) : m_kind(kind) {}
    virtual ~SimDevice() = default;
    SimDevice(const SimDevice&) = delete;
    SimDevice& operator=(const SimDevice&) = delete;

    SimDeviceKind kind() const { return m_kind; }
    virtual const std::vector<SimInterface>& Interfaces() const = 0;

    // One feature report on one interface; `length` counts the report id in byte 0. Returns 0 or the
    // error the exchange fails with. GetFeature reads the report id from byte 0 and fills the buffer.
    virtual DWORD SetFeature(SimRole role, const uint8_t* report, int length) = 0;
    virtual DWORD GetFeature(SimRole role, uint8_t* report, int length) = 0;

    // A button of the device: fills the input report it sends, or explains why there is none.
    virtual bool Press(const std::wstring& button, SimBytes* report, std::wstring* error);
    // The device's access value (password); false with an explanation when the length does not fit.
    virtual bool SetPassword(const SimBytes& password, std::wstring* error);
    // What a device forgets when it loses power (pending replies).
    virtual void PowerOn() {}
    // The memory a new device has.
    virtual void FactoryReset() = 0;
    // Re-imposes the bytes the device owns (sensor code, password) after memory came from outside.
    virtual void Normalize() {}
    // A few lines about the memory, for the status command.
    virtual std::wstring Summary() const = 0;

    std::vector<SimMemoryBlock>& Blocks() { return m_blocks; }
    const std::vector<SimMemoryBlock>& Blocks() const { return m_blocks; }
    SimMemoryBlock* FindBlock(const std::wstring& name);
    // Blocks a device creates when first written (the keyboard's LED chunks); null when not allowed.
    virtual SimMemoryBlock* CreateBlock(const std::wstring& name, size_t size);

    // Set whenever a report changed the memory; the simulator saves the state and clears it.
    bool TakeChanged();

protected:
    SimBytes& Block(size_t index) { return m_blocks[index].bytes; }
    const SimBytes& Block(size_t index) const { return m_blocks[index].bytes; }
    void AddBlock(const std::wstring& name, size_t size) { m_blocks.push_back({name, SimBytes(size, 0)}); }
    void MarkChanged() { m_changed = true; }
    // A report of the expected id and exact length.
    static bool Framed(const uint8_t* report, int length, int expectedLength, uint8_t reportId) {
        return report && length == expectedLength && report[0] == reportId;
    }
    // Copies `length` bytes into a block, from `source`, marking the memory changed.
    void Store(size_t blockIndex, size_t offset, const uint8_t* source, size_t length);

private:
    SimDeviceKind m_kind;
    std::vector<SimMemoryBlock> m_blocks;
    bool m_changed = false;
};
