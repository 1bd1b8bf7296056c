#pragma once
// Profiles, key assignments and macros built by hand, and the first keyboard family's lighting
// description, shared by the apply tests and the apply benchmark (no test framework needed).

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "records/KeyInfo.h"
#include "records/ProfileRecord.h"
#include "records/StMacro.h"

namespace builders {

// A zeroed record that counts as a profile.
std::unique_ptr<ProfileRecord> NewProfile();

// Key assignments.
KeyInfo MakeKey(uint8_t category, uint32_t code, int matrix);
KeyInfo MouseButtonKey(uint32_t code, int matrix);
KeyInfo KeyboardKey(uint8_t vk, int matrix, uint8_t modifiers = 0);
KeyInfo MacroKey(uint32_t macroId, int matrix);
KeyInfo BulletKey(uint32_t bulletId, int matrix, uint32_t gunColour);
KeyInfo SpecialKey(uint32_t code, int matrix, uint32_t param);

// One macro event slot.
MacroEvent Ev(uint8_t code, uint16_t down, uint32_t delay, uint8_t amount = 0);
// A macro record with these events.
StMacro MakeMacro(uint32_t id, const wchar_t* name, std::initializer_list<MacroEvent> events, uint32_t repeatType = 0,
                  uint16_t repeatCount = 1);

// The lighting part of the first keyboard family's description in gVar.kb: `effectCount` effects from
// offset 18, the per-key colour effect 13 with six groups from 0xAC, colours in blue-green-red order.
void DescribeKeyboardLighting(int effectCount);

} // namespace builders
