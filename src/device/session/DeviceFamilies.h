#pragma once
// Which device model (with its driver) the program makes for each role, chosen from the configuration by
// the family table in DeviceFamilyList.h.

#include <memory>

class CHidDev;

enum class DeviceRole { Mouse, Keyboard, Pad, SwitchKeyboard };

// The configured family codes the table tests.
inline constexpr int kAlderFamilyCode = 20;       // KbFw of the first keyboard family
inline constexpr int kPadFamilyCode = 40;         // PadFw of the pad
inline constexpr int kBirchInterfaceCode = 0x255; // KbIC of the second keyboard family

// The model of the first family the configuration asks for in `role`, owning its driver (the model's type
// code is the configured one); null when the configuration names none.
std::unique_ptr<CHidDev> MakeConfiguredModel(DeviceRole role);
// The configured type code a model of `role` carries.
int ConfiguredModelCode(DeviceRole role);
