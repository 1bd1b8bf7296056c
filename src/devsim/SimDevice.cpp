/*
 * Default device behaviour. Devices without buttons, a password or creatable blocks refuse those
 * requests with an error that names their kind, while block lookup, change tracking and clipped
 * stores serve every device.
 */
#include "devsim/SimDevice.h"

#include <cstring>

bool SimDevice::Press(const std::wstring&, SimBytes*, std::wstring* error) {
    *error = std::wstring(SimDeviceName(m_kind)) + L" has no buttons";
    return false;
}

bool SimDevice::SetPassword(const SimBytes&, std::wstring* error) {
    *error = std::wstring(SimDeviceName(m_kind)) + L" has no password";
    return false;
}

SimMemoryBlock* SimDevice::FindBlock(const std::wstring& name) {
    for (auto& block : m_blocks)
        if (block.name == name) return &block;
    return nullptr;
}

SimMemoryBlock* SimDevice::CreateBlock(const std::wstring&, size_t) {
    return nullptr;
}

bool SimDevice::TakeChanged() {
    // Reads and clears the flag in one call, so each change is reported once.
    bool changed = m_changed;
    m_changed = false;
    return changed;
}

void SimDevice::Store(size_t blockIndex, size_t offset, const uint8_t* source, size_t length) {
    SimBytes& bytes = m_blocks[blockIndex].bytes;
    // Stores are clipped to the block. For example, in a 16-byte block, offset 12 with length 8
    // copies 4 bytes, and offset 16 copies nothing.
    if (offset >= bytes.size()) return;
    if (length > bytes.size() - offset) length = bytes.size() - offset;
    std::memcpy(bytes.data() + offset, source, length);
    m_changed = true;
}
