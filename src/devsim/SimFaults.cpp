/*
 * Applies the faults injected into one device: a counted run of failures with a chosen error, and
 * replies that are scrambled or shortened. Scrambled bytes come from a xorshift generator with a
 * fixed seed, so repeated runs produce the same bytes.
 */
#include "devsim/SimFaults.h"

#include <cstring>

#include "devsim/SimText.h"

uint8_t SimNoise::Next() {
    // A 32-bit xorshift step with shifts 13, 17 and 5; the result is the top byte, bits 24 to 31
    // of the new state.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return static_cast<uint8_t>(m_state >> 24);
}

bool SimFaults::TakeFailure(DWORD* error) {
    if (failCount <= 0) return false;
    --failCount;
    *error = failError;
    return true;
}

int SimFaults::Spoil(uint8_t* reply, int length, bool canShorten, SimNoise& noise) {
    // A reply of one byte is only its report id and is left alone.
    if (length <= 1) return length;
    // Garbage is checked first, and each reply consumes at most one fault; byte 0, the report id,
    // is never changed.
    if (garbageCount > 0) {
        --garbageCount;
        for (int i = 1; i < length; ++i)
            reply[i] = noise.Next();
        return length;
    }
    if (shortCount > 0) {
        --shortCount;
        // For example, length 9 keeps 4: an input report is delivered with 4 bytes, while a
        // feature reply stays 9 bytes long with bytes 4 to 8 zeroed.
        int kept = length / 2;
        if (canShorten) return kept;
        std::memset(reply + kept, 0, static_cast<size_t>(length - kept));
    }
    return length;
}

std::wstring SimFaults::Summary() const {
    std::wstring text;
    if (failCount > 0) text += Format(L", next %d exchanges fail with %lu", failCount, failError);
    if (delayMs) text += Format(L", answers %lu ms late", delayMs);
    if (garbageCount > 0) text += Format(L", next %d replies garbage", garbageCount);
    if (shortCount > 0) text += Format(L", next %d replies short", shortCount);
    // substr(2) drops the leading ", " of the first fault.
    return text.empty() ? L"none" : text.substr(2);
}
