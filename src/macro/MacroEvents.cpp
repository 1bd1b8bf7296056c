/*
 * Copies event lists between a macro record and plain arrays, bounded by the configured limit and
 * the record's slot count. Also counts the bytes an event list takes on the device.
 */
#include "macro/MacroEvents.h"

#include <algorithm>
#include <cstring>

#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"

int MacroEventLimit() {
    int limit = gVar.limits.nMaxEvents;
    // A limit of 0 or less means 170. A larger limit is cut to the slot count, so 500 gives
    // kMacroEventSlots.
    if (limit <= 0) limit = 170;
    return std::min(limit, kMacroEventSlots);
}

int ReadMacroEvents(const StMacro& macro, MacroEvent* out, int limit) {
    limit = std::clamp(limit, 0, kMacroEventSlots);
    int count = 0;
    while (count < limit && !IsEndOfEvents(macro.events[count])) {
        out[count] = macro.events[count];
        ++count;
    }
    return count;
}

void WriteMacroEvents(StMacro* macro, const MacroEvent* events, int count, int limit) {
    // count 200 with limit 170 writes 170 events. The memset zeroes the slots past count, and a
    // zeroed slot ends the list for ReadMacroEvents.
    count = std::clamp(std::min(count, limit), 0, kMacroEventSlots);
    memset(macro->events, 0, sizeof(macro->events));
    for (int i = 0; i < count; ++i) {
        if (events[i].code == 0) {
            WriteLog(L"Capture keycode=0");
            if (gVar.Debug) SystemMessageBox(nullptr, L"Capture keycode=0", L"Warning", MB_OK);
        }
        macro->events[i] = events[i];
    }
}

int MacroDeviceBytes(const MacroEvent* events, int count) {
    int bytes = 2;
    for (int i = 0; i < count; ++i)
        if (!IsAmountCode(events[i].code)) bytes += 3;
    return bytes;
}
