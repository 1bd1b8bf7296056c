#pragma once
// The capture rules of macro recording: each key press and release that reaches the editor while it records
// becomes a press or release item, preceded (with auto delay) by the time since the previous captured key as
// a delay item. A key repeat (the same code in the same state again) and keys beyond the events-per-macro
// limit are dropped silently.

#include <windows.h>

#include <vector>

#include "ui/editors/MacroEventItems.h"

class MacroRecorder {
public:
    // A new run: nothing captured yet.
    void Start();
    // Takes one key message: `code` as the window saw it (right-hand keys already told apart), `tick` the
    // message's time in milliseconds. Appends to `items` and returns true when the key was captured.
    bool Take(UINT code, bool release, DWORD tick, bool autoDelay, std::vector<MacroItem>& items);
    int Count() const { return m_nCount; }

private:
    int m_nCount = 0;
    bool m_bHasLast = false;
    UINT m_nLastCode = 0;
    bool m_bLastRelease = false;
    DWORD m_dwLastTick = 0;
};
