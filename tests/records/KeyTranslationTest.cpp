/*
 * Checks how each device family turns a key assignment into the 32-bit code it sends to hardware,
 * and that the virtual-key to HID usage table is complete and one-to-one. Helpers build KeyInfo
 * records of each category, and the fixture fills the macro and bullet lists. Check then copies
 * those lists and the current sensor into an ApplySnapshot, opens an ApplyingScope on the model
 * and compares keyinfo_to_hardware_code with the expected code for each case. The mouse family,
 * two keyboard families and the pad model are covered, along with logging of failed lookups,
 * family constants and driver ownership.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/hid/ApplySnapshot.h"
#include "macro/MacroList.h"
#include "config/SensorTable.h"
#include "device/keyboard/DevAlder.h"
#include "device/keyboard/DevBirch.h"
#include "device/mouse/DevCedar.h"
#include "device/pad/DevPad.h"
#include "device/hid/HidDrv.h"
#include "device/hid/VkToHid.h"
#include "records/RecordsTestSupport.h"
#include "support/TestSupport.h"

using namespace records;

namespace {

// The result expected wherever a family has no code for an assignment.
constexpr uint32_t kNone = kNoHardwareCode;

// One key assignment and the code a family must give for it.
struct Case {
    // Label printed with a failing expectation, so the case can be found in the test output.
    const char* what;
    KeyInfo key;
    // The code keyinfo_to_hardware_code must return, or kNone.
    uint32_t code;
};

// An assignment given only by category and code, with every other KeyInfo field as MakeKey leaves
// it.
KeyInfo Key(uint8_t category, uint32_t code) {
    return MakeKey(category, code);
}
// A keyboard assignment: modifier bits, up to two virtual keys and a matrix index. The
// expectations show that virtual keys, not HID usages, are stored here and that the family
// translates them.
KeyInfo KbKey(uint8_t modifiers, uint8_t key1, uint8_t key2 = 0, int matrix = 0) {
    KeyInfo key = MakeKey(kCatKeyboardKey, 0xA0);
    key.Modifiers = modifiers;
    key.Key1 = key1;
    key.Key2 = key2;
    key.MatrixInx = matrix;
    return key;
}
// Adds the Param word, which the category 8, 9 and 11 cases below read.
KeyInfo WithParam(uint8_t category, uint32_t code, uint32_t param) {
    KeyInfo key = MakeKey(category, code);
    key.Param = param;
    return key;
}
// Names a macro or bullet by id. The id is looked up in the list for that category, so an id held
// only in the other list gives kNone.
KeyInfo WithMacro(uint8_t category, uint32_t macroId) {
    KeyInfo key = MakeKey(category, 0);
    key.MacroID = macroId;
    return key;
}

// Fixture whose lists hold five macros and one bullet, so the macro and bullet cases can resolve
// their ids.
class KeyTranslationTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // Macros with each repeat type; 0x500 has repeat count 0, which counts as 1.
        const struct {
            uint32_t id;
            uint32_t type;
            uint16_t count;
        } macros[] = {{0x100, 0, 3}, {0x200, 1, 2}, {0x300, 2, 255}, {0x400, 7, 1}, {0x500, 0, 0}};
        // Ids 0x100 to 0x400 cover repeat types 0, 1, 2 and one outside them (7). Each record is
        // added as a copy, so the local array may go out of scope.
        for (const auto& m : macros) {
            StMacro macro = MakeMacro(m.id);
            macro.repeatType = m.type;
            macro.repeatCount = m.count;
            AddMacroCopy(macro);
        }
        // The only bullet, id 0x900 with count 2, is in the bullet list alone. Its expected code
        // 0x02010060 carries that count in the top byte.
        StMacro bullet = MakeMacro(0x900);
        bullet.repeatCount = 2;
        AddBulletCopy(bullet);
    }
    // Translates as an apply does: from a snapshot of the macro lists and the current sensor.
    void Check(CHidDev& model, const std::vector<Case>& cases) {
        // The snapshot holds copies of every macro and bullet record in list order, plus the
        // sensor id that the mouse lock-level cases index with.
        ApplySnapshot snapshot;
        for (MyListNode* node = MacroList.m_pHead; node; node = node->pNext)
            snapshot.macros.push_back(*MacroOf(node));
        for (MyListNode* node = BulletList.m_pHead; node; node = node->pNext)
            snapshot.bullets.push_back(*MacroOf(node));
        snapshot.sensorId = gVar.ms.CurSensor;
        // Each case is translated while this scope is alive, the way an apply translates.
        CHidDev::ApplyingScope applying(model, snapshot);
        for (const Case& c : cases)
            EXPECT_EQ(model.keyinfo_to_hardware_code(&c.key), c.code) << c.what;
    }
};

} // namespace

// Checks sample pairs against VkToHid, including keys it must not map, and checks that
// VkToHidTable has no repeats.
TEST(VkToHid, StandardKeysAndTheExtraPairs) {
    struct Pair {
        uint8_t vk, usage;
    };
    // clang-format off
    const Pair pairs[] = {
        {'A', 0x04}, {'Z', 0x1D},  {'1', 0x1E},  {'0', 0x27},  {0x0D, 0x28}, {0x1B, 0x29}, {0x08, 0x2A},
        {0x09, 0x2B}, {0x20, 0x2C}, {0xBD, 0x2D}, {0xBF, 0x38}, {0x14, 0x39}, {0x70, 0x3A}, {0x7B, 0x45},
        {0x2C, 0x46}, {0x13, 0x48}, {0x22, 0x4E}, {0x26, 0x52}, {0x90, 0x53}, {0x6F, 0x54}, {0x60, 0x62},
        {0x6E, 0x63}, {0x5D, 0x65}, {0xE2, 0x64}, {0xFD, 0x58}, {0xA2, 0xE0}, {0xA0, 0xE1}, {0xA4, 0xE2},
        {0x5B, 0xE3}, {0xA3, 0xE4}, {0xA1, 0xE5}, {0xA5, 0xE6}, {0x5C, 0xE7}, {0xC2, 0x85}, {0xC1, 0x87},
        {0xC3, 0x89},
        // Not in the table: the generic modifiers, mouse buttons, the Fn key, nothing.
        {0x10, 0}, {0x11, 0}, {0x12, 0}, {0xF0, 0}, {250, 0}, {0, 0},
    };
    // clang-format on
    for (const Pair& p : pairs)
        EXPECT_EQ(VkToHid(p.vk), p.usage) << std::hex << int(p.vk);

    // Every virtual key appears once and every usage once.
    std::vector<int> vkSeen(256), usageSeen(256);
    // Each counter must still be 0 when its entry is met, so a repeated virtual key or usage fails
    // on its second appearance.
    for (const VkHidPair& pair : VkToHidTable) {
        EXPECT_EQ(vkSeen[pair.vk]++, 0) << int(pair.vk);
        EXPECT_EQ(usageSeen[pair.usage]++, 0) << int(pair.usage);
    }
}

TEST_F(KeyTranslationTest, Mouse) {
    // The lock-level cases need the sensor table and a current sensor to index.
    BuildSensorTable();
    gVar.ms.CurSensor = 0x3606; // the sensor whose codes start at 0
    // Special 164 carries a virtual key in param bits 16 to 23 with two bytes below it. Those two
    // bytes come out swapped in the top half (0x2211 becomes 0x1122). The low byte is 0x31 for
    // mouse buttons, 0x32 for ordinary keys and 0x33 for modifiers.
    CDevCedar mouse(0x13);
    // Keys use this layout: the second key's usage in bits 24 to 31, the first in bits 16 to 23,
    // the modifiers in bits 8 to 15 and 0x21 low, so Ctrl (0x01) with 'A' (usage 0x04) and 'B'
    // gives 0x05040121. A macro code puts its repeat count in the top byte and 1, 2 or 4 for types
    // 0, 1 and 2 (0 otherwise) above 0x0070, and a count of 0 is sent as 1. Lock level n puts n -
    // 1 at bit 8 over 0x42, so level 3 gives 0x242.
    Check(mouse, {
                     {"left button", Key(1, 17), 0x111},
                     {"button 18", Key(1, 18), 0x411},
                     {"button 21", Key(1, 21), 0x811},
                     {"button 22", Key(1, 22), 0x2320131},
                     {"button 25", Key(1, 25), 0xFF12},
                     {"button 26", Key(1, 26), kNone},
                     {"key with modifier and second key", KbKey(0x01, 'A', 'B'), 0x05040121},
                     {"key alone", KbKey(0, 'Z'), 0x001D0021},
                     {"Ctrl+Shift only", KbKey(0x03, 0), 0x00000321},
                     {"multimedia 33 (0x183)", Key(3, 33), (1u << 16) | 0x22},
                     {"multimedia 40 (0xE2)", Key(3, 40), (1u << 12) | 0x22},
                     {"multimedia 57 (0x22A), category 4", Key(4, 57), (1u << 30) | 0x22},
                     {"multimedia 48 (0x18A)", Key(4, 48), (1u << 20) | 0x22},
                     {"unknown multimedia code", Key(3, 41), kNone},
                     {"macro, count 3, type 0", WithMacro(5, 0x100), 0x03010070},
                     {"macro, type 1", WithMacro(5, 0x200), 0x02020070},
                     {"macro, type 2", WithMacro(5, 0x300), 0xFF040070},
                     {"macro, other type", WithMacro(5, 0x400), 0x01000070},
                     {"macro, count 0", WithMacro(5, 0x500), 0x01010070},
                     {"macro not found", WithMacro(5, 0x999), kNone},
                     {"special 162", Key(8, 162), 0x150},
                     {"special 172", Key(8, 172), 0x450},
                     {"special 194", Key(8, 194), 0x850},
                     {"special 173 takes the parameter", WithParam(8, 173, 0x12345678), 0x12345678},
                     {"164 left Win", WithParam(8, 164, 0x5B2211), 0x11220833},
                     {"164 right Alt", WithParam(8, 164, 0xA50000), 0x00004033},
                     {"164 forward button", WithParam(8, 164, 0xF30201), 0x01021031},
                     {"164 back button", WithParam(8, 164, 0xF40201), 0x01020831},
                     {"164 left button", WithParam(8, 164, 0xF00000), 0x00000131},
                     {"164 ordinary key", WithParam(8, 164, 0x410000), 0x00000432},
                     {"166 level 3 locks the value at position 2", WithParam(8, 166, 3), 0x242},
                     {"166 level 1 locks the first value", WithParam(8, 166, 1), 0x042},
                     {"166 level 0 names no value", WithParam(8, 166, 0), kNone},
                     {"166 level past the list", WithParam(8, 166, 13), kNone},
                     {"192 gun 2, kind 1", WithParam(8, 192, 0x0D190012), 0x190D1360},
                     {"192 kind 5 counts as 0", WithParam(8, 192, 0x00000053), 0x00000460},
                     {"special 176 is a keyboard function", Key(8, 176), kNone},
                     {"hardware function", WithParam(9, 2, 0xABCD), 0xABCD},
                     {"extra key", WithParam(11, 1, 0x77), 0x77},
                     {"bullet", WithMacro(12, 0x900), 0x02010060},
                     {"bullet not found", WithMacro(12, 0x100), kNone},
                     {"category 7", Key(7, 1), kNone},
                     {"empty", Key(0, 0), kNone},
                 });
}

// Lookups that fail, and every hardware-function code, reach the debug log once DebugLevel is 1
// and InitLog has run. These three calls are made outside any apply scope.
TEST_F(KeyTranslationTest, MouseLogsMissingMacrosAndHardwareCodes) {
    testsupport::DebugOutputRecorder log;
    DebugLevel = 1;
    InitLog();
    CDevCedar mouse(0x13);
    KeyInfo macro = WithMacro(5, 0xBEEF), bullet = WithMacro(12, 0xCAFE), hw = WithParam(9, 0, 0x1F);
    mouse.keyinfo_to_hardware_code(&macro);
    mouse.keyinfo_to_hardware_code(&bullet);
    mouse.keyinfo_to_hardware_code(&hw);
    // DebugLevel is a global shared with other tests, so it goes back to 0.
    DebugLevel = 0;
    // Macro and bullet misses are reported by different lookups, as the two function names in the
    // messages show. Ids and codes are printed in lower-case hex.
    EXPECT_EQ(log.lines(), (std::vector<std::wstring>{L"QX  keyinfo_to_hardware_code can't find macro id 0xbeef",
                                                      L"QX  get_macro_by_id_mcb can't find macro id 0xcafe",
                                                      L"QX  FUN_HW dwHdCode=0x1f"}));
}

// With no sensor table built and no snapshot given, the lock level yields kNone.
TEST_F(KeyTranslationTest, MouseDpiLockWithoutSensor) {
    CDevCedar mouse(0x13);
    KeyInfo lock = WithParam(8, 166, 0);
    EXPECT_EQ(mouse.keyinfo_to_hardware_code(&lock), kNone);
}

// In this family a lone modifier becomes 0x6000000 plus its usage: right Shift 0x20 gives
// 0x60000E5, and both Win bits give 0xE3. Two modifiers without a key give 0. A key with modifiers
// puts the modifier bits above the usage, so Ctrl+A is 0x104. Enter at matrix index 130 gives
// 0x58, and at any other index 0x28. Macros give 0x10000000 with a type nibble at bit 8 and ignore
// the count. Bullets and extra keys give kNone.
TEST_F(KeyTranslationTest, FirstKeyboardFamily) {
    CDevAlder keyboard(20);
    Check(keyboard, {
                        {"button 17", Key(1, 17), 0x70000F0},
                        {"button 19", Key(1, 19), 0x70000F1},
                        {"button 21", Key(1, 21), 0x70000F4},
                        {"button 23", Key(1, 23), 0x130},
                        {"button 22", Key(1, 22), kNone},
                        {"Fn", KbKey(0, 250), 0x20000000},
                        {"Fn with a modifier", KbKey(0x01, 250), 0x100},
                        {"left Ctrl alone", KbKey(0x01, 0), 0x60000E0},
                        {"right Shift alone", KbKey(0x20, 0), 0x60000E5},
                        {"left Win alone", KbKey(0x08, 0), 0x60000E3},
                        {"right Win alone", KbKey(0x80, 0), 0x60000E3},
                        {"right Alt alone", KbKey(0x40, 0), 0x60000E6},
                        {"left and right Shift", KbKey(0x22, 0), 0},
                        {"Ctrl+Alt", KbKey(0x05, 0), 0},
                        {"Ctrl+A", KbKey(0x01, 'A'), 0x104},
                        {"Enter at 81", KbKey(0, 0x0D, 0, 81), 0x28},
                        {"Enter at 130 (keypad)", KbKey(0, 0x0D, 0, 130), 0x58},
                        {"Enter elsewhere", KbKey(0, 0x0D, 0, 40), 0x28},
                        {"multimedia 34", Key(3, 34), 0x40000CD},
                        {"multimedia 57", Key(4, 57), 0x400022A},
                        {"unknown multimedia", Key(3, 60), kNone},
                        {"macro type 0", WithMacro(5, 0x100), 0x10000100},
                        {"macro type 1", WithMacro(5, 0x200), 0x10000500},
                        {"macro type 2", WithMacro(5, 0x300), 0x10000400},
                        {"macro other type", WithMacro(5, 0x400), 0x10000000},
                        {"macro not found", WithMacro(5, 0x777), kNone},
                        {"special 23", Key(8, 23), 0x130},
                        {"special 162", Key(8, 162), 0},
                        {"special 166", Key(8, 166), 0x8140},
                        {"special 168", Key(8, 168), 0x2040},
                        {"special 171", Key(8, 171), 0x650},
                        {"special 176", Key(8, 176), 0xB000300},
                        {"special 177", Key(8, 177), 0x12000300},
                        {"special 183", Key(8, 183), 0xC000300},
                        {"special 192 is a mouse function", Key(8, 192), kNone},
                        {"special 173", Key(8, 173), kNone},
                        {"164 right Win", WithParam(8, 164, 0x5C0201), 0x0102E720},
                        {"164 left Ctrl", WithParam(8, 164, 0xA20000), 0x0000E020},
                        {"164 mouse button", WithParam(8, 164, 0xF20000), 0x0000F220},
                        {"164 wheel", WithParam(8, 164, 0xF60000), 0x0000F620},
                        {"164 ordinary key", WithParam(8, 164, 0x410000), 0x00000420},
                        {"hardware function", WithParam(9, 3, 0x4321), 0x4321},
                        {"extra key", WithParam(11, 0, 5), kNone},
                        {"bullet", WithMacro(12, 0x900), kNone},
                    });
}

// In this family, buttons map to 0xF0 to 0xF4 at bit 8 over 0x10, in the order the cases list.
// Keys share the mouse layout but with a low byte of 0. Multimedia usages appear byte-swapped in
// the top half over 0x0001, so 0x183 gives 0x83010001. Macros put their type bit at bit 16 over 2.
// Special and hardware categories give kNone.
TEST_F(KeyTranslationTest, SecondKeyboardFamily) {
    CDevBirch keyboard(0x255);
    Check(keyboard, {
                        {"button 17", Key(1, 17), 0xF010},
                        {"button 18", Key(1, 18), 0xF210},
                        {"button 19", Key(1, 19), 0xF110},
                        {"button 20", Key(1, 20), 0xF410},
                        {"button 21", Key(1, 21), 0xF310},
                        {"button 23", Key(1, 23), 0x130},
                        {"button 24", Key(1, 24), kNone},
                        {"Fn", KbKey(0, 250), 0xB00000},
                        {"Ctrl+A+B", KbKey(0x01, 'A', 'B'), 0x05040100},
                        {"Shift alone", KbKey(0x02, 0), 0x200},
                        {"multimedia 33 (0x183)", Key(3, 33), 0x83010001},
                        {"multimedia 35 (0xB7)", Key(4, 35), 0xB7000001},
                        {"multimedia 40", Key(3, 40), 0x56340001},
                        {"unknown multimedia", Key(3, 41), kNone},
                        {"macro type 0", WithMacro(5, 0x100), 0x10002},
                        {"macro type 1", WithMacro(5, 0x200), 0x20002},
                        {"macro type 2", WithMacro(5, 0x300), 0x40002},
                        {"macro other type", WithMacro(5, 0x400), 2},
                        {"macro not found", WithMacro(5, 0x777), kNone},
                        {"special", Key(8, 162), kNone},
                        {"hardware", WithParam(9, 1, 5), kNone},
                    });
}

// Family and subfamily codes for each model, and what the pad model returns for a translation, a
// key set and a matrix update.
TEST_F(KeyTranslationTest, FamilyConstantsAndBaseBehaviour) {
    CDevCedar mouse(0x13);
    CDevAlder keyboard(20);
    CDevBirch second(0x255);
    CDevPad pad(40);
    CHidDev* models[] = {&mouse, &keyboard, &second, &pad};
    // Each row is {FamilyCode, FamilySubCode} for the model at the same index in models.
    const int codes[][2] = {{10, 1}, {130, 130}, {126, 124}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(models[i]->FamilyCode(), codes[i][0]) << i;
        EXPECT_EQ(models[i]->FamilySubCode(), codes[i][1]) << i;
    }
    KeyInfo key = Key(1, 17);
    EXPECT_EQ(pad.keyinfo_to_hardware_code(&key), 1u);
    EXPECT_EQ(pad.GetKeySet(nullptr, 0, 0), nullptr);
    EXPECT_EQ(pad.UpdateMatrix(1), 0);
    // A newly built model keeps its model code, has no driver and is not reset.
    EXPECT_EQ(mouse.m_nModelCode, 0x13);
    EXPECT_EQ(mouse.m_pDrv, nullptr);
    EXPECT_EQ(mouse.m_bReset, 0);
}

TEST(HidDev, TheModelOwnsItsDriver) {
    // The counting driver raises the shared counter when it is destroyed, so the test can count
    // deletions.
    struct CountingDrv : CHidDrv {
        explicit CountingDrv(int* deleted) : m_pDeleted(deleted) {}
        ~CountingDrv() override { ++*m_pDeleted; }
        int* m_pDeleted;
    };
    int deleted = 0;
    {
        CDevPad pad(40);
        // Assigned directly. The pad owns the driver from here on, so the test never deletes it.
        pad.m_pDrv = new CountingDrv(&deleted);
    }
    // Leaving the block destroyed the pad, which deleted its driver exactly once.
    EXPECT_EQ(deleted, 1);
}
