#pragma once
// Names that come from inside files (a macro's name in an exchange file, a file title) become one file
// name component that stays in its folder: no path separators, no drive, no "." or "..", no reserved
// device name, none of the characters Windows refuses in file names.

#include <string>

enum class FileNameCheck {
    Unchanged, // the name was already a safe file name
    Cleaned,   // characters were replaced or removed, or a reserved device name was prefixed
    Refused,   // nothing usable is left (empty, only dots and blanks)
};

// Makes `name` safe and puts the result into `out` (empty when refused). Characters below 32 and
// < > : " / \ | ? * become "_"; trailing dots and blanks go (Windows drops them, so ".." and "." end up
// empty); a reserved device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, alone or before a dot) gets a "_"
// in front.
FileNameCheck MakeSafeFileName(const std::wstring& name, std::wstring* out);

// True for CON, PRN, AUX, NUL, COM1-9 and LPT1-9 in any letter case, alone or followed by a dot.
bool IsReservedDeviceName(const std::wstring& name);
// True when the last part of `path` (after its last "\" or "/") is a reserved device name: opening such a
// path opens the device (AUX and COM1 are serial ports, whose reads can wait for ever), not a file.
bool IsReservedDevicePath(const std::wstring& path);

// Names compared the way Windows compares file names: without regard to letter case (any script).
bool SameNameIgnoringCase(const wchar_t* a, const wchar_t* b);
