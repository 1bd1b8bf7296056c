/*
 * Tests the log's two sinks: debugger output with a "QX  " prefix cut to 511 characters, and a
 * Log.txt on a desktop folder that the test picks. Each test builds a DebugOutputRecorder and a
 * TempFolder before its LogSetup, so the log is reset while both are still alive. The checks cover
 * a Debug value of 0 writing nothing and the fallback to the debugger when the file cannot be
 * opened. They also cover how HexDump and HexDumpGrouped lay bytes out on lines.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Folders.h"
#include "app/Log.h"
#include "support/TestSupport.h"

using testsupport::DebugOutputRecorder;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;

namespace {
// Points the desktop at a folder and sets the log up with a Debug value; restores everything after.
class LogSetup {
public:
    // The desktop is overridden and DebugLevel set before InitLog runs, since the tests expect
    // InitLog to choose its sink from both.
    LogSetup(int debug, const std::wstring& desktop) {
        OverrideShellFolder(ShellFolder::Desktop, desktop);
        DebugLevel = debug;
        InitLog();
    }
    // Debug goes back to 0 and the log is set up again, so nothing is written after the test.
    // Clearing the desktop override with an empty string comes last.
    ~LogSetup() {
        DebugLevel = 0;
        InitLog();
        OverrideShellFolder(ShellFolder::Desktop, L"");
    }
};
}  // namespace

TEST(Log, DebuggerSinkPrefixesAndCutsAt511) {
    DebugOutputRecorder rec;
    TempFolder desktop;
    // Debug 1 and 7 both write only to the debugger, with no Log.txt. The LogSetup sits inside the
    // loop body, so each pass resets the log at its end.
    for (int debug : {1, 7}) {
        rec.lines().clear();
        LogSetup log(debug, desktop.path());
        WriteLog(L"hello %d", 5);
        std::wstring longText(700, L'a');
        WriteLog(L"%s", longText.c_str());
        ASSERT_EQ(rec.lines().size(), 2u);
        EXPECT_EQ(rec.lines()[0], L"QX  hello 5");
        // The 700-character message is cut to 511 characters in all, "QX  " included.
        EXPECT_EQ(rec.lines()[1].size(), 511u);
        EXPECT_FALSE(testsupport::FileExists(desktop.file(L"Log.txt")));
    }
}

TEST(Log, DebugZeroWritesNothing) {
    DebugOutputRecorder rec;
    TempFolder desktop;
    LogSetup log(0, desktop.path());
    WriteLog(L"nothing");
    // HexDump is silent at Debug 0 too, not only WriteLog.
    HexDump("ab", 2, 0, L"x");
    EXPECT_TRUE(rec.lines().empty());
    EXPECT_FALSE(testsupport::FileExists(desktop.file(L"Log.txt")));
}

TEST(Log, WideStringArgumentsAndPercentInText) {
    DebugOutputRecorder rec;
    TempFolder desktop;
    LogSetup log(1, desktop.path());
    WriteLog(L"FindDev: looking for %s", L"mouse");
    unsigned char bytes[] = {0x25, 0x73};  // "%s" as data must not be read as a format
    HexDump(bytes, 2, 0, L"%s");
    ASSERT_EQ(rec.lines().size(), 2u);
    EXPECT_EQ(rec.lines()[0], L"QX  FindDev: looking for mouse");
    // The label is printed literally and followed by a space, then each byte as two hex digits and
    // a space.
    EXPECT_EQ(rec.lines()[1], L"QX  %s 25 73 ");
}

TEST(Log, FileSinkAppendsAndEmptiesOnlyAboveTheLimit) {
    struct Case {
        size_t existing;
        bool kept;
    } cases[] = {{100, true}, {512000, true}, {512001, false}};
    for (const Case& c : cases) {
        TempFolder desktop;
        std::string old(c.existing, 'o');
        testsupport::WriteFileBytes(desktop.file(L"Log.txt"), old);
        {
            // The LogSetup lives in an inner block, so the log is reset before the file is read
            // back.
            LogSetup log(2, desktop.path());
            std::wstring longText(700, L'b');
            WriteLog(L"entry %s", longText.c_str());
        }
        std::string content = ReadFileBytes(desktop.file(L"Log.txt"));
        EXPECT_EQ(content.compare(0, old.size(), old) == 0, c.kept) << c.existing;
        // "\nmm:ss.mmm   " then the whole message, however long.
        size_t entry = content.find("entry ");
        ASSERT_NE(entry, std::string::npos);
        // Unlike the debugger sink, the file takes the whole message: 6 characters of "entry "
        // plus 700.
        EXPECT_EQ(content.size() - entry, 6u + 700u);
        // 13 characters before "entry ": the newline, 9 of "mm:ss.mmm", then 3 blanks.
        EXPECT_EQ(content[entry - 13], '\n');
        EXPECT_EQ(content.substr(entry - 3, 3), "   ");
    }
}

TEST(Log, UnwritableDesktopFallsBackToDebugger) {
    DebugOutputRecorder rec;
    TempFolder desktop;
    // The desktop points into folders that do not exist, so Debug 2 cannot open Log.txt. One "Open
    // Log failed" line goes to the debugger, and later lines follow it there.
    LogSetup log(2, desktop.path() + L"missing\\folder");
    WriteLog(L"after");
    ASSERT_EQ(rec.lines().size(), 2u);
    EXPECT_EQ(rec.lines()[0], L"QX  Open Log failed");
    EXPECT_EQ(rec.lines()[1], L"QX  after");
}

TEST(Log, HexDumpLines) {
    struct Case {
        int length, perLine;
        const wchar_t* label;
        std::vector<std::wstring> expected;
    } cases[] = {
        {10, 4, L"HdData: ", {L"QX  HdData:  00 01 02 03 ", L"QX  HdData:  04 05 06 07 ", L"QX  HdData:  08 09 "}},
        {8, 8, nullptr, {L"QX  00 01 02 03 04 05 06 07 "}},
        {3, 0, L"L", {L"QX  L 00 01 02 "}},
    };
    for (const Case& c : cases) {
        DebugOutputRecorder rec;
        TempFolder desktop;
        LogSetup log(1, desktop.path());
        unsigned char data[16];
        for (int i = 0; i < 16; ++i) data[i] = static_cast<unsigned char>(i);
        HexDump(data, c.length, c.perLine, c.label);
        EXPECT_EQ(rec.lines(), c.expected);
    }
}

TEST(Log, LongDumpsSplitOrStopAt512Characters) {
    DebugOutputRecorder rec;
    TempFolder desktop;
    LogSetup log(1, desktop.path());
    std::string data(300, '\x11');
    // Each byte takes 3 characters, so 170 bytes make 510. The 300 bytes are split into 170 and
    // 130.
    HexDump(data.data(), 300, 0, nullptr);  // 170 bytes fit a line of 512 characters
    ASSERT_EQ(rec.lines().size(), 2u);
    // 4 + 510 = 514 is cut to 511 by the debugger sink. The second line is 4 + 390.
    EXPECT_EQ(rec.lines()[0].size(), 511u);  // the debugger sink cuts the 4 + 510 characters
    EXPECT_EQ(rec.lines()[1].size(), 4u + 130 * 3);

    rec.lines().clear();
    // HexDumpGrouped with perLine 0 writes a single line of at most 512 characters after the
    // prefix and drops the rest.
    HexDumpGrouped(L"Key Matrix----", data.data(), 300, 0, 4);  // one line, the rest is not dumped
    ASSERT_EQ(rec.lines().size(), 1u);
    EXPECT_LE(rec.lines()[0].size(), 4u + 512);

    rec.lines().clear();
    // A group size of 4 adds one more blank after every fourth byte.
    HexDumpGrouped(L"M", data.data(), 8, 8, 4);
    EXPECT_EQ(rec.lines(), std::vector<std::wstring>{L"QX  M 11 11 11 11  11 11 11 11  "});
}
