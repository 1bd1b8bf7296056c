/*
 * Checks ReadSensorSection, which reads one sensor section into a SensorCfg and returns 1 only
 * when a key table was read. It also changes shared state: the built-in sensor entry seen through
 * FindSensor and DpiToHwCode, and gVar.ms.CustomKeyValue. Settings from [MS] such as SnipMenu,
 * ExKey2 and ShootSpeed change how the section is read. That is why SensorRead reads the mouse
 * description before the section.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"

using configtest::ConfigFile;
using configtest::Joined;

namespace {

// Reads section SENSOR_1 of a cfg.ini holding `lines` (and `ms` lines of section MS, read first).
struct SensorRead {
    // The four PSD numbers keep the mouse read free of the password message. Its other messages
    // are cleared so that texts() holds only those raised by the sensor section.
    explicit SensorRead(const std::wstring& lines, const std::wstring& ms = L"", int msFw = 0x22)
        : cfg(L"[MS]\r\nPSD=1,2,3,4\r\n" + ms + L"\r\n[SENSOR_1]\r\n" + lines + L"\r\n", msFw) {
        ReadMouseDescription();
        cfg.messages.messages.clear();
        result = ReadSensorSection(L"SENSOR_1", cfg.path().c_str(), &out);
    }
    ConfigFile cfg;
    SensorCfg out{};
    int result = 0;
    std::vector<std::wstring> texts() const { return cfg.messages.texts(); }
};

const std::wstring kSensor3050 = L"Sensor=12368\r\n";

} // namespace

// Without a Sensor key nothing is read. An id with no built-in entry (13153 is 0x3361) is kept in
// the output and reported as an error, and the read stops before DM and MDNUM.
TEST(SensorSection, AbsentOrUnknownSensor) {
    {
        SensorRead r(L"DM=3\r\n");
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.out.Sensor, 0u);
        EXPECT_EQ(r.out.DM, 0);
        EXPECT_TRUE(r.texts().empty());
    }
    {
        SensorRead r(L"Sensor=13153\r\nDM=3\r\nMDNUM=3\r\n");
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.texts(), std::vector<std::wstring>{L"Error, Sensor vaulue of SENSOR_1 section is 0x3361"});
        EXPECT_EQ(r.cfg.messages.messages[0].caption, L"Error");
        EXPECT_EQ(r.out.Sensor, 0x3361u); // the slot keeps the id; nothing else is read
        EXPECT_EQ(r.out.DM, 0);
        EXPECT_EQ(r.out.nModeNum, 0);
    }
}

// With only the id, every value comes from the built-in entry for 0x3050: six DPI levels, DC
// colours past the sixth left 0, three modes, seven keys and no marks.
TEST(SensorSection, DefaultsOfAKnownSensor) {
    SensorRead r(kSensor3050);
    EXPECT_EQ(r.result, 1);
    EXPECT_TRUE(r.texts().empty()) << Joined(r.cfg.messages);
    const SensorCfg& s = r.out;
    EXPECT_EQ(s.RATE[0], 293);
    EXPECT_EQ(s.RATE[3], 4096);
    EXPECT_EQ(s.DR[0], 1280);
    EXPECT_EQ(s.DR[2], 1280);
    EXPECT_EQ(s.DM, 6);
    EXPECT_EQ(s.DPIH, 10);
    EXPECT_EQ(s.DEFLEVEL, -1);
    EXPECT_EQ(s.DpiMask, 48);
    EXPECT_EQ(s.DPI[0], 750);
    EXPECT_EQ(s.DPI[5], 3000);
    EXPECT_EQ(s.DC[1], RGB(0, 0, 255));
    EXPECT_EQ(s.DC[6], 0u);
    EXPECT_EQ(s.ShowLOD, 1);
    EXPECT_EQ(s.KEYH, 6);
    EXPECT_EQ(s.MOUSEX, 360);
    EXPECT_EQ(s.MOUSEY, 50);
    EXPECT_EQ(s.nModeNum, 3);
    EXPECT_EQ(s.KEYY, 35);
    EXPECT_EQ(s.nKeyNum, 7);
    EXPECT_EQ(s.nMarkNum, 0);
}

// DR sets the first mode's rate, and a mode without its own key (here mode 2) copies it. DR_3 sets
// mode 3.
TEST(SensorSection, ReportRatesFollowTheFirstMode) {
    SensorRead r(kSensor3050 + L"DR=4096\r\nDR_3=592\r\n");
    EXPECT_EQ(r.out.DR[0], 4096);
    EXPECT_EQ(r.out.DR[1], 4096);
    EXPECT_EQ(r.out.DR[2], 592);
}

// A DPI list whose length differs from DM is refused with a warning, and the built-in levels stay
// (750 first). An absent or non-numeric DPI is skipped silently. Levels not among the sensor's DPI
// values are kept, but each one is reported.
TEST(SensorSection, DefaultLevelChecks) {
    struct Case {
        const wchar_t* name;
        std::wstring lines;
        std::vector<std::wstring> messages;
        int firstLevel;
    };
    const Case cases[] = {
        {L"five levels for six", L"DPI=500,750,1000,1250,1500", {L"DPI != DM."}, 750},
        {L"no DPI key", L"", {}, 750},
        {L"DPI key without numbers", L"DPI=x", {}, 750},
        {L"levels as given", L"DM=3\r\nDPI=500,4000,2500", {}, 500},
        {L"two levels not in the list",
         L"DM=3\r\nDPI=800,1000,1100",
         {L"Wrong default dpi value: 800", L"Wrong default dpi value: 1100"},
         800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SensorRead r(kSensor3050 + c.lines);
        EXPECT_EQ(r.texts(), c.messages);
        for (const auto& m : r.cfg.messages.messages)
            EXPECT_EQ(m.caption, L"Warning");
        EXPECT_EQ(r.out.DPI[0], c.firstLevel);
    }
    // A sensor with no built-in levels keeps empty levels, and each of them is reported.
    SensorRead r(L"Sensor=29520\r\nDM=2\r\nDPI=600\r\n"); // 0x7350
    EXPECT_EQ(r.texts(),
              (std::vector<std::wstring>{L"DPI != DM.", L"Wrong default dpi value: 0", L"Wrong default dpi value: 0"}));
}

TEST(SensorSection, DpiTablesReplaceTheBuiltInLists) {
    {
        // DPISET has five values and DPIHW four, which is reported, yet the table takes all five
        // DPISET values. 300 is third, so it maps to the third hardware code, 7; a DPI not in the
        // list maps to 0.
        SensorRead r(kSensor3050 + L"DM=2\r\nDPI=100,300\r\nDPISET=100,200,300,400,500\r\nDPIHW=9,8,7,6");
        EXPECT_EQ(r.texts(), std::vector<std::wstring>{L"DPISET Num != DPIHW Num"});
        EXPECT_EQ(FindSensor(0x3050)->nCount, 5);
        EXPECT_EQ(DpiToHwCode(0x3050, 300), 7);
        EXPECT_EQ(DpiToHwCode(0x3050, 1000), 0);
        // Without DPILK the lock codes follow the new hardware codes.
        EXPECT_EQ(FindSensor(0x3050)->byLockCode[0], 9);
    }
    {
        // Without DPIHW the hardware codes count from 1, so 30, the third value, maps to 3. Each
        // read rewrites the shared entry, so each check follows its own read.
        SensorRead r(kSensor3050 + L"DM=1\r\nDPI=20\r\nDPISET=10,20,30");
        EXPECT_TRUE(r.texts().empty());
        EXPECT_EQ(DpiToHwCode(0x3050, 30), 3); // codes 1, 2, 3, ...
    }
    {
        // DPILK is read only with the DPI lock switched on in SnipMenu.
        SensorRead off(kSensor3050 + L"DM=1\r\nDPI=20\r\nDPISET=10,20\r\nDPILK=5,6,7", L"SnipMenu=0");
        EXPECT_TRUE(off.texts().empty());
        EXPECT_EQ(FindSensor(0x3050)->byLockCode[0], 1);
        SensorRead on(kSensor3050 + L"DM=1\r\nDPI=20\r\nDPISET=10,20\r\nDPILK=5,6,7", L"SnipMenu=1,2,1,2");
        EXPECT_EQ(on.texts(), std::vector<std::wstring>{L"DPISET Num != DPILK Num"});
        EXPECT_EQ(FindSensor(0x3050)->byLockCode[1], 6);
    }
}

TEST(SensorSection, LevelColours) {
    // Six DC numbers for DM 2 make two colours, and level 3 keeps green. Five numbers are ignored,
    // so level 1 stays red.
    SensorRead given(kSensor3050 + L"DM=2\r\nDPI=500,750\r\nDC=1,2,3,4,5,6");
    EXPECT_EQ(given.out.DC[0], RGB(1, 2, 3));
    EXPECT_EQ(given.out.DC[1], RGB(4, 5, 6));
    EXPECT_EQ(given.out.DC[2], RGB(0, 255, 0));
    SensorRead wrongCount(kSensor3050 + L"DM=2\r\nDPI=500,750\r\nDC=1,2,3,4,5");
    EXPECT_EQ(wrongCount.out.DC[0], RGB(255, 0, 0));
}

// MDNUM 3, 6 and 9 give 1, 2 and 3 modes, while 4 stops the read. KEYY is 10 with one mode and 35
// in the other read cases. KM 42 gives 21 keys and KM 2 gives 1, but 15, 44 and 0 give none and
// end the read before keys and marks. So the result is 1 only when keys were read.
TEST(SensorSection, ReadingStopsAtABadModeOrKeyCount) {
    struct Case {
        const wchar_t* lines;
        int modes;
        int keyY; // 0: not read
        int keys;
    };
    const Case cases[] = {
        {L"MDNUM=4\r\nKeyMask=5", 0, 0, 0}, {L"MDNUM=3\r\nKM=15", 1, 10, 0},  {L"MDNUM=6\r\nKM=44", 2, 35, 0},
        {L"MDNUM=6\r\nKM=0", 2, 35, 0},     {L"MDNUM=6\r\nKM=42", 2, 35, 21}, {L"MDNUM=9\r\nKM=2", 3, 35, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        SensorRead r(kSensor3050 + c.lines + L"\r\nK1_1=1,11,0,1\r\nMark1=1,2,3,4");
        EXPECT_EQ(r.result, c.keys > 0 ? 1 : 0);
        EXPECT_EQ(r.out.nModeNum, c.modes);
        EXPECT_EQ(r.out.KEYY, c.keyY);
        EXPECT_EQ(r.out.nKeyNum, c.keys);
        EXPECT_EQ(r.out.KeyTable[0][0].FunID, c.keys ? 0x01000011u : 0u);
        EXPECT_EQ(r.out.nMarkNum, c.keys ? 1 : 0);
    }
    // KeyMask comes before MDNUM in the read, so a bad MDNUM still leaves it set.
    SensorRead stopped(kSensor3050 + L"MDNUM=4\r\nKeyMask=5");
    EXPECT_EQ(stopped.out.KeyMask, 5); // read before MDNUM
}

// KM 6 asks for three keys. Mode 1 has two and mode 2 has one, and each shortfall is reported.
// Mode 2 keeps its own key at the place K2_2 names. Mode 3 has none, so it copies mode 1 together
// with its matrix positions.
TEST(SensorSection, KeyTablesOfTheModes) {
    {
        // Mode 1 has fewer keys than KM says; modes 2 and 3 have none and copy mode 1.
        SensorRead r(kSensor3050 + L"KM=6\r\nK1_1=1,11,0,1\r\nK2_1=1,13,0,2\r\nK2_2=1,12,0,2");
        EXPECT_EQ(r.texts(), (std::vector<std::wstring>{L"Key num to small", L"Key num to small"}));
        EXPECT_EQ(r.out.KeyTable[1][0].FunID, 0u); // mode 2 had keys of its own
        EXPECT_EQ(r.out.KeyTable[1][1].FunID, 0x01000012u);
        EXPECT_EQ(r.out.KeyTable[2][1].FunID, 0x01000013u);
        EXPECT_EQ(r.out.KeyTable[2][1].MatrixInx, 2);
    }
    {
        // A record needs four numbers, so K1_1 with three leaves key 1 of mode 1 empty.
        SensorRead r(kSensor3050 + L"KM=2\r\nK1_1=1,11,0\r\nK1_2=1,11,0,1");
        EXPECT_EQ(r.out.KeyTable[0][0].FunID, 0u); // three numbers: empty
        EXPECT_EQ(r.out.KeyTable[1][0].FunID, 0x01000011u);
    }
}

// Records hold type, code, extra and matrix in hex, and code and matrix keep only their low byte
// (211 gives 0x11, 105 gives 5). Type 5 takes the extra as MacroID. Type 8 takes it as Param for
// A4, A6 and AD but not A8. Type 9 keeps it even when its index 4 is reported. Type B ignores it
// and takes ExKey of the given index. An unset or out-of-range index is an error, yet the key
// keeps its function word.
TEST(SensorSection, KeyTypes) {
    struct Case {
        const wchar_t* value;
        uint32_t funId;
        int matrix;
        uint32_t param;
        std::vector<std::wstring> messages;
    };
    const Case cases[] = {
        {L"1,211,0,105", 0x01000011, 5, 0, {}}, // low bytes of code and extra
        {L"3,26,0,7", 0x03000026, 7, 0, {}},
        {L"5,9,1234,3", 0x05000000, 3, 0, {}},
        {L"C,0,99,3", 0x0C000000, 3, 0, {}},
        {L"8,A4,40302,1", 0x080000A4, 1, 0x40302, {}},
        {L"8,A6,3,1", 0x080000A6, 1, 3, {}},
        {L"8,A8,3,1", 0x080000A8, 1, 0, {}}, // DPI up takes no parameter
        {L"9,2,77,4", 0x09000002, 4, 0x77, {}},
        {L"9,4,77,4", 0x09000004, 4, 0x77, {L"Wrong FUN_HW Index"}},
        {L"B,1,0,4", 0x0B000001, 4, 0x55, {}},
        {L"B,0,0,4", 0x0B000000, 4, 0, {L"UnSet ExKey Value"}},
        {L"B,6,0,4", 0x0B000006, 4, 0, {L"Wrong ExKey Index"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // ExKey2=85 in [MS] is what B,1 resolves to: 85 is 0x55.
        SensorRead r(kSensor3050 + L"KM=2\r\nK1_1=" + c.value, L"ExKey2=85");
        const KeyInfo& key = r.out.KeyTable[0][0];
        EXPECT_EQ(key.FunID, c.funId);
        EXPECT_EQ(key.MatrixInx, c.matrix);
        EXPECT_EQ(key.Param, c.param);
        EXPECT_EQ(r.texts(), c.messages);
        for (const auto& m : r.cfg.messages.messages)
            EXPECT_EQ(m.caption, L"Error");
    }
    SensorRead macro(kSensor3050 + L"KM=2\r\nK1_1=5,9,1234,3");
    EXPECT_EQ(macro.out.KeyTable[0][0].MacroID, 0x1234u);
    // A type 2 code carries two key codes, low byte first (4241 gives 41 and 42). The extra 1F
    // keeps only its low four bits, 0x0F, as modifiers.
    SensorRead keyboardKey(kSensor3050 + L"KM=2\r\nK1_1=2,4241,1F,3");
    const KeyInfo& k = keyboardKey.out.KeyTable[0][0];
    EXPECT_EQ(k.FunID, 0x020000A1u);
    EXPECT_EQ(k.Key1, 0x41);
    EXPECT_EQ(k.Key2, 0x42);
    EXPECT_EQ(k.Modifiers, 0x0F);
    // Custom key AD also copies its parameter into gVar.ms.CustomKeyValue, which outlives this
    // read.
    SensorRead custom(kSensor3050 + L"KM=2\r\nK1_1=8,AD,1234,3");
    EXPECT_EQ(custom.out.KeyTable[0][0].Param, 0x1234u);
    EXPECT_EQ(gVar.ms.CustomKeyValue, 0x1234u);
}

TEST(SensorSection, GunPresetKeys) {
    struct Case {
        const wchar_t* param;
        const wchar_t* shootSpeed;
        uint32_t packed;
        COLORREF colour;
    };
    // GunValue default: gun 0 = 13,40,10; gun 1 = 11,45,10; gun 6 = 8,0,8. GunColor default: red, blue, green, ...
    const Case cases[] = {
        {L"0", L"1", 0x190D0000, RGB(255, 0, 0)},        // value from the table, rate 25
        {L"121", L"1", 0x190A0021, RGB(0, 0, 255)},      // gun 1 sight 2, colour 1
        {L"0", L"130", 0x820D0000, RGB(255, 0, 0)},      // rate from ShootSpeed
        {L"7AFF0000", L"1", 0x7AFF0000, RGB(255, 0, 0)}, // value and rate as given
        {L"226", L"1", 0x19080026, RGB(0, 255, 0)},      // gun 6 sight 2
        {L"F00", L"1", 0x190D0000, 0},                   // a colour index past the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        SensorRead r(kSensor3050 + L"KM=2\r\nK1_1=8,C0," + c.param + L",8",
                     std::wstring(L"ShootSpeed=") + c.shootSpeed);
        const KeyInfo& key = r.out.KeyTable[0][0];
        EXPECT_TRUE(r.texts().empty()) << Joined(r.cfg.messages);
        EXPECT_EQ(key.FunID, 0x080000C0u);
        EXPECT_EQ(key.Param, c.packed);
        EXPECT_EQ(key.GunColor, c.colour);
    }
    // Gun or sight outside the 21 values, with no value of its own: refused.
    for (const wchar_t* param : {L"7", L"30", L"F0"}) {
        SensorRead r(kSensor3050 + L"KM=2\r\nK1_1=8,C0," + param + L",8");
        EXPECT_EQ(r.texts(), std::vector<std::wstring>{L"Wrong gun index"}) << param;
        EXPECT_EQ(r.out.KeyTable[0][0].FunID, 0u);
    }
}

TEST(SensorSection, Marks) {
    // Each Mark takes left, top, width and height and is stored as a rectangle, so 10,20,30,40
    // gives right 40 and bottom 60. Records with three or five numbers are reported and left empty
    // but still counted. The missing Mark5 ends the list at four.
    SensorRead r(kSensor3050 + L"KM=6\r\nMark1=10,20,30,40\r\nMark2=1,2,3\r\nMark3=5,6,7,8,9\r\nMark4=1,1,1,1\r\n"
                               L"Mark6=2,2,2,2");
    EXPECT_EQ(r.texts(), (std::vector<std::wstring>{L"Mark value error", L"Mark value error"}));
    EXPECT_EQ(r.out.Mark[0].left, 10);
    EXPECT_EQ(r.out.Mark[0].right, 40);
    EXPECT_EQ(r.out.Mark[0].bottom, 60);
    EXPECT_EQ(r.out.Mark[1].right, 0);
    EXPECT_EQ(r.out.Mark[3].right, 2);
    EXPECT_EQ(r.out.Mark[5].right, 0); // Mark5 absent ends the list
    EXPECT_EQ(r.out.nMarkNum, 4);
}
