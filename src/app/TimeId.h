#pragma once
// Ids of new profiles and macros, made from the local wall-clock time.

#include <cstdint>

// Waits 20 ms (so that ids made in a row differ), then packs the local time:
// (hour mod 16) << 20 | minute << 14 | second << 8 | (millisecond mod 256).
// Two records may still carry the same id; nothing prevents it.
uint32_t MakeTimeId();

// MakeTimeId for a record whose id 0 would mean "empty" (profiles, macros): a time that packs to 0
// (midnight or 16:00 on the dot) gives 1 instead, so the new record is never taken for a free slot.
uint32_t MakeRecordId();
