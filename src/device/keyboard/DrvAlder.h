#pragma once
// CDrvAlder: the driver of the first keyboard protocol family. Commands (report 5) go out on m_hCmd;
// data blocks (report 6, 1032 bytes) go out on m_hDevice, and the replies to read requests come back
// there. It serves the keyboard, and the mouse's own keyboard interface when that is of this family.

#include <windows.h>

#include <cstdint>

#include "device/hid/HidDrv.h"

inline constexpr int kAlderDataReportBytes = 1032;
inline constexpr int kAlderPayloadOffset = 8;
inline constexpr int kAlderProfileBytes = 136;
inline constexpr int kAlderKeyMatrixBytes = 1024;  // 256 key codes of 4 bytes, high byte first
inline constexpr int kAlderMacroChunkBytes = 1024; // eight macros of 128 bytes
inline constexpr int kAlderColorTableMaxBytes = 1003;
inline constexpr int kAlderLedMatrixBytes = 792;
inline constexpr uint8_t kAlderKeyMatrixAddress = 0xC8;

// Whose identity (vendor, product id) discovery looks for.
enum class AlderRole {
    Keyboard,          // section KB
    MouseKeyInterface, // the keyboard interface that carries the mouse's key-set switch keys
};

class CDrvAlder : public CHidDrv {
public:
    explicit CDrvAlder(AlderRole role = AlderRole::Keyboard) : m_role(role) {}
    ~CDrvAlder() override;

    int FindDev() override;
    HANDLE ReOpenHandle() override;
    HANDLE GetMainHandle() override { return m_hDevice; }
    void ClearHandle() override;

    // Command report of 9 bytes with the first four bytes of the configured keyboard password.
    int SetPassword(const uint8_t password[4]);
    // Reads the 136-byte profile block; fails unless the reply echoes command 0x83.
    int GetProfile(uint8_t out[kAlderProfileBytes]);
    int SetProfile(const uint8_t data[kAlderProfileBytes]);
    // Reads / writes the key matrix (address 0xC8).
    int GetKeyMatrix(uint8_t out[kAlderKeyMatrixBytes]);
    int SetKeyMatrix(const uint8_t data[kAlderKeyMatrixBytes]);
    // Writes one chunk of eight macros at `address` (0xCC, 0xD0, 0xD4, 0xD8).
    int SetMacroData(uint8_t address, const uint8_t data[kAlderMacroChunkBytes]);
    // Writes the colour table (21 bytes per effect); more than 1003 bytes is refused without sending.
    int SetColorTable(const uint8_t* data, int length);
    // Writes one chunk of LED colours at `address`.
    int SetLedMatrix(uint8_t address, const uint8_t data[kAlderLedMatrixBytes]);

    // Members in their fixed order.
    HANDLE m_hDevice = nullptr;
    HANDLE m_hCmd = nullptr;
    uint32_t m_dwReserved[4] = {};

private:
    // A data report: operation, address, block flag, then `length` payload bytes from byte 8.
    int SendBlock(uint8_t operation, uint8_t address, bool blockWrite, const uint8_t* payload, int length);
    // A read request on m_hCmd, then after 10 ms the reply's 1031 bytes behind the report id into `reply`.
    int ReadBlock(uint8_t command, uint8_t parameter, uint8_t reply[kAlderDataReportBytes - 1]);

    AlderRole m_role;
};
