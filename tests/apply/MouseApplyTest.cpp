// The mouse apply against the simulated mouse: what the device holds afterwards, worked out by hand.

#include <gtest/gtest.h>

#include "ApplyTestSupport.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/hid/ApplyProgress.h"
#include "device/mouse/DevCedar.h"
#include "device/mouse/DrvCedar.h"
#include "device/hid/MouseReported.h"
#include "macro/MacroList.h"

namespace {

using applytest::Bytes;
using applytest::Hex;
using applytest::Slice;

class MouseApply : public applytest::SimApplyTest {
protected:
    // Colour channel indexes 0, 1 and 2 keep colours in red, green, blue order, and level colours
    // are shown, unless a test changes them. Both are set before StartSim, and the profile is made
    // after it.
    void SetUp() override {
        SimApplyTest::SetUp();
        gVar.ms.RGBIndex[0] = 0;
        gVar.ms.RGBIndex[1] = 1;
        gVar.ms.RGBIndex[2] = 2;
        gVar.ms.ShowDpiColor = 1; // the shipped default
        StartSim();
        rec = applytest::NewProfile();
    }

    // A mouse model of type code `msFw` whose driver found the simulated mouse.
    void Connect(int msFw) {
        gVar.MsFw = msFw;
        model = std::make_unique<CDevCedar>(msFw);
        // A failed attach ends only this helper. The calling test then goes on with a model that
        // has no driver.
        ASSERT_TRUE(applytest::AttachDriver<CDrvCedar>(*model));
        // Sleeps recorded while attaching are dropped, so Sleeps() later holds only what the apply
        // itself waited.
        ClearSleeps();
    }

    // Returns ApplyNow's result, which the tests read as 1 for success and 0 for failure. Progress
    // positions are posted to `window` as kProgressMessage.
    int Apply(DWORD flags, HWND window = nullptr) {
        return applytest::ApplyNow(*model, rec.get(), window, kProgressMessage, flags);
    }

    // Mode indexes are 0-based while device buffers are 1-based: mode 0 dumps as general1 and
    // matrix1, mode 1 as general2 and matrix2.
    MouseMode& Mode(int index) { return rec->msModes[index]; }

    // Levels 0 to 7 at 500, 750, ... 2500 DPI (codes 1 to 8), colour i = (i, 0x10 + i, 0x20 + i); 8 and 9 off.
    void EightLevels(MouseMode& mode) {
        const uint32_t dpi[8] = {500, 750, 1000, 1250, 1500, 1750, 2000, 2500};
        for (int i = 0; i < 10; ++i) {
            DpiLevel& level = mode.dpi[i];
            level.off = i >= 8;
            level.x = level.y = i < 8 ? dpi[i] : 0;
            // Level 3, for example, is (3, 0x13, 0x23) and shows in the dump as "03 13 23" when
            // the channel order is unchanged.
            level.colour = RGB(i, 0x10 + i, 0x20 + i);
        }
    }

