/*
 * Packs a macro's events into the keyboard's HdMacro byte layout behind a two-byte repeat-count
 * header, stopping at the first event with a zero code word or the first that would overflow the
 * limit, and returns the bytes written.
 */
#include "device/keyboard/KeyboardMacroEncoder.h"

#include <algorithm>

#include "app/Log.h"
#include "device/hid/VkToHid.h"
#include "records/StMacro.h"

namespace {

constexpr int kHeaderBytes = 2;
constexpr uint32_t kShortDelayLimit = 127; // longer delays need the 4 extra bytes
constexpr uint32_t kLeastDelay = 3;
constexpr uint8_t kReleaseBit = 0x80;

// The key byte of an event; false for a key without a usage.
bool KeyByte(uint8_t code, uint8_t* key) {
    // clang-format off
    switch (code) {
    case 17: case 162: case 163: *key = 0xE0; return true;  // Ctrl
    case 16: case 160: case 161: *key = 0xE1; return true;  // Shift
    case 18: case 164: case 165: *key = 0xE2; return true;  // Alt
    case 91: case 92: *key = 0xE3; return true;             // Windows keys
    case kEvLeftButton: case kEvRightButton: case kEvMiddleButton: *key = code; return true;
    default: break;
    }
    // clang-format on
    *key = VkToHid(code);
    return *key != 0;
}

} // namespace

int EncodeKeyboardMacro(const StMacro& macro, uint8_t* out, int capacity) {
    // The usable size is the smaller of the caller's room and 128, so a larger buffer never gets
    // more than one macro slot.
    int limit = std::min(capacity, kKeyboardHdMacroBytes);
    if (!out || limit < kHeaderBytes) return 0;
    uint16_t count = macro.repeatCount ? macro.repeatCount : 1;
    out[0] = static_cast<uint8_t>(count >> 8);
    out[1] = static_cast<uint8_t>(count & 0xFF);
    int used = 0; // bytes behind the header
    for (const MacroEvent& e : macro.events) {
        if (EventCodeWord(e) == 0) break;
        bool longDelay = e.delay > kShortDelayLimit;
        int size = longDelay ? 6 : 2;
        // The room check comes before the key check, so an oversized event ends the list even when
        // later, shorter events would still fit.
        if (kHeaderBytes + used + size > limit) break;
        uint8_t key = 0;
        if (!KeyByte(e.code, &key)) {
            WriteLog(L"StMacro_To_HdMacro: get wrong hid");
            // A skipped event takes no bytes, so the next event is written where this one would
            // have gone.
            continue;
        }
        // Example: a delay of 350 ms is long, so byte 0 keeps max(350 % 100, 3) = 50 and the extra
        // bytes are 00 03 00 03. A delay of 0 becomes 3.
        uint32_t delay = longDelay ? std::max(e.delay % 100, kLeastDelay) : std::max(e.delay, kLeastDelay);
        uint8_t* at = out + kHeaderBytes + used;
        at[0] = static_cast<uint8_t>((e.down == 0 ? kReleaseBit : 0) | (delay & 0x7F));
        at[1] = key;
        if (longDelay) {
            uint32_t hundreds = e.delay / 100;
            at[2] = 0x00;
            at[3] = 0x03;
            at[4] = static_cast<uint8_t>((hundreds >> 8) & 0xFF);
            at[5] = static_cast<uint8_t>(hundreds & 0xFF);
        }
        used += size;
    }
    // With no events written this is 2, the header alone.
    return used + kHeaderBytes;
}
