#pragma once
// Holding a profile read from a file (pro.dct, an imported .bkm) to the values the devices and the pages
// accept, before any page shows it or any device is written from it: a damaged or hand-made file must not
// put a DPI of 2147483647 on the DPI page or garbage into the mouse's memory.

#include <cstdint>

struct ProfileRecord;

// Clamps every value of `rec` that has a range to it: indices (current mode, key set, effects, colour
// group), levels, flags, colours (24 bits), the Windows pointer settings, lift-off steps, and the DPI
// values to the DPI range of sensor `sensorId` (0: the record's own sensor; unchanged when the sensor table
// does not list it).
// The changes are logged with `source` (the file's name), one line for each kind of value changed (its first
// change and how many of that kind changed). Returns how many values changed.
int HoldProfileToLimits(ProfileRecord& rec, uint32_t sensorId, const wchar_t* source);
// Holds every profile of the list to sensor `sensorId` (the mouse told another sensor than the one the
// profiles were read for). Returns how many values changed.
int HoldEveryProfileToSensor(uint32_t sensorId);
