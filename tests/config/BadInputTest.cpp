/*
 * Feeds the configuration readers malformed cfg.ini text and checks where each value ends up. Each
 * test builds a ConfigFile, which writes the text and resets gVar and the sensor table, then calls
 * the readers. The checks are of two kinds: bounds that must hold whatever the input (capacities,
 * non-negative counts), and exact results where a bad value is refused, clamped, cut to a byte or
 * truncated. Each test also compares the recorded message boxes, either against a list of allowed
 * texts or against the exact list.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConfigFixture.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"

using configtest::ConfigFile;
using configtest::Joined;
using configtest::QuietMouse;

namespace {

// Joins count copies with commas and no blanks; for example, Repeated(3, L"7") gives "7,7,7", and
// a count of 0 gives an empty string.
std::wstring Repeated(int count, const std::wstring& number) {
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += (i ? L"," : L"") + number;
    return text;
}

// Every device section as start-up reads them.
void ReadAllSections() {
    ReadMouseDescription();
    ReadKeyboardDescription();
    ReadPadDescription();
    PrepareMouseKeyList();
    ReadFnKeys();
    ReadGestureKeys();
}

} // namespace

// Every list key in every section gets ten thousand 1s, far more than any capacity. This shows
// that each reader stops at its limit.
TEST(BadInput, TenThousandNumbersInEveryList) {
    const std::wstring many = Repeated(10000, L"1");
    std::wstring text = L"[MS]\r\n";
    for (const wchar_t* key :
         {L"RGBIndex", L"clrEffectTail", L"KeySwVk", L"KeySwVkMatrix", L"LedOpt1", L"LedParam", L"LedParam2", L"DpiSW",
          L"DpiSW2", L"SnipMenu", L"PSD", L"PickColor", L"GunColor", L"GunValue", L"ShowUsbRateForPUBG"})
        text += std::wstring(key) + L"=" + many + L"\r\n";
    // Sensor=12368 is 0x3050 in decimal, the id that FindSensor looks up below.
    text += L"[SENSOR_1]\r\nSensor=12368\r\nDPISET=" + many + L"\r\nDPIHW=" + many + L"\r\nDPILK=" + many +
            L"\r\nDPI=" + many + L"\r\nDC=" + many + L"\r\nK1_1=" + many + L"\r\nMark1=" + many + L"\r\n";
    text += L"[KB]\r\nVID=1\r\nPID=2\r\nShowGest=1\r\n";
    for (const wchar_t* key : {L"ColorfulEffect", L"NeonSpeed", L"PSD", L"DefLed", L"UnRectKey", L"RGBIndex",
                               L"LEDParam", L"CustomGp", L"GaoshouKey1", L"LedOpt1"})
        text += std::wstring(key) + L"=" + many + L"\r\n";
    text += L"[KBKEY]\r\nK1=" + many + L"\r\n[FN]\r\nK1=" + many + L"\r\n[GEST]\r\nK1=" + many + L"\r\n";
    text += L"[PAD]\r\nPSD=" + many + L"\r\nLedParam=" + many + L"\r\n[OPT]\r\nDirect1=" + many + L"\r\n";
    ConfigFile cfg(text, 0x122, 20, 40);
    ReadAllSections();

    // Every list stops at its capacity; what needs an exact count is refused.
    EXPECT_EQ(FindSensor(0x3050)->nCount, kMaxSensorDpi);
    EXPECT_EQ(gVar.ms.nPickColorNum, kPaletteEntries);
    EXPECT_EQ(gVar.ms.LedOpt[0].colourNum, 1);
    EXPECT_EQ(gVar.ms.PSD[0], 0);
    EXPECT_EQ(gVar.ms.Sensors[0].DPI[0], 750); // ten levels for six: the built-in ones
    EXPECT_EQ(gVar.ms.Sensors[0].DC[0], RGB(255, 0, 0));
    EXPECT_EQ(gVar.ms.Sensors[0].KeyTable[0][0].FunID, 0u);
    EXPECT_EQ(gVar.ms.Sensors[0].nMarkNum, 0);
    EXPECT_EQ(gVar.kb.nLEDParamNum, kLedParamBytes);
    EXPECT_EQ(gVar.kb.nUnRectPtNum, kUnRectPoints);
    EXPECT_EQ(gVar.kb.GaoshouKeyNum[0], kGaoshouGroupKeys);
    EXPECT_EQ(gVar.kb.nPsdLen, 6);
    // [KBKEY] has only K1, so there is one key, and its number fields all read 1.
    EXPECT_EQ(gVar.kb.KeyCount, 1);
    EXPECT_EQ(gVar.kb.defKEY[0].MatrixInx, 1);
    EXPECT_EQ(gVar.kb.defKEY[0].FnIndex, 1);
    EXPECT_EQ(gVar.kb.GestKey[0].MatrixInx, 1);
    // Only the messages of the refused values: the password, the gun values, the level count (whose built-in
    // levels are not in the replaced DPI list) and the mark.
    for (const auto& m : cfg.messages.messages)
        EXPECT_TRUE(m.text == L"Psd value error" || m.text == L"GunValue number!=21" || m.text == L"DPI != DM." ||
                    m.text.rfind(L"Wrong default dpi value: ", 0) == 0 || m.text == L"Mark value error")
            << m.text;
}

// Each case gives only the family code its readers need. The bound checks then run over every
// sensor slot and every keyboard key, whichever ones the case touched.
TEST(BadInput, NegativeAndHugeNumbers) {
    struct Case {
        const wchar_t* name;
        std::wstring text;
        int msFw, kbFw;
    };
    const Case cases[] = {
        {L"negative DM", QuietMouse(L"", L"DM=-5"), 0x22, 0},
        {L"huge DM", QuietMouse(L"", L"DM=99999\r\nDPI=750,1000,1500,2000,2500,3000,3500,4000,750,750"), 0x22, 0},
        {L"negative KM", QuietMouse(L"", L"KM=-2"), 0x22, 0},
        {L"negative MDNUM", QuietMouse(L"", L"MDNUM=-9"), 0x22, 0},
        {L"negative key numbers", QuietMouse(L"", L"KM=2\r\nK1_1=-1,-1,-1,-1\r\nK2_1=8,C0,-1,1"), 0x22, 0},
        {L"huge key numbers", QuietMouse(L"", L"KM=2\r\nK1_1=FFFFFFFFFF,FFFFFFFFFF,FFFFFFFFFF,FFFFFFFFFF"), 0x22, 0},
        {L"negative sensor", L"[MS]\r\nSensor=-1\r\n[SENSOR_1]\r\nSensor=-1", 0x22, 0},
        {L"negative DPI table", QuietMouse(L"", L"DPISET=-500,20\r\nDPI=-500"), 0x22, 0},
        {L"huge LedOpt numbers", QuietMouse(L"LedOpt1=300,-1,99999999999,4,5,1000"), 0x22, 0},
        {L"negative keyboard values",
         L"[KB]\r\nGaoshouGroupNum=-3\r\nEffectNum=-100\r\nCustomGp=-1,-2\r\nUnRectKey=-1,-5,-5,-5,-5,-5,-5,-5,-5\r\n"
         L"[KBKEY]\r\nK1=-1,-1,-1,-1,-1,-1,-1,-1,-1\r\nK2=-1,-1,-1,-1,2,-1,-1,5,5\r\n[FN]\r\nK1=-1,-1,-1,-1\r\n",
         0, 20},
    };
    // SCOPED_TRACE adds the case name to any failure inside this iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFile cfg(c.text, c.msFw, c.kbFw);
        // A zero family code skips that device's readers, so the last case reads only the keyboard
        // sections.
        if (c.msFw) {
            ReadMouseDescription();
            PrepareMouseKeyList();
        }
        if (c.kbFw) {
            ReadKeyboardDescription();
            ReadFnKeys();
        }
        for (const SensorCfg& s : gVar.ms.Sensors) {
            EXPECT_GE(s.DM, 0);
            EXPECT_LE(s.DM, kDpiLevels);
            EXPECT_LE(s.nKeyNum, kMouseKeys);
        }
        EXPECT_GE(gVar.kb.GaoshouGroupNum, 0);
        EXPECT_LE(gVar.kb.GaoshouGroupNum, kGaoshouGroups);
        EXPECT_LE(KbEffectCount(), kKbEffects);
        EXPECT_LE(gVar.kb.KeyCount, kKbKeyTableSize);
        for (const KeyInfo& key : gVar.kb.defKEY)
            EXPECT_LE(key.FnIndex, kMaxFnPosition);
        for (const MouseEffectOpt& e : gVar.ms.LedOpt)
            EXPECT_LE(e.colourNum, kMouseEffectColours);
    }
}

// Pins down the exact values the readers produce for out-of-range input, not just the bounds they
// keep.
TEST(BadInput, NegativeAndHugeValuesGiveTheDocumentedResults) {
    {
        ConfigFile cfg(QuietMouse(L"", L"DM=-5"), 0x22);
        ReadMouseDescription();
        // A negative level count is raised to 0.
        EXPECT_EQ(gVar.ms.Sensors[0].DM, 0);
    }
    {
        ConfigFile cfg(QuietMouse(L"", L"KM=-2"), 0x22);
        ReadMouseDescription();
        // A negative key count reads as no keys, and KEYY keeps 35.
        EXPECT_EQ(gVar.ms.Sensors[0].nKeyNum, 0);
        EXPECT_EQ(gVar.ms.Sensors[0].KEYY, 35);
    }
    {
        ConfigFile cfg(L"[MS]\r\nPSD=1,2,3,4\r\nSensor=-1\r\n[SENSOR_1]\r\nSensor=-1", 0x22);
        ReadMouseDescription();
        // The -1 sensor id is reported once, as its 32-bit pattern 0xffffffff.
        EXPECT_EQ(cfg.messages.texts(),
                  (std::vector<std::wstring>{L"Error, Sensor vaulue of SENSOR_1 section is 0xffffffff"}));
        // The slot keeps the id, so the current sensor finds it (with nothing else read).
        EXPECT_EQ(pSensorCfg, &gVar.ms.Sensors[0]);
    }
    {
        ConfigFile cfg(QuietMouse(L"LedOpt1=300,-1,4,4,5,1000"), 0x22);
        ReadMouseDescription();
        // 300 keeps its low byte, 44, and the -1 that follows becomes 255 as a byte.
        EXPECT_EQ(gVar.ms.LedOpt[0].code, 300 & 0xFF);
        EXPECT_EQ(gVar.ms.LedOpt[0].level1Shown, 255);
        EXPECT_EQ(gVar.ms.LedOpt[0].colourNum, kMouseEffectColours); // 1000 is 232 as a byte: capped
    }
    {
        ConfigFile cfg(L"[KBKEY]\r\nK1=-1,-1,-1,-1,2,-1,-1,5,5\r\nK2=0,0,1,1,2,41,0,-1,5\r\n[FN]\r\nK1=3,26,0,-1\r\n",
                       0, 20);
        // ReadKeyboardKeys is given the file path directly instead of being reached through
        // ReadKeyboardDescription.
        ReadKeyboardKeys(cfg.path().c_str());
        ReadFnKeys();
        EXPECT_EQ(cfg.messages.texts(), std::vector<std::wstring>{L"Wrong matrix index value!"});
        // K2 is the key refused with the message. K1's -1 in the sixth place keeps its low byte,
        // 0xFF, as Key1.
        EXPECT_EQ(gVar.kb.KeyCount, 1);
        EXPECT_EQ(gVar.kb.defKEY[0].Key1, 0xFF);
        EXPECT_EQ(gVar.kb.defKEY[0].FnIndex, kMaxFnPosition); // -1 reads as a huge position: 47
    }
}

// A 300-character USBString keeps only its first 29 characters in both sections.
TEST(BadInput, TextsCutToTheirBuffers) {
    const std::wstring longName(300, L'n');
    ConfigFile cfg(QuietMouse(L"USBString=" + longName + L"\r\nSnipMenu=1,2," + Repeated(40, L"7")) +
                       L"[KB]\r\nUSBString=" + longName + L"\r\n",
                   0x22, 20);
    ReadMouseDescription();
    ReadKeyboardDescription();
    EXPECT_EQ(std::wstring(gVar.ms.USBString), longName.substr(0, 29));
    EXPECT_EQ(std::wstring(gVar.kb.USBString), longName.substr(0, 29));
    // SnipMenu is read from at most 49 characters: "1,2," and 23 sevens.
    int sevens = 0;
    // The loop starts at index 2 to skip the 1 and 2 read before the sevens.
    for (int i = 2; i < kSnipMenuBytes; ++i)
        sevens += gVar.ms.SnipMenu[i] == 7;
    EXPECT_EQ(sevens, 23);
}

// Section and key names match without regard to case, and of the two [MS] sections only the first
// one's VID counts.
TEST(BadInput, KeysInWrongCaseAndRepeatedSections) {
    ConfigFile cfg(L"[ms]\r\nvid=1234\r\npsd=1,2,3,4\r\nsensor=13152\r\n[Sensor_1]\r\nSENSOR=13152\r\nkm=2\r\n"
                   L"k1_1=1,11,0,1\r\n[MS]\r\nVID=999\r\n[kb]\r\nshowgest=1\r\n[kbkey]\r\nk1=1,2,3,4,2,41,0,7,7\r\n"
                   L"[KBKEY]\r\nK2=1,2,3,4,2,42,0,8,8\r\n",
                   0x22, 20);
    ReadAllSections();
    EXPECT_TRUE(cfg.messages.messages.empty()) << Joined(cfg.messages);
    EXPECT_EQ(gVar.ms.VID, 1234); // the first of two sections of one name
    ASSERT_NE(pSensorCfg, nullptr);
    EXPECT_EQ(pSensorCfg->nKeyNum, 1);
    EXPECT_EQ(pSensorCfg->KeyTable[0][0].FunID, 0x01000011u);
    EXPECT_EQ(gVar.kb.ShowGest, 1);
    EXPECT_GE(gVar.kb.KeyCount, 1);
    EXPECT_EQ(gVar.kb.defKEY[0].Key1, 0x41);
}