    applytest::MacroListsScope macros;
    std::unique_ptr<ProfileRecord> rec;
    std::unique_ptr<CDevCedar> model;
};

TEST_F(MouseApply, GeneralDataOfTheCurrentModeWithDisabledLevels) {
    Connect(0x0001);
    rec->msCurMode = 0;
    MouseMode& mode = Mode(0);
    mode.reportRate = 0x1000;
    EightLevels(mode);
    mode.dpi[2].off = mode.dpi[5].off = 1;
    mode.sensorHeight = 2;
    gVar.ms.LedOpt[0] = {1, 1};
    gVar.ms.LedOpt[1] = {1, 2}; // type 2: level byte and the first colour
    mode.curEffect = 1;
    mode.effects[1].level1 = 3;
    mode.effects[1].level2 = 5;
    mode.effects[1].colours[0] = RGB(0xAA, 0xBB, 0xCC);
    gVar.ms.RGBIndex[0] = 2; // sent as blue, green, red
    gVar.ms.RGBIndex[2] = 0;
    // g_nCurDpiLevel is indexed by mode, so this sets the current level of mode 0 only.
    g_nCurDpiLevel[0] = 4;
    Command(L"poke mouse general1 130 77");
    // Mode 1's buffer is captured so the last check can show that an apply of the current mode
    // leaves the other modes' data alone.
    Bytes mode2Before = Dump(L"mouse", L"general2");

    ASSERT_EQ(Apply(kApplyGeneral), 1);

    Bytes general = Dump(L"mouse", L"general1");
    // Byte 2 is rate code 4 for 0x1000. Bytes 5 to 12 carry level codes 1 to 8, disabled levels 2
    // and 5 included. Bytes 21 to 44 hold the eight level colours, three bytes each, level 0
    // first.
    Bytes expected = Hex("64 02 04 46 24 01 02 03 04 05 06 07 08 00 00 00 00 00 00 00 00"
                         " 00 10 20 01 11 21 02 12 22 03 13 23 04 14 24 05 15 25 06 16 26 07 17 27");
    EXPECT_EQ(Slice(general, 0, 45), expected);
    // Byte 45 is the LED type from LedOpt[1], the entry that matches curEffect 1.
    EXPECT_EQ(general[45], 2);
    // 0x53 puts level2 (5) in the high nibble and level1 (3) in the low one. The colour AA BB CC
    // arrives as CC BB AA because RGBIndex swaps channels 0 and 2.
    EXPECT_EQ(Slice(general, 48, 4), Hex("53 cc bb aa"));
    EXPECT_EQ(general[121], 2);
    EXPECT_EQ(general[122], 0);
    EXPECT_EQ(general[130], 0x77); // not the profile's: kept
    EXPECT_EQ(Dump(L"mouse", L"general2"), mode2Before);
    EXPECT_TRUE(Logged(L"Apply_M_STD_Cedar_1"));
    // hWnd=0 is logged because no progress window was passed.
    EXPECT_TRUE(Logged(L"hWnd=0"));
}

TEST_F(MouseApply, SeparateXYSendsPairsAndTheFlag) {
    Connect(0x0001);
    rec->msCurMode = 1;
    MouseMode& mode = Mode(1);
    mode.reportRate = 0x250;
    EightLevels(mode);
    mode.separateXY = 1;
    // The y values differ from x, so every pair shows two codes. For example, 4000 becomes 0x0b
    // and 500 becomes 0x01.
    const uint32_t y[8] = {1000, 4000, 500, 750, 3500, 3000, 2500, 2000};
    for (int i = 0; i < 8; ++i)
        mode.dpi[i].y = y[i];
    g_nCurDpiLevel[1] = 0;

    ASSERT_EQ(Apply(kApplyGeneral), 1);

    Bytes general = Dump(L"mouse", L"general2");
    // 0x82 is rate code 2 for 0x250 with 0x80 added for separate XY.
    EXPECT_EQ(general[2], 0x82);
    EXPECT_EQ(general[3], 0x18);
    // Each level sends its x code and then its y code. Level 1, for example, is 750 → 02 and then
    // 4000 → 0b.
    EXPECT_EQ(Slice(general, 5, 16), Hex("01 03 02 0b 03 01 04 02 05 0a 06 09 07 08 08 07"));
}

TEST_F(MouseApply, WithoutLevelColoursShownTheDeviceKeepsItsLevelColours) {
    Connect(0x0001);
    gVar.ms.ShowDpiColor = 0;
    EightLevels(Mode(0));
    // Marker values in the colour bytes of level 0 (21 to 23) and level 7 (42 to 44) reveal any
    // overwrite.
    Command(L"poke mouse general1 21 5a 5a 5a");
    Command(L"poke mouse general1 42 a5 a5 a5");
    const Bytes before = Dump(L"mouse", L"general1");

    ASSERT_EQ(Apply(kApplyGeneral), 1);

    Bytes general = Dump(L"mouse", L"general1");
    EXPECT_EQ(Slice(general, 5, 8), Hex("01 02 03 04 05 06 07 08")); // the levels still go
    // With ShowDpiColor 0 the whole 24-byte colour block, bytes 21 to 44, stays as the device had
    // it.
    EXPECT_EQ(Slice(general, 21, 24), Slice(before, 21, 24));
    EXPECT_EQ(Slice(general, 21, 3), Hex("5a 5a 5a"));
    EXPECT_EQ(Slice(general, 42, 3), Hex("a5 a5 a5"));
}

TEST_F(MouseApply, ReportRateCodes) {
    Connect(0x0001);
    // 0x2000 comes out as code 3, the same as 0x500.
    const std::pair<uint32_t, uint8_t> rates[] = {{0x125, 1}, {0x250, 2}, {0x500, 3}, {0x1000, 4}, {0x2000, 3}};
    for (auto [rate, code] : rates) {
        Mode(0).reportRate = rate;
        ASSERT_EQ(Apply(kApplyGeneral), 1);
        // Only the low nibble is compared, because higher bits of byte 2 carry flags such as
        // separate XY's 0x80.
        EXPECT_EQ(Dump(L"mouse", L"general1")[2] & 0x0F, code) << std::hex << rate;
    }
}

TEST_F(MouseApply, KeysMacrosAndASharedMacro) {
    Connect(0x0001);
    // Macro one presses A with delay 0 and releases it after 0x1234. Macro two is a button press,
    // wheel down 3, then left shift after 0x100.
    AddMacroCopy(applytest::MakeMacro(0x111, L"one", {applytest::Ev('A', 1, 0), applytest::Ev('A', 0, 0x1234)}));
    AddMacroCopy(applytest::MakeMacro(
        0x222, L"two", {applytest::Ev(240, 1, 20), applytest::Ev(246, 0, 5, 3), applytest::Ev(160, 1, 0x100)}, 1, 3));
    // The keys sit in key set 2, yet the matrix lands in matrix1, because the matrix follows the
    // mode (mode 0), not the key set.
    KeyInfo* keys = Mode(0).keySets[2];
    Mode(0).curKeyMode = 2;
    // The second helper argument is the key number. Key n fills the 4-byte matrix slot n - 1, so
    // key 5 fills slot 4 and slot 3 keeps the default.
    keys[0] = applytest::MouseButtonKey(17, 1);
    keys[1] = applytest::MacroKey(0x111, 2);
    keys[2] = applytest::MacroKey(0x111, 3);
    keys[3] = applytest::MacroKey(0x222, 5);
    keys[4] = applytest::MouseButtonKey(26, 6); // no hardware code
    keys[5] = applytest::MacroKey(0x999, 7);    // no such macro

    ASSERT_EQ(Apply(kApplyKeys), 1);

    Bytes matrix = Dump(L"mouse", L"matrix1");
    // Button 17 is sent as 0x11. Keys 2 and 3 share macro 0x111 in buffer 1, and key 5's macro
    // 0x222 takes buffer 2. Slots 3, 5 and 6 hold the default 50 01 00 00, including both keys
    // that have no code.
    Bytes expected = Hex("11 01 00 00  70 01 01 01  70 01 01 01  50 01 00 00  70 02 02 03  50 01 00 00  50 01 00 00");
    EXPECT_EQ(Slice(matrix, 0, 28), expected);
    for (int slot = 7; slot < 20; ++slot)
        EXPECT_EQ(Slice(matrix, 4 * slot, 4), Hex("50 01 00 00")) << slot;

    Bytes one = Dump(L"mouse", L"macro1");
    // Count 2. The press of A has its delay of 0 sent as 1. The release type 0xd0 carries 0x2 from
    // the delay 0x1234, and a trailing 0 follows.
    EXPECT_EQ(Slice(one, 0, 9), Hex("00 02 50 01 04 d2 34 04 00"));
    Bytes two = Dump(L"mouse", L"macro2");
    // Wheel down 3 is sent as 0xfd. Left shift's delay 0x100 puts 1 beside type 0x60, and its low
    // byte of 0 is sent as 1.
    EXPECT_EQ(Slice(two, 0, 12), Hex("00 03 10 14 01 40 05 fd 61 01 02 00"));
    EXPECT_EQ(Dump(L"mouse", L"macro3"), Bytes(510, 0)); // one buffer per macro
    // Both keys without a code are reported; the missing macro is also logged.
    ASSERT_EQ(boxes.messages.size(), 2u);
    // The message names the 0-based slot, so key number 6 appears as key 5. Its FunID ends in
    // 0x1a, which is button 26.
    EXPECT_EQ(boxes.messages[0].text.rfind(L"Invalid key 5: FunID=0x100001a, MacroID=0x0, Name=", 0), 0u);
    EXPECT_EQ(boxes.messages[0].caption, L"");
    EXPECT_EQ(boxes.messages[1].text.rfind(L"Invalid key 6: FunID=0x5000000, MacroID=0x999, Name=", 0), 0u);
    EXPECT_TRUE(Logged(L"keyinfo_to_hardware_code can't find macro id 0x999"));
    EXPECT_TRUE(Logged(L"Key[0][5] Set To Macro NULL"));
    EXPECT_TRUE(Logged(L"New Assign Buffer_ID= 2"));
    // The apply leaves the shared macro records as they were.
    EXPECT_EQ(FindMacro(0x111)->Macro_Buffer_ID, 0);
}

TEST_F(MouseApply, BulletsOnAMouseThatKeepsThemInBuffers11On) {
    Connect(0x0012); // low nibble 2: bullets apart; second nibble 1: gun table
    rec->msCurMode = 1;
    // This flag reappears in gun byte 36.
    Mode(1).gunDataFlag = 0x09;
    AddMacroCopy(applytest::MakeMacro(0x111, L"one", {applytest::Ev('A', 1, 10)}));
    // The bullet moves Y by 5 after 30, then holds the left button for 40 and releases it after
    // 10.
    AddBulletCopy(applytest::MakeMacro(0x333, L"recoil", {applytest::Ev(252, 0x0500, 30), applytest::Ev(240, 40, 10)}));
    KeyInfo* keys = Mode(1).keySets[0];
    keys[0] = applytest::MacroKey(0x111, 1);
    // The colour 0x332211 has red 0x11, so it reaches gun bytes 0 to 2 as 11 22 33.
    keys[1] = applytest::BulletKey(0x333, 2, 0x332211);
    keys[2] = applytest::SpecialKey(192, 4, 0x07050012); // gun preset: gun 2, kind 1
    keys[2].GunColor = 0x665544;

    ASSERT_EQ(Apply(kApplyKeys), 1);

    Bytes matrix = Dump(L"mouse", L"matrix2");
    // The macro key takes buffer 1. The bullet key sends 0x81, which is 0x80 with bullet number 1,
    // and that bullet is stored in macro11, buffer 10 + 1.
    EXPECT_EQ(Slice(matrix, 0, 16), Hex("70 01 01 01  61 81 01 01  50 01 00 00  62 13 07 05"));
    EXPECT_EQ(Slice(Dump(L"mouse", L"macro1"), 0, 5), Hex("00 01 50 0a 04"));
    // Count 3: the Y move "30 1e 05", then the timed button split into press "10 28 01" and
    // release "90 0a 01".
    EXPECT_EQ(Slice(Dump(L"mouse", L"macro11"), 0, 12), Hex("00 03 30 1e 05 10 28 01 90 0a 01 00"));
    // macro2 stays empty because this mouse keeps the only bullet in the buffers from 11 on.
    EXPECT_EQ(Dump(L"mouse", L"macro2"), Bytes(510, 0));
    Bytes gun = Dump(L"mouse", L"gun");
    // Bytes 0 to 2 are the bullet key's colour and bytes 3 to 5 the preset key's GunColor, each
    // red first.
    EXPECT_EQ(Slice(gun, 0, 9), Hex("11 22 33 44 55 66 00 00 00"));
    EXPECT_EQ(gun[36], 0x09); // the mode's gun-data flag
}

TEST_F(MouseApply, BulletsFollowTheMacroNumbersOnOtherMice) {
    // Unlike 0x0012, the low nibble here is 1, so bullets take numbers in the same sequence as
    // macros.
    Connect(0x0011);
    AddMacroCopy(applytest::MakeMacro(0x111, L"one", {applytest::Ev('A', 1, 10)}));
    AddBulletCopy(applytest::MakeMacro(0x333, L"recoil", {applytest::Ev(252, 0x0005, 30)}));
    KeyInfo* keys = Mode(0).keySets[0];
    keys[0] = applytest::BulletKey(0x333, 1, 0);
    keys[1] = applytest::MacroKey(0x111, 2);

    ASSERT_EQ(Apply(kApplyKeys), 1);

    // The macro gets buffer 1 even though the bullet key comes first. The bullet follows as 0x82,
    // number 2, stored in macro2.
    EXPECT_EQ(Slice(Dump(L"mouse", L"matrix1"), 0, 8), Hex("61 82 01 01  70 01 01 01"));
    EXPECT_EQ(Slice(Dump(L"mouse", L"macro2"), 0, 5), Hex("00 01 20 1e 05"));
    // The 63-byte gun buffer stays all zero.
    EXPECT_EQ(Dump(L"mouse", L"gun"), Bytes(63, 0)); // mode 1 without the gun option key
}

TEST_F(MouseApply, GunOptionKeyFillsEntry11InAnyMode) {
    Connect(0x0011);
    KeyInfo* keys = Mode(0).keySets[0];
    keys[0] = applytest::SpecialKey(175, 1, 0x00CCBBAA);

    ASSERT_EQ(Apply(kApplyKeys), 1);

    // The gun option key itself sends 50 09 00 00.
    EXPECT_EQ(Slice(Dump(L"mouse", L"matrix1"), 0, 4), Hex("50 09 00 00"));
    Bytes gun = Dump(L"mouse", L"gun");
    // Entries are 3 bytes from byte 0, so entry 11 starts at 33. 0x00CCBBAA has red 0xAA and goes
    // out as aa bb cc.
    EXPECT_EQ(Slice(gun, 33, 3), Hex("aa bb cc"));
    EXPECT_TRUE(Logged(L"SetGunData------"));
}

TEST_F(MouseApply, MoreThanTenMacrosLeaveTheEleventhKeyEmpty) {
    Connect(0x0001);
    KeyInfo* keys = Mode(0).keySets[0];
    for (int i = 0; i < 11; ++i) {
        AddMacroCopy(applytest::MakeMacro(0x500 + i, L"m", {applytest::Ev('A', 1, 10)}));
        keys[i] = applytest::MacroKey(0x500 + i, i + 1);
    }
    ASSERT_EQ(Apply(kApplyKeys), 1);
    Bytes matrix = Dump(L"mouse", L"matrix1");
    // Key 10, in slot 9 at bytes 36 to 39, gets buffer 0x0a, the tenth. Key 11 at bytes 40 to 43
    // keeps the default, and no eleventh buffer is written.
    EXPECT_EQ(Slice(matrix, 36, 4), Hex("70 0a 01 01"));
    EXPECT_EQ(Slice(matrix, 40, 4), Hex("50 01 00 00"));
    EXPECT_EQ(Dump(L"mouse", L"macro11"), Bytes(510, 0));
}

// msFw picks the encoding, setUp configures mode 0, and bytes lists (offset, value) pairs expected
// in general1.
struct LightingCase {
    const char* what;
    int msFw;
    std::function<void(MouseMode&)> setUp;
    std::vector<std::pair<int, uint8_t>> bytes;
};

TEST_F(MouseApply, LightingEncodings) {
    // Levels 3 and 5 and three colours, with mask 0x05 switching on colours 0 and 2.
    const MsEffect entry{3, 5, 0, 0, {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9)}, 0x05, 0, 0};
    const LightingCase cases[] = {
        {"A, type 3: level byte, count and the masked colours",
         0x0001,
         [&](MouseMode& m) {
             // curEffect 4 selects LedOpt[4], whose type 3 lands in byte 45. Byte 53 is the count
             // 2 for mask 0x05, bytes 54 to 59 hold colours 0 and 2, and byte 60 is cleared.
             gVar.ms.LedOpt[4] = {1, 3};
             m.curEffect = 4;
             m.effects[4] = entry;
         },
         {{45, 3}, {52, 0x53}, {53, 2}, {54, 1}, {55, 2}, {56, 3}, {57, 7}, {58, 8}, {59, 9}, {60, 0}, {122, 0}}},
        {"A, type 2: the first colour of the list, colour 0 being switched off",
         0x0001,
         [&](MouseMode& m) {
             // Mask 0x06 makes colour 1, (4, 5, 6), the first one switched on, and it goes to
             // bytes 49 to 51.
             gVar.ms.LedOpt[1] = {1, 2};
             m.curEffect = 1;
             m.effects[1] = entry;
             m.effects[1].colourMask = 0x06;
         },
         {{45, 2}, {48, 0x53}, {49, 4}, {50, 5}, {51, 6}, {122, 0}}},
        {"A, type 0: lighting off",
         0x0001,
         [&](MouseMode& m) {
             gVar.ms.LedOpt[3] = {1, 0};
             // Type 0 switches lighting off, and LedOffVal 3 goes to byte 122. The other encoding
             // A cases write 0 there.
             gVar.ms.LedOffVal = 3;
             m.curEffect = 3;
         },
         {{45, 0}, {122, 3}}},
        {"T, type 7: two colours from byte 103",
         0x0003,
         [&](MouseMode& m) {
             // T sends 0x53 at byte 102 and then the first two colours in list order, colour 1
             // included although mask 0x05 has it off. Byte 122 keeps the poked 0x66.
             gVar.ms.LedOpt[6] = {1, 7};
             m.curEffect = 6;
             m.effects[6] = entry;
         },
         {{45, 7}, {102, 0x53}, {103, 1}, {104, 2}, {105, 3}, {106, 4}, {107, 5}, {108, 6}, {122, 0x66}}},
        {"B, effect 2: kind 2 with the first colour",
         0x0201,
         [&](MouseMode& m) {
             // B puts the effect number in the high nibble of byte 45: effect 2 gives 0x20 and
             // effect 1 gives 0x10. Effect 0 writes 1 to byte 122.
             m.curEffect = 2;
             m.effects[2] = entry;
         },
         {{45, 0x20}, {46, 1}, {49, 1}, {50, 2}, {51, 3}, {52, 3}, {122, 0}}},
        {"B, effect 0: off", 0x0201, [&](MouseMode& m) { m.curEffect = 0; }, {{45, 0x00}, {122, 1}}},
        // Wherever an encoding sends "the first colour", it is the first one switched on.
        {"B, effect 1: the first colour of the list, colour 0 being switched off",
         0x0201,
         [&](MouseMode& m) {
             m.curEffect = 1;
             m.effects[1] = entry;
             m.effects[1].colourMask = 0x04;
         },
         {{45, 0x10}, {46, 1}, {48, 5}, {49, 7}, {50, 8}, {51, 9}}},
        {"A, type 10: the first colour of the list, colour 0 being switched off",
         0x0001,
         [&](MouseMode& m) {
             gVar.ms.LedOpt[2] = {1, 10};
             m.curEffect = 2;
             m.effects[2] = entry;
             m.effects[2].colourMask = 0x06;
         },
         {{45, 10}, {118, 4}, {119, 5}, {120, 6}}},
        {"C, zone effect 0: the first colour of the list, colour 0 being switched off",
         0x0301,
         [&](MouseMode& m) {
             // curEffect packs two effect numbers, one in the low 16 bits and one in the high:
             // 0x00040000 is 0 and 4, and 0x00040001 is 1 and 4.
             m.curEffect = 0x00040000;
             m.effects[0] = entry;
             m.effects[0].colourMask = 0x04;
         },
         {{79, 0x10}, {80, 1}, {82, 7}, {83, 8}, {84, 9}}},
        {"C, zone effects 1 and 4",
         0x0301,
         [&](MouseMode& m) {
             // Here effects[0] fills the bytes from 79 on. effects[1], with level1 6 and only
             // colour 1 on, fills bytes 45 to 56 and 75 to 76.
             m.curEffect = 0x00040001;
             m.effects[0] = entry;
             m.effects[1] = entry;
             m.effects[1].level1 = 6;
             m.effects[1].colourMask = 0x02;
         },
         {{79, 0x20},
          {80, 1},
          {81, 5},
          {85, 3},
          {86, 2},
          {87, 1},
          {90, 7},
          {108, 3},
          {109, 3},
          {45, 0x00},
          {46, 2},
          {48, 5},
          {52, 6},
          {53, 1},
          {54, 4},
          {55, 5},
          {56, 6},
          {75, 6},
          {76, 6}}},
        {"D, effect 4: kind 3 with the extra value",
         0x0401,
         [&](MouseMode& m) {
             m.curEffect = 4;
             m.effects[4] = entry;
             // The extra value goes to bytes 76 to 78, low byte first: 0x00AABB03 gives 03, BB,
             // AA.
             m.effects[4].extra = 0x00AABB03;
         },
         {{45, 0x33}, {46, 2}, {76, 3}, {77, 0xBB}, {78, 0xAA}, {122, 0}}},
    };
    for (const LightingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from factory data with byte 122 at 0x66, so a case that never writes
        // byte 122, such as T, shows 0x66 and not the previous case's value.
        Command(L"factory mouse");
        Command(L"poke mouse general1 122 66");
        Connect(c.msFw);
        *rec = *applytest::NewProfile();
        for (MouseEffectOpt& opt : gVar.ms.LedOpt)
            opt = {};
        c.setUp(Mode(0));
        ASSERT_EQ(Apply(kApplyGeneral), 1);
        Bytes general = Dump(L"mouse", L"general1");
        for (auto [offset, value] : c.bytes)
            EXPECT_EQ(general[offset], value) << "byte " << offset;
    }
}

