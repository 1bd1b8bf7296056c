/*
 * Simulates a keyboard with two feature interfaces: a short command report on the Cmd role and a
 * 1032-byte data report on the Device role. Commands check the password or arm a pending read,
 * which a later data GetFeature answers with the profile or matrix block. A data SetFeature writes
 * the profile, matrix, macro chunks, colours or LED chunks, chosen by operation and address. A
 * GetFeature on the Cmd role echoes the last command. PowerOn forgets the pending read and the
 * last command, and FactoryReset fills a recognisable default memory.
 */
#include "devsim/SimKeyboard.h"

#include <algorithm>
#include <cstring>

#include "devsim/SimText.h"

namespace {
const std::vector<SimInterface> kInterfaces = {
    {SimRole::Device, 0xFF00, 1, 0, 0, 1032},
    {SimRole::Cmd, 0xFF00, 1, 0, 0, 6},
};

constexpr uint8_t kCommandReport = 5;
constexpr uint8_t kDataReport = 6;
constexpr int kDataLength = 1032;
// The command interface's report is 6 bytes; longer requests (7 and 9 bytes) carry more parameters.
constexpr int kCommandMinLength = 6, kCommandMaxLength = 9;
// The payload of a data report starts at byte 8; byte 1 holds the operation and byte 2 the
// address.
constexpr int kPayload = 8;

constexpr uint8_t kPasswordCommand = 0x01;
constexpr uint8_t kReadProfile = 0x83;
constexpr uint8_t kReadMatrix = 0x84;
constexpr uint8_t kMatrixAddress = 0xC8;
constexpr uint8_t kMacroAddress = 0xCC;
constexpr uint8_t kColourAddress = 0xA8;
constexpr uint8_t kWriteProfile = 0x03, kWriteMatrix = 0x04, kWriteMacro = 0x05, kWriteColours = 0x08, kWriteLed = 0x09;

bool AnyNonZero(const SimBytes& bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b != 0; });
}
} // namespace

SimKeyboard::SimKeyboard(const SimBytes& password) : SimDevice(SimDeviceKind::Keyboard), m_password(password) {
    // Padded with zeros, or cut, to exactly 6 bytes.
    m_password.resize(6, 0);
    AddBlock(L"profile", kKeyboardProfileSize);
    AddBlock(L"matrix", kKeyboardBlockSize);
    for (int c = 1; c <= kKeyboardMacroChunks; ++c)
        AddBlock(Format(L"macro%d", c), kKeyboardBlockSize);
    AddBlock(L"colours", kKeyboardBlockSize);
    FactoryReset();
}

const std::vector<SimInterface>& SimKeyboard::Interfaces() const {
    return kInterfaces;
}

void SimKeyboard::FactoryReset() {
    // Drops the LED chunks created since and keeps the fixed blocks.
    Blocks().resize(kFixedBlocks);
    for (auto& block : Blocks())
        std::fill(block.bytes.begin(), block.bytes.end(), 0);
    // A recognisable profile block: device values in the global area, in bytes 13 and 14 and behind the
    // profile area, which a configuration program must keep as read.
    SimBytes& profile = Block(kProfile);
    for (int i = 1; i < 8; ++i)
        profile[i] = static_cast<uint8_t>(0x10 + i);
    profile[13] = 0x01;
    profile[14] = 0x02;
    profile[70] = 0x5A;
    profile[71] = 0xA5;
    for (size_t i = 72; i < kKeyboardProfileSize; ++i)
        profile[i] = static_cast<uint8_t>(0x80 + i - 72);
    // Key matrix: slot i of the 132 keys holds a key code, high byte first.
    SimBytes& matrix = Block(kMatrix);
    for (int slot = 0; slot < 132; ++slot)
        matrix[slot * 4 + 3] = static_cast<uint8_t>(slot + 4);
    // Marked so that the reset memory is saved.
    MarkChanged();
}

void SimKeyboard::PowerOn() {
    // With the pending read cleared, data reads are refused until a new read command arrives.
    m_pendingRead = 0;
    std::memset(m_lastCommand, 0, sizeof m_lastCommand);
}

bool SimKeyboard::SetPassword(const SimBytes& password, std::wstring* error) {
    if (password.empty() || password.size() > 6) {
        *error = L"the keyboard password has 1 to 6 bytes";
        return false;
    }
    m_password = password;
    m_password.resize(6, 0);
    return true;
}

SimMemoryBlock* SimKeyboard::CreateBlock(const std::wstring& name, size_t size) {
    // Only names starting with "led@" and of exactly the chunk size are accepted, up to the fixed
    // blocks plus the maximum number of LED chunks.
    if (name.compare(0, 4, L"led@") != 0 || size != kKeyboardLedChunkSize) return nullptr;
    if (Blocks().size() >= kFixedBlocks + kKeyboardLedChunksMax) return nullptr;
    Blocks().push_back({name, SimBytes(size, 0)});
    return &Blocks().back();
}

