#pragma once
// The simulated consumer-control interface that carries the key-set switch keys: input report 2 of 3
// bytes, sent when one of the three switch keys is pressed: 02, the key's virtual-key code, 0x30.

#include "devsim/SimDevice.h"

class SimMonitor : public SimDevice {
public:
    explicit SimMonitor(const SimBytes& switchKeys);

    const std::vector<SimInterface>& Interfaces() const override;
    DWORD SetFeature(SimRole role, const uint8_t* report, int length) override;
    DWORD GetFeature(SimRole role, uint8_t* report, int length) override;
    // Buttons "0", "1" and "2": the switch key of that key set.
    bool Press(const std::wstring& button, SimBytes* report, std::wstring* error) override;
    void FactoryReset() override {}
    std::wstring Summary() const override;

private:
    SimBytes m_switchKeys;
};
