#pragma once
// The rules of the level checks shared by the DPI and lift-off pages: the last level that is on cannot be
// turned off, and when the current level is turned off the current level moves to the nearest level that
// stays on, downwards first with the option DpiJump, upwards first without it. Pure functions.

#include <vector>

// True when turning off level `index` leaves at least one other level of `on` switched on.
bool MayTurnOff(const std::vector<bool>& on, int index);
// The level that becomes current when `turnedOff` (the current one) goes off: the nearest level that is on,
// searched below it first when `downFirst`, else above it first, then the other way; -1 when none is on.
int NextCurrentLevel(const std::vector<bool>& on, int turnedOff, bool downFirst);
