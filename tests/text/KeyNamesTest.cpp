/*
 * Checks key names, layout translation of pressed keys and assignment labels against texts loaded
 * from a generated XML file. In that file every text equals its own key, so an expected label such
 * as "tc_fire - A" shows which texts were taken. The fixture sets the layout (gVar.KbType) to 0
 * and reloads the texts before each test, then restores the layout afterwards. The capture and
 * display tables give, for each layout from 1 to 3, which code is stored for a pressed key and
 * which key a stored code is shown as. Tests that change global macro lists or the sensor pointer
 * put them back themselves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "config/GlobalVars.h"
#include "config/KeyNames.h"
#include "macro/KeyInfoLabel.h"
#include "config/MouseDescription.h"
#include "config/SensorTable.h"
#include "records/KeyInfo.h"
#include "macro/MacroList.h"
#include "support/TestSupport.h"
#include "text/UiText.h"

using testsupport::TempFolder;

namespace {

// Every text of the table reads as its own key ("tc_click"), so labels show which text they took.
// Keys listed in `leaveOut` stay out of the file and read as empty.
void LoadKeyNamesAsTexts(const std::vector<std::wstring>& leaveOut = {}) {
    // Builds "<config><tc_click>tc_click</tc_click>...</config>". Keys are narrowed one wchar_t to
    // one char, which holds only for ASCII keys. The temporary folder and its file are deleted on
    // return, so the texts must already have been read by LoadUiTexts.
    std::string xml = "<config>";
    for (const UiTextSlot& slot : UiTextSlots()) {
        bool skip = false;
        for (const std::wstring& key : leaveOut) skip = skip || key == slot.key;
        if (skip) continue;
        std::string key(slot.key.begin(), slot.key.end());
        xml += "<" + key + ">" + key + "</" + key + ">";
    }
    TempFolder folder;
    testsupport::WriteFileBytes(folder.file(L"text.xml"), xml + "</config>");
    LoadUiTexts(folder.file(L"text.xml").c_str());
}

class KeyNames : public testing::Test {
protected:
    // The texts are reloaded for each test because LabelsOfSniperAndGunPresets loads a set with
    // some keys left out.
    void SetUp() override {
        m_savedKbType = gVar.KbType;
        gVar.KbType = 0;
        LoadKeyNamesAsTexts();
    }
    void TearDown() override { gVar.KbType = m_savedKbType; }

private:
    int m_savedKbType = 0;
};

KeyInfo Assignment(uint8_t category, uint32_t code, uint32_t param = 0) {
    KeyInfo info;
    // Zeroing the whole record leaves every field not set here (Key1, Modifiers, MacroID) at 0.
    std::memset(&info, 0, sizeof info);
    info.FunID = MakeFunID(category, code);
    info.Param = param;
    return info;
}

// Pressed -> stored, as the layouts define them.
const std::vector<std::pair<int, int>> kCaptureTables[4] = {
    {},
    {{89, 90}, {90, 89}, {186, 219}, {187, 221}, {189, 191}, {191, 220}, {192, 186}, {219, 189}, {220, 192},
     {221, 187}},
    {{65, 81}, {77, 186}, {81, 65}, {87, 90}, {90, 87}, {186, 221}, {188, 77}, {190, 188}, {191, 190}, {192, 222},
     {219, 189}, {221, 219}, {222, 192}, {223, 191}},
    {{186, 219}, {187, 221}, {189, 191}, {191, 220}, {192, 186}, {219, 189}, {220, 192}, {221, 187}},
};
// Stored -> shown.
const std::vector<std::pair<int, int>> kDisplayTables[4] = {
    {},
    {{89, 90}, {90, 89}, {186, 192}, {187, 221}, {189, 219}, {191, 189}, {192, 220}, {219, 186}, {220, 191},
     {221, 187}},
    {{65, 81}, {81, 65}, {87, 90}, {90, 87}, {77, 188}, {186, 77}, {188, 190}, {189, 219}, {190, 191}, {191, 223},
     {192, 222}, {219, 221}, {221, 186}, {222, 192}},
    {{186, 192}, {187, 221}, {189, 219}, {191, 189}, {192, 220}, {219, 186}, {220, 191}, {221, 187}},
};

// Names a code as layout 0 shows it, then restores the current layout, so layout-specific names
// can be compared with base names.
std::wstring BaseLayoutName(uint8_t code) {
    int saved = gVar.KbType;
    gVar.KbType = 0;
    std::wstring name = KeyName(code);
    gVar.KbType = saved;
    return name;
}

}  // namespace

TEST_F(KeyNames, LayoutTranslationOfPressedKeys) {
    for (int kbType = 1; kbType <= 3; ++kbType) {
        gVar.KbType = kbType;
        // Example: with KbType 1, pressing 89 stores 90. The display pair {89, 90} requires that
        // KeyName(89) equals the base name of 90, which is "Z", as checked below.
        for (auto [pressed, stored] : kCaptureTables[kbType])
            EXPECT_EQ(TranslateCapturedKey(uint8_t(pressed)), stored) << "KbType " << kbType << " key " << pressed;
        for (auto [stored, shown] : kDisplayTables[kbType])
            EXPECT_EQ(KeyName(uint8_t(stored)), BaseLayoutName(uint8_t(shown))) << "KbType " << kbType << " " << stored;
    }
    // Any other layout value keeps every key.
    for (int kbType : {0, 4, -1}) {
        gVar.KbType = kbType;
        // Any value outside 1 to 3 must map every one of the 256 codes to itself.
        for (int code = 0; code < 256; ++code) ASSERT_EQ(TranslateCapturedKey(uint8_t(code)), code);
    }
}

TEST_F(KeyNames, StoredKeysAreNamedAsTheKeyThatWasPressed) {
    for (int kbType = 0; kbType <= 3; ++kbType) {
        gVar.KbType = kbType;
        // A code that the layout stores for another key but that no key of its own turns into (189 with
        // KbType 2) is shared by two keys; it is named after the key the table moves onto it.
        auto storedForAnother = [&](int code) {
            bool stored = false, pressed = false;
            for (auto [p, s] : kCaptureTables[kbType]) stored |= s == code, pressed |= p == code;
            return stored && !pressed;
        };
        for (int code = 1; code < 256; ++code) {
            if (storedForAnother(code)) continue;
            // This is a round trip. With KbType 2, pressing 65 stores 81, and KeyName(81) must
            // give "A", the base name of 65.
            ASSERT_EQ(KeyName(TranslateCapturedKey(uint8_t(code))), BaseLayoutName(uint8_t(code)))
                << "KbType " << kbType << " key " << code;
        }
    }
    // Spot checks: layout 2 swaps A and Q, and layout 1 swaps Y and Z.
    gVar.KbType = 2;
    EXPECT_EQ(KeyName(81), L"A");
    EXPECT_EQ(KeyName(65), L"Q");
    gVar.KbType = 1;
    EXPECT_EQ(KeyName(89), L"Z");
    EXPECT_EQ(KeyName(90), L"Y");
}

TEST_F(KeyNames, NamesOfSingleKeys) {
    const std::pair<int, const wchar_t*> cases[] = {
        {8, L"Backspace"},   {9, L"Tab"},        {12, L"Clr"},        {13, L"Enter"},      {43, L"Enter"},
        {20, L"CapsLock"},   {32, L"Space"},     {44, L"PrintScreen"}, {46, L"Delete"},    {91, L"L_Win"},
        {93, L"App"},        {96, L"Num 0"},     {105, L"Num 9"},     {106, L"Num *"},     {108, L"\\"},
        {111, L"Num /"},     {112, L"F1"},       {123, L"F12"},       {144, L"NumLock"},   {145, L"Scroll Lock"},
        {160, L"L_Shift"},   {163, L"R_Ctrl"},   {165, L"R_Alt"},     {240, L"tc_click"},  {241, L"tc_menu"},
        {242, L"tc_middle"}, {243, L"tc_forward"}, {244, L"tc_back"}, {255, L""},          {65, L"A"},
        {48, L"0"},          {57, L"9"},         {124, L""},  // F13: no name and no character
    };
    // Codes 240 to 244 take their names from the texts. Codes 13 and 43 share "Enter", and 255 and
    // 124 have no name.
    for (auto [code, name] : cases) EXPECT_EQ(KeyName(uint8_t(code)), name) << code;
}

TEST_F(KeyNames, CombinationTexts) {
    struct Case {
        uint8_t modifiers, key1, key2;
        const wchar_t* plain;
        const wchar_t* sided;
    };
    // The modifier bits, read from the cases: 0x01 L-Ctrl, 0x04 L-Alt, 0x02 L-Shift, 0x08 L-Win,
    // and the high nibble holds the same keys on the right side. ComboText merges the two sides,
    // so 0x11 gives "Ctrl". ComboTextLR lists every left key before every right key. A zero key is
    // left out, so {0, 0, 112} gives only "F1".
    const Case cases[] = {
        {0x11, 65, 0, L"Ctrl + A", L"L-Ctrl + R-Ctrl + A"},
        {0x22, 0, 0, L"Shift", L"L-Shift + R-Shift"},
        {0x05, 65, 66, L"Ctrl + Alt + A + B", L"L-Ctrl + L-Alt + A + B"},
        {0, 0, 0, L"", L""},
        {0, 0, 112, L"F1", L"F1"},
        {0xFF, 162, 0, L"Ctrl + Alt + Shift + Win + L_Ctrl",
         L"L-Ctrl + L-Alt + L-Shift + L-Win + R-Ctrl + R-Alt + R-Shift + R-Win + L_Ctrl"},
        {0x80, 240, 0, L"Win + tc_click", L"R-Win + tc_click"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComboText(c.modifiers, c.key1, c.key2), c.plain);
        EXPECT_EQ(ComboTextLR(c.modifiers, c.key1, c.key2), c.sided);
    }
}

TEST_F(KeyNames, LabelsOfMacroAssignments) {
    StMacro macro;
    std::memset(&macro, 0, sizeof macro);
    // Adds one macro and one bullet macro under different ids. Both are removed at the end so the
    // global lists return to their earlier contents.
    macro.magic = kMacroMagic;
    macro.id = 0x0ABCDE;
    wcscpy(macro.name, L"Spray");
    ASSERT_TRUE(AddMacroCopy(macro));
    macro.id = 0x0ABCDF;
    wcscpy(macro.name, L"Recoil");
    ASSERT_TRUE(AddBulletCopy(macro));

    KeyInfo info = Assignment(kCatMacro, 0);
    info.MacroID = 0x0ABCDE;
    EXPECT_EQ(KeyInfoLabel(info), L"tc_mac_def - Spray");
    info.MacroID = 0x0ABCDF;  // a bullet macro's id is not looked for among the macros
    EXPECT_EQ(KeyInfoLabel(info), L"");
    // In the bullet category, 0x0ABCDF is found among the bullets. The unknown id 0x123 below
    // gives an empty label.
    info.FunID = MakeFunID(kCatBullet, 0);
    EXPECT_EQ(KeyInfoLabel(info), L"tc_bullet14 - Recoil");
    info.MacroID = 0x123;
    EXPECT_EQ(KeyInfoLabel(info), L"");

    macro.id = 0x0ABCDE;
    RemoveMacro(macro);
    macro.id = 0x0ABCDF;
    RemoveBullet(macro);
}

TEST_F(KeyNames, LabelsOfKeysFireKeysHardwareAndExtraKeys) {
    KeyInfo key = Assignment(kCatKeyboardKey, 0xA1);
    key.Modifiers = 0x02;
    key.Key1 = 65;
    EXPECT_EQ(KeyInfoLabel(key), L"Shift + A");
    key.Modifiers = 0;
    key.Key1 = 250;
    key.Key2 = 66;
    // Key1 250 is labelled "Fn" on its own, whatever Key2 holds.
    EXPECT_EQ(KeyInfoLabel(key), L"Fn");  // whatever key 2 holds

    const std::pair<uint32_t, const wchar_t*> fireButtons[] = {
        {240, L"tc_fire - tc_click"},  {241, L"tc_fire - tc_menu"},   {242, L"tc_fire - tc_middle"},
        {243, L"tc_fire - tc_forward"}, {244, L"tc_fire - tc_back"},  {245, L"tc_fire - tc_titlt1"},
        {246, L"tc_fire - tc_titlt2"}, {65, L"tc_fire - A"},
    };
    for (auto [button, label] : fireButtons) {
        // The button sits in the upper 16 bits of the parameter. For example, (240 << 16) | 0x3200
        // gives "tc_fire - tc_click": the lower bits do not change the label, and code 164 means
        // fire in the mouse-button category too.
        EXPECT_EQ(KeyInfoLabel(Assignment(kCatSpecial, 164, (button << 16) | 0x3200)), label);
        EXPECT_EQ(KeyInfoLabel(Assignment(kCatMouseButton, 164, button << 16)), label);  // any category
    }

    // Hardware codes 0 to 3 map to tc_hw1 to tc_hw4, and extra keys 0 to 5 map to tc_ex1 to
    // tc_ex6, whatever the parameter. The next code after each range has no label.
    for (uint32_t code = 0; code < 4; ++code)
        EXPECT_EQ(KeyInfoLabel(Assignment(kCatHardware, code, 0x1234)), L"tc_hw" + std::to_wstring(code + 1));
    EXPECT_EQ(KeyInfoLabel(Assignment(kCatHardware, 4)), L"");
    for (uint32_t code = 0; code < 6; ++code)
        EXPECT_EQ(KeyInfoLabel(Assignment(kCatExtraKey, code, 7)), L"tc_ex" + std::to_wstring(code + 1));
    EXPECT_EQ(KeyInfoLabel(Assignment(kCatExtraKey, 6)), L"");
}

TEST_F(KeyNames, LabelsOfFunctionsByCode) {
    const std::pair<uint32_t, const wchar_t*> cases[] = {
        {17, L"tc_click"},          {18, L"tc_middle"},          {19, L"tc_menu"},
        {20, L"tc_forward"},        {54, L"tc_forward"},         {21, L"tc_back"},
        {53, L"tc_back"},           {22, L"tc_dclick"},          {23, L"tc_three"},
        {24, L"tc_scrollup"},       {25, L"tc_scrolldown"},      {33, L"tc_kbmedia_msel"},
        {34, L"tc_PL"},             {35, L"tc_stop"},            {36, L"tc_pre_media"},
        {37, L"tc_next_media"},     {38, L"tc_vol_up"},          {39, L"tc_vol_dw"},
        {40, L"tc_mute"},           {48, L"tc_kbmedia_mail"},    {49, L"tc_kbmedia_cal"},
        {50, L"tc_kbmedia_explore"}, {51, L"tc_kbmedia_search"}, {52, L"tc_kbmedia_main"},
        {55, L"tc_kbmedia_stop"},   {56, L"tc_kbmedia_refresh"}, {57, L"tc_kbmedia_favor"},
        {162, L"tc_key_off"},       {163, L"Shift"},             {167, L"tc_rgb"},
        {168, L"tc_dpiadd"},        {169, L"tc_dpisub"},         {170, L"tc_dpiloop"},
        {171, L"tc_mdsw"},          {172, L"tc_reportsw"},       {173, L"tc_customkey"},
        {174, L"tc_rgbsw"},         {175, L"tc_keysnipe"},       {176, L"tc_msg16"},
        {177, L"tc_msg17"},         {178, L"tc_speed +"},        {179, L"tc_speed -"},
        {180, L"tc_msg20"},         {183, L"tc_msg20"},          {181, L"tc_brightness +"},
        {182, L"tc_brightness -"},  {194, L"tc_chiji3"},         {26, L""},
        {41, L""},                  {184, L""},                  {0, L""},
    };
    // Each code has the same label in all four categories. Some codes share a label (20 and 54, 21
    // and 53, 180 and 183), and 0, 26, 41 and 184 have none.
    for (uint8_t category : {kCatMouseButton, kCatMultimedia, kCatMultimedia2, kCatSpecial})
        for (auto [code, label] : cases) EXPECT_EQ(KeyInfoLabel(Assignment(category, code)), label) << code;
}

TEST_F(KeyNames, LabelsOfSniperAndGunPresets) {
    BuildSensorTable();
    SensorCfg sensor{};
    // pSensorCfg is a global, so the test saves it and puts it back. Parameter 2 picks DPI
    // position 1 of the current sensor, one less than the parameter. Parameter 0 and a null sensor
    // pointer give a bare "tc_snipe".
    sensor.Sensor = SensorTable[0].nSensor;
    SensorCfg* saved = pSensorCfg;
    pSensorCfg = &sensor;
    EXPECT_EQ(KeyInfoLabel(Assignment(kCatSpecial, 166, 2)),
              L"tc_snipe - " + std::to_wstring(SensorDpiAt(sensor.Sensor, 1)));
    EXPECT_EQ(KeyInfoLabel(Assignment(kCatSpecial, 166, 0)), L"tc_snipe");  // no position 0 - 1
    pSensorCfg = nullptr;
    EXPECT_EQ(KeyInfoLabel(Assignment(kCatSpecial, 166, 2)), L"tc_snipe");
    pSensorCfg = saved;

    // Gun 2 with sight 1, recoil 41, fire rate 25.
    EXPECT_EQ(KeyInfoLabel(Assignment(kCatSpecial, 192, 0x19290012)), L"tc_chiji14 tc_gunname3 + 4X");
    EXPECT_EQ(KeyInfoLabel(Assignment(kCatSpecial, 192, 0x06)), L"tc_chiji14 tc_gunname7 + tc_chiji15");
    EXPECT_EQ(KeyInfoLabel(Assignment(kCatSpecial, 192, 0x20)), L"tc_chiji14 tc_gunname1 + tc_chiji6");
    // Without gun names in the text file the built-in names stand in.
    LoadKeyNamesAsTexts({L"tc_gunname3", L"tc_gunname6"});
    EXPECT_EQ(KeyInfoLabel(Assignment(kCatSpecial, 192, 0x12)), L"tc_chiji14 M16 + 4X");
    EXPECT_EQ(KeyInfoLabel(Assignment(kCatSpecial, 192, 0x05)), L"tc_chiji14 TOMPSON + tc_chiji15");
    EXPECT_EQ(KeyInfoLabel(Assignment(kCatSpecial, 192, 0x3F)), L"tc_chiji14  + ");  // no gun 15, no sight 3
}
