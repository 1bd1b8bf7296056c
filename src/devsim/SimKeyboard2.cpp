/*
 * Simulates a keyboard whose single matrix interface moves the whole 504-byte key matrix in one
 * report. SetFeature overwrites the stored block with the bytes after the report ID, and
 * GetFeature copies the block back out. The constructor adds the only block, index 0, before
 * FactoryReset fills it with default codes.
 */
#include "devsim/SimKeyboard2.h"

#include <algorithm>
#include <cstring>

#include "devsim/SimText.h"

namespace {
const std::vector<SimInterface> kInterfaces = {{SimRole::Matrix, 0xFF00, 1, 0, 0, 505}};
constexpr uint8_t kMatrixReport = 9;
constexpr int kMatrixLength = 505;
} // namespace

SimKeyboard2::SimKeyboard2() : SimDevice(SimDeviceKind::Keyboard2) {
    AddBlock(L"matrix", kKeyboard2MatrixSize);
    FactoryReset();
}

const std::vector<SimInterface>& SimKeyboard2::Interfaces() const {
    return kInterfaces;
}

void SimKeyboard2::FactoryReset() {
    // Slot i holds a key code in bits 16 to 23.
    SimBytes& matrix = Block(0);
    std::fill(matrix.begin(), matrix.end(), 0);
    // Each 4-byte slot gets code slot + 4 in byte 2, so the 126 slots hold codes 4 to 129.
    for (size_t slot = 0; slot < kKeyboard2MatrixSize / 4; ++slot)
        matrix[slot * 4 + 2] = static_cast<uint8_t>(slot + 4);
    MarkChanged();
}

DWORD SimKeyboard2::SetFeature(SimRole role, const uint8_t* report, int length) {
    if (role != SimRole::Matrix || !Framed(report, length, kMatrixLength, kMatrixReport)) return kSimFramingError;
    // The report ID takes byte 0, so the 504 matrix bytes fill the rest of the 505-byte report.
    Store(0, 0, report + 1, kKeyboard2MatrixSize);
    return 0;
}

DWORD SimKeyboard2::GetFeature(SimRole role, uint8_t* report, int length) {
    if (role != SimRole::Matrix || !Framed(report, length, kMatrixLength, kMatrixReport)) return kSimFramingError;
    std::memcpy(report + 1, Block(0).data(), kKeyboard2MatrixSize);
    return 0;
}

std::wstring SimKeyboard2::Summary() const {
    return Format(L"  matrix %ls ...\n", HexPairs(Block(0).data(), 16).c_str());
}
