#pragma once
// Macro files (.mcf, .mcb): one enciphered StMacro of 1480 bytes each.

#include "macro/MacroCodec.h"
#include "records/StMacro.h"

// Writes `macro` to `path`, creating missing folders: flag bits 30 and 31 cleared in what is written,
// the lock byte set to 199 when `lock` is set. The file is replaced whole or not at all (written beside
// it first, then moved over it). Returns whether the file was written.
bool WriteMacroFile(const wchar_t* path, const StMacro& macro, bool lock);

// Reads and validates the macro file at `path` (see ReadMacroBytes).
MacroReadResult LoadMacroFile(const wchar_t* path, bool acceptPlain, StMacro* out);

// Creates every missing folder of the folder part of `path` (everything before the last backslash).
bool CreateFoldersForFile(const wchar_t* path);
