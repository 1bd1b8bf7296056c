// The keyboard apply against the simulated keyboard: profile block, colour table, per-key colours, key
// matrix with its Fn layer and macros, and the switch keys of UpdateMatrix (both keyboard families).

#include <gtest/gtest.h>

#include <cstring>

#include "ApplyTestSupport.h"
#include "config/GlobalVars.h"
#include "device/hid/ApplyProgress.h"
#include "device/keyboard/DevAlder.h"
#include "device/keyboard/DevBirch.h"
#include "device/keyboard/DrvAlder.h"
#include "device/keyboard/DrvBirch.h"
#include "macro/MacroList.h"

namespace {

using applytest::Bytes;
using applytest::Hex;
using applytest::Slice;

// Each test builds its own profile on the simulator; OurCfg and DefCfg differ so a test can tell
// which one the apply wrote into byte 0 of the profile block.
class KeyboardApply : public applytest::SimApplyTest {
protected:
    void SetUp() override {
        SimApplyTest::SetUp();
        builders::DescribeKeyboardLighting(2);
        gVar.kb.OurCfg = 0x11;
        gVar.kb.DefCfg = 0x22;
        StartSim();
        rec = applytest::NewProfile();
    }

    // The UpdateMatrix tests attach their own models, so only the tests that need the keyboard
    // call this. The sleep record is cleared so later checks see only the apply's own sleeps.
    void Connect() {
        model = std::make_unique<CDevAlder>(20);
        ASSERT_TRUE(applytest::AttachDriver<CDrvAlder>(*model, AlderRole::Keyboard));
        ClearSleeps();
    }

    // Puts a key into the profile and into the configured key list at the same index.
    void SetKey(int index, const KeyInfo& key) {
        rec->kbKeys[index] = key;
        gVar.kb.defKEY[index] = key;
        // KeyCount grows to cover the highest index set, so a key set out of order still counts.
        gVar.kb.KeyCount = std::max(gVar.kb.KeyCount, index + 1);
    }

    static KeyInfo WithFn(KeyInfo key, int fnIndex, const KeyInfo& fnFunction) {
        key.FnIndex = fnIndex;
        // FnFunction takes its first sizeof FnFunction bytes from fnFunction, so an empty KeyInfo
        // gives a function with no code.
        memcpy(key.FnFunction, &fnFunction, sizeof key.FnFunction);
        return key;
    }

    static KeyInfo WithLed(KeyInfo key, int ledIndex) {
        key.LedIndex = ledIndex;
        return key;
    }

    // The profile is applied with no window. The tests read 1 as success and 0 as failure.
    int Apply(DWORD flags) { return applytest::ApplyNow(*model, rec.get(), nullptr, kProgressMessage, flags); }

    // Each matrix slot is four bytes, so slot n starts at byte 4n: slot 10 is bytes 40 to 43.
    static Bytes Code(const Bytes& matrix, int slot) { return Slice(matrix, 4 * slot, 4); }

