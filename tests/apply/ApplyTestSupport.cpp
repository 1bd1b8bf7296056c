/*
 * Implements the apply-test helpers. ApplyNow takes a request snapshot of a profile and hands it
 * to the model's ApplySetting. The hex helpers turn simulator dump replies into byte vectors.
 * SimApplyTest starts a simulator session and installs a sleep hook. The hook records each sleep
 * under a critical section and can run a simulator command at a chosen sleep. SetUp must run
 * before StartSim, since the hook uses the lock.
 */
#include "ApplyTestSupport.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

#include "app/Clock.h"
#include "app/FixedText.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/hid/ApplySnapshot.h"
#include "device/session/ApplySnapshotTaking.h"
#include "macro/MacroList.h"

namespace applytest {

int ApplyNow(CHidDev& model, const ProfileRecord* rec, HWND window, UINT message, DWORD flags) {
    std::unique_ptr<ApplySnapshot> snapshot = TakeRequestSnapshot(rec, &model, flags, true);
    // With no snapshot, nothing is written and 0 is returned.
    return snapshot ? model.ApplySetting(*snapshot, window, message, flags) : 0;
}

std::function<std::unique_ptr<ApplySnapshot>(DWORD)> SnapshotsOf(const ProfileRecord* rec) {
    // The snapshot is taken each time the function is called, from the record the pointer refers
    // to at that moment. The DWORD argument is ignored.
    return [rec](DWORD) { return TakeApplySnapshot(rec); };
}


MacroListsScope::MacroListsScope() {
    MacroList.RemoveAll();
    BulletList.RemoveAll();
}

MacroListsScope::~MacroListsScope() {
    MacroList.RemoveAll();
    BulletList.RemoveAll();
}

Bytes ParseHex(const std::wstring& text) {
    Bytes bytes;
    size_t i = 0;
    while (i < text.size()) {
        if (iswspace(text[i])) {
            ++i;
            continue;
        }
        // Two characters are read as one hex byte. At an odd end, the last single character is
        // taken alone.
        bytes.push_back(static_cast<uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

Bytes Slice(const Bytes& data, size_t offset, size_t count) {
    if (offset >= data.size()) return {};
    // The range is clipped to the data: with 4 bytes, offset 2 and count 5 give 2 bytes. An offset
    // past the end gives none.
    return Bytes(data.begin() + offset, data.begin() + std::min(data.size(), offset + count));
}

Bytes Hex(const char* text) {
    std::string s(text);
    // Each char is widened as it stands, so only ASCII hex text is meaningful.
    return ParseHex(std::wstring(s.begin(), s.end()));
}

void SimApplyTest::SetUp() {
    InitializeCriticalSection(&m_lock);
    devtest::ConfigureDevices();
    // Debug 1 sends log lines to the debugger, where the fixture's log recorder and Logged can see
    // them.
    DebugLevel = 1;
}

void SimApplyTest::TearDown() {
    // The hook uses this fixture and sim, so it is removed before the session is released. The
    // lock is deleted last.
    SetSleepHook(nullptr);
    DebugLevel = 0;
    sim.reset();
    DeleteCriticalSection(&m_lock);
}

void SimApplyTest::StartSim(const std::wstring& extraIni) {
    sim.reset();
    sim = std::make_unique<devtest::SimSession>(extraIni);
    // For each sleep, the hook counts how many sleeps of this length have been seen, this one
    // included. The last matching AtSleep command wins. For sleeps of 10, 5 and 10, the third
    // sleep is the second of 10 ms, so an action of {10, 2} runs then.
    SetSleepHook([this](DWORD ms) {
        std::wstring command;
        EnterCriticalSection(&m_lock);
        m_sleeps.push_back(ms);
        int seen = 0;
        for (DWORD s : m_sleeps)
            seen += s == ms;
        for (const SleepAction& action : m_actions)
            if (action.ms == ms && action.nth == seen) command = action.command;
        LeaveCriticalSection(&m_lock);
        // The command runs after the lock is released, so the simulator is never driven while the
        // lock is held.
        if (!command.empty()) sim->Command(command);
    });
}

Bytes SimApplyTest::Dump(const wchar_t* device, const wchar_t* block) {
    std::wstring reply;
    EXPECT_TRUE(sim->Command(std::wstring(L"dump ") + device + L" " + block, &reply)) << reply;
    // A failed dump is reported without stopping the test, and the reply is parsed anyway.
    return ParseHex(reply);
}

bool SimApplyTest::HasBlock(const wchar_t* device, const wchar_t* block) {
    return sim->Command(std::wstring(L"dump ") + device + L" " + block);
}

void SimApplyTest::Command(const std::wstring& command) {
    std::wstring reply;
    EXPECT_TRUE(sim->Command(command, &reply)) << command << ": " << std::string(reply.begin(), reply.end());
}

void SimApplyTest::AtSleep(DWORD ms, int nth, const std::wstring& command) {
    EnterCriticalSection(&m_lock);
    m_actions.push_back({ms, nth, command});
    LeaveCriticalSection(&m_lock);
}

bool SimApplyTest::Logged(const std::wstring& line) const {
    return devtest::Logged(line);
}

std::vector<DWORD> SimApplyTest::Sleeps() const {
    // Copied under the lock, since the hook may append from another thread.
    EnterCriticalSection(&m_lock);
    std::vector<DWORD> copy = m_sleeps;
    LeaveCriticalSection(&m_lock);
    return copy;
}

void SimApplyTest::ClearSleeps() {
    EnterCriticalSection(&m_lock);
    // Counts for AtSleep come from m_sleeps, so after this they restart from 1.
    m_sleeps.clear();
    LeaveCriticalSection(&m_lock);
}

DWORD SimApplyTest::SleepTotal() const {
    DWORD total = 0;
    for (DWORD s : Sleeps())
        total += s;
    return total;
}

} // namespace applytest
