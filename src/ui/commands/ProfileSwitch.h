#pragma once
// Switching to a profile from outside the profile menu (a program coming to the front, the command line
// of a second copy or of the start): the profile becomes current exactly as a choice in the profile menu
// makes it, is then applied to every present device and named in the notice.

#include <cstdint>
#include <string>

struct ProfileRecord;

// False (nothing changed) when no profile has the id.
bool SwitchAndApplyProfile(uint32_t id);
// The profile whose name equals `name` in any letter case; null when none. The profiles are loaded first
// when they are not yet (a start into the tray loads them only when the window is first shown).
ProfileRecord* ProfileNamed(const std::wstring& name);
