#pragma once
// CDrvPad: the lit mouse pad's driver. One interface, m_hGeneral, with one 27-byte feature report (id
// 0x30) that carries the pad's whole state: reading it returns the state, writing it sets the state.

#include <windows.h>

#include <cstdint>

#include "device/hid/HidDrv.h"

inline constexpr int kPadReportBytes = 27;
inline constexpr int kPadGeneralBytes = 26; // bytes 0 and 1 are the pad's device password

class CDrvPad : public CHidDrv {
public:
    CDrvPad() = default;
    ~CDrvPad() override;

    int FindDev() override;
    // Kept as the family has always answered it: 1, which is not a handle. Nothing calls it.
    HANDLE ReOpenHandle() override { return reinterpret_cast<HANDLE>(1); }
    HANDLE GetMainHandle() override { return m_hGeneral; }
    void ClearHandle() override;

    // Reads the 26 bytes of general data; on final failure logs "GetCommand err=%d".
    int GetCommand(uint8_t out[kPadGeneralBytes]);
    // Writes the 26 bytes of general data; on final failure logs "SendCommand err=%d".
    int SendCommand(const uint8_t data[kPadGeneralBytes]);

    HANDLE m_hGeneral = nullptr;
};