    applytest::MacroListsScope macros;
    std::unique_ptr<ProfileRecord> rec;
    std::unique_ptr<CDevAlder> model;
};

TEST_F(KeyboardApply, KeyMatrixWithFnLayerGesturesMacrosAndSwitchKeys) {
    Connect();
    AddMacroCopy(applytest::MakeMacro(0x111, L"one", {applytest::Ev('A', 1, 10), applytest::Ev('A', 0, 1000)}));
    AddMacroCopy(applytest::MakeMacro(0x222, L"two", {applytest::Ev(162, 1, 5)}, 1, 2));
    KeyInfo media{};
    media.FunID = MakeFunID(kCatMultimedia, 34);
    KeyInfo button{};
    button.FunID = MakeFunID(kCatMouseButton, 17);
    SetKey(0, applytest::KeyboardKey('A', 10));
    SetKey(1, applytest::MacroKey(0x111, 11));
    SetKey(2, applytest::MacroKey(0x111, 12));
    SetKey(3, WithFn(applytest::KeyboardKey('B', 20), 5, media));
    SetKey(4, WithFn(applytest::KeyboardKey('C', 21), 6, KeyInfo{})); // its Fn function has no code
    SetKey(5, applytest::KeyboardKey('D', 79));
    SetKey(6, WithFn(applytest::MacroKey(0x222, 22), 7, button));
    SetKey(7, applytest::KeyboardKey('G', 40));
    SetKey(8, applytest::MouseButtonKey(99, 50)); // no code
    SetKey(9, applytest::KeyboardKey('H', 10));   // matrix index taken
    rec->kbGestures[0] = applytest::KeyboardKey('E', 30);
    // With 'G' as a switch key, key 7 at slot 40 gets the switch-key form "04 00 30 47", which
    // carries 0x47, the code of 'G'.
    gVar.ms.KeySwVk[0] = 'G';

    ASSERT_EQ(Apply(kApplyKeys), 1);

    // Keys 1 and 2 share macro 0x111 and so share the code "10 00 01 00". Key 9 asks for slot 10,
    // which key 0 already holds: slot 10 keeps key 0's 'A' (04), and the clash is only logged.
    Bytes matrix = Dump(L"kb", L"matrix");
    const std::pair<int, const char*> codes[] = {
        {10, "00 00 00 04"},  {11, "10 00 01 00"},  {12, "10 00 01 00"},  {20, "02 00 00 05"},  {21, "00 00 00 00"},
        {22, "02 00 00 07"},  {30, "00 00 00 08"},  {40, "04 00 30 47"},  {50, "00 00 00 00"},  {75, "00 00 00 07"},
        {79, "00 00 00 07"},  {80, "00 00 00 07"},  {137, "00 00 00 05"}, {138, "00 00 00 00"}, {139, "10 00 05 01"},
        {185, "04 00 00 cd"}, {186, "00 00 00 00"}, {187, "07 00 00 f0"},
    };
    for (auto [slot, code] : codes)
        EXPECT_EQ(Code(matrix, slot), Hex(code)) << "slot " << slot;

    // Each macro takes a 128-byte slot of macro1. Macro 0x111 is at 0, encoded as
    // KeyboardMacroEncodingTest traces. Macro 0x222 is at 128, leading with 00 02, with left ctrl
    // (162) sent as e0. The third slot at 256 stays empty, and macro2 is untouched.
    Bytes chunk = Dump(L"kb", L"macro1");
    EXPECT_EQ(Slice(chunk, 0, 11), Hex("00 01 0a 04 83 04 00 03 00 0a 00"));
    EXPECT_EQ(Slice(chunk, 128, 5), Hex("00 02 05 e0 00"));
    EXPECT_EQ(Slice(chunk, 256, 2), Hex("00 00"));
    EXPECT_EQ(Dump(L"kb", L"macro2"), Bytes(1024, 0));
    // Only key 8, whose mouse button has no code, raises a message box. It leaves slot 50 zero.
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, L"Get Invaild keycode, key index=8, MatrixInx=50");
    EXPECT_TRUE(Logged(L"Error: Matrix[ 10 ]=0x4"));
}

TEST_F(KeyboardApply, ProfileBlockAndColourTable) {
    Connect();
    gVar.kb.Direct[0][0] = 2; // effect number 2: the current effect 1 plus the effect base
    gVar.kb.Direct[0][1] = 5;
    gVar.kb.Direct[0][2] = 6;
    rec->kbCurEffect = 1;
    rec->kbCustomGroup = 3;
    KbEffect& first = rec->kbEffects[0];
    first.level1 = 4;
    first.level2 = 2;
    first.direction = 1;
    first.colourIndex = 3;
    first.colours[0] = RGB(0x10, 0x20, 0x30);
    KbEffect& second = rec->kbEffects[1];
    second.level1 = 16;
    second.level2 = 1;
    second.direction = 2;
    second.colourful = 1;
    second.colours[6] = RGB(1, 2, 3);
    // The pokes put bytes the apply does not own into the block. After the apply, byte 0 holds
    // OurCfg (0x11), but byte 1 (0x44) and byte 100 (0x77) survive. So the apply reads the block
    // and changes only its own fields.
    Command(L"poke kb profile 0 99 44");
    Command(L"poke kb profile 100 77");

    ASSERT_EQ(Apply(kApplyGeneral), 1);

    Bytes block = Dump(L"kb", L"profile");
    EXPECT_EQ(Slice(block, 0, 2), Hex("11 44"));
    EXPECT_EQ(Slice(block, 12, 3), Hex("00 02 23"));
    EXPECT_EQ(Slice(block, 26, 4), Hex("53 31 67 f0"));
    EXPECT_EQ(Slice(block, 70, 2), Hex("5a a5"));
    EXPECT_EQ(block[100], 0x77);
    // Each colour takes three bytes, blue first: RGB(0x10, 0x20, 0x30) becomes 30 20 10. Offset 21
    // + 18 is colour 6 at three bytes each, counted past 21 bytes, which fits seven colours per
    // effect.
    Bytes table = Dump(L"kb", L"colours");
    EXPECT_EQ(Slice(table, 0, 6), Hex("30 20 10 00 00 00"));
    EXPECT_EQ(Slice(table, 21 + 18, 4), Hex("03 02 01 00"));

    // With m_bReset set, the next apply writes DefCfg (0x22) into byte 0 and clears the flag.
    model->m_bReset = 1;
    ASSERT_EQ(Apply(kApplyGeneral), 1);
    EXPECT_EQ(Dump(L"kb", L"profile")[0], 0x22);
    EXPECT_EQ(model->m_bReset, 0);
}

