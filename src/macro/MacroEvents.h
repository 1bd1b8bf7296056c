#pragma once
// Moving a macro's event list in and out of its record, bounded by the events-per-macro limit.

#include "records/StMacro.h"

// Events read from and written into a record: the configured events-per-macro limit, 170 when that
// limit is 0, never more than the record's 171 slots.
int MacroEventLimit();

// Copies the events of `macro` into `out` (room for `limit` events) up to the first slot whose code
// word and delay are both zero, or `limit` events; returns how many.
int ReadMacroEvents(const StMacro& macro, MacroEvent* out, int limit);

// Fills the event slots of `macro` with the first `count` events (at most `limit`) and zero-fills the
// rest of the event area. An event with code 0 is kept but logged as "Capture keycode=0" (and shown
// in a "Warning" box when the Debug option is on).
void WriteMacroEvents(StMacro* macro, const MacroEvent* events, int count, int limit);

// Device bytes of an event list: 2 bytes of header plus 3 for each press or release event.
int MacroDeviceBytes(const MacroEvent* events, int count);
