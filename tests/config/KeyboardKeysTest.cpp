/*
 * Checks how the keyboard readers turn cfg.ini text into the shared gVar.kb tables. Each test
 * writes a file through ConfigFile, calls ReadKeyboardKeys, ReadFnKeys or ReadGestureKeys, then
 * inspects the KeyInfo records and the messages the fixture captured. KeyLines builds a section of
 * K1, K2, ... values. U32At and ByteAt read a record's raw bytes by offset where no named field is
 * checked. ReadFnKeys and ReadGestureKeys take no path, yet they still read the fixture's file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "app/ConfigMessageBatch.h"
#include "app/Log.h"
#include "support/TestSupport.h"
#include "config/GlobalVars.h"

using configtest::ConfigFile;
using configtest::Joined;

namespace {

// Copies four bytes rather than casting a pointer, so any offset reads without alignment trouble.
// Offset 40 gives the first word of the Fn-layer part of the same record, as the Fn tests use it.
uint32_t U32At(const KeyInfo& key, int offset) {
    uint32_t v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&key) + offset, 4);
    return v;
}
uint8_t ByteAt(const KeyInfo& key, int offset) {
    return reinterpret_cast<const uint8_t*>(&key)[offset];
}

// Numbers keys from firstNumber upward. Section L"KBKEY" with two values gives "[KBKEY]", "K1=..."
// and "K2=...", each ending in CRLF.
std::wstring KeyLines(const wchar_t* section, const std::vector<std::wstring>& values, int firstNumber = 1) {
    std::wstring text = std::wstring(L"[") + section + L"]\r\n";
    for (size_t i = 0; i < values.size(); ++i)
        text += L"K" + std::to_wstring(firstNumber + i) + L"=" + values[i] + L"\r\n";
    return text;
}

} // namespace

// The nine numbers are four leading fields, then type, code, parameter, matrix index and LED
// index; the first and fourth leading fields land at offsets 4 and 16. Type 2 with code 41 stores
// FunID 0x020000A0 and keeps the code itself in Key1.
TEST(KeyboardKeys, FieldsOfAKey) {
    ConfigFile cfg(
        KeyLines(L"KBKEY", {L"10,20,40,46,2,41,5,33,44", L"1,1,2,2,9,1234567,ABCD,3,4", L"1,1,2,2,3,1234567,ABCD,5,6"}),
        0, 20);
    EXPECT_EQ(ReadKeyboardKeys(cfg.path().c_str()), 1);
    ASSERT_EQ(gVar.kb.KeyCount, 3);
    const KeyInfo& a = gVar.kb.defKEY[0];
    EXPECT_EQ(U32At(a, 4), 10u);
    EXPECT_EQ(U32At(a, 16), 46u);
    EXPECT_EQ(a.FunID, 0x020000A0u);
    EXPECT_EQ(a.Key1, 0x41);
    EXPECT_EQ(a.Modifiers, 5); // an ordinary key takes the parameter as its modifiers
    EXPECT_EQ(a.MatrixInx, 33);
    EXPECT_EQ(a.LedIndex, 44);
    const KeyInfo& hw = gVar.kb.defKEY[1];
    EXPECT_EQ(hw.FunID, 0x09234567u); // type 9 keeps 24 bits of the code and its parameter
    EXPECT_EQ(hw.Param, 0xABCDu);
    const KeyInfo& media = gVar.kb.defKEY[2];
    // A type 3 key keeps the low 24 bits of its code as type 9 does, but drops its parameter: ABCD
    // is given yet Param stays 0.
    EXPECT_EQ(media.FunID, 0x03234567u);
    EXPECT_EQ(media.Param, 0u);
}

// Each modifier code must set one bit in byte 28 and a code in byte 31, on both the main layer
// (offset 0) and the Fn layer (offset 40) of defKEY[0]. Codes 10 and A0 give the same result, as
// do 11 and A2, and 12 and A4, while A1, A3 and A5 keep bits of their own. The FF parameter shows
// in neither byte 28 nor byte 29.
TEST(KeyboardKeys, ModifierKeys) {
    struct Case {
        const wchar_t* code;
        uint8_t bit;
        uint8_t storedVk;
    };
    const Case cases[] = {{L"10", 0x02, 16},  {L"A0", 0x02, 16},  {L"11", 0x01, 17}, {L"A2", 0x01, 17},
                          {L"12", 0x04, 18},  {L"A4", 0x04, 18},  {L"5B", 0x08, 91}, {L"5C", 0x80, 92},
                          {L"A1", 0x20, 161}, {L"A3", 0x10, 163}, {L"A5", 0x40, 165}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ConfigFile cfg(KeyLines(L"KBKEY", {std::wstring(L"0,0,1,1,2,") + c.code + L",FF,1,1"}) +
                           KeyLines(L"FN", {std::wstring(L"2,") + c.code + L",FF,3"}),
                       0, 20);
        ReadKeyboardKeys(cfg.path().c_str());
        ReadFnKeys();
        // The Fn-layer fields sit 40 bytes after the main ones in the same record, so one loop
        // checks both layers at the same relative offsets.
        for (int base : {0, 40}) {
            const KeyInfo& key = gVar.kb.defKEY[0];
            EXPECT_EQ(U32At(key, base), 0x020000A0u);
            EXPECT_EQ(ByteAt(key, base + 29), 0);
            EXPECT_EQ(ByteAt(key, base + 28), c.bit);
            EXPECT_EQ(ByteAt(key, base + 31), c.storedVk);
        }
    }
}

// K6 is missing, so reading stops after K5; K7 is never read and the count is five.
TEST(KeyboardKeys, ListEndsAtTheFirstAbsentKey) {
    ConfigFile cfg(L"[KBKEY]\r\nK1=0,0,1,1,2,41,0,1,1\r\nK2=0,0,1,1,2,42,0,2,2\r\nK3=0,0,1,1,2,43,0,3,3\r\n"
                   L"K4=0,0,1,1,2,44,0,4,4\r\nK5=0,0,1,1,2,45,0,5,5\r\nK7=0,0,1,1,2,47,0,7,7\r\n",
                   0, 20);
    ReadKeyboardKeys(cfg.path().c_str());
    EXPECT_EQ(gVar.kb.KeyCount, 5);
}

// Trace: K2 (matrix 150), K3 (LED 150) and K4 (matrix -1) are each dropped with a warning, so 149
// is the highest index taken for both fields. K5 becomes key 1. K6 stops at "7x" with an error but
// is still kept as key 2. K7 becomes key 3, giving four keys.
TEST(KeyboardKeys, BadPositionsAndNumbers) {
    ConfigFile cfg(KeyLines(L"KBKEY", {L"0,0,1,1,2,41,0,1,1", L"0,0,1,1,2,42,0,150,2", L"0,0,1,1,2,43,0,3,150",
                                       L"0,0,1,1,2,44,0,-1,4", L"0,0,1,1,2,45,0,149,149", L"5,6,7x,8,2,46,0,9,9",
                                       L"1,2,3,4,2,47,0,10,11,12,13"}),
                   0, 20);
    ReadKeyboardKeys(cfg.path().c_str());
    EXPECT_EQ(cfg.messages.texts(),
              (std::vector<std::wstring>{L"Wrong matrix index value!", L"Wrong matrix index value!",
                                         L"Wrong matrix index value!", L"Data parse error!"}));
    EXPECT_EQ(cfg.messages.messages[0].caption, L"Warning");
    EXPECT_EQ(cfg.messages.messages[3].caption, L"Error");
    ASSERT_EQ(gVar.kb.KeyCount, 4);
    EXPECT_EQ(gVar.kb.defKEY[1].Key1, 0x45); // the dropped keys' records went to the next keys
    EXPECT_EQ(gVar.kb.defKEY[1].MatrixInx, 149);
    // A bad number ends the reading of its value: the key keeps what came before it.
    const KeyInfo& partial = gVar.kb.defKEY[2];
    // Fields 1 and 2 were read before "7x"; field 3 and the type never were, so both stay zero.
    EXPECT_EQ(U32At(partial, 4), 5u);
    EXPECT_EQ(U32At(partial, 8), 6u);
    EXPECT_EQ(U32At(partial, 12), 0u);
    EXPECT_EQ(partial.FunID, 0u);
    EXPECT_EQ(gVar.kb.defKEY[3].LedIndex, 11); // numbers past the ninth are ignored
}

// At start-up a table with hundreds of bad keys gives one box per kind of fault; the log counts them.
TEST(KeyboardKeys, HundredsOfBadKeysShowOneBoxPerKindAtStartUp) {
    std::vector<std::wstring> values;
    // The first 150 values carry matrix index 200 and are all dropped. The next 150 take indexes 0
    // to 74 twice, so accepted key 0 (value 150) and key 75 (value 225) share index 0, and so on
    // for each of the 75 pairs. Each pair is reported in both directions, giving 150 duplicate
    // messages.
    for (int i = 0; i < 300; ++i)
        values.push_back(i < 150 ? L"0,0,1,1,2,41,0,200,1" : L"0,0,1,1,2,41,0," + std::to_wstring(i % 75) + L",1");
    ConfigFile cfg(KeyLines(L"KBKEY", values), 0, 20);
    gVar.Debug = 1; // the matrix check adds a kind whose texts differ key by key
    testsupport::DebugOutputRecorder log;
    // DebugLevel is raised only around the read and put back to 0 before the checks, so a failing
    // expectation cannot leave it raised for later tests.
    DebugLevel = 1;
    {
        // While the batch object lives, a repeated kind of message shows only its first box. The
        // log counts are checked after the block closes.
        ConfigMessageBatch batch;
        ReadKeyboardKeys(cfg.path().c_str());
    }
    DebugLevel = 0;
    EXPECT_EQ(cfg.messages.texts(), (std::vector<std::wstring>{L"Wrong matrix index value!",
                                                               L"Key0 and Key75 has the same matrix index"}));
    const auto logged = [&](const std::wstring& text) {
        return std::any_of(log.lines().begin(), log.lines().end(),
                           [&](const std::wstring& line) { return line.find(text) != std::wstring::npos; });
    };
    EXPECT_TRUE(logged(L"raised 150 times: Wrong matrix index value!"));
    // The logged kind keeps the format text with %d, so the duplicate messages, whose key numbers
    // differ, still count as one kind.
    EXPECT_TRUE(logged(L"raised 150 times: Key%d and Key%d has the same matrix index"));

    // Outside start-up every message shows, as before.
    ConfigFile again(KeyLines(L"KBKEY", {L"0,0,1,1,2,41,0,200,1", L"0,0,1,1,2,41,0,201,1"}), 0, 20);
    ReadKeyboardKeys(again.path().c_str());
    EXPECT_EQ(again.messages.messages.size(), 2u);
}

// 152 values with matrix index i % 150 keep every kept index unique. The two keys past 150 are
// dropped without a message, so the count stops at 150.
TEST(KeyboardKeys, AtMost150Keys) {
    std::vector<std::wstring> values;
    for (int i = 0; i < 152; ++i)
        values.push_back(L"0,0,1,1,2,41,0," + std::to_wstring(i % 150) + L",1");
    ConfigFile cfg(KeyLines(L"KBKEY", values), 0, 20);
    ReadKeyboardKeys(cfg.path().c_str());
    EXPECT_EQ(gVar.kb.KeyCount, 150);
    EXPECT_TRUE(cfg.messages.messages.empty());
}

// Keys 0 and 2 share index 7 and are reported both ways, but only when gVar.Debug is set. Keys 1
// and 3 share index 8, yet key 3 has type 0, so that pair raises nothing.
TEST(KeyboardKeys, SharedMatrixPositionsWithDebug) {
    const std::wstring text =
        KeyLines(L"KBKEY", {L"0,0,1,1,2,41,0,7,1", L"0,0,1,1,2,42,0,8,2", L"0,0,1,1,2,43,0,7,3", L"0,0,1,1,0,0,0,8,4"});
    {
        ConfigFile cfg(text, 0, 20);
        ReadKeyboardKeys(cfg.path().c_str());
        EXPECT_TRUE(cfg.messages.messages.empty());
    }
    {
        ConfigFile cfg(text, 0, 20);
        gVar.Debug = 1;
        ReadKeyboardKeys(cfg.path().c_str());
        // Keys without a function are not compared.
        EXPECT_EQ(cfg.messages.texts(), (std::vector<std::wstring>{L"Key0 and Key2 has the same matrix index",
                                                                   L"Key2 and Key0 has the same matrix index"}));
        EXPECT_EQ(cfg.messages.messages[0].caption, L"Warning");
    }
}

// Trace: given positions are placed first. K1's 60 is clamped to 47, K3 goes to 5 and K5 to 0.
// Then the records without one, K2 and K4 (with 255), take the lowest free positions, 1 and 2, in
// record order. That leaves 3 as the next free position and -1 on every key after the fifth.
TEST(FnKeys, PositionsAndFunctions) {
    ConfigFile cfg(KeyLines(L"FN", {L"3,26,0,60", L"8,1B5,77", L"2,41,9,5", L"9,3,44,255", L"3,27,0,0"}), 0, 20);
    ReadFnKeys();
    EXPECT_TRUE(cfg.messages.messages.empty()) << Joined(cfg.messages);
    const KeyInfo* keys = gVar.kb.defKEY;
    EXPECT_EQ(keys[0].FnIndex, 47); // above 47: 47
    EXPECT_EQ(U32At(keys[0], 40), 0x03000026u);
    // Position 255 (or none) takes the first free one, in record order, after the given ones are placed.
    EXPECT_EQ(keys[1].FnIndex, 1);
    EXPECT_EQ(U32At(keys[1], 40), 0x080000B5u); // the code's low byte
    EXPECT_EQ(U32At(keys[1], 72), 0x77u);       // the parameter always
    EXPECT_EQ(keys[2].FnIndex, 5);
    EXPECT_EQ(ByteAt(keys[2], 69), 0x41);
    EXPECT_EQ(ByteAt(keys[2], 68), 0); // no modifiers from the parameter on the Fn layer
    EXPECT_EQ(keys[3].FnIndex, 2);
    EXPECT_EQ(keys[4].FnIndex, 0);
    EXPECT_EQ(keys[5].FnIndex, -1);
    EXPECT_EQ(keys[149].FnIndex, -1);
    EXPECT_EQ(FreeFnIndex(), 3);
}

// Only 64 Fn records are kept. K64 (position 63 % 48 = 15) is the last one placed, entry 64 keeps
// FnIndex -1 and an empty function word, and the overflow is reported with the Warning caption.
// K100 sits after a gap that follows K66.
TEST(FnKeys, AtMost64Keys) {
    std::vector<std::wstring> values;
    for (int i = 0; i < 66; ++i)
        values.push_back(L"3,26,0," + std::to_wstring(i % 48));
    ConfigFile cfg(KeyLines(L"FN", values) + L"K100=3,26,0\r\n", 0, 20);
    ReadFnKeys();
    EXPECT_EQ(cfg.messages.texts(), (std::vector<std::wstring>{L"k>=64", L"k>=64", L"k>=64"}));
    EXPECT_EQ(cfg.messages.messages[0].caption, L"Warning");
    EXPECT_EQ(gVar.kb.defKEY[63].FnIndex, 15);
    EXPECT_EQ(gVar.kb.defKEY[64].FnIndex, -1);
    EXPECT_EQ(U32At(gVar.kb.defKEY[64], 40), 0u);
}

// 64 records without positions take 0 to 63 in order. FreeFnIndex then reports -1 for a full
// layer, and it finds position 10 again once entry 10's FnIndex is cleared by hand.
TEST(FnKeys, AutomaticPositionsFillFromZero) {
    std::vector<std::wstring> values(64, L"3,26,0");
    ConfigFile cfg(KeyLines(L"FN", values), 0, 20);
    ReadFnKeys();
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(gVar.kb.defKEY[i].FnIndex, i);
    EXPECT_EQ(FreeFnIndex(), -1);
    gVar.kb.defKEY[10].FnIndex = -1;
    EXPECT_EQ(FreeFnIndex(), 10);
}

// ReadKeyboardDescription runs first because ShowGest in [KB] decides whether ReadGestureKeys
// reads anything. With 1 it returns 10, and K4 is read although K3 is absent, so unlike [KBKEY]
// the gesture list does not end at a gap. With 0 it returns 0 and GestKey stays empty.
TEST(GestureKeys, ReadOnlyWithShowGest) {
    const std::wstring text =
        L"[KB]\r\nShowGest=1\r\n" + KeyLines(L"GEST", {L"3,26,5,108", L"2,41,7,84"}) + L"K4=8,1B5,9,120\r\n";
    {
        ConfigFile cfg(text, 0, 20);
        ReadKeyboardDescription();
        EXPECT_EQ(ReadGestureKeys(), 10);
        const KeyInfo* g = gVar.kb.GestKey;
        EXPECT_EQ(g[0].FunID, 0x03000026u);
        EXPECT_EQ(g[0].Param, 5u);
        EXPECT_EQ(g[0].MatrixInx, 108);
        EXPECT_EQ(g[1].Key1, 0x41);
        // As on the Fn layer, a type 2 gesture key does not take its parameter 7 as modifiers.
        EXPECT_EQ(g[1].Modifiers, 0);
        EXPECT_EQ(g[2].FunID, 0u);
        EXPECT_EQ(g[3].FunID, 0x080000B5u);
        EXPECT_TRUE(cfg.messages.messages.empty());
    }
    {
        ConfigFile cfg(L"[KB]\r\nShowGest=0\r\n" + KeyLines(L"GEST", {L"3,26,5,108"}), 0, 20);
        ReadKeyboardDescription();
        EXPECT_EQ(ReadGestureKeys(), 0);
        EXPECT_EQ(gVar.kb.GestKey[0].FunID, 0u);
    }
}
