/*
 * Turns captured key messages into macro items. It keeps the last captured key, its state and its
 * tick between calls, so that repeats are filtered and the gaps between keys become delay items.
 * Start resets all of that state and belongs before each run.
 */
#include "ui/editors/MacroRecorder.h"

#include <algorithm>

#include "config/GlobalVars.h"
#include "config/KeyNames.h"
#include "macro/MacroEvents.h"

void MacroRecorder::Start() {
    *this = MacroRecorder();
}

bool MacroRecorder::Take(UINT code, bool release, DWORD tick, bool autoDelay, std::vector<MacroItem>& items) {
    if (m_bHasLast && code == m_nLastCode && release == m_bLastRelease) return false; // key repeat
    if (m_nCount >= MacroEventLimit()) return false;
    ++m_nCount;
    if (autoDelay && !items.empty() && m_bHasLast) {
        // Unsigned subtraction stays correct across tick wraparound. A zero gap, or one with the
        // top bit set (the tick is earlier than the last), adds no delay. Other gaps are capped at
        // nMaxDelay, or at 1 if that is lower, e.g. 70000 becomes 65535 when nMaxDelay is 65535.
        const DWORD gap = tick - m_dwLastTick;
        const DWORD longest = DWORD(std::max(gVar.limits.nMaxDelay, 1));
        if (gap > 0 && gap < 0x80000000u) items.push_back(MacroItem{kItemDelay, std::min(gap, longest)});
    }
    const uint8_t stored = TranslateCapturedKey(uint8_t(code));
    items.push_back(MacroItem{release ? kItemRelease : kItemPress, stored});
    m_bHasLast = true;
    m_nLastCode = code;
    m_bLastRelease = release;
    m_dwLastTick = tick;
    return true;
}
