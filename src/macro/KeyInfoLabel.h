#pragma once
// The label of a whole key assignment, as the key pages, the key picker and the device programming show
// it. It names macros by the library's names, so it sits above the macro lists.

#include <string>

#include "records/KeyInfo.h"

// The label of a key assignment. Empty when the assignment has no label (for instance a macro that is
// no longer in the library); the mouse key page then shows the key's default.
std::wstring KeyInfoLabel(const KeyInfo& keyinfo);
// The mouse button a fire key repeats (240 to 246 by their texts, any other code as a key name).
std::wstring FireButtonName(uint8_t button);
// The name of gun 0 to 6: the text tc_gunname<gun + 1>, or the built-in name when that is empty.
std::wstring GunName(int gun);
