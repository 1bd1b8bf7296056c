#pragma once
// Names of macros that arrive in exchange files.

#include <windows.h>

#include <string>

#include "records/StMacro.h"

// The file title for a macro whose name comes from an imported file. A name that cannot be a file name as
// it stands is cleaned (MakeSafeFileName), the record takes the cleaned name, and the user is told; a name
// with nothing usable left is refused (false), and the user is told that the macro is left out. The
// messages are skinned message boxes owned by `owner`.
bool TakeImportedMacroName(StMacro* macro, std::wstring* fileTitle, HWND owner);