TEST_F(MouseApply, ResetApplyWritesEveryModeClearsItsOffByteAndSelectsTheMode) {
    Connect(0x0003); // encoding T: the reset clears byte 114, not 122
    for (int m = 1; m <= 3; ++m) {
        // Markers in bytes 114 and 122 of all three modes show which off byte the reset clears.
        Command(L"poke mouse general" + std::to_wstring(m) + L" 114 55");
        Command(L"poke mouse general" + std::to_wstring(m) + L" 122 66");
    }
    const uint32_t rates[3] = {0x125, 0x250, 0x1000};
    for (int m = 0; m < 3; ++m)
        Mode(m).reportRate = rates[m];
    rec->msCurMode = 2;
    // With ApplyMode 1 and a reset request, all three modes are written.
    gVar.ms.ApplyMode = 1;
    model->m_bReset = 1;
    devtest::MessageWindow window;

    ASSERT_EQ(Apply(kApplyGeneral | kApplyKeys, window.hwnd()), 1);

    for (int m = 1; m <= 3; ++m) {
        Bytes general = Dump(L"mouse", (L"general" + std::to_wstring(m)).c_str());
        EXPECT_EQ(general[0], 0x64) << m;
        // Rates 0x125, 0x250 and 0x1000 give codes 1, 2 and 4, so mode 3 expects 4 and modes 1 and
        // 2 expect their own number.
        EXPECT_EQ(general[2] & 0x0F, m == 3 ? 4 : m) << m;
        EXPECT_EQ(general[114], 0) << m;
        EXPECT_EQ(general[122], 0x66) << m;
    }
    // msCurMode 2 is selected as mode 3 in the device's 1-based numbering.
    EXPECT_EQ(Dump(L"mouse", L"settings")[0], 3);
    // The reset request is consumed by the apply.
    EXPECT_EQ(model->m_bReset, 0);
    EXPECT_TRUE(Logged(L"Apply Reset..."));
    EXPECT_TRUE(Logged(L"SetMode nCurMd=0x2"));
    std::vector<WPARAM> progress;
    WPARAM position = 0;
    while (window.Wait(kProgressMessage, 0, &position))
        progress.push_back(position);
    // Ten steps of 10 over the reset apply.
    EXPECT_EQ(progress, (std::vector<WPARAM>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

TEST_F(MouseApply, SystemSettingsAloneLeaveTheDeviceAndTheResetRequestAlone) {
    Connect(0x0001);
    model->m_bReset = 1;
    // Clearing the trace after connecting leaves only what the apply sends.
    sim->ClearTrace();
    EXPECT_EQ(Apply(kApplySystem), 1);
    // kApplySystem alone neither touches the device nor consumes the reset request.
    EXPECT_EQ(model->m_bReset, 1);
    EXPECT_TRUE(sim->Trace().empty());
}

TEST_F(MouseApply, DebounceAloneIsOneCommand) {
    Connect(0x0001);
    g_nDebounce = 7;
    sim->ClearTrace();
    ASSERT_EQ(Apply(kApplyDebounce), 1);
    EXPECT_EQ(Dump(L"mouse", L"settings")[1], 7);
    // The debounce value 7 is the third byte of the single command.
    EXPECT_EQ(sim->Trace(), (std::vector<std::string>{"mouse cmd set ok 05 1a 07 00 00 00"}));
}

TEST_F(MouseApply, GunMiceForceRateCode2InMode2UnlessGunRatesAreConfigured) {
    Connect(0x0011);
    rec->msCurMode = 1;
    // Mode index 1 is general2. Rate 0x1000 would normally give code 4.
    Mode(1).reportRate = 0x1000;
    ASSERT_EQ(Apply(kApplyGeneral), 1);
    EXPECT_EQ(Dump(L"mouse", L"general2")[2] & 0x0F, 2);

    // Once a gun rate is configured, mode 2 sends the normal code 4.
    gVar.ms.ShowUsbRateForPUBG[0] = 0x500;
    ASSERT_EQ(Apply(kApplyGeneral), 1);
    EXPECT_EQ(Dump(L"mouse", L"general2")[2] & 0x0F, 4);
}

TEST_F(MouseApply, DeviceGoneMidApplyStopsWithNothingMoreWritten) {
    Connect(0x0001);
    gVar.ms.ApplyMode = 1;
    model->m_bReset = 1;
    AtSleep(100, 2, L"unplug mouse"); // before mode 2 is read
    // The apply fails when the device goes away. The error is logged, mode 3 is never written, and
    // the reset request is still cleared.
    EXPECT_EQ(Apply(kApplyGeneral), 0);
    EXPECT_TRUE(Logged(L"Get general data error, err=0x48f"));
    EXPECT_FALSE(Logged(L"Writing Mode 3 -----------"));
    EXPECT_EQ(model->m_bReset, 0);
}

TEST_F(MouseApply, GoWithNoDevCarriesOnOverFailedExchanges) {
    Connect(0x0001);
    gVar.GoWithNoDev = 1;
    Command(L"unplug mouse");
    // With GoWithNoDev each failed exchange is logged and the apply still reports 1.
    EXPECT_EQ(Apply(kApplyGeneral | kApplyKeys), 1);
    EXPECT_TRUE(Logged(L"Get general data error, err=0x48f"));
    EXPECT_TRUE(Logged(L"SetMatrix, err=0x48f"));
    EXPECT_TRUE(Logged(L"SetProfile, err=0x48f"));
}

TEST_F(MouseApply, MissingDriverOrProfileFails) {
    // A model with no driver attached cannot apply.
    CDevCedar alone(1);
    EXPECT_EQ(applytest::ApplyNow(alone, rec.get(), nullptr, kProgressMessage, kApplyGeneral), 0);
    Connect(0x0001);
    // With a driver attached, a profile id of 0 still fails.
    rec->id = 0;
    EXPECT_EQ(Apply(kApplyGeneral), 0);
}

} // namespace
