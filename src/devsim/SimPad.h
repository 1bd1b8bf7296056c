#pragma once
// The simulated mouse pad: one interface with report 0x30 of 27 bytes carrying the pad's whole state,
// 26 bytes of general data whose first two bytes are the pad's password.

#include "devsim/SimDevice.h"

inline constexpr size_t kPadGeneralSize = 26;

class SimPad : public SimDevice {
public:
    explicit SimPad(const SimBytes& password);

    const std::vector<SimInterface>& Interfaces() const override;
    DWORD SetFeature(SimRole role, const uint8_t* report, int length) override;
    DWORD GetFeature(SimRole role, uint8_t* report, int length) override;
    bool SetPassword(const SimBytes& password, std::wstring* error) override;
    void FactoryReset() override;
    void Normalize() override;
    std::wstring Summary() const override;

private:
    SimBytes m_password;
};
