#pragma once
// CDrvBirch: the driver of the second keyboard protocol family, which serves only the mouse's own
// keyboard interface. One interface, m_hMatrix, with one 505-byte feature report (id 9): the key matrix
// of 126 codes of 4 bytes, low byte first.

#include <windows.h>

#include <cstdint>

#include "device/hid/HidDrv.h"

inline constexpr int kBirchReportBytes = 505;
inline constexpr int kBirchMatrixBytes = 504;

class CDrvBirch : public CHidDrv {
public:
    CDrvBirch() = default;
    ~CDrvBirch() override;

    int FindDev() override;
    HANDLE ReOpenHandle() override;
    HANDLE GetMainHandle() override { return m_hMatrix; }
    void ClearHandle() override;

    // Reads the 504 bytes behind the report id.
    int GetCommand(uint8_t out[kBirchMatrixBytes]);
    // Sends the report id and the 504 bytes.
    int SendCommand(const uint8_t data[kBirchMatrixBytes]);

    // Members in their fixed order. Only m_hMatrix is ever opened; the others are logged and closed.
    HANDLE m_hMatrix = nullptr;
    HANDLE m_hLed = nullptr;
    HANDLE m_hColor = nullptr;
    HANDLE m_hMacro = nullptr;
};
