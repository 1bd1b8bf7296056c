/*
 * Turns the configuration into device objects. MakeConfiguredModel expands the family list into
 * one if per line, tested in list order. The first line whose role matches and whose condition
 * holds makes the model with the configured code, gives it a new driver built from the listed
 * arguments and returns. When no line matches, it returns null.
 */
#include "device/session/DeviceFamilies.h"

#include "config/GlobalVars.h"
#include "device/keyboard/DevAlder.h"
#include "device/keyboard/DevBirch.h"
#include "device/keyboard/DrvAlder.h"
#include "device/keyboard/DrvBirch.h"
#include "device/mouse/DevCedar.h"
#include "device/mouse/DrvCedar.h"
#include "device/pad/DevPad.h"
#include "device/pad/DrvPad.h"

int ConfiguredModelCode(DeviceRole role) {
    switch (role) {
    case DeviceRole::Mouse:
        return gVar.MsFw;
    case DeviceRole::Keyboard:
        return gVar.KbFw;
    case DeviceRole::Pad:
        return gVar.PadFw;
    case DeviceRole::SwitchKeyboard:
        return gVar.ms.KbIC;
    }
    // Reached only for a role value outside the four listed cases.
    return 0;
}

std::unique_ptr<CHidDev> MakeConfiguredModel(DeviceRole role) {
#define TESSEL_FAMILY(familyRole, condition, Model, Driver, ...)                                                     \
    if (role == (familyRole) && (condition)) {                                                                       \
        auto model = std::make_unique<Model>(ConfiguredModelCode(role));                                             \
        model->m_pDrv = new Driver(__VA_ARGS__);                                                                     \
        return model;                                                                                                \
    }
#include "device/session/DeviceFamilyList.h"
#undef TESSEL_FAMILY
    return nullptr;
}
