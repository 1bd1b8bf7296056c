/*
 * Tests ReadOptions, which reads cfg.ini from the program folder into gVar. The checks cover its
 * defaults, its message boxes on bad values and its check that appdir is a single folder name.
 * ReadLanguageAndSkins is tested on the Skins and Lang lists from cfg.ini and on the indexes from
 * the per-user lang.ini. Other tests cover SetMacroLimits, derived from MsFw and KbFw, how garbage
 * or oversized files are survived, and the MacroKey setting. Each case builds its own
 * ConfigFixture, so every read starts from a fresh folder pair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/ConfigFixture.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "config/Options.h"
#include "macro/MacroCodec.h"
#include "support/TestSupport.h"

using testsupport::MessageRecorder;

TEST(Options, MissingConfigGivesDefaultsAndTwoMessages) {
    ConfigFixture config;
    MessageRecorder boxes;
    // With no cfg.ini, ReadOptions returns nonzero. Exactly two boxes appear, in this order, and
    // every field keeps its built-in default.
    EXPECT_NE(ReadOptions(), 0);
    EXPECT_EQ(boxes.texts(), (std::vector<std::wstring>{L"APPDATA=NULL", L"Macro Protocol is unknown"}));
    EXPECT_EQ(gVar.Debug, 0);
    EXPECT_EQ(gVar.TrayIcon, 2);
    EXPECT_EQ(gVar.ShowDevList, 1);
    EXPECT_EQ(gVar.ComboRec, 1);
    EXPECT_EQ(gVar.ProfileNum, 3);
    EXPECT_EQ(gVar.FontSize, 14);
    EXPECT_EQ(gVar.PopWndTrans, 255);
    EXPECT_EQ(gVar.ClrPopWndBkg, RGB(6, 6, 7));
    EXPECT_EQ(gVar.ClrPopWndFrame, RGB(35, 35, 35));
    EXPECT_EQ(gVar.ProfileGpY, 430);
    EXPECT_EQ(gVar.DevListGpY, 525);
    EXPECT_EQ(gVar.ptMinBtn.x, 960);
    EXPECT_EQ(gVar.ptMsMarkDlg.y, 63);
    EXPECT_EQ(gVar.ptResetBtn.x, 795);
    EXPECT_EQ(gVar.rcHomePageBtn.right, 0);
    EXPECT_EQ(gVar.Btn_txt_clr_dn, RGB(67, 156, 200));
    EXPECT_EQ(gVar.rcMacroList.right, 230);
    EXPECT_EQ(gVar.rcKeyList.left, 250);
    EXPECT_EQ(gVar.rcKeyList.right, 440);
    EXPECT_EQ(gVar.Macro_Opt_X, 490);
    EXPECT_EQ(gVar.AutoSaveMacro, 1);
    EXPECT_EQ(gVar.MsFw + gVar.KbFw + gVar.PadFw, 0);
}

TEST(Options, BadRectangleKeepsDefaultAndKeyListFollowsIt) {
    ConfigFixture config;
    // appdir and MacProtocol are given so that the bad rectangle is the only message. rcMacroList
    // has three numbers and is refused, keeping its default of 40. The two-number point is taken,
    // and "255,0,0" becomes RGB(255,0,0), which is 255.
    config.WriteConfig(L"[OPT]\r\nappdir=T\r\nMacProtocol=2\r\nrcMacroList=10,10,100\r\nptMinBtn=100,5\r\n"
                       L"Txt_clr=255,0,0\r\nLstBox_bkg_clr=\r\nTitle=My Title\r\n");
    MessageRecorder boxes;
    ReadOptions();
    EXPECT_EQ(boxes.texts(), std::vector<std::wstring>{L"Wrong rect num"});
    EXPECT_EQ(gVar.rcMacroList.left, 40);
    EXPECT_EQ(gVar.rcKeyList.left, 250);
    EXPECT_EQ(gVar.ptMinBtn.x, 100);
    EXPECT_EQ(gVar.Txt_clr, 255u);
    // The empty colour value leaves 0 here.
    EXPECT_EQ(gVar.LstBox_bkg_clr, 0u);
    EXPECT_STREQ(gVar.Title, L"My Title");
}

// The per-user folder is one folder name: a path, "..", a drive or a device name would move the profile
// files out of the user's folder, so such a value is refused with a message and the default name taken.
TEST(Options, AppDirIsOneFolderName) {
    struct Case {
        const wchar_t* value;
        const wchar_t* expected;
        bool refused;
    } cases[] = {
        {L"MyTessel", L"MyTessel", false},
        {L"My Tessel 2", L"My Tessel 2", false},
        {L"..", L"Tessel", true},
        {L"..\\..\\windows\\system", L"Tessel", true},
        {L"a/b", L"Tessel", true},
        {L"C:", L"Tessel", true},
        {L"\\\\server\\share", L"Tessel", true},
        {L"AUX", L"Tessel", true},
        {L"name.", L"Tessel", true},
    };
    for (const Case& c : cases) {
        ConfigFixture config;
        // MacProtocol=1 keeps the protocol message away, so the box count measures only the appdir
        // check.
        config.WriteConfig(std::wstring(L"[OPT]\r\nMacProtocol=1\r\nappdir=") + c.value + L"\r\n");
        MessageRecorder boxes;
        ReadOptions();
        EXPECT_STREQ(gVar.appdir, c.expected) << c.value;
        // A refused value gives exactly one box and falls back to "Tessel".
        EXPECT_EQ(boxes.messages.size(), c.refused ? 1u : 0u) << c.value;
    }
}

TEST(Options, SkinAndLanguageLists) {
    struct Case {
        const wchar_t* config;
        const wchar_t* lang;
        std::vector<std::wstring> messages;
        int skins, langs;
        const wchar_t* skinFolder;  // relative to the program folder
    } cases[] = {
        {L"HideDrvOpt=0\r\nSkins1=Dark,skin_dark\r\nSkins2=Light,skin_light\r\nLang1=English,en\r\n", L"SkinsIndex=1\r\n",
         {}, 2, 1, L"skin_light\\"},
        {L"HideDrvOpt=0\r\nSkins1=Dark\r\nLang1=English,en\r\n", L"", {L"Skins1 is invalidate"}, 0, 0, L"skins\\"},
        {L"HideDrvOpt=0\r\nSkins1=Dark,\r\n", L"", {L"Skins1 is invalidate"}, 0, 0, L"skins\\"},
        {L"Skins1=Dark,skin_dark\r\nLang1=English,en\r\n", L"", {}, 0, 0, L"skins\\"},  // HideDrvOpt defaults to 1
        {L"HideDrvOpt=2\r\nSkins1=A,a\r\nLang1=English,en\r\nLang2=Bad\r\n", L"", {L"Lang2 is invalidate"}, 1, 1, L"a\\"},
        {L"HideDrvOpt=0\r\nSkins1=A,a\r\nSkins2=B,b\r\n", L"SkinsIndex=5\r\nLangIndex=3\r\n",
         {L"SkinsIndex is invalidate"}, 2, 0, L"a\\"},  // out of range selects the first entry
        {L"HideDrvOpt=0\r\nLang1=English,en\r\n", L"LangIndex=-1\r\n", {L"LangIndex is invalidate"}, 0, 1, L"skins\\"},
    };
    for (const Case& c : cases) {
        ConfigFixture config;
        config.WriteConfig(std::wstring(L"[OPT]\r\nappdir=T\r\nMacProtocol=1\r\n") + c.config);
        config.WriteLang(std::wstring(L"[OPT]\r\n") + c.lang);
        ReadOptions();
        // The recorder is made after ReadOptions, so it holds only the boxes of
        // ReadLanguageAndSkins.
        MessageRecorder boxes;
        ReadLanguageAndSkins();
        EXPECT_EQ(boxes.texts(), c.messages) << c.config;
        EXPECT_EQ(gVar.nSkinCount, c.skins) << c.config;
        EXPECT_EQ(gVar.nLangCount, c.langs) << c.config;
        wchar_t folder[260];
        SkinFolder(folder);
        // The skin folder is the program folder plus the chosen folder and a backslash, or
        // "skins\" when no skin was read.
        EXPECT_EQ(std::wstring(folder), config.programDir() + c.skinFolder) << c.config;
    }
}

// Only the first ten Skins entries are read. The eleventh is dropped without a message.
TEST(Options, ElevenSkinsTakeTen) {
    ConfigFixture config;
    std::wstring text = L"[OPT]\r\nappdir=T\r\nMacProtocol=1\r\nHideDrvOpt=0\r\n";
    for (int n = 1; n <= 11; ++n) text += L"Skins" + std::to_wstring(n) + L"=S,s" + std::to_wstring(n) + L"\r\n";
    config.WriteConfig(text);
    ReadOptions();
    MessageRecorder boxes;
    ReadLanguageAndSkins();
    EXPECT_EQ(gVar.nSkinCount, 10);
    EXPECT_STREQ(gVar.Skins[9].folder, L"s10");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST(Options, DerivedMacroLimits) {
    struct Case {
        int ms, kb;
        MacroLimits expected;
    } cases[] = {
        {0x113, 0, {1, 4095, 168, 506, 20, 255}},
        {0x113, 20, {1, 25627, 32, 128, 64, 255}},
        {0, 20, {1, 65280, 60, 128, 64, 65535}},
        {0, 0, {1, 0, 0, 128, 0, 65535}},
    };
    for (const Case& c : cases) {
        gVar.MsFw = c.ms;
        gVar.KbFw = c.kb;
        SetMacroLimits();
        const MacroLimits& l = gVar.limits;
        EXPECT_EQ(l.nMinDelay, c.expected.nMinDelay);
        EXPECT_EQ(l.nMaxDelay, c.expected.nMaxDelay) << c.ms << "/" << c.kb;
        EXPECT_EQ(l.nMaxEvents, c.expected.nMaxEvents);
        EXPECT_EQ(l.nMacroUnits, c.expected.nMacroUnits);
        EXPECT_EQ(l.nMaxMacros, c.expected.nMaxMacros);
        EXPECT_EQ(l.nMaxLoop, c.expected.nMaxLoop);
    }
    // The firmware values are global, so they are put back to zero for later tests.
    gVar.MsFw = gVar.KbFw = 0;
}

TEST(Options, BrokenConfigFilesStartWithDefaults) {
    std::string garbage;
    // 4096 bytes from a fixed formula, so each run sees the same garbage.
    for (int i = 0; i < 4096; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) & 0xFF));
    std::string huge(10 * 1024 * 1024, 'x');
    // The first six bytes make an [OPT] header, so the rest reads as one 10 MiB line in that
    // section.
    huge.replace(0, 6, "[OPT]\n");
    std::string longValues = "[OPT]\r\nTitle=" + std::string(2000, 'T') + "\r\nappdir=" + std::string(2000, 'a') +
                             "\r\nrcMacroList=" + std::string(2000, '1') + "\r\nTxt_clr=" + std::string(2000, '9') +
                             "\r\nSkins1=" + std::string(2000, 's') + "," + std::string(2000, 'f') + "\r\n";
    // For every file the defaults hold, and text fields stay short. The protocol message still
    // appears, since none of these files gives a usable MacProtocol.
    for (const std::string& content : {garbage, huge, longValues}) {
        ConfigFixture config;
        testsupport::WriteFileBytes(config.programDir() + L"cfg.ini", content);
        MessageRecorder boxes;
        ReadOptions();
        ReadLanguageAndSkins();
        EXPECT_EQ(gVar.FontSize, 14);
        EXPECT_LT(wcslen(gVar.Title), 100u);
        EXPECT_LT(wcslen(gVar.appdir), 30u);
        EXPECT_EQ(gVar.rcMacroList.left, 40);
        EXPECT_TRUE(boxes.saw(L"Macro Protocol is unknown"));
    }
}

TEST(Options, MacroKeyIsASettingWithTheBuiltInDefault) {
    ConfigFixture config;
    MessageRecorder boxes;
    ReadOptions();
    // With no MacroKey, the key in use is the built-in one, which is saved for the last check.
    UseConfiguredMacroKey();
    uint32_t builtIn[4];
    std::copy_n(MacroCipherKey(), 4, builtIn);

    // The four values are read as hex, so "a" is 10. UseConfiguredMacroKey has to run after each
    // ReadOptions for the key in use to change.
    config.WriteConfig(L"[OPT]\r\nMacroKey=1,2,a,FFFFFFFF\r\n");
    ReadOptions();
    UseConfiguredMacroKey();
    const uint32_t expected[4] = {1, 2, 10, 0xFFFFFFFF};
    EXPECT_TRUE(std::equal(expected, expected + 4, MacroCipherKey()));

    config.WriteConfig(L"[OPT]\r\nMacroKey=1,2\r\n");  // not a whole key: the built-in one
    ReadOptions();
    UseConfiguredMacroKey();
    EXPECT_TRUE(std::equal(builtIn, builtIn + 4, MacroCipherKey()));
}
