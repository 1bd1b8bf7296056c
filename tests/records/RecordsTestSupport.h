#pragma once
// Helpers shared by the records tests: macros and key assignments built in one line, a pinned clock,
// and a clean gVar and macro lists for every test.

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "app/Clock.h"
#include "config/GlobalVars.h"
#include "records/KeyInfo.h"
#include "macro/MacroCodec.h"
#include "macro/MacroList.h"
#include "records/StMacro.h"

namespace records {

inline StMacro MakeMacro(uint32_t id, std::initializer_list<MacroEvent> events = {}) {
    StMacro macro;
    memset(&macro, 0, sizeof(macro));
    macro.magic = kMacroMagic;
    macro.id = id;
    macro.autoDelay = 1;
    macro.repeatCount = 1;
    int i = 0;
    for (const MacroEvent& e : events)
        macro.events[i++] = e;
    return macro;
}

inline KeyInfo MakeKey(uint8_t category, uint32_t code) {
    KeyInfo key;
    memset(&key, 0, sizeof(key));
    key.FunID = MakeFunID(category, code);
    return key;
}

// A wall clock that moves on by `stepMs` each time it is read, starting at `start`.
class SteppingClock {
public:
    SteppingClock(SYSTEMTIME start, int stepMs) : m_now(start), m_step(stepMs) {
        SetLocalTimeHook([this](SYSTEMTIME* out) {
            *out = m_now;
            Advance();
        });
    }
    ~SteppingClock() { SetLocalTimeHook(nullptr); }

private:
    void Advance() {
        FILETIME ft;
        SystemTimeToFileTime(&m_now, &ft);
        ULARGE_INTEGER t{{ft.dwLowDateTime, ft.dwHighDateTime}};
        t.QuadPart += uint64_t(m_step) * 10000;
        ft = {t.LowPart, t.HighPart};
        FileTimeToSystemTime(&ft, &m_now);
    }
    SYSTEMTIME m_now;
    int m_step;
};

inline SYSTEMTIME TimeOfDay(WORD hour, WORD minute, WORD second, WORD ms) {
    SYSTEMTIME st{};
    st.wYear = 2026;
    st.wMonth = 3;
    st.wDay = 14;
    st.wHour = hour;
    st.wMinute = minute;
    st.wSecond = second;
    st.wMilliseconds = ms;
    return st;
}

// Every test starts with a cleared gVar, empty macro lists, the default cipher key and button mask.
class RecordsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        ClearGlobalVars();
        MacroList.RemoveAll();
        BulletList.RemoveAll();
        ResetMacroCipherKey();
        g_nAllowedMouseButtons = kDefaultAllowedMouseButtons;
    }
};

} // namespace records
