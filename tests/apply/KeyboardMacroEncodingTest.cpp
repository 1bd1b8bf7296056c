// The keyboard's 128-byte macro encoding worked out by hand.

#include <gtest/gtest.h>

#include "ApplyTestSupport.h"
#include "device/keyboard/KeyboardMacroEncoder.h"

namespace {

using applytest::Bytes;
using applytest::Ev;
using applytest::Hex;
using applytest::MakeMacro;

// The macro is encoded into a zeroed buffer of the full macro size, and only the length
// EncodeKeyboardMacro returns is kept.
Bytes Encode(const StMacro& macro) {
    uint8_t out[kKeyboardHdMacroBytes] = {};
    int length = EncodeKeyboardMacro(macro, out, sizeof out);
    return Bytes(out, out + length);
}

// Presses go at even indexes and releases at odd ones, all with the same delay.
StMacro Alternating(int events, uint32_t delay) {
    StMacro macro = MakeMacro(1, L"m", {});
    for (int i = 0; i < events; ++i)
        macro.events[i] = Ev('A', i % 2 == 0 ? 1 : 0, delay);
    return macro;
}

TEST(KeyboardMacroEncoding, FortyShortEventsUse82BytesAndALongDelayAddsFour) {
    StMacro macro = Alternating(40, 10);
    Bytes encoded = Encode(macro);
    // Two bytes of repeat count plus two per event: 2 + 40 × 2 = 82.
    ASSERT_EQ(encoded.size(), 82u);
    EXPECT_EQ(applytest::Slice(encoded, 0, 6), Hex("00 01 0a 04 8a 04"));

    // 1000 ms leaves a remainder of 0, sent as 3 with the release bit set (0x83). Then 00 03 00 0a
    // adds 10 hundreds, making four more bytes: 86.
    macro.events[1].delay = 1000; // a release waiting a second
    encoded = Encode(macro);
    ASSERT_EQ(encoded.size(), 86u);
    EXPECT_EQ(applytest::Slice(encoded, 4, 8), Hex("83 04 00 03 00 0a 0a 04"));
}

struct EventCase {
    const char* what;
    MacroEvent event;
    const char* bytes;
};

TEST(KeyboardMacroEncoding, EventBytes) {
    const EventCase cases[] = {
        {"delay 0 is sent as 3", Ev('A', 1, 0), "03 04"},
        {"delay 3", Ev('A', 1, 3), "03 04"},
        {"delay 4", Ev('A', 1, 4), "04 04"},
        {"delay 127, release", Ev('A', 0, 127), "ff 04"},
        {"delay 128: remainder 28, then 1 hundred", Ev('A', 1, 128), "1c 04 00 03 00 01"},
        {"delay 301: remainder 1 is sent as 3", Ev('A', 1, 301), "03 04 00 03 00 03"},
        {"delay 25600: 256 hundreds", Ev('A', 1, 25600), "03 04 00 03 01 00"},
        {"right ctrl", Ev(163, 1, 10), "0a e0"},
        {"shift", Ev(161, 1, 10), "0a e1"},
        {"alt", Ev(18, 1, 10), "0a e2"},
        {"windows key", Ev(92, 1, 10), "0a e3"},
        {"right button as it is", Ev(241, 1, 10), "0a f1"},
        {"keypad 1", Ev(0x61, 1, 10), "0a 59"},
    };
    for (const EventCase& c : cases) {
        // Each single-event macro here starts with the repeat field 00 01, followed by the event's
        // delay byte and key usage.
        Bytes expected = Hex("00 01");
        Bytes event = Hex(c.bytes);
        expected.insert(expected.end(), event.begin(), event.end());
        EXPECT_EQ(Encode(MakeMacro(1, L"m", {c.event})), expected) << c.what;
    }
}

TEST(KeyboardMacroEncoding, KeysWithoutUsageAreSkippedAndTheListEndsAtCode0) {
    StMacro macro = MakeMacro(1, L"m", {Ev(243, 1, 10), Ev('B', 1, 10), Ev(0, 0, 50), Ev('C', 1, 10)});
    // Key 243 has no usage and is dropped. Code 0 ends the list, so the 'C' after it is never
    // encoded.
    EXPECT_EQ(Encode(macro), Hex("00 01 0a 05"));
}

TEST(KeyboardMacroEncoding, RepeatCountLeadsHighByteFirstAndZeroCountsAsOne) {
    // 0x0102 leads as 01 02, and a count of 0 is written as 1.
    EXPECT_EQ(Encode(MakeMacro(1, L"m", {}, 0, 0x0102)), Hex("01 02"));
    EXPECT_EQ(Encode(MakeMacro(1, L"m", {}, 0, 0)), Hex("00 01"));
}

TEST(KeyboardMacroEncoding, AnEventThatDoesNotFitEndsTheList) {
    Bytes encoded = Encode(Alternating(70, 10));
    // 2 + 63 × 2 = 128 fills the buffer, so the last seven events are dropped.
    EXPECT_EQ(encoded.size(), 128u); // 63 events

    StMacro macro = Alternating(62, 10); // 2 + 124 bytes
    // The 500 ms event needs 6 bytes, and 126 + 6 exceeds 128. The list ends there, and the short
    // event after it is not written even though it would fit.
    macro.events[62] = Ev('A', 1, 500);  // 6 more would not fit
    macro.events[63] = Ev('A', 0, 10);
    encoded = Encode(macro);
    EXPECT_EQ(encoded.size(), 126u);
}

} // namespace
