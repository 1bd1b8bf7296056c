#pragma once
// CHidDev: the device model base. A model turns its part of a ProfileRecord into the data blocks its
// device understands and writes them through its driver. One subclass per device family.

#include <windows.h>

#include <cstdint>

#include "profile/ProfileFiller.h"

class CHidDrv;
struct ApplySnapshot;
struct StMacro;

// keyinfo_to_hardware_code's answer for a key assignment without a hardware code.
inline constexpr uint32_t kNoHardwareCode = 0xFFFFFFFF;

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
    // Writes the snapshot's profile into the device, posting progress message `msg` to `hWnd`; 1 success,
    // 0 failure. Runs on the device's thread and reads nothing but the snapshot and the configuration.
    int ApplySetting(ApplySnapshot& snapshot, HWND hWnd, UINT msg, DWORD flags);
    // Fills the DPI levels of every mode from the description of sensor `sensorId` (mouse only).
    virtual void SetSensorDefaults(ProfileRecord* rec, uint32_t sensorId);
    // The 21-entry key set of a mouse mode (0-2, -1 current) and key mode (0-4, -1 current); else null.
    KeyInfo* GetKeySet(ProfileRecord* rec, int mode, int keyMode) override;
    // The family's second constant (FamilySubCode) is where its keypad Enter sits in the matrix.
    int KeypadEnterMatrix() const override { return FamilySubCode(); }
    // Rewrites the keyboard-switch keys of the key matrix for switch state `state` (keyboard families).
    virtual int UpdateMatrix(int state);
    // Whether an apply with these flags rewrites the device from scratch when asked to (m_bReset); the mouse's
    // pointer settings alone (flags 0x08) leave the device untouched.
    virtual bool ConsumesReset(DWORD flags) const;
    // The device mode the device is in now (0 to 2), read from it; -1 when it cannot tell (mouse only).
    virtual int ReadDeviceMode();

    int m_nModelCode; // the configured type code of the device
    // The family's transport driver, owned by the model and deleted with it.
    CHidDrv* m_pDrv = nullptr;
    int m_bReset = 0; // 1: the next apply rewrites every device mode from scratch; the apply's request takes it

    // While it lives, the model's look-ups below answer from `snapshot`: ApplySetting holds one for the
    // length of its apply; the key translation can be run the same way on its own.
    class ApplyingScope {
    public:
        ApplyingScope(CHidDev& model, const ApplySnapshot& snapshot) : m_model(model) {
            model.m_pApplying = &snapshot;
        }
        ~ApplyingScope() { m_model.m_pApplying = nullptr; }
        ApplyingScope(const ApplyingScope&) = delete;
        ApplyingScope& operator=(const ApplyingScope&) = delete;

    private:
        CHidDev& m_model;
    };

    // During an apply: the snapshot it writes (null otherwise). Its macros and bullets, sensor and reported
    // levels are what the key translation and the encoders use, never the window's live lists.
    const ApplySnapshot* Applying() const { return m_pApplying; }
    const StMacro* ApplyingMacro(uint32_t id) const;
    const StMacro* ApplyingBullet(uint32_t id) const;
    // The current sensor of the apply, 0 outside one.
    uint32_t ApplyingSensor() const;

protected:
    // The family's apply proper (ApplySetting makes the snapshot what the look-ups above answer from).
    virtual int Apply(ProfileRecord* rec, HWND hWnd, UINT msg, DWORD flags);
    // The macro (category 5) a key is assigned to, from the apply's records; logs
    // "keyinfo_to_hardware_code can't find macro id 0x%x" and gives null when it is not there.
    const StMacro* KeyMacro(const KeyInfo& key) const;

private:
    const ApplySnapshot* m_pApplying = nullptr;
};