TEST_F(KeyboardApply, CurrentGroupOnlyWritesTheChunkOfGroups2And3) {
    Connect();
    SetKey(0, WithLed(applytest::KeyboardKey('A', 10), 10));
    SetKey(1, WithLed(applytest::KeyboardKey('B', 11), 57));
    rec->kbCurEffect = 13; // the per-key colour effect
    rec->kbCustomGroup = 3;
    rec->kbKeyColours[3][10] = 0x112233;
    rec->kbKeyColours[2][57] = 0xABCDEF;

    // With the group flag, only the chunk holding the custom group (3) is sent. Groups come in
    // pairs, and group 3 shares led@b0 with group 2.
    ASSERT_EQ(Apply(kApplyLedGroup | kApplyGeneral), 1);

    ASSERT_TRUE(HasBlock(L"kb", L"led@b0"));
    EXPECT_FALSE(HasBlock(L"kb", L"led@ac"));
    EXPECT_FALSE(HasBlock(L"kb", L"led@b4"));
    // Each group takes 396 bytes in three planes of 132: red at +0, green at +132, blue at +264.
    // Group 2 comes first and group 3 starts at +396. The values read as 0xRRGGBB, so 0xABCDEF
    // puts 0xAB in the red plane.
    Bytes chunk = Dump(L"kb", L"led@b0");
    for (int index : {35, 57, 100}) {
        EXPECT_EQ(chunk[index], 0xAB) << index;
        EXPECT_EQ(chunk[132 + index], 0xCD) << index;
        EXPECT_EQ(chunk[264 + index], 0xEF) << index;
    }
    EXPECT_EQ(chunk[396 + 10], 0x11);
    EXPECT_EQ(chunk[396 + 132 + 10], 0x22);
    EXPECT_EQ(chunk[396 + 264 + 10], 0x33);
    // The per-key colour effect sends no colour table, and the profile block says the effect is on.
    EXPECT_EQ(Dump(L"kb", L"colours"), Bytes(1024, 0));
    EXPECT_EQ(Dump(L"kb", L"profile")[12], 1);
}

TEST_F(KeyboardApply, AllGroupsGoInChunksOfTwo) {
    Connect();
    SetKey(0, WithLed(applytest::KeyboardKey('A', 10), 10));
    rec->kbCurEffect = 13;
    rec->kbKeyColours[5][10] = 0x0000FF;
    // kApplyLedMatrix sends every group, two to a chunk: led@ac, led@b0, led@b4. Group 5 is
    // therefore the second half of led@b4, and its 0x0000FF lands in the blue plane at 396 + 264 +
    // 10. No led@b8 follows.
    ASSERT_EQ(Apply(kApplyLedMatrix), 1);
    EXPECT_TRUE(HasBlock(L"kb", L"led@ac"));
    EXPECT_TRUE(HasBlock(L"kb", L"led@b0"));
    ASSERT_TRUE(HasBlock(L"kb", L"led@b4"));
    EXPECT_EQ(Dump(L"kb", L"led@b4")[396 + 264 + 10], 0xFF);
    EXPECT_FALSE(HasBlock(L"kb", L"led@b8"));
}

