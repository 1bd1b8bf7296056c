#pragma once
// Where skin pictures lie: the current skin folder (the selected skin) and the fixed one (always
// ProgramDir + "skins\"), and joining a file name to a folder within the 259-character path limit.

#include <string>

#include "ui/controls/SkinImage.h"

// The current skin folder, ending in a backslash, at most 259 characters.
std::wstring GetSkinFolder();
// ProgramDir + "skins\": pop-up backgrounds and the key pictures with their masks.
std::wstring FixedSkinFolder();
// folder + name, or an empty string when name is absent or the result would exceed 259 characters.
std::wstring JoinSkinPath(const std::wstring& folder, const wchar_t* name);

// Loads a picture of the current / fixed skin folder (nullptr when missing or unusable).
SkinImagePtr LoadSkinImage(const wchar_t* name);
SkinImagePtr LoadFixedSkinImage(const wchar_t* name);
