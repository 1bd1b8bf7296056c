#include <gtest/gtest.h>

#include "app/Log.h"
#include "support/TestSupport.h"

TEST(Log, DebuggerSinkPrefixesAndCutsAt511) {
    testsupport::DebugOutputRecorder rec;
    DebugLevel = 1;
    WriteLog = nullptr;
    InitLog();
    WriteLog(L"hello %d", 5);
    std::wstring longText(700, L'a');
    WriteLog(L"%s", longText.c_str());
    DebugLevel = 0;
    ASSERT_EQ(rec.lines().size(), 2u);
    EXPECT_EQ(rec.lines()[0], L"QX  hello 5");
    EXPECT_EQ(rec.lines()[1].size(), 511u);
}

TEST(Log, WideStringArgumentsAndPercentInText) {
    testsupport::DebugOutputRecorder rec;
    DebugLevel = 1;
    InitLog();
    WriteLog(L"FindDev: looking for %s", L"mouse");
    unsigned char bytes[] = {0x25, 0x73};  // "%s" as data must not be read as a format
    HexDump(bytes, 2, 0, L"%s");
    DebugLevel = 0;
    ASSERT_EQ(rec.lines().size(), 2u);
    EXPECT_EQ(rec.lines()[0], L"QX  FindDev: looking for mouse");
    EXPECT_EQ(rec.lines()[1], L"QX  %s 25 73 ");
}