DWORD SimKeyboard::Command(const uint8_t* report, int length) {
    // Zeroed first, so a shorter command leaves no stale bytes from a longer one; SetFeature has
    // already limited length to 9.
    std::memset(m_lastCommand, 0, sizeof m_lastCommand);
    std::memcpy(m_lastCommand, report, static_cast<size_t>(length));
    switch (report[1]) {
    case kPasswordCommand: {
        // Only the first four bytes of the password are sent; a device without password takes any.
        if (!AnyNonZero(m_password)) return 0;
        // For example, the password 01 02 03 04 05 06 accepts a report whose bytes 2 to 5 are 01
        // 02 03 04.
        return std::memcmp(report + 2, m_password.data(), 4) == 0 ? 0 : kSimDeviceRejected;
    }
    case kReadProfile:
        m_pendingRead = kReadProfile;
        return 0;
    case kReadMatrix:
        // A matrix read must name the matrix address 0xC8.
        if (report[2] != kMatrixAddress) return kSimDeviceRejected;
        m_pendingRead = kReadMatrix;
        return 0;
    default:
        return kSimDeviceRejected;
    }
}

DWORD SimKeyboard::Write(const uint8_t* report) {
    uint8_t operation = report[1], address = report[2];
    const uint8_t* payload = report + kPayload;
    switch (operation) {
    case kWriteProfile:
        if (address != 0) return kSimDeviceRejected;
        // Store clips the copy to the block size.
        Store(kProfile, 0, payload, kKeyboardProfileSize);
        return 0;
    case kWriteMatrix:
        if (address != kMatrixAddress) return kSimDeviceRejected;
        Store(kMatrix, 0, payload, kKeyboardBlockSize);
        return 0;
    case kWriteMacro: {
        // For example, address 0xD4 is 8 past 0xCC, which is chunk 2, the third macro block;
        // addresses below 0xCC or off the 4-byte steps are refused.
        int chunk = (address - kMacroAddress) / 4;
        if (address < kMacroAddress || (address - kMacroAddress) % 4 || chunk >= kKeyboardMacroChunks)
            return kSimDeviceRejected;
        Store(kMacro + static_cast<size_t>(chunk), 0, payload, kKeyboardBlockSize);
        return 0;
    }
    case kWriteColours:
        if (address != kColourAddress) return kSimDeviceRejected;
        Store(kColours, 0, payload, kKeyboardBlockSize);
        return 0;
    case kWriteLed: {
        // For example, address 0x1A names the block "led@1a".
        std::wstring name = Format(L"led@%02x", address);
        SimMemoryBlock* block = FindBlock(name);
        if (!block) block = CreateBlock(name, kKeyboardLedChunkSize);
        if (!block) return kSimDeviceRejected;
        // The copy bypasses Store, so the change is marked here.
        std::memcpy(block->bytes.data(), payload, kKeyboardLedChunkSize);
        MarkChanged();
        return 0;
    }
    default:
        return kSimDeviceRejected;
    }
}

DWORD SimKeyboard::SetFeature(SimRole role, const uint8_t* report, int length) {
    // A command report carries id 5 and is 6 to 9 bytes long; anything else on the Cmd role is a
    // framing error.
    if (role == SimRole::Cmd && report && length >= kCommandMinLength && length <= kCommandMaxLength &&
        report[0] == kCommandReport)
        return Command(report, length);
    if (role == SimRole::Device && Framed(report, length, kDataLength, kDataReport)) return Write(report);
    return kSimFramingError;
}

DWORD SimKeyboard::GetFeature(SimRole role, uint8_t* report, int length) {
    if (role == SimRole::Cmd && report && length >= kCommandMinLength && length <= kCommandMaxLength &&
        report[0] == kCommandReport) {
        // Echoes the last command; any bytes past the stored command read as zero.
        std::memcpy(report + 1, m_lastCommand + 1, static_cast<size_t>(length - 1));
        return 0;
    }
    if (role != SimRole::Device || !Framed(report, length, kDataLength, kDataReport)) return kSimFramingError;
    // The pending read is not cleared, so repeated reads return the same block until PowerOn
    // clears it.
    if (!m_pendingRead) return kSimDeviceRejected;
    // Clears everything behind the report id before the block is filled in.
    std::memset(report + 1, 0, kDataLength - 1);
    report[1] = m_pendingRead;
    if (m_pendingRead == kReadProfile) {
        std::memcpy(report + kPayload, Block(kProfile).data(), kKeyboardProfileSize);
    } else {
        report[2] = kMatrixAddress;
        std::memcpy(report + kPayload, Block(kMatrix).data(), kKeyboardBlockSize);
    }
    return 0;
}

std::wstring SimKeyboard::Summary() const {
    std::wstring text = Format(L"  password %ls, profile %ls\n", HexPairs(m_password).c_str(),
                               HexPairs(Block(kProfile).data(), 24).c_str());
    std::wstring written;
    for (int c = 0; c < kKeyboardMacroChunks; ++c)
        if (AnyNonZero(Block(kMacro + c))) written += Format(L" macro%d", c + 1);
    if (AnyNonZero(Block(kColours))) written += L" colours";
    // LED chunks are listed by name, because they exist only once written.
    for (size_t i = kFixedBlocks; i < Blocks().size(); ++i)
        written += L" " + Blocks()[i].name;
    text += L"  written:" + (written.empty() ? std::wstring(L" nothing beyond profile and matrix") : written) + L"\n";
    return text;
}
