/*
 * Checks ReadKeyboardDescription and ReadPadDescription against hand-written [KB] and [PAD] text.
 * The tests cover the built-in defaults of an empty section, values as written, counts capped at
 * their tables, and which bad values bring which message and caption. They also check how the
 * outline points and the LedOpt number lists are parsed. Each test builds its own ConfigFile with
 * keyboard family code 20 (or pad code 40), so it reads into a freshly cleared gVar.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigFixture.h"
#include "config/GlobalVars.h"

using configtest::ConfigFile;
using configtest::Joined;

namespace {

// Wraps lines in a [KB] section; for example, Kb(L"EffectNum=3") gives "[KB]\r\nEffectNum=3\r\n".
std::wstring Kb(const std::wstring& lines) {
    return L"[KB]\r\n" + lines + L"\r\n";
}

} // namespace

TEST(KeyboardDescription, DefaultsOfAnEmptySection) {
    ConfigFile cfg(Kb(L""), 0, 20);
    // The reader returns 1 even when the section gives nothing.
    EXPECT_EQ(ReadKeyboardDescription(), 1);
    EXPECT_TRUE(cfg.messages.messages.empty()) << Joined(cfg.messages);
    const KeyboardDescription& kb = gVar.kb;
    EXPECT_EQ(kb.ShowEffect, 65535);
    EXPECT_EQ(kb.SpeedNum, 4);
    EXPECT_EQ(kb.FrameKey, 1);
    EXPECT_EQ(kb.NeonSpeed[0], 50);
    EXPECT_EQ(kb.NeonSpeed[4], 15);
    EXPECT_EQ(kb.rcKB.left, 280);
    EXPECT_EQ(kb.rcKB.bottom, 365);
    EXPECT_EQ(kb.nUnRectPtNum, 0);
    EXPECT_EQ(kb.LedModeSelectOffset, 4);
    EXPECT_EQ(kb.EffectOffset, 18);
    EXPECT_EQ(kb.EffectNum, 13);
    EXPECT_EQ(kb.RGBIndex[0], 2);
    EXPECT_EQ(kb.nLEDParamNum, 28);
    EXPECT_EQ(kb.LEDParam[10], 0);
    EXPECT_EQ(kb.LEDParam[11], 35);
    EXPECT_EQ(kb.GaoshouIndex, 13);
    EXPECT_EQ(kb.GaoshouAddr, 172);
    EXPECT_EQ(kb.GaoshouGroupNum, 5);
    EXPECT_EQ(kb.CustomGp[1], 4);
    EXPECT_EQ(kb.clrGaoshou, RGB(255, 255, 255));
    EXPECT_EQ(kb.GaoshouKeyNum[0], 0);
    EXPECT_EQ(kb.LedOpt[0].code, 5);
    EXPECT_EQ(kb.LedOpt[4].flags[0], 0);
    EXPECT_EQ(kb.LedOpt[12].code, 18);
    EXPECT_EQ(kb.LedOpt[12].colours[6], RGB(255, 255, 255));
    EXPECT_EQ(kb.LedOpt[13].code, 0);
    EXPECT_EQ(kb.KeyCount, 0);
    EXPECT_EQ(kb.MaxEftKeyIndex, 0);
}

// [OPT] is read along with [KB]: Direct2=5,1,2 fills row 1 of kb.Direct, so Direct[1][2] is 2.
TEST(KeyboardDescription, ValuesAsGiven) {
    ConfigFile cfg(
        L"[OPT]\r\nDirect2=5,1,2\r\n" +
            Kb(L"VID=9610\r\nPID=22\r\nRespireType=258\r\nPSD=A1,B2,C3\r\nrcKB=10,20,300,100\r\n"
               L"DefLed=FF,10\r\nNeonSpeed=9\r\nColorIndex=6\r\nGaoshouGroupNum=3\r\nGaoshouKey1=57,41\r\n"
               L"GaoshouKey2=26\r\nGaoshouKey3=\r\nCustomGp=1,2\r\nLEDParam=1,2,3,4,5,6,7,8,9,A,B,C,D,E,F,10,"
               L"11,12,13,14,15,16,17,18,19,1A\r\nMaxEftKeyIndex=88\r\n"
               L"[KBKEY]\r\nK1=1,2,3,4,2,41,0,5,6"),
        0, 20);
    ReadKeyboardDescription();
    EXPECT_TRUE(cfg.messages.messages.empty()) << Joined(cfg.messages);
    const KeyboardDescription& kb = gVar.kb;
    EXPECT_EQ(kb.VID, 9610);
    EXPECT_EQ(kb.RespireType, 2); // an 8-bit value
    EXPECT_EQ(kb.Direct[1][2], 2);
    EXPECT_EQ(kb.nPsdLen, 3);
    EXPECT_EQ(kb.PSD[2], 0xC3);
    EXPECT_EQ(kb.rcKB.right, 310); // x, y, width, height
    // The bottom is 20 + 100 = 120, just as the right is 10 + 300 = 310.
    EXPECT_EQ(kb.rcKB.bottom, 120);
    EXPECT_EQ(kb.DefLed[0], 0xFF);
    EXPECT_EQ(kb.NeonSpeed[0], 9);
    // NeonSpeed=9 replaces only the first speed; the second keeps its built-in 40.
    EXPECT_EQ(kb.NeonSpeed[1], 40);
    EXPECT_EQ(kb.GaoshouKeyNum[0], 2);
    EXPECT_EQ(kb.GaoshouKey[0][1], 0x41);
    EXPECT_EQ(kb.GaoshouKeyNum[1], 1);
    // GaoshouKey3 is present but empty, so its group counts zero keys.
    EXPECT_EQ(kb.GaoshouKeyNum[2], 0);
    EXPECT_EQ(kb.CustomGp[0], 1);
    // 26 numbers are given, so the count follows the list rather than the default 28.
    EXPECT_EQ(kb.nLEDParamNum, 26);
    EXPECT_EQ(kb.KeyCount, 1);
    EXPECT_EQ(kb.MaxEftKeyIndex, 88);
}

// GaoshouGroupNum 12 is capped at 10. Because GaoshouKey2 is missing, group 3 stays empty even
// though GaoshouKey3 is written.
TEST(KeyboardDescription, GameKeyGroupsEndAtTheFirstAbsentOne) {
    ConfigFile cfg(Kb(L"GaoshouGroupNum=12\r\nGaoshouKey1=1\r\nGaoshouKey3=3"), 0, 20);
    ReadKeyboardDescription();
    EXPECT_EQ(gVar.kb.GaoshouGroupNum, 10);
    EXPECT_EQ(gVar.kb.GaoshouKeyNum[0], 1);
    EXPECT_EQ(gVar.kb.GaoshouKeyNum[2], 0);
}

TEST(KeyboardDescription, Checks) {
    struct Case {
        std::wstring lines;
        std::vector<std::wstring> messages;
        const wchar_t* caption;
    };
    // EffectOffset 60 passes and 61 warns. EffectNum 17 passes with a 34-number LEDParam; 18 warns
    // on its own and warns twice with a two-number LEDParam. RGBIndex warns on a repeated index or
    // on 3, while 1,2,0 passes. An outline whose last point (10,11) differs from its first (10,10)
    // is an error, and so is an rcKB with three numbers.
    const Case cases[] = {
        {L"EffectOffset=60", {}, nullptr},
        {L"EffectOffset=61", {L"Invalid nEffectOffset"}, L"Warning"},
        {L"EffectNum=17\r\nLEDParam=1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2,1,2", {}, nullptr},
        {L"EffectNum=18", {L"Invalid nEffectNum"}, L"Warning"},
        {L"EffectNum=18\r\nLEDParam=1,2", {L"Invalid nEffectNum", L"Invalid LEDParam"}, L"Warning"},
        {L"RGBIndex=0,1,1", {L"R G B Index Error"}, L"Warning"},
        {L"RGBIndex=0,0,3", {L"R G B Index Error"}, L"Warning"},
        {L"RGBIndex=1,2,0", {}, nullptr},
        {L"LEDParam=7,35,7,35,7,35,7,35,7,35", {L"Invalid LEDParam"}, L"Warning"},
        {L"ColorIndex=7", {L"Invalid gVar.nColorIndex"}, L"Warning"},
        {L"UnRectKey=12,10,10,30,10,30,30,10,30,10,11", {L"EnterPt[0]!=EnterPt[Last] "}, L"Error"},
        {L"rcKB=1,2,3", {L"Wrong rect num"}, L"Error"},
    };
    // Each case gets a fresh file, and every message in a case must carry that case's caption.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        ConfigFile cfg(Kb(c.lines), 0, 20);
        ReadKeyboardDescription();
        EXPECT_EQ(cfg.messages.texts(), c.messages);
        for (const auto& m : cfg.messages.messages)
            EXPECT_EQ(m.caption, c.caption);
    }
}

// A refused RGBIndex leaves the default order in place and does not change the effect count of 13.
TEST(KeyboardDescription, RgbIndexErrorKeepsTheDefaultOrder) {
    ConfigFile cfg(Kb(L"RGBIndex=0,0,3"), 0, 20);
    ReadKeyboardDescription();
    EXPECT_EQ(gVar.kb.RGBIndex[0], 2);
    EXPECT_EQ(gVar.kb.RGBIndex[2], 0);
    EXPECT_EQ(KbEffectCount(), 13);
}

// EffectNum keeps the written value, even -4 or 1000, while KbEffectCount keeps it within 0 to 18.
TEST(KeyboardDescription, EffectCountNeverPassesTheTable) {
    for (auto [given, count] : {std::pair{18, 18}, {1000, 18}, {-4, 0}, {0, 0}}) {
        ConfigFile cfg(Kb(L"EffectNum=" + std::to_wstring(given)), 0, 20);
        ReadKeyboardDescription();
        EXPECT_EQ(gVar.kb.EffectNum, given);
        EXPECT_EQ(KbEffectCount(), count);
    }
}

TEST(KeyboardDescription, OutlineKey) {
    {
        // After the key number 12 come five points, (10,10), (30,10), (30,30), (10,30) and
        // (10,10), the last repeating the first.
        ConfigFile cfg(Kb(L"UnRectKey=12,10,10,30,10,30,30,10,30,10,10"), 0, 20);
        ReadKeyboardDescription();
        EXPECT_TRUE(cfg.messages.messages.empty());
        EXPECT_EQ(gVar.kb.UnRectKey, 12);
        EXPECT_EQ(gVar.kb.nUnRectPtNum, 5);
        EXPECT_EQ(gVar.kb.UnRectPt[2].x, 30);
        EXPECT_EQ(gVar.kb.UnRectPt[2].y, 30);
    }
    {
        // The points end at the first x of 0; three points are too few.
        ConfigFile cfg(Kb(L"UnRectKey=12,10,10,30,10,30,30,0,0,10,10"), 0, 20);
        ReadKeyboardDescription();
        EXPECT_TRUE(cfg.messages.messages.empty());
        EXPECT_EQ(gVar.kb.nUnRectPtNum, 0);
    }
}

TEST(KeyboardDescription, LedOptWithTheSharedSixthNumber) {
    ConfigFile cfg(Kb(L"LedOpt2=7,1,0,0,0,200\r\nLedOpt3=9,0\r\nLedOpt18=4,1,1,1,1,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,"
                      L"16,17,18,19,20,21,22"),
                   0, 20);
    ReadKeyboardDescription();
    const KbEffectOpt* e = gVar.kb.LedOpt;
    EXPECT_EQ(e[1].code, 7);
    // The sixth number, 200, is read both as flags[4] and as the red part of the first colour, and
    // the colours after it are zero.
    EXPECT_EQ(e[1].flags[4], 200);
    EXPECT_EQ(e[1].colours[0], RGB(200, 0, 0));
    for (int c = 1; c < 7; ++c)
        EXPECT_EQ(e[1].colours[c], 0u) << c;
    EXPECT_EQ(e[2].code, 9);
    EXPECT_EQ(e[2].flags[0], 0);
    // LedOpt3 gives only a code and one flag, so the remaining flags and colours keep their
    // built-in values.
    EXPECT_EQ(e[2].flags[1], 1); // not given: the built-in flag stays
    EXPECT_EQ(e[2].colours[1], RGB(0, 0, 255));
    // Colour c reads numbers 6+3c to 8+3c, counting from 1. So colours[6] takes numbers 24 to 26,
    // the values 19, 20 and 21, and the 27th number, 22, is dropped.
    EXPECT_EQ(e[17].colours[6], RGB(19, 20, 21)); // 26 numbers at most
}

TEST(PadDescription, ValuesAndDefaults) {
    {
        ConfigFile cfg(L"[PAD]\r\n", 0, 0, 40);
        ReadPadDescription();
        EXPECT_TRUE(cfg.messages.messages.empty());
        EXPECT_EQ(gVar.pad.ptPadDlg.x, 360);
        EXPECT_EQ(gVar.pad.ptEft2.y, 372);
        EXPECT_EQ(gVar.pad.EftGridW, 16);
    }
    {
        ConfigFile cfg(L"[PAD]\r\nVID=9610\r\nPID=65584\r\nShowEffect=2047\r\nPSD=5A,A5,77\r\nptPadDlg=1,2\r\n"
                       L"LedParam=10,20\r\nptEft1=7\r\nEftGridW=20\r\n",
                       0, 0, 40);
        ReadPadDescription();
        // ptEft1 has one number, which gives the only message, and its x keeps 23 instead of
        // taking 7.
        EXPECT_EQ(cfg.messages.texts(), std::vector<std::wstring>{L"Wrong POINT num"});
        // 65584 is 65536 + 48, so the PID keeps only its low 16 bits, 48.
        EXPECT_EQ(gVar.pad.PID, 48);
        EXPECT_EQ(gVar.pad.PSD[0], 0x5A);
        EXPECT_EQ(gVar.pad.PSD[1], 0xA5);
        EXPECT_EQ(gVar.pad.ptPadDlg.y, 2);
        EXPECT_EQ(gVar.pad.LedParam[1], 0x20);
        EXPECT_EQ(gVar.pad.ptEft1.x, 23);
        EXPECT_EQ(gVar.pad.EftGridW, 20);
    }
}
