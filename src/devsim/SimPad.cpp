/*
 * Simulates the pad's single feature report, which carries its whole 26-byte state after the
 * report ID. GetFeature returns the block, and SetFeature replaces it only when the first two
 * bytes match the password. Normalize keeps those two bytes equal to m_password, so writing back
 * what was just read passes the check.
 */
#include "devsim/SimPad.h"

#include <algorithm>
#include <cstring>

#include "devsim/SimText.h"

namespace {
const std::vector<SimInterface> kInterfaces = {{SimRole::General, 0xFF00, 1, 0, 0, 27}};
constexpr uint8_t kPadReport = 0x30;
constexpr int kPadLength = 27;
} // namespace

SimPad::SimPad(const SimBytes& password) : SimDevice(SimDeviceKind::Pad), m_password(password) {
    // The password is padded or cut to the 2 bytes Normalize copies.
    m_password.resize(2, 0);
    AddBlock(L"general", kPadGeneralSize);
    FactoryReset();
}

const std::vector<SimInterface>& SimPad::Interfaces() const {
    return kInterfaces;
}

void SimPad::FactoryReset() {
    // Effect 1 at speed 4 with red, green and blue.
    static const uint8_t factory[kPadGeneralSize] = {0, 0, 1, 0x40, 3, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    // The table's first two bytes are zero; Normalize overwrites them with the password.
    std::memcpy(Block(0).data(), factory, kPadGeneralSize);
    Normalize();
    MarkChanged();
}

void SimPad::Normalize() {
    std::memcpy(Block(0).data(), m_password.data(), 2);
}

bool SimPad::SetPassword(const SimBytes& password, std::wstring* error) {
    if (password.size() != 2) {
        *error = L"the pad password has 2 bytes";
        return false;
    }
    m_password = password;
    // The new password goes into the block at once, so the next read reports it and later writes
    // must carry it.
    Normalize();
    return true;
}

DWORD SimPad::SetFeature(SimRole role, const uint8_t* report, int length) {
    if (role != SimRole::General || !Framed(report, length, kPadLength, kPadReport)) return kSimFramingError;
    // The password bytes must come back as the pad reported them.
    if (std::memcmp(report + 1, m_password.data(), 2) != 0) return kSimDeviceRejected;
    // The stored copy includes the two password bytes, which equal m_password after the check.
    Store(0, 0, report + 1, kPadGeneralSize);
    return 0;
}

DWORD SimPad::GetFeature(SimRole role, uint8_t* report, int length) {
    if (role != SimRole::General || !Framed(report, length, kPadLength, kPadReport)) return kSimFramingError;
    std::memcpy(report + 1, Block(0).data(), kPadGeneralSize);
    return 0;
}

std::wstring SimPad::Summary() const {
    return L"  general " + HexPairs(Block(0)) + L"\n";
}
