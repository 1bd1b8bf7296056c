// Every device family the program can drive, one line each: the role it fills, when the configuration asks
// for it, and its model and driver classes with the driver's constructor arguments. Included by
// DeviceFamilies.cpp. For each role the first line whose condition holds makes the model.
//
// TESSEL_FAMILY(role, condition, Model, Driver, driver arguments...)

TESSEL_FAMILY(DeviceRole::Mouse, gVar.MsFw != 0, CDevCedar, CDrvCedar)
TESSEL_FAMILY(DeviceRole::Keyboard, gVar.KbFw == kAlderFamilyCode, CDevAlder, CDrvAlder)
TESSEL_FAMILY(DeviceRole::Pad, gVar.PadFw == kPadFamilyCode, CDevPad, CDrvPad)
TESSEL_FAMILY(DeviceRole::SwitchKeyboard, gVar.ms.KeySwVk[0] && gVar.ms.KbIC == kBirchInterfaceCode, CDevBirch,
              CDrvBirch)
TESSEL_FAMILY(DeviceRole::SwitchKeyboard, gVar.ms.KeySwVk[0] != 0, CDevAlder, CDrvAlder, AlderRole::MouseKeyInterface)
