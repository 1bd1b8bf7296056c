#pragma once
// CHidDev: the device model base. A model turns its part of a ProfileRecord into the data blocks its
// device understands and writes them through its driver. One subclass per device family.

#include <windows.h>

#include <cstdint>

#include "profile/ProfileFiller.h"

class CHidDrv;
struct StMacro;

// keyinfo_to_hardware_code's answer for a key assignment without a hardware code.
inline constexpr uint32_t kNoHardwareCode = 0xFFFFFFFF;

// The mouse's debounce setting (2 to 8): read from the mouse at discovery, reset to 5 by the mouse's
// default filling, sent to the mouse by an apply with flags 0x20.
extern int g_nDebounce;

class CHidDev : public CProfileFiller {
public:
    explicit CHidDev(int modelCode) : m_nModelCode(modelCode) {}
    CHidDev(const CHidDev&) = delete;
    CHidDev& operator=(const CHidDev&) = delete;

    // The virtual operations, in their fixed slot order.
    ~CHidDev() override;
    virtual int FamilyCode() const;    // mouse 10, first keyboard family 130, second 126
    virtual int FamilySubCode() const; // mouse 1, first keyboard family 130, second 124
    // Writes the family's defaults into its part of a new record.
    void FillDefaults(ProfileRecord* rec) override;
    // The 32-bit hardware code of a key assignment, or kNoHardwareCode.
    virtual uint32_t keyinfo_to_hardware_code(const KeyInfo* key);
    // Encodes a macro into the device's own encoding (HdMacro) in `out` (room for `capacity` bytes)
    // and returns the encoded length.
    virtual int StMacro_To_HdMacro(const StMacro* macro, uint8_t* out, int capacity);
    // Writes the profile into the device, posting progress message `msg` to `hWnd`; 1 success, 0 failure.
    virtual int ApplySetting(ProfileRecord* rec, HWND hWnd, UINT msg, DWORD flags);
    // Fills the DPI levels of every mode from the description of sensor `sensorId` (mouse only).
    virtual void SetSensorDefaults(ProfileRecord* rec, uint32_t sensorId);
    // The 21-entry key set of a mouse mode (0-2, -1 current) and key mode (0-4, -1 current); else null.
    KeyInfo* GetKeySet(ProfileRecord* rec, int mode, int keyMode) override;
    // Rewrites the keyboard-switch keys of the key matrix for switch state `state` (keyboard families).
    virtual int UpdateMatrix(int state);

    int m_nModelCode; // the configured type code of the device
    // The family's transport driver, owned by the model and deleted with it.
    CHidDrv* m_pDrv = nullptr;
    int m_bReset = 0; // 1: the next apply rewrites every device mode from scratch; applies clear it
};
