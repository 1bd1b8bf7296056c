#pragma once
// The simulated keyboard of the first protocol family: a data interface (report 6, 1032 bytes) that
// takes block writes and answers read requests, and a command interface (report 5) for the password
// and the read requests. It keeps the 136-byte profile block, the 1024-byte key matrix, four macro
// chunks, the colour table and the LED matrix chunks by address.

#include "devsim/SimDevice.h"

inline constexpr size_t kKeyboardProfileSize = 136;
inline constexpr size_t kKeyboardBlockSize = 1024;
inline constexpr size_t kKeyboardLedChunkSize = 792;
inline constexpr int kKeyboardMacroChunks = 4;
inline constexpr int kKeyboardLedChunksMax = 16;

class SimKeyboard : public SimDevice {
public:
    explicit SimKeyboard(const SimBytes& password);

    const std::vector<SimInterface>& Interfaces() const override;
    DWORD SetFeature(SimRole role, const uint8_t* report, int length) override;
    DWORD GetFeature(SimRole role, uint8_t* report, int length) override;
    bool SetPassword(const SimBytes& password, std::wstring* error) override;
    void PowerOn() override;
    void FactoryReset() override;
    std::wstring Summary() const override;
    // LED matrix chunks are kept per address ("led@ac") as they are first written.
    SimMemoryBlock* CreateBlock(const std::wstring& name, size_t size) override;

private:
    enum : size_t { kProfile = 0, kMatrix = 1, kMacro = 2, kColours = kMacro + kKeyboardMacroChunks, kFixedBlocks };

    DWORD Command(const uint8_t* report, int length);
    DWORD Write(const uint8_t* report);

    SimBytes m_password;
    uint8_t m_pendingRead = 0; // 0x83 profile, 0x84 key matrix, 0 none
    uint8_t m_lastCommand[9] = {};
};
