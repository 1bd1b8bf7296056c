#pragma once
// The kinds of device the program writes: each has its own model, driver, thread and pages.

enum DeviceKind : int { kNoDevice = 0, kMouseDevice = 1, kKeyboardDevice = 2, kPadDevice = 3 };