TEST_F(KeyboardApply, FailedProfileReadStopsUnlessGoWithNoDev) {
    Connect();
    Command(L"unplug kb");
    // With the keyboard gone, the profile read fails first and the apply stops before any write.
    // So it returns 0 and logs no SetKeyMatrix error.
    EXPECT_EQ(Apply(kApplyGeneral | kApplyKeys), 0);
    EXPECT_TRUE(Logged(L"GetProfile error, err=0x48f"));
    EXPECT_FALSE(Logged(L"SetKeyMatrix error, err=0x48f"));

    // GoWithNoDev carries on past the failed read. Each write is still tried and logged as
    // failing, and the apply reports 1.
    gVar.GoWithNoDev = 1;
    EXPECT_EQ(Apply(kApplyGeneral | kApplyKeys), 1);
    EXPECT_TRUE(Logged(L"SetKeyMatrix error, err=0x48f"));
    EXPECT_TRUE(Logged(L"SetProfile error, err=0x48f"));
}

TEST_F(KeyboardApply, UpdateMatrixOfTheFirstFamilyRewritesOnlyChangedSwitchKeys) {
    gVar.ms.KeySwVk[0] = 'A';
    gVar.ms.KeySwVk[1] = 'B';
    gVar.ms.KeySwVkMatrix[0] = 10;
    gVar.ms.KeySwVkMatrix[1] = 11;
    CDevAlder keys(20);
    ASSERT_TRUE(applytest::AttachDriver<CDrvAlder>(keys, AlderRole::MouseKeyInterface));

    // UpdateMatrix(1) writes the switch-key form at each listed matrix index, carrying 0x41 and
    // 0x42 for 'A' and 'B'.
    ASSERT_EQ(keys.UpdateMatrix(1), 1);
    Bytes matrix = Dump(L"kb", L"matrix");
    EXPECT_EQ(Code(matrix, 10), Hex("04 00 30 41"));
    EXPECT_EQ(Code(matrix, 11), Hex("04 00 30 42"));
    EXPECT_TRUE(Logged(L"UpdateMatrix SendCommand."));

    // The trace is cleared so that a second UpdateMatrix(1), with nothing changed, can be shown to
    // send no set command.
    sim->ClearTrace();
    ASSERT_EQ(keys.UpdateMatrix(1), 1);
    for (const std::string& line : sim->Trace())
        EXPECT_EQ(line.find("kb device set"), std::string::npos) << line;

    // UpdateMatrix(0) puts the plain key codes back: 04 and 05 for 'A' and 'B'.
    ASSERT_EQ(keys.UpdateMatrix(0), 1);
    matrix = Dump(L"kb", L"matrix");
    EXPECT_EQ(Code(matrix, 10), Hex("00 00 00 04"));
    EXPECT_EQ(Code(matrix, 11), Hex("00 00 00 05"));

    // Unplugged, the matrix read fails, so UpdateMatrix returns 0 and logs the read error.
    Command(L"unplug kb");
    EXPECT_EQ(keys.UpdateMatrix(1), 0);
    EXPECT_TRUE(Logged(L"UpdateMatrix GetCommand Err."));
}

TEST_F(KeyboardApply, UpdateMatrixOfTheSecondFamilyStoresCodesLowByteFirst) {
    gVar.ms.KeySwKbPID = 0x0020;
    gVar.ms.KeySwVk[0] = 'C';
    gVar.ms.KeySwVkMatrix[0] = 3;
    CDevBirch keys(0x255);
    ASSERT_TRUE(applytest::AttachDriver<CDrvBirch>(keys));

    ASSERT_EQ(keys.UpdateMatrix(1), 1);
    EXPECT_EQ(Code(Dump(L"kb2", L"matrix"), 3), Hex("01 00 30 43"));
    ASSERT_EQ(keys.UpdateMatrix(0), 1);
    // Here the plain code of 'C' lands as 06 00, low byte first, where the first family writes 00
    // 04 for 'A'.
    EXPECT_EQ(Code(Dump(L"kb2", L"matrix"), 3), Hex("00 00 06 00"));
    // A general apply of this model reports 0 in this setup.
    EXPECT_EQ(applytest::ApplyNow(keys, rec.get(), nullptr, kProgressMessage, kApplyGeneral), 0);
}

} // namespace
