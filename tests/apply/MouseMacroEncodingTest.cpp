// The mouse's macro encodings worked out by hand: one entry per ordinary event, the bullet forms, and
// where each list is cut.

#include <gtest/gtest.h>

#include <cstring>

#include "ApplyTestSupport.h"
#include "device/mouse/MouseMacroEncoder.h"

namespace {

using applytest::Bytes;
using applytest::Ev;
using applytest::Hex;
using applytest::MakeMacro;

// The buffer starts zeroed and only the first `length` bytes are returned, so trailing zeros are
// never compared.
Bytes EncodeMacro(const StMacro& macro) {
    uint8_t out[kMouseMacroBufferBytes] = {};
    int length = EncodeMouseMacro(macro, out, sizeof out);
    return Bytes(out, out + length);
}

Bytes EncodeBullet(const StMacro& bullet) {
    uint8_t out[kMouseMacroBufferBytes] = {};
    int length = EncodeMouseBullet(bullet, out, sizeof out);
    return Bytes(out, out + length);
}

struct EventCase {
    const char* what;
    MacroEvent event;
    const char* entry;
};

TEST(MouseMacroEncoding, EachEventKindHasItsEntry) {
    // Each entry's first byte puts the type in the high nibble (key 5, modifier 6, button 1, wheel
    // 4, Y move 3, X move 2), adds 0x80 for a release and puts delay bits 8 to 11 in the low
    // nibble. The delay's low byte and the code follow. For example, 0xd2 = 0x50 | 0x80 | 0x2.
    const EventCase cases[] = {
        {"key press, delay 0 sent as 1", Ev('A', 1, 0), "50 01 04"},
        {"key release, delay 0x1234: 0x2 beside the type", Ev('A', 0, 0x1234), "d2 34 04"},
        {"delay 0x100: low byte 0 sent as 1", Ev('A', 1, 0x100), "51 01 04"},
        {"delay above 12 bits keeps its low 12", Ev('A', 1, 0x5678), "56 78 04"},
        {"left shift", Ev(160, 1, 5), "60 05 02"},
        {"ctrl release", Ev(17, 0, 5), "e0 05 01"},
        {"right alt", Ev(165, 1, 5), "60 05 04"},
        {"windows key", Ev(92, 1, 5), "60 05 08"},
        {"left button", Ev(240, 1, 7), "10 07 01"},
        {"back button release", Ev(244, 0, 7), "90 07 10"},
        {"wheel up 2", Ev(245, 0, 3, 2), "40 03 02"},
        {"wheel down 2", Ev(246, 0, 3, 2), "40 03 fe"},
        {"move down 4", Ev(248, 0, 3, 4), "30 03 04"},
        {"move up 4", Ev(247, 0, 3, 4), "30 03 fc"},
        {"move right 4", Ev(250, 0, 3, 4), "20 03 04"},
        {"move left 4", Ev(249, 0, 3, 4), "20 03 fc"},
        {"key without usage keeps its place with 0", Ev(0xFF, 1, 3), "50 03 00"},
    };
    for (const EventCase& c : cases) {
        // Every expected result is the count header 00 01 followed by the single entry.
        Bytes expected = Hex("00 01");
        Bytes entry = Hex(c.entry);
        expected.insert(expected.end(), entry.begin(), entry.end());
        EXPECT_EQ(EncodeMacro(MakeMacro(1, L"m", {c.event})), expected) << c.what;
    }
}

TEST(MouseMacroEncoding, AtMost168EventsAreSent) {
    StMacro macro = MakeMacro(1, L"long", {});
    // Releases and presses alternate. Index 167 is odd, so the 168th event is a press: "50 0a 04".
    for (int i = 0; i < 170; ++i)
        macro.events[i] = Ev('A', i % 2, 10);
    uint8_t out[kMouseMacroBufferBytes];
    // Bytes the encoder does not write keep 0xEE.
    memset(out, 0xEE, sizeof out);
    int length = EncodeMouseMacro(macro, out, sizeof out);
    // 506 = 2 header bytes + 168 entries × 3 bytes.
    EXPECT_EQ(length, 506);
    EXPECT_EQ(out[0], 0x00);
    EXPECT_EQ(out[1], 168);
    EXPECT_EQ(Bytes(out + 503, out + 506), Hex("50 0a 04")); // the 168th event
    EXPECT_EQ(out[506], 0xEE);                               // the 169th is not there
}

TEST(MouseMacroEncoding, ListEndsAtAnEventWithoutCodeAndDelay) {
    StMacro macro = MakeMacro(1, L"m", {Ev('A', 1, 10), Ev(0, 0, 0), Ev('B', 1, 10)});
    // Ev(0, 0, 0) ends the list, so 'B' after it is not sent.
    EXPECT_EQ(EncodeMacro(macro), Hex("00 01 50 0a 04"));
}

struct BulletCase {
    const char* what;
    std::vector<MacroEvent> events;
    const char* expected;
};

TEST(MouseBulletEncoding, EntryRules) {
    // A timed key becomes two entries: a press whose delay byte is the hold time, and a release
    // with the event's own delay. For example, Ev('A', 40, 10) gives "50 28 04" and then "d0 0a
    // 04".
    const BulletCase cases[] = {
        {"movement X only carries the delay", {Ev(252, 0x0005, 30)}, "00 01 20 1e 05"},
        {"movement Y only", {Ev(252, 0x0500, 30)}, "00 01 30 1e 05"},
        {"movement X and Y: the delay goes with Y", {Ev(252, 0x0503, 30)}, "00 02 20 00 03 30 1e 05"},
        {"movement without X and Y is a pause", {Ev(252, 0, 30)}, "00 01 20 1e 00"},
        {"movement without X, Y and delay is nothing", {Ev(252, 0, 0), Ev(240, 0, 9)}, "00 01 10 09 01"},
        {"wheel step with its amount in byte 2", {Ev(245, 0x0002, 4)}, "00 01 40 04 02"},
        {"wheel step of 0 is nothing", {Ev(246, 0, 4), Ev(240, 0, 9)}, "00 01 10 09 01"},
        {"press", {Ev(240, 1, 10, 1)}, "00 01 10 0a 01"},
        {"release", {Ev(240, 0, 10, 1)}, "00 01 90 0a 01"},
        {"timed key: press for the hold time, then release", {Ev('A', 40, 10)}, "00 02 50 28 04 d0 0a 04"},
        {"key without hold time", {Ev('A', 0, 10)}, "00 01 50 0a 04"},
        {"modifier timed key", {Ev(160, 25, 5)}, "00 02 60 19 02 e0 05 02"},
        {"unknown key is skipped", {Ev(0xFF, 1, 10, 1), Ev(241, 1, 10, 1)}, "00 01 10 0a 02"},
        {"the last delay byte 0 becomes 1", {Ev(252, 0x0300, 5), Ev(240, 0, 0, 1)}, "00 02 30 05 03 90 01 01"},
        {"earlier delay bytes of 0 stay", {Ev(240, 1, 0, 1), Ev(240, 0, 8, 1)}, "00 02 10 00 01 90 08 01"},
        {"delay bits 8-11 beside the type", {Ev(252, 0x0100, 0x234)}, "00 01 32 34 01"},
    };
    for (const BulletCase& c : cases) {
        StMacro bullet = MakeMacro(1, L"b", {});
        // Each case's events are copied into a fresh bullet from slot 0 on.
        for (size_t i = 0; i < c.events.size(); ++i)
            bullet.events[i] = c.events[i];
        EXPECT_EQ(EncodeBullet(bullet), Hex(c.expected)) << c.what;
    }
}

TEST(MouseBulletEncoding, APairMustStartByByte500AndASingleEntryByByte503) {
    StMacro bullet = MakeMacro(1, L"b", {});
    int slot = 0;
    // 83 timed keys make 166 entries, and 2 + 166 × 3 = 500.
    for (; slot < 83; ++slot)
        bullet.events[slot] = Ev('A', 20, 10);   // 166 entries: bytes 2 to 499
    bullet.events[slot++] = Ev(252, 0x0001, 10); // one entry from byte 500
    bullet.events[slot++] = Ev('A', 20, 10);     // a pair from byte 503: no room
    bullet.events[slot++] = Ev(252, 0x0002, 10); // not reached
    Bytes encoded = EncodeBullet(bullet);
    // 503 = 500 + 3. The pair from byte 503 is dropped and encoding stops there, so the final
    // movement is missing too.
    ASSERT_EQ(encoded.size(), 503u);
    EXPECT_EQ(encoded[0], 0x00);
    EXPECT_EQ(encoded[1], 167);
    EXPECT_EQ(applytest::Slice(encoded, 500, 3), Hex("20 0a 01"));

    // Slot 85 still holds a movement, but a single entry starting at 506 is past the limit, so the
    // count stops at 168.
    bullet.events[84] = Ev(252, 0x0002, 10); // a single entry from byte 503 still fits
    encoded = EncodeBullet(bullet);
    ASSERT_EQ(encoded.size(), 506u);
    EXPECT_EQ(encoded[1], 168);
    EXPECT_EQ(applytest::Slice(encoded, 503, 3), Hex("20 0a 02"));
}

} // namespace
