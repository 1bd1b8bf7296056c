#pragma once
// The simulated mouse: a command interface (report 5, 6 bytes), a data interface (report 4, 520 bytes)
// and a notification interface (input report 7, 8 bytes). It keeps three modes, each with 500 bytes of
// general data and an 80-byte key matrix, numbered macro buffers, a gun table, the current mode and the
// debounce value. Its password and sensor code come from the configuration.

#include "devsim/SimDevice.h"

inline constexpr int kMouseModes = 3;
inline constexpr size_t kMouseGeneralSize = 500;
inline constexpr size_t kMouseMatrixSize = 80;
inline constexpr size_t kMouseGunSize = 63;
inline constexpr size_t kMouseMacroSize = 510;
inline constexpr int kMouseMacroBuffers = 32;

class SimMouse : public SimDevice {
public:
    SimMouse(const SimBytes& password, int sensorCode, int factoryMode, int factoryDebounce);

    const std::vector<SimInterface>& Interfaces() const override;
    DWORD SetFeature(SimRole role, const uint8_t* report, int length) override;
    DWORD GetFeature(SimRole role, uint8_t* report, int length) override;
    // Buttons "dpi", "mode" and "rate": the device changes its state and reports it with input report 7.
    bool Press(const std::wstring& button, SimBytes* report, std::wstring* error) override;
    bool SetPassword(const SimBytes& password, std::wstring* error) override;
    void PowerOn() override;
    void FactoryReset() override;
    void Normalize() override;
    std::wstring Summary() const override;

    // The code the general data reports in byte 1, bits 0 to 5.
    void SetSensorCode(int code);
    int mode() const { return Block(kSettings)[0]; }
    int debounce() const { return Block(kSettings)[1]; }
    const SimBytes& General(int mode) const { return Block(kGeneral + mode - 1); }

private:
    enum : size_t {
        kSettings = 0,
        kGeneral = 1,
        kMatrix = kGeneral + kMouseModes,
        kGun = kMatrix + kMouseModes,
        kMacro = kGun + 1
    };

    DWORD Command(const uint8_t* report);
    DWORD Data(const uint8_t* report);
    void SetReply(uint8_t code, uint8_t first = 0, const uint8_t* more = nullptr, int moreLength = 0);
    SimBytes StateReport(uint8_t eventCode) const;

    SimBytes m_password;
    int m_sensorCode;
    int m_factoryMode;
    int m_factoryDebounce;
    uint8_t m_reply[5] = {};
    int m_selectedMode = 1; // the general data the data interface returns
};
