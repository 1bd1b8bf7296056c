/*
 * Tests the value parsers that split comma lists into ints, bytes and colours. The INI readers
 * built on them return points, rectangles and colours from cfg.ini, with their message boxes.
 * Reads through an IniReadCache must match plain reads key for key. The points, rectangles and
 * colours are read from a cfg.ini written into a ConfigFixture's program folder.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Folders.h"
#include "config/ValueReaders.h"
#include "support/TestSupport.h"
#include "app/ConfigFixture.h"

using testsupport::MessageRecorder;

TEST(ValueReaders, IntListSyntax) {
    struct Case {
        const wchar_t* text;
        int capacity;
        std::vector<int32_t> expected;
    } cases[] = {
        {L"1,2,3", 8, {1, 2, 3}},
        {L"1, 2,3", 8, {1, 2, 3}},      // a blank before a number is accepted
        {L"1 ,2", 8, {}},               // a blank after the number ends the list at once
        {L"1,,2,", 8, {1, 2}},          // empty pieces are skipped
        {L"", 8, {}},
        {L"7,8,x,9", 8, {7, 8}},        // the first bad piece ends the list
        {L"1,2,3,4,5", 3, {1, 2, 3}},   // capacity
        {L"-1", 2, {-1}},               // a sign is taken as wcstoul takes it
        {L"4294967295", 1, {-1}},
    };
    for (const Case& c : cases) {
        int32_t out[8] = {};
        // The first argument is the number base, and the last is how many values fit in out.
        int n = ParseIntList(10, out, c.text, c.capacity);
        EXPECT_EQ(n, static_cast<int>(c.expected.size())) << c.text;
        for (size_t i = 0; i < c.expected.size() && i < 8; ++i) EXPECT_EQ(out[i], c.expected[i]) << c.text;
    }
    // With a null output, every piece is counted and the capacity of 2 is ignored.
    EXPECT_EQ(ParseIntList(16, nullptr, L"a,b,c,d,e,f,10", 2), 7);  // counting only: no capacity
}

TEST(ValueReaders, ByteListCutsToLowByteAndColourListStopsAtBlack) {
    uint8_t bytes[4] = {};
    // Values are cut to their low byte: 256 becomes 0 and 257 becomes 1. In base 10, "0x10" is a
    // bad piece and ends the list at two.
    ASSERT_EQ(ParseByteList(10, bytes, L"256,257,0x10", 4), 2);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 1);
    ASSERT_EQ(ParseByteList(16, bytes, L"ff,10", 4), 2);
    EXPECT_EQ(bytes[0], 0xFF);

    COLORREF colours[10] = {};
    // Numbers are taken three at a time. The third triple is black, which is stored but not
    // counted, so the result is 2.
    EXPECT_EQ(ParseColourList(L"255,0,0,0,255,0,0,0,0,1,1,1", 10, colours), 2);
    EXPECT_EQ(colours[0], RGB(255, 0, 0));
    EXPECT_EQ(colours[1], RGB(0, 255, 0));
    EXPECT_EQ(colours[2], 0u);  // black is stored and ends the list
    EXPECT_EQ(ParseColourList(L"1,2,3,4,5,6", 1, colours), 1);
}

TEST(ValueReaders, PointsRectsAndColoursFromTheFile) {
    ConfigFixture config;
    config.WriteConfig(L"[OPT]\r\nptA=100,5\r\nptB=100\r\nptC=100,5,7\r\nrcA=1,2,3,4\r\nrcB=10,10,100\r\n"
                       L"clrA=255,0,0\r\nclrB=\r\nclrC=9\r\n");
    std::wstring file = config.programDir() + L"cfg.ini";
    MessageRecorder boxes;
    struct PointCase {
        const wchar_t* key;
        int result;
        POINT expected;
    } points[] = {{L"ptA", 1, {100, 5}}, {L"ptB", 0, {960, 12}}, {L"ptC", 1, {100, 5}}, {L"ptNone", 0, {960, 12}}};
    for (const PointCase& c : points) {
        POINT pt{-1, -1};
        EXPECT_EQ(ReadPoint(c.key, file.c_str(), &pt, 960, 12, L"OPT"), c.result) << c.key;
        EXPECT_EQ(pt.x, c.expected.x) << c.key;
        EXPECT_EQ(pt.y, c.expected.y) << c.key;
    }
    EXPECT_EQ(boxes.texts(), std::vector<std::wstring>{L"Wrong POINT num"});
    EXPECT_EQ(boxes.messages[0].caption, L"Error");

    RECT rc{9, 9, 9, 9};
    EXPECT_EQ(ReadRect(L"rcA", file.c_str(), &rc, L"OPT"), 1);
    EXPECT_EQ(rc.right, 3);
    RECT kept{40, 46, 230, 356};
    // A three-number rectangle is refused and leaves kept as it was, with a message. A missing
    // rectangle also returns 0, but without one.
    EXPECT_EQ(ReadRect(L"rcB", file.c_str(), &kept, L"OPT"), 0);
    EXPECT_EQ(kept.right, 230);
    EXPECT_EQ(ReadRect(L"rcNone", file.c_str(), &kept, L"OPT"), 0);
    EXPECT_TRUE(boxes.saw(L"Wrong rect num"));
    EXPECT_EQ(boxes.messages.size(), 2u);  // a missing rectangle is silent

    EXPECT_EQ(ReadColour(L"clrA", file.c_str(), RGB(200, 200, 200), L"OPT"), 255u);
    EXPECT_EQ(ReadColour(L"clrB", file.c_str(), RGB(200, 200, 200), L"OPT"), RGB(200, 200, 200));
    // A single number fills red and leaves green and blue at 0. An empty value gives the default.
    EXPECT_EQ(ReadColour(L"clrC", file.c_str(), RGB(200, 200, 200), L"OPT"), RGB(9, 0, 0));
}

TEST(ValueReaders, CachedSectionReadsLikeTheProfileFunctions) {
    ConfigFixture config;
    config.WriteConfig(L"[OPT]\r\nNum=42\r\n  Spaced =  7  \r\nEmpty=\r\nQuoted=\"a b\"\r\nHex=0x10\r\nNeg=-3\r\n"
                       L"Junk=12abc\r\nTwice=1\r\nTwice=2\r\nText=hello world\r\nlower=5\r\n"
                       L"[OTHER]\r\nNum=99\r\n");
    std::wstring file = config.programDir() + L"cfg.ini";
    const wchar_t* keys[] = {L"Num", L"Spaced", L"Empty", L"Quoted", L"Hex", L"Neg", L"Junk",
                             L"Twice", L"Text", L"LOWER", L"Absent"};
    auto readAll = [&](const wchar_t* section) {
        std::vector<std::wstring> values;
        for (const wchar_t* key : keys) {
            wchar_t text[8];
            // An 8-character buffer holds 7 characters and the terminator, so "hello world" comes
            // back as "hello w".
            ReadIniText(section, key, text, 8, file.c_str(), L"dflt");
            values.push_back(std::to_wstring(ReadIniInt(section, key, -9, file.c_str())) + L"|" + text);
        }
        return values;
    };
    std::vector<std::wstring> direct = readAll(L"OPT");
    std::vector<std::wstring> otherDirect = readAll(L"OTHER");
    {
        // The cache is opened with a lower-case section name. The OPT results must still match,
        // and reads of another section must still go to the file.
        IniReadCache cache(L"opt", file.c_str());
        EXPECT_EQ(readAll(L"OPT"), direct);
        EXPECT_EQ(readAll(L"OTHER"), otherDirect) << "another section is read from the file";
    }
    EXPECT_EQ(direct[0], L"42|42");
    EXPECT_EQ(direct[8], L"0|hello w") << "cut to the capacity";
}
