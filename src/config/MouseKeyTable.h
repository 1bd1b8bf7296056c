#pragma once
// Reading of one mouse mode's default key table from a sensor section already in memory.

#include "records/KeyInfo.h"

class IniSection;

// Reads K1_mode .. K21_mode of `section` into 21 records. Returns how many keys had four numbers.
int ReadMouseKeyTable(const IniSection& section, int mode, KeyInfo* out);
