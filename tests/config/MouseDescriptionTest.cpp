/*
 * Checks ReadMouseDescription, which fills the shared gVar.ms from the [MS] section and sets
 * pSensorCfg. The number passed to ConfigFile as MsFw selects the family-dependent defaults, which
 * tables are read and the built-in effect set. Messages land in cfg.messages with a caption.
 * QuietMouse supplies a section that raises no messages of its own, so each case sees only what
 * its added lines cause. MouseEffectCount counts the offered effect entries after the read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"

using configtest::ConfigFile;
using configtest::Joined;
using configtest::QuietMouse;

namespace {

// Used where a case compares only message texts, not captions.
std::vector<std::wstring> Texts(const ConfigFile& cfg) {
    return cfg.messages.texts();
}

} // namespace

// An empty [MS] with MsFw 1 gives every default shown. The default sensor 0x3050 has no section in
// the file, so pSensorCfg stays null and a message names that sensor, next to the one for the
// missing password.
TEST(MouseDescription, DefaultsOfAnEmptySection) {
    ConfigFile cfg(L"[MS]\r\n", 1);
    EXPECT_EQ(ReadMouseDescription(), 1);
    const MouseDescription& ms = gVar.ms;
    EXPECT_EQ(ms.VID, 9610);
    EXPECT_EQ(ms.PID, 4103); // low four bits of MsFw 1
    EXPECT_EQ(ms.ShowDpiColor, 1);
    EXPECT_EQ(ms.ShowPUBGMenu, 1);
    EXPECT_EQ(ms.ApplyMode, 1);
    EXPECT_EQ(ms.LedOffVal, 3);
    EXPECT_EQ(ms.LOD, 655878);
    EXPECT_EQ(ms.ShowLed1, 1);
    EXPECT_EQ(ms.ShowLed2, 0);
    EXPECT_EQ(ms.MsMoveSpeed, 10);
    EXPECT_EQ(ms.KbIC, 0x347);
    EXPECT_EQ(ms.ShowEx, 65793);
    EXPECT_EQ(ms.clrChijiBkg, RGB(4, 106, 157));
    EXPECT_EQ(ms.RGBIndex[0], 0);
    EXPECT_EQ(ms.RGBIndex[2], 2);
    EXPECT_EQ(ms.clrEffectTail[6], RGB(250, 198, 3));
    EXPECT_EQ(ms.nPickColorNum, 7);
    EXPECT_EQ(ms.PickColor[6].colour, RGB(255, 255, 255));
    EXPECT_EQ(ms.PickColor[6].number, 7);
    EXPECT_EQ(ms.Sensor, 0x3050u);
    // Without fire keys the gun tables are not read.
    EXPECT_EQ(ms.GunValue[0], 0);
    // No password and no sensor section: both are reported.
    EXPECT_EQ(Texts(cfg),
              (std::vector<std::wstring>{L"Psd value error", L"set_cur_sensor:  pSensorCfg=null for 0x3050"}));
    EXPECT_EQ(pSensorCfg, nullptr);
}

// Trace of a few values: PID 70000 keeps its low 16 bits, 4464, and USBString keeps its first 29
// characters. ShowLED 513 is 0x201, split into ShowLed1 1 and ShowLed2 2. KeySwVk and LedParam are
// read as hex while KeySwVkMatrix is decimal. ShowUsbRateForPUBG 1000 becomes 0x1000, and Sensor
// 12368 is 0x3050.
TEST(MouseDescription, ValuesAsGiven) {
    ConfigFile cfg(QuietMouse(L"VID=1234\r\nPID=70000\r\nUSBString=Some Mouse Name That Is Far Too Long For It\r\n"
                              L"ShowLED=513\r\nMsMoveSpeed=7\r\nRGBIndex=2,0,1\r\nShowEffect=1\r\n"
                              L"clrEffectTail=1,2,3,4,5,6\r\nKeySwVk=2C,91,13\r\nKeySwVkMatrix=90,96,102\r\n"
                              L"ExKey2=85\r\nLedParam=A,B,C\r\nShowUsbRateForPUBG=500,1000\r\nSensor=12368\r\n"
                              L"PickColor=10,20,30,4,0,0,0,5,1,1,1,6\r\n") +
                       L"[KB]\r\nVID=9610\r\nPID=22\r\n",
                   0x22);
    ReadMouseDescription();
    EXPECT_EQ(Joined(cfg.messages), L"");
    const MouseDescription& ms = gVar.ms;
    EXPECT_EQ(ms.VID, 1234);
    EXPECT_EQ(ms.PID, 70000 & 0xFFFF);
    EXPECT_STREQ(ms.USBString, L"Some Mouse Name That Is Far T");
    EXPECT_EQ(ms.ShowLed1, 1);
    EXPECT_EQ(ms.ShowLed2, 2);
    EXPECT_EQ(ms.MsMoveSpeed, 7);
    EXPECT_EQ(ms.RGBIndex[0], 2);
    EXPECT_EQ(ms.clrEffectTail[0], RGB(1, 2, 3));
    EXPECT_EQ(ms.clrEffectTail[1], RGB(4, 5, 6));
    EXPECT_EQ(ms.clrEffectTail[2], RGB(255, 255, 255)); // not given: the default stays
    EXPECT_EQ(ms.KeySwVk[1], 0x91);
    EXPECT_EQ(ms.KeySwVkMatrix[2], 102);
    // The keyboard ids for the key switch come from VID and PID in [KB], not from [MS].
    EXPECT_EQ(ms.KeySwKbVID, 9610);
    EXPECT_EQ(ms.KeySwKbPID, 22);
    // ExKey2 fills ExKey[1]; key numbers in the file count from one.
    EXPECT_EQ(ms.ExKey[1], 85);
    EXPECT_EQ(ms.LedParam[2], 0xC);
    EXPECT_EQ(ms.LedParam2[2], 0xC); // a copy when LedParam2 is absent
    EXPECT_EQ(ms.ShowUsbRateForPUBG[1], 0x1000);
    EXPECT_EQ(ms.nPickColorNum, 1); // the black quadruple ends the palette
    EXPECT_EQ(ms.PickColor[0].number, 4);
    // Fire keys: the default gun tables.
    EXPECT_EQ(ms.GunColor[6], RGB(255, 255, 255));
    EXPECT_EQ(ms.GunValue[20], 8);
    EXPECT_EQ(ms.DpiSW[0], 0); // DPI switch codes only above 255
    ASSERT_NE(pSensorCfg, nullptr);
    EXPECT_EQ(pSensorCfg, &gVar.ms.Sensors[0]);
}

// Only the two codes whose low four bits are 1 (1 and 0x21) get 4103. Codes 2, 3 and 0x300 get 40,
// so the higher bytes do not matter here.
TEST(MouseDescription, ProductIdDefaultFollowsTheFamily) {
    const std::pair<int, int> cases[] = {{1, 4103}, {0x21, 4103}, {2, 40}, {3, 40}, {0x300, 40}};
    for (auto [msFw, pid] : cases) {
        ConfigFile cfg(QuietMouse(), msFw);
        ReadMouseDescription();
        EXPECT_EQ(gVar.ms.PID, pid) << msFw;
    }
}

// PSD needs exactly four numbers, else PSD[0] stays 0. A SnipMenu entry of 16 is cut to 15 and
// later entries are kept. The GunValue cases use MsFw 0x10: a list of other than 21 numbers is
// reported, yet it is still read up to 21 entries with the default left beyond. DpiSW is read at
// 0x101 but not at 0xFF.
TEST(MouseDescription, MessagesAndWhatStays) {
    const std::wstring twenty = L"GunValue=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20";
    struct Case {
        const wchar_t* name;
        int msFw;
        std::wstring ms;
        std::vector<std::wstring> messages;
        std::function<void(const MouseDescription&)> check;
    };
    const Case cases[] = {
        {L"three password bytes",
         1,
         L"PSD=1,2,3",
         {L"Psd value error"},
         [](const MouseDescription& ms) { EXPECT_EQ(ms.PSD[0], 0); }},
        {L"five password bytes",
         1,
         L"PSD=1,2,3,4,5",
         {L"Psd value error"},
         [](const MouseDescription& ms) { EXPECT_EQ(ms.PSD[0], 0); }},
        {L"RGB index above 2",
         1,
         L"RGBIndex=0,1,3",
         {L"Wrong RGBIndex value"},
         [](const MouseDescription& ms) { EXPECT_EQ(ms.RGBIndex[2], 2); }},
        {L"key switch without keyboard id",
         1,
         L"KeySwVk=5",
         {L"KB PID is Null"},
         [](const MouseDescription& ms) { EXPECT_EQ(ms.KeySwVk[0], 5); }},
        {L"too many DPI lock menus",
         1,
         L"SnipMenu=1,16,3",
         {L"Dpi lock menus > 15"},
         [](const MouseDescription& ms) {
             EXPECT_EQ(ms.SnipMenu[1], 15);
             EXPECT_EQ(ms.SnipMenu[2], 3);
         }},
        {L"twenty gun values",
         0x10,
         twenty,
         {L"GunValue number!=21"},
         [](const MouseDescription& ms) {
             EXPECT_EQ(ms.GunValue[19], 20);
             EXPECT_EQ(ms.GunValue[20], 8); // the default beyond what was read
         }},
        {L"twenty-two gun values",
         0x10,
         twenty + L",21,22",
         {L"GunValue number!=21"},
         [](const MouseDescription& ms) { EXPECT_EQ(ms.GunValue[20], 21); }},
        {L"DPI switch codes",
         0x101,
         L"DpiSW=1,2,A",
         {},
         [](const MouseDescription& ms) {
             EXPECT_EQ(ms.DpiSW[2], 0xA);
             EXPECT_EQ(ms.DpiSW2[2], 0xA); // a copy when DpiSW2 is absent
         }},
        {L"second DPI switch codes",
         0x101,
         L"DpiSW=1,2,A\r\nDpiSW2=3,4,5",
         {},
         [](const MouseDescription& ms) { EXPECT_EQ(ms.DpiSW2[0], 3); }},
        {L"no DPI switch codes up to 255",
         0xFF,
         L"DpiSW=1,2,A",
         {},
         [](const MouseDescription& ms) { EXPECT_EQ(ms.DpiSW[2], 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFile cfg(QuietMouse(c.ms), c.msFw);
        ReadMouseDescription();
        EXPECT_EQ(Texts(cfg), c.messages);
        for (const auto& m : cfg.messages.messages)
            EXPECT_EQ(m.caption, m.text == L"Wrong RGBIndex value" ? L"Warning" : L"Error");
        c.check(gVar.ms);
    }
}

// The set and the offered count follow MsFw: 0x22 gives 11 entries, 0x13 gives 12, 0x11 and 0x112
// give 4, and 0x301 gives 5. In each set the last counted entry has code 0. ShowReaction 2 changes
// entry 10 of set B from 0 colours to 7.
TEST(MouseEffects, BuiltInSetsByFamily) {
    struct Case {
        int msFw;
        int showReaction;
        int count;          // offered entries, the last with code 0
        int tenthColourNum; // entry 10's colour count (when there is one)
        COLORREF secondColour;
    };
    const Case cases[] = {
        {0x22, 0, 11, 1, RGB(0, 0, 255)},  // set A
        {0x13, 0, 12, 0, RGB(0, 0, 255)},  // set B
        {0x13, 2, 12, 7, RGB(0, 0, 255)},  // set B, reaction
        {0x11, 0, 4, -1, RGB(0, 255, 0)},  // set C
        {0x112, 0, 4, -1, RGB(0, 255, 0)}, // low bits 2 but above 255: set C
        {0x301, 0, 5, -1, RGB(0, 255, 0)}, // set D
    };
    for (const Case& c : cases) {
        // MsFw times ten plus ShowReaction gives each case a distinct trace value; for example,
        // 0x13 with 2 gives 192.
        SCOPED_TRACE(c.msFw * 10 + c.showReaction);
        ConfigFile cfg(QuietMouse(L"ShowReaction=" + std::to_wstring(c.showReaction)), c.msFw);
        ReadMouseDescription();
        EXPECT_EQ(MouseEffectCount(), c.count);
        EXPECT_EQ(gVar.ms.LedOpt[c.count - 1].code, 0);
        EXPECT_EQ(gVar.ms.LedOpt[0].colours[1], c.secondColour);
        if (c.tenthColourNum >= 0) {
            EXPECT_EQ(gVar.ms.LedOpt[9].colourNum, c.tenthColourNum);
        }
    }
}

// LedOptN sets entry N-1 as code (255 meaning N), level1Shown, level2Shown, kindShown, a fifth
// number, colourNum and then colour triples. In LedOpt6, colourNum 200 is capped at 8. Its 23
// colour numbers fill the triples from 10,20,30 to 11,12,13, and the eighth gets 14, 15 and a
// missing 0.
TEST(MouseEffects, LedOptKeys) {
    ConfigFile cfg(QuietMouse(L"LedOpt3=255,1,0,0,0,3\r\nLedOpt5=9,0,1\r\nLedOpt6=40,1,1,1,1,200,"
                              L"10,20,30,40,50,60,70,80,90,1,2,3,4,5,6,7,8,9,11,12,13,14,15\r\nLedOpt14=7"),
                   0x22);
    ReadMouseDescription();
    const MouseEffectOpt* e = gVar.ms.LedOpt;
    EXPECT_EQ(e[2].code, 3); // 255 stands for the entry's own number
    EXPECT_EQ(e[2].level1Shown, 1);
    EXPECT_EQ(e[2].colourNum, 3);
    EXPECT_EQ(e[2].colours[3], RGB(128, 0, 255)); // six numbers leave the built-in colours
    EXPECT_EQ(e[4].code, 9);
    EXPECT_EQ(e[4].level1Shown, 0);
    EXPECT_EQ(e[4].level2Shown, 1);
    EXPECT_EQ(e[4].kindShown, 0); // not given: as the built-in set had it
    EXPECT_EQ(e[5].colourNum, 8); // more than the eight colour buttons: capped
    EXPECT_EQ(e[5].colours[0], RGB(10, 20, 30));
    EXPECT_EQ(e[5].colours[6], RGB(11, 12, 13));
    EXPECT_EQ(e[5].colours[7], RGB(14, 15, 0)); // a number not given counts as 0
    EXPECT_EQ(e[13].offered, 1);
    EXPECT_EQ(e[13].code, 7);
    // Entry 12 is not offered, so the count stops at 11 even though entry 14 is set.
    EXPECT_EQ(MouseEffectCount(), 11);
}
