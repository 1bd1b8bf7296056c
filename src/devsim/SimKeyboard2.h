#pragma once
// The simulated keyboard interface of the second protocol family: one interface with report 9 of 505
// bytes that reads and writes the whole key matrix (126 codes of 4 bytes, low byte first).

#include "devsim/SimDevice.h"

inline constexpr size_t kKeyboard2MatrixSize = 504;

class SimKeyboard2 : public SimDevice {
public:
    SimKeyboard2();

    const std::vector<SimInterface>& Interfaces() const override;
    DWORD SetFeature(SimRole role, const uint8_t* report, int length) override;
    DWORD GetFeature(SimRole role, uint8_t* report, int length) override;
    void FactoryReset() override;
    std::wstring Summary() const override;
};
