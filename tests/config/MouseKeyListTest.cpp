/*
 * Checks PrepareMouseKeyList and MouseKeyRowRect. PrepareMouseKeyList builds gVar.ms.MsKeyList as
 * kMouseModes blocks of kMouseKeys entries, either from the current sensor's key tables or, when
 * g_KeyCfg is loaded with kKeyCfgMagic, from that file. MouseKeyRowRect places a row from KEYY and
 * KEYH. Each test reads the mouse description first, since the list is built from its tables.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ConfigFixture.h"
#include "config/GlobalVars.h"
#include "config/KeyConfigData.h"
#include "config/SensorTable.h"

using configtest::ConfigFile;
using configtest::QuietMouse;

namespace {

// KM=6 gives three keys per mode. Modes 1 and 2 differ only in key 3 (A8 and C2), and mode 3 has
// no records, so it copies mode 1.
const std::wstring kThreeKeys = L"KM=6\r\nKEYY=40\r\nKEYH=5\r\nK1_1=1,11,0,1\r\nK2_1=1,13,0,2\r\nK3_1=8,A8,0,3\r\n"
                                L"K1_2=1,11,0,1\r\nK2_2=1,13,0,2\r\nK3_2=8,C2,0,3\r\n";

} // namespace

TEST(MouseKeyList, DefaultTablesWithRowRectangles) {
    ConfigFile cfg(QuietMouse(L"", kThreeKeys), 0x22);
    ReadMouseDescription();
    PrepareMouseKeyList();
    EXPECT_TRUE(cfg.messages.messages.empty());
    const KeyInfo* list = gVar.ms.MsKeyList;
    EXPECT_EQ(list[2].FunID, 0x080000A8u);
    EXPECT_EQ(list[kMouseKeys + 2].FunID, 0x080000C2u);
    EXPECT_EQ(list[2 * kMouseKeys + 2].FunID, 0x080000A8u); // mode 3 copies mode 1
    // Row i: left 45, top KEYY + i * (KEYH + 25), right 224, height 25; the same in every mode.
    for (int mode = 0; mode < kMouseModes; ++mode)
        for (int row : {0, 1, 20}) {
            RECT r = MouseKeyRowRect(list[mode * kMouseKeys + row]);
            EXPECT_EQ(r.left, 45);
            EXPECT_EQ(r.top, 40 + row * 30);
            EXPECT_EQ(r.right, 224);
            EXPECT_EQ(r.bottom, 40 + row * 30 + 25);
        }
}

// With ViewKeyNum 5 the row is the index modulo 5: entries 7 and 12 both use row 2, and entry 4
// uses row 4.
TEST(MouseKeyList, RowsRepeatPastTheVisibleCount) {
    ConfigFile cfg(QuietMouse(L"", kThreeKeys), 0x22);
    gVar.ViewKeyNum = 5;
    ReadMouseDescription();
    PrepareMouseKeyList();
    EXPECT_EQ(MouseKeyRowRect(gVar.ms.MsKeyList[7]).top, 40 + 2 * 30);
    EXPECT_EQ(MouseKeyRowRect(gVar.ms.MsKeyList[12]).top, 40 + 2 * 30);
    EXPECT_EQ(MouseKeyRowRect(gVar.ms.MsKeyList[4]).top, 40 + 4 * 30);
}

// Keys 2 and 3 have matrix positions 2 and 3 in mode 1 but 4 and 5 in mode 2, and two warnings
// follow.
TEST(MouseKeyList, MatrixPositionsMustAgreeBetweenModes) {
    ConfigFile cfg(QuietMouse(L"", L"KM=6\r\nK1_1=1,11,0,1\r\nK2_1=1,13,0,2\r\nK3_1=8,A8,0,3\r\n"
                                   L"K1_2=1,11,0,1\r\nK2_2=1,13,0,4\r\nK3_2=1,13,0,5\r\n"),
                   0x22);
    ReadMouseDescription();
    PrepareMouseKeyList();
    EXPECT_EQ(cfg.messages.texts(), (std::vector<std::wstring>{L"Matrix index repeat", L"Matrix index repeat"}));
    EXPECT_EQ(cfg.messages.messages[0].caption, L"Warning");
}

// With the file loaded, function and macro come from keySets, so entry 0 is empty because its file
// slot is. The file's matrix index 19 gives way to the table's 3. Clearing the magic makes the
// next call rebuild from the table.
TEST(MouseKeyList, KeyConfigurationFileWhenLoaded) {
    ConfigFile cfg(QuietMouse(L"", kThreeKeys), 0x22);
    ReadMouseDescription();
    g_KeyCfg.loaded = 1;
    g_KeyCfg.file.magic = kKeyCfgMagic;
    g_KeyCfg.file.keySets[1][2].FunID = 0x05000000;
    g_KeyCfg.file.keySets[1][2].MacroID = 77;
    g_KeyCfg.file.keySets[1][2].MatrixInx = 19;
    PrepareMouseKeyList();
    const KeyInfo& key = gVar.ms.MsKeyList[kMouseKeys + 2];
    EXPECT_EQ(key.FunID, 0x05000000u);
    EXPECT_EQ(key.MacroID, 77u);
    EXPECT_EQ(key.MatrixInx, 3); // the matrix position always comes from the configured table
    EXPECT_EQ(gVar.ms.MsKeyList[0].FunID, 0u);
    EXPECT_TRUE(cfg.messages.messages.empty());

    // Without the magic the file is not used.
    g_KeyCfg.file.magic = 0;
    PrepareMouseKeyList();
    EXPECT_EQ(gVar.ms.MsKeyList[kMouseKeys + 2].FunID, 0x080000C2u);
}

// Only a password is given, so no sensor is found, and the read's messages are cleared to show
// that building the list adds none. Entries stay empty and, with KEYY and KEYH at 0, row 1 starts
// at 25.
TEST(MouseKeyList, NoSensorDescription) {
    ConfigFile cfg(L"[MS]\r\nPSD=1,2,3,4\r\n", 0x22);
    ReadMouseDescription();
    cfg.messages.messages.clear();
    PrepareMouseKeyList();
    EXPECT_TRUE(cfg.messages.messages.empty());
    EXPECT_EQ(gVar.ms.MsKeyList[0].FunID, 0u);
    EXPECT_EQ(MouseKeyRowRect(gVar.ms.MsKeyList[1]).top, 25);
}
