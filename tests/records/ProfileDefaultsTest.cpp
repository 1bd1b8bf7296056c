/*
 * Checks what each device's FillDefaults writes into a ProfileRecord, starting from device
 * descriptions in gVar that the tests set by hand. DescribeMouse and DescribeKeyboard fill those
 * descriptions before a CDevCedar, CDevAlder or CDevPad is built and asked to fill. The fixture
 * zeroes rec, and several tests then pre-fill it with a byte pattern so that both the fields
 * written and the fields left alone show. RecordsTest clears gVar around every test, so each test
 * must describe the device it uses. The last test runs BuildProfileRecord, which puts the header
 * and the three device parts together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <string>
#include <vector>

#include "app/Log.h"
#include "config/SensorTable.h"
#include "device/hid/MouseReported.h"
#include "device/keyboard/DevAlder.h"
#include "device/mouse/DevCedar.h"
#include "device/pad/DevPad.h"
#include "records/ProfileRecord.h"
#include "records/RecordsTestSupport.h"
#include "support/TestSupport.h"

using namespace records;

namespace {

// COLORREF order: RGB puts red in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
constexpr uint32_t kRed = 0x0000FF, kBlue = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

// A mouse described by hand: sensor 0x3050 with six levels (4 and 5 start off), a second sensor with
// eight levels, four lighting effects, and a key list whose keys differ by mode.
void DescribeMouse(int msFw) {
    gVar.MsFw = msFw;
    MouseDescription& ms = gVar.ms;
    SensorCfg& first = ms.Sensors[0];
    first.Sensor = 0x3050;
    first.DM = 6;
    // Bits 4 and 5 of 48 (0b110000) mark levels 4 and 5 as off, which is what the first test
    // expects of dpi[i].off.
    first.DpiMask = 48;
    const int dpi[] = {750, 1000, 1500, 2000, 2500, 3000};
    const COLORREF colours[] = {kRed, kBlue, kGreen, 0xFFFF00, 0xFF00FF, kWhite};
    for (int i = 0; i < 6; ++i) {
        first.DPI[i] = dpi[i];
        first.DC[i] = colours[i];
    }
    // One report rate per mode; the first test expects mode m's reportRate to be DR[m].
    first.DR[0] = 0x500;
    first.DR[1] = 0x1000;
    first.DR[2] = 0x250;
    SensorCfg& second = ms.Sensors[3];
    second.Sensor = 0x3360;
    second.DM = 8;
    for (int i = 0; i < 8; ++i) {
        second.DPI[i] = 1000 * (i + 1);
        second.DC[i] = RGB(i, 2 * i, 3 * i);
    }
    // 0x81 sets bits 0 and 7, so after SetSensorDefaults only levels 0 and 7 of this sensor are
    // off.
    second.DpiMask = 0x81;
    {
        // The recorder lives only for this block, so it holds whatever messages set_cur_sensor
        // raises and ends before the test body runs.
        testsupport::MessageRecorder quiet;
        // Selecting 0x3050 makes the first section the current sensor; a sensor with no section
        // (0x3389, below) leaves msSensorId and the levels zero.
        set_cur_sensor(0x3050);
    }
    for (int k = 0; k < kMouseKeyListSize; ++k) {
        KeyInfo& key = ms.MsKeyList[k];
        // Mode m uses keys m*21 to m*21+20. For k = 30: k % 21 = 9, 9 % 9 = 0, so code 17 and
        // matrix 10, and Param 0x1000 + 30 marks it as a mode 1 key.
        key.FunID = MakeFunID(kCatMouseButton, 17 + k % 21 % 9);
        key.MatrixInx = k % 21 + 1;
        key.Param = 0x1000 * (k / 21) + k; // differs by mode
    }
    // colourNum gives the effect's colourMask as (1 << n) - 1: 1 gives 0x1, 7 gives 0x7F, 0 gives
    // 0 and 8 gives 0xFF.
    const int colourNums[] = {1, 7, 0, 8};
    for (int e = 0; e < 4; ++e) {
        MouseEffectOpt& opt = ms.LedOpt[e];
        opt.offered = 1;
        opt.code = e + 1;
        opt.colourNum = colourNums[e];
        for (int c = 0; c < 8; ++c)
            opt.colours[c] = RGB(10 * e, c, 200);
    }
    // A zero speed makes the profile use 10 for pointerSpeed; 14 is carried over as set.
    ms.MsMoveSpeed = 0;
    // Only the low byte reaches the profile: sensorHeight comes out as 3.
    ms.ShowLODBar = 0x0203;
}

// A keyboard described by hand: four keys, three effects, two game key groups, gestures.
void DescribeKeyboard() {
    KeyboardDescription& kb = gVar.kb;
    auto key = [&](int i, uint8_t modifiers, uint8_t key1, uint8_t modifierKey, int matrix) {
        KeyInfo& k = kb.defKEY[i];
        k.FunID = 0x020000A0;
        k.Modifiers = modifiers;
        k.Key1 = key1;
        k.ModifierKey = modifierKey;
        k.MatrixInx = matrix;
        // Group keys are lit at this index, so matrix 10, 20 and 30 show up as colour slots 11, 21
        // and 31.
        k.LedIndex = matrix + 1;
        k.FnIndex = -1;
    };
    key(0, 0, 'A', 0, 10);
    key(1, 0x02, 0, 16, 20); // left Shift
    key(2, 0, 0x0D, 0, 81);
    key(3, 0x10, 0, 163, 30); // right Ctrl
    kb.KeyCount = 4;
    kb.defKEY[140].FunID = 0x05000000; // past the 132 a profile holds
    kb.EffectNum = 3;
    // Only EffectNum (3) pairs are read; the fourth pair is ignored. Levels come from the second
    // byte's nibbles plus one, so 0x4B gives 5 and 12. A low nibble of 7 in the first byte (0x07)
    // makes the effect colourful.
    const uint8_t pairs[] = {0x83, 0x4B, 0x07, 0x00, 0x8F, 0xFF, 0x01, 0x11};
    memcpy(kb.LEDParam, pairs, sizeof(pairs));
    kb.GaoshouGroupNum = 2;
    kb.clrGaoshou = RGB(1, 2, 3);
    // 'A' and 0xA0 each match a described key; 0x99 matches none and produces the logged error
    // line.
    const uint8_t group0[] = {'A', 0xA0, 0x99};
    memcpy(kb.GaoshouKey[0], group0, sizeof(group0));
    kb.GaoshouKeyNum[0] = 3;
    kb.GaoshouKey[1][0] = 163;
    kb.GaoshouKeyNum[1] = 1;
    for (int g = 0; g < kGestureKeys; ++g)
        kb.GestKey[g].FunID = MakeFunID(kCatSpecial, 100 + g);
}

class ProfileDefaultsTest : public RecordsTest {
protected:
    // ProfileRecord is filled and compared as raw bytes, so it is zeroed before each test and
    // padding never differs by chance.
    ProfileDefaultsTest() { memset(&rec, 0, sizeof(rec)); }
    ProfileRecord rec;
};

// A byte comparison, so padding inside KeyInfo counts too; both sides come from zeroed or memcpy'd
// memory.
bool SameKeys(const KeyInfo* a, const KeyInfo* b, int count) {
    return memcmp(a, b, sizeof(KeyInfo) * count) == 0;
}

bool AllZero(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i]) return false;
    return true;
}

} // namespace

TEST_F(ProfileDefaultsTest, MouseKeysDpiRatesAndSystemValues) {
    DescribeMouse(0x13);
    // Every byte of the mouse part starts as 0xAB, so any field FillDefaults skips would fail its
    // check below.
    memset(reinterpret_cast<uint8_t*>(&rec) + kMousePartBegin, 0xAB, kMousePartEnd - kMousePartBegin);
    rec.msCurMode = 2;
    // FillDefaults is expected to reset the debounce value to 5 whatever it was before.
    g_nDebounce = 8;
    CDevCedar mouse(0x13);
    mouse.FillDefaults(&rec);

    EXPECT_EQ(rec.msCurMode, 0);
    EXPECT_EQ(rec.msSensorId, 0x3050u);
    EXPECT_EQ(g_nDebounce, 5);
    const uint32_t rates[] = {0x500, 0x1000, 0x250};
    for (int m = 0; m < kMouseModeCount; ++m) {
        const MouseMode& block = rec.msModes[m];
        SCOPED_TRACE("mode " + std::to_string(m));
        for (int s = 0; s < kMouseKeySetCount; ++s)
            EXPECT_TRUE(SameKeys(block.keySets[s], &gVar.ms.MsKeyList[m * 21], 21)) << "key set " << s;
        EXPECT_EQ(block.curKeyMode, 0);
        EXPECT_EQ(block.reportRate, rates[m]);
        EXPECT_EQ(block.separateXY, 0u);
        for (int i = 0; i < kMouseDpiLevels; ++i) {
            const DpiLevel& level = block.dpi[i];
            if (i < 6) {
                EXPECT_EQ(level.x, uint32_t(gVar.ms.Sensors[0].DPI[i])) << i;
                EXPECT_EQ(level.y, level.x) << i;
                EXPECT_EQ(level.colour, gVar.ms.Sensors[0].DC[i]) << i;
                EXPECT_EQ(level.off, i >= 4 ? 1u : 0u) << i;
            } else {
                EXPECT_EQ(level.x, 0u);
                EXPECT_EQ(level.off, 1u) << i;
            }
        }
        EXPECT_EQ(block.wheelLines, 3u);
        EXPECT_EQ(block.doubleClickTime, 550u);
        EXPECT_EQ(block.pointerSpeed, 10u);
        EXPECT_EQ(block.pointerPrecision, 1u);
        EXPECT_EQ(block.mouseTrails, 0u);
        EXPECT_EQ(block.sensorHeight, 3);
        // Every lift-off level on, from 0.5 mm up in steps of 0.2 mm, so the level a new profile selects is in use.
        EXPECT_EQ(block.lodEnableMask, 0xFF);
        EXPECT_EQ(block.gunDataFlag, 0);
        // Lift-off values rise by 2 and stop at 15: level 7 is 14 and level 8 is 15.
        for (int i = 0; i < kMouseLodLevels; ++i) EXPECT_EQ(block.lodValues[i], std::min(2 * i, 15)) << i;
        EXPECT_EQ(block.reserved2, 0u);
    }

    // The second fill runs over the already-filled rec. A non-zero speed replaces the default 10,
    // and ShowOnlyModeString stops msCurMode from being reset.
    gVar.ms.MsMoveSpeed = 14;
    gVar.ms.ShowOnlyModeString = 1;
    rec.msCurMode = 2;
    mouse.FillDefaults(&rec);
    EXPECT_EQ(rec.msCurMode, 2); // kept when the notices show only the mode
    EXPECT_EQ(rec.msModes[1].pointerSpeed, 14u);
}

TEST_F(ProfileDefaultsTest, MouseLightingEntries) {
    DescribeMouse(0x13);
    CDevCedar mouse(0x13);
    mouse.FillDefaults(&rec);
    // Expected masks for colourNum 1, 7, 0 and 8.
    const uint32_t masks[] = {0x1, 0x7F, 0x0, 0xFF};
    for (int m = 0; m < kMouseModeCount; ++m) {
        const MouseMode& block = rec.msModes[m];
        EXPECT_EQ(block.curEffect, 0);
        for (int e = 0; e < 4; ++e) {
            const MsEffect& entry = block.effects[e];
            EXPECT_EQ(entry.level1, 2u);
            EXPECT_EQ(entry.level2, 4u);
            EXPECT_EQ(entry.kind, 0u);
            EXPECT_EQ(entry.flag, 0u);
            EXPECT_EQ(memcmp(entry.colours, gVar.ms.LedOpt[e].colours, sizeof(entry.colours)), 0) << e;
            EXPECT_EQ(entry.colourMask, masks[e]) << e;
            EXPECT_EQ(entry.extra, 0u);
        }
        // Only the four offered effects get entries; the rest of the array stays zero.
        EXPECT_TRUE(AllZero(&block.effects[4], sizeof(MsEffect) * (kMouseEffectCount - 4)));
    }
}

TEST_F(ProfileDefaultsTest, MouseModelsWithTheirOwnFirstFiveEffects) {
    // rec is not cleared between the two models, so each fill must overwrite the first five
    // entries completely.
    for (int msFw : {0x0113, 0x0213}) {
        DescribeMouse(msFw);
        // Copies of effect 0 make effects 4 and 5 offered, so effect 5 shows that model-specific
        // values stop after the fifth entry.
        for (int e = 4; e < 6; ++e)
            gVar.ms.LedOpt[e] = gVar.ms.LedOpt[0];
        CDevCedar mouse(msFw);
        mouse.FillDefaults(&rec);
        const uint32_t level1[] = {0, 1, 1, 2, 0};
        const uint32_t extra[] = {1, 1, 0x30403, 0x30403, 0};
        for (int m = 0; m < kMouseModeCount; ++m)
            for (int e = 0; e < 5; ++e) {
                const MsEffect& entry = rec.msModes[m].effects[e];
                EXPECT_EQ(entry.level1, level1[e]) << msFw << " " << e;
                EXPECT_EQ(entry.level2, 3u);
                EXPECT_EQ(entry.colours[0], kRed);
                EXPECT_EQ(entry.colours[1], gVar.ms.LedOpt[e].colours[1]);
                EXPECT_EQ(entry.extra, extra[e]);
            }
        EXPECT_EQ(rec.msModes[0].effects[5].level1, 2u); // the sixth keeps the common defaults
    }
}

TEST_F(ProfileDefaultsTest, ConfiguredLightingRecordsForModesOneAndTwo) {
    DescribeMouse(0x0113);
    // Mode 1: effect 2, all 15 words; its extra value has bits 8-15 set and is stored.
    int32_t* one = gVar.ms.LedParam;
    // Word 0 picks the effect index; words 1 to 15 land in that entry.
    one[0] = 2;
    for (int w = 1; w <= 15; ++w)
        one[w] = 0x100 + w;
    one[15] = 0x0A00;
    // Mode 2: effect 1; the extra value lacks bits 8-15 and the entry keeps its own (1).
    int32_t* two = gVar.ms.LedParam2;
    two[0] = 1;
    for (int w = 1; w <= 15; ++w)
        two[w] = 0x200 + w;
    two[15] = 0x00FF;
    CDevCedar mouse(0x0113);
    mouse.FillDefaults(&rec);

    // level1 takes word 1, and colours[7], colourMask, reserved and extra take words 12 to 15, so
    // the words follow the entry's field order.
    const MsEffect& e1 = rec.msModes[0].effects[2];
    EXPECT_EQ(rec.msModes[0].curEffect, 2);
    EXPECT_EQ(e1.level1, 0x101u);
    EXPECT_EQ(e1.colours[7], 0x10Cu);
    EXPECT_EQ(e1.colourMask, 0x10Du);
    EXPECT_EQ(e1.reserved, 0x10Eu);
    EXPECT_EQ(e1.extra, 0x0A00u);

    const MsEffect& e2 = rec.msModes[1].effects[1];
    EXPECT_EQ(rec.msModes[1].curEffect, 1);
    EXPECT_EQ(e2.level1, 0x201u);
    EXPECT_EQ(e2.colours[1], 0x206u);
    EXPECT_EQ(e2.reserved, 0x206u); // the record's word 6 also goes to word 13
    EXPECT_EQ(e2.extra, 1u);

    // Mode 3 takes mode 1's lighting, reserved words included.
    EXPECT_EQ(memcmp(&rec.msModes[2].curEffect, &rec.msModes[0].curEffect, kMouseLightingBytes), 0);

    // An index past the 14 entries is not used.
    one[0] = 14;
    // The same rec is refilled; an index of 14 is rejected and curEffect falls back to 0.
    mouse.FillDefaults(&rec);
    EXPECT_EQ(rec.msModes[0].curEffect, 0);
}

TEST_F(ProfileDefaultsTest, SensorDefaultsReplaceTheLevelsOfEveryMode) {
    DescribeMouse(0x13);
    CDevCedar mouse(0x13);
    mouse.FillDefaults(&rec);
    // separateXY is set so the test can show that SetSensorDefaults clears it in every mode.
    for (MouseMode& block : rec.msModes)
        block.separateXY = 1;

    // Each mode's levels are rebuilt from the 0x3360 section: x is 1000 * (i + 1), colours are
    // from DC, and off comes from mask 0x81. Level 8 is past its eight levels and stays off.
    mouse.SetSensorDefaults(&rec, 0x3360);
    EXPECT_EQ(rec.msSensorId, 0x3360u);
    for (const MouseMode& block : rec.msModes) {
        EXPECT_EQ(block.separateXY, 0u);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(block.dpi[i].x, 1000u * (i + 1));
            EXPECT_EQ(block.dpi[i].colour, gVar.ms.Sensors[3].DC[i]);
            EXPECT_EQ(block.dpi[i].off, (i == 0 || i == 7) ? 1u : 0u) << i;
        }
        EXPECT_EQ(block.dpi[8].off, 1u);
    }

    // A sensor no section describes changes nothing.
    ProfileRecord before = rec;
    mouse.SetSensorDefaults(&rec, 0x3389);
    EXPECT_EQ(memcmp(&before, &rec, sizeof(rec)), 0);
}

TEST_F(ProfileDefaultsTest, MouseWithoutSensorDescription) {
    DescribeMouse(0x13);
    {
        testsupport::MessageRecorder quiet;
        set_cur_sensor(0x3389);
    }
    CDevCedar mouse(0x13);
    mouse.FillDefaults(&rec);
    // With no sensor section, the sensor id and the levels stay zero, but the report rate and key
    // sets are still filled.
    EXPECT_EQ(rec.msSensorId, 0u);
    EXPECT_EQ(rec.msModes[0].dpi[0].x, 0u);
    EXPECT_EQ(rec.msModes[0].reportRate, 0x500u);
    EXPECT_TRUE(SameKeys(rec.msModes[1].keySets[4], &gVar.ms.MsKeyList[21], 21));
}

TEST_F(ProfileDefaultsTest, KeySetLookup) {
    CDevCedar mouse(0x13);
    // -1 means "current": msCurMode picks mode 1, and mode 1's curKeyMode picks set 3, so (-1, -1)
    // gives keySets[3] of mode 1.
    rec.msCurMode = 1;
    rec.msModes[1].curKeyMode = 3;
    rec.msModes[2].curKeyMode = 4;
    struct Case {
        int mode, keyMode;
        const KeyInfo* set;
    };
    // Modes 0 to 2 and key sets 0 to 4 are valid. Mode 3, key set 5 and negatives other than -1
    // return nullptr.
    const Case cases[] = {
        {-1, -1, rec.msModes[1].keySets[3]},
        {2, -1, rec.msModes[2].keySets[4]},
        {0, 2, rec.msModes[0].keySets[2]},
        {-1, 0, rec.msModes[1].keySets[0]},
        {3, 0, nullptr},
        {0, 5, nullptr},
        {-2, 0, nullptr},
        {0, -2, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mouse.GetKeySet(&rec, c.mode, c.keyMode), c.set) << c.mode << "," << c.keyMode;
    // A stored current mode out of range makes the -1 lookup return nullptr instead of indexing
    // past msModes.
    rec.msCurMode = 7; // a damaged record
    EXPECT_EQ(mouse.GetKeySet(&rec, -1, 0), nullptr);
    EXPECT_EQ(mouse.GetKeySet(nullptr, 0, 0), nullptr);
}

TEST_F(ProfileDefaultsTest, KeyboardKeysEffectsGroupsAndGestures) {
    DescribeKeyboard();
    // The whole record is set to 0xAB, so the header and mouse checks at the end can show the
    // keyboard fill stayed in its own part.
    memset(&rec, 0xAB, sizeof(rec));
    testsupport::DebugOutputRecorder log;
    // Debug level 1 with InitLog sends log lines to the recorder, which captures the error for the
    // unmatched group key; the level is reset at once.
    DebugLevel = 1;
    InitLog();
    CDevAlder keyboard(20);
    keyboard.FillDefaults(&rec);
    DebugLevel = 0;

    EXPECT_TRUE(SameKeys(rec.kbKeys, gVar.kb.defKEY, kKbKeyCount));
    EXPECT_EQ(rec.kbKeyTable, 0u);
    EXPECT_TRUE(AllZero(rec.kbUnusedKeys, sizeof(rec.kbUnusedKeys)));
    EXPECT_EQ(rec.kbGroupSwitchOff, 0u);
    EXPECT_EQ(rec.kbCustomGroup, 0);

    struct Effect {
        uint32_t level1, level2, direction, colourful, colourIndex;
    };
    const Effect effects[] = {{5, 12, 2, 0, 3}, {1, 1, 1, 1, 0}, {16, 16, 2, 0, 15}};
    // Each effect gets these seven default colours, whatever its pair says.
    const uint32_t colours[] = {0x0000FF, 0xFF0000, 0x00FF00, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
    for (int i = 0; i < 3; ++i) {
        const KbEffect& entry = rec.kbEffects[i];
        EXPECT_EQ(entry.level1, effects[i].level1) << i;
        EXPECT_EQ(entry.level2, effects[i].level2) << i;
        EXPECT_EQ(entry.direction, effects[i].direction) << i;
        EXPECT_EQ(entry.colourful, effects[i].colourful) << i;
        EXPECT_EQ(entry.colourIndex, effects[i].colourIndex) << i;
        EXPECT_EQ(memcmp(entry.colours, colours, sizeof(colours)), 0) << i;
    }
    EXPECT_TRUE(AllZero(&rec.kbEffects[3], sizeof(KbEffect) * (kKbEffectCount - 3))); // only EffectNum entries
    EXPECT_EQ(rec.kbCurEffect, 0);

    // Group flags for the two configured groups; each listed key lit at its lighting index (the index the
    // lighting code reads them by), not at its matrix index.
    EXPECT_EQ(rec.kbGroupFlags[0], 1);
    EXPECT_EQ(rec.kbGroupFlags[1], 1);
    EXPECT_TRUE(AllZero(&rec.kbGroupFlags[2], kKbColourGroupFlags - 2));
    std::vector<int> lit0, lit1;
    for (int i = 0; i < kKbColoursPerGroup; ++i) {
        if (rec.kbKeyColours[0][i]) lit0.push_back(i);
        if (rec.kbKeyColours[1][i]) lit1.push_back(i);
    }
    EXPECT_EQ(lit0, (std::vector<int>{11, 21}));
    EXPECT_EQ(lit1, (std::vector<int>{31}));
    EXPECT_EQ(rec.kbKeyColours[0][11], RGB(1, 2, 3));
    EXPECT_TRUE(AllZero(rec.kbKeyColours[2], sizeof(rec.kbKeyColours[2]) * (kKbColourGroupSlots - 2)));
    // Exactly one log line: the unmatched 0x99 entry of group 0.
    EXPECT_EQ(log.lines(), (std::vector<std::wstring>{L"QX  Error Value: GaoshouKey[0][2]=0x99"}));

    EXPECT_TRUE(SameKeys(rec.kbGestures, gVar.kb.GestKey, kKbGestureCount));
    // Outside the keyboard part nothing changed.
    EXPECT_EQ(rec.magic, 0xABABABABu);
    EXPECT_EQ(uint32_t(rec.msCurMode), 0xABABABABu);
}

TEST_F(ProfileDefaultsTest, KeyboardDefaultEffect) {
    DescribeKeyboard();
    int32_t* def = gVar.kb.DefLed;
    def[0] = 2;
    for (int w = 1; w <= 14; ++w)
        def[w] = 30 + w;
    CDevAlder keyboard(20);
    keyboard.FillDefaults(&rec);
    EXPECT_EQ(rec.kbCurEffect, 2);
    // Word 0 of DefLed selects entry 2, and words 1 onward replace that entry byte for byte.
    EXPECT_EQ(memcmp(&rec.kbEffects[2], def + 1, sizeof(KbEffect)), 0);
    EXPECT_EQ(rec.kbEffects[1].colourful, 1u); // the others as configured
}

TEST_F(ProfileDefaultsTest, PadEntries) {
    // The 0x5A pattern shows which bytes the pad fill writes; reserved4 must keep it.
    memset(&rec, 0x5A, sizeof(rec));
    CDevPad pad(40);
    pad.FillDefaults(&rec);
    EXPECT_EQ(rec.padCurEffect, 0);
    const uint32_t colours[] = {0x0000FF, 0xFF0000, 0x00FF00, 0xFF0080, 0x03C6FA, 0x6A03FA, 0xFFFFFF};
    // Each pad entry gets the same defaults: level 2, speed 256, style 5, seven colours and mask
    // 0xFFFF.
    for (const PadEffect& entry : rec.padEffects) {
        EXPECT_EQ(entry.level, 2u);
        EXPECT_EQ(entry.speed, 256u);
        EXPECT_EQ(entry.style, 5u);
        EXPECT_EQ(entry.reserved0, 0u);
        EXPECT_EQ(memcmp(entry.colours, colours, sizeof(colours)), 0);
        EXPECT_EQ(entry.colourMask, 0xFFFFu);
    }
    EXPECT_EQ(rec.reserved4[0], 0x5A); // the reserved tail is not the pad's

    int32_t* def = gVar.pad.LedParam;
    // Word 0 selects entry 10, and words 1 to 14 overwrite it; entry 9 keeps the defaults.
    def[0] = 10;
    for (int w = 1; w <= 14; ++w)
        def[w] = w;
    pad.FillDefaults(&rec);
    EXPECT_EQ(rec.padCurEffect, 10);
    EXPECT_EQ(memcmp(&rec.padEffects[10], def + 1, sizeof(PadEffect)), 0);
    EXPECT_EQ(rec.padEffects[9].speed, 256u);
}

TEST_F(ProfileDefaultsTest, BuildingARecord) {
    DescribeMouse(0x13);
    DescribeKeyboard();
    CDevCedar mouse(0x13);
    CDevAlder keyboard(20);
    CDevPad pad(40);
    ProfileRecord first, second;
    // 0xEE garbage shows that BuildProfileRecord sets the reserved fields, the sound file and the
    // reserved tail itself.
    memset(&first, 0xEE, sizeof(first));
    // The 25-character name is cut to its first 19 characters.
    BuildProfileRecord(&first, L"A profile name of 25 char", &mouse, &keyboard, &pad);
    // Without a keyboard or pad, those parts are zero, as the checks on second show.
    BuildProfileRecord(&second, L"Short", &mouse, nullptr, nullptr);

    EXPECT_TRUE(IsProfileRecord(first));
    EXPECT_EQ(first.reserved0, 0u);
    EXPECT_EQ(std::wstring(first.name), L"A profile name of 2");
    EXPECT_EQ(first.soundFile[0], 0);
    EXPECT_EQ(first.msModes[0].reportRate, 0x500u);
    EXPECT_EQ(first.kbEffects[0].level1, 5u);
    EXPECT_EQ(first.padEffects[0].level, 2u);
    EXPECT_TRUE(AllZero(first.reserved4, sizeof(first.reserved4)));
    EXPECT_NE(first.id, second.id); // the real clock, 20 ms apart

    EXPECT_TRUE(AllZero(&second.kbKeyTable, kKeyboardPartEnd - kKeyboardPartBegin));
    EXPECT_TRUE(AllZero(&second.padCurEffect, kPadPartEnd - kPadPartBegin));

    ProfileRecord bad = first;
    // Changing one bit of magic, or zeroing id, must each fail IsProfileRecord.
    bad.magic ^= 1;
    EXPECT_FALSE(IsProfileRecord(bad));
    bad = first;
    bad.id = 0;
    EXPECT_FALSE(IsProfileRecord(bad));
}
