#pragma once
// Whether the keys of a profile still use a macro, so that the macro and bullet editors do not remove
// one that a key would then point at.

#include <cstdint>

struct ProfileRecord;

enum class MacroKind { Macro, Bullet };

// True when a mouse key of any of the three modes, in any of its five key sets, holds the macro
// function (category 5) or, for a bullet macro, the bullet function (category 12) with this id; for an
// ordinary macro with `includeKeyboard`, also when one of the 150 keyboard key records holds it.
bool KeysUseMacro(const ProfileRecord& rec, uint32_t macroId, MacroKind kind, bool includeKeyboard);
