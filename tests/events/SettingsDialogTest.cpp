/*
 * Opens the settings dialog as a real window and checks what choosing a language or skin does at
 * once, what OK writes to the language ini file and the profile's sound file, and when OK refuses.
 * SetUp points the program folder at the test executable's folder and the user data folder at a
 * temporary one, lists two languages and two skins, loads the English texts and replaces message
 * boxes with a handler that records their text and answers OK. ReadLangIni gives -1 for a key
 * never written, which the tests read as not saved.
 */
#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>

#include <cstring>
#include <memory>

#include "app/FixedText.h"
#include "app/Folders.h"
#include "config/GlobalVars.h"
#include "config/ValueReaders.h"
#include "records/ProfileRecord.h"
#include "support/TestSupport.h"
#include "text/UiText.h"
#include "ui/controls/BoxScript.h"
#include "ui/windows/DrvcfgDlg.h"

namespace {

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearGlobalVars();
        SetProgramDir(testsupport::ExecutableFolder());
        CopyText(UserDataDir, userData.path().c_str());
        gVar.nLangCount = 2;
        CopyText(gVar.Langs[0].name, L"English");
        CopyText(gVar.Langs[0].folder, L"English");
        CopyText(gVar.Langs[1].name, L"Deutsch");
        CopyText(gVar.Langs[1].folder, L"German");
        gVar.nSkinCount = 2;
        CopyText(gVar.Skins[0].name, L"Dark");
        CopyText(gVar.Skins[1].name, L"Light");
        LoadUiTexts((std::wstring(ProgramDir) + L"Text\\English\\text.xml").c_str());
        profile = std::make_unique<ProfileRecord>();
        CopyText(profile->soundFile, L"old.wav");
        links.currentProfile = [this] { return profile.get(); };
        links.refreshTexts = [this] { ++textRefreshes; };
        links.reloadSkin = [this] { ++skinReloads; };
        SetBoxHandler([this](const BoxRequest& request) {
            boxes.push_back(request.text);
            return BoxAnswer::Ok();
        });
    }
    // Message box handling is global, so the recording handler is removed after each test.
    void TearDown() override { SetBoxHandler(nullptr); }

    int ReadLangIni(const wchar_t* key) { return ReadIniInt(L"OPT", key, -1, LangFilePath().c_str()); }
    // SendMessageW runs the click handler before returning, so its effects can be checked on the
    // next line.
    static void Press(CDrvcfgDlg& dlg, UINT id) { SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    testsupport::TempFolder userData;
    std::unique_ptr<ProfileRecord> profile;
    SettingsLinks links;
    int textRefreshes = 0, skinReloads = 0;
    std::vector<std::wstring> boxes;
};

TEST_F(SettingsDialogTest, LanguageReloadsTextsAtOnceAndOkWritesLangIni) {
    CDrvcfgDlg dlg(nullptr, links);
    ASSERT_TRUE(dlg.Create());
    ASSERT_TRUE(dlg.m_hWnd) << "pickfundlg.png must be in the staged skins folder";
    EXPECT_EQ(dlg.m_cmbLanguage.m_nSelected, 0);
    EXPECT_EQ(UiText.tc_msg(27), L"Language");

    // A language choice reloads the texts and calls the refresh link at once, before OK.
    dlg.ChooseLanguage(1);
    EXPECT_EQ(UiText.tc_msg(27), L"Sprache");
    EXPECT_EQ(gVar.nLangIndex, 1);
    EXPECT_EQ(textRefreshes, 1);
    dlg.ChooseSkin(1);
    EXPECT_EQ(skinReloads, 1);
    EXPECT_EQ(ReadLangIni(L"LangIndex"), -1) << "nothing is written before OK";

    HWND box = GetDlgItem(dlg.m_hWnd, CDrvcfgDlg::kIdSoundFile);
    wchar_t shown[MAX_PATH] = {};
    GetWindowTextW(box, shown, MAX_PATH);
    EXPECT_STREQ(shown, L"old.wav") << "the box opens with the profile's sound";
    // With the sound box emptied, OK keeps the profile's sound and raises no message.
    SetWindowTextW(box, L"");
    Press(dlg, IDOK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ReadLangIni(L"LangIndex"), 1);
    EXPECT_EQ(ReadLangIni(L"SkinsIndex"), 1);
    EXPECT_EQ(ReadLangIni(L"PlaySound"), -1) << "the switch did not change";
    EXPECT_STREQ(profile->soundFile, L"old.wav") << "an empty box keeps the profile's sound";
    // UiText is global and now holds German texts; reloading English leaves later tests the texts
    // they expect.
    LoadUiTexts((std::wstring(ProgramDir) + L"Text\\English\\text.xml").c_str());
}

TEST_F(SettingsDialogTest, OkRefusesAMissingSoundFileAndStoresAnExistingOne) {
    CDrvcfgDlg dlg(nullptr, links);
    ASSERT_TRUE(dlg.Create());
    HWND box = GetDlgItem(dlg.m_hWnd, CDrvcfgDlg::kIdSoundFile);
    ASSERT_TRUE(box);
    // A path in the temporary folder that was never created makes OK show an error, keep the
    // dialog open and write nothing.
    SetWindowTextW(box, userData.file(L"missing.wav").c_str());
    Press(dlg, IDOK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], L"Invalid File Path.");
    EXPECT_TRUE(IsWindow(dlg.m_hWnd)) << "the dialog stays open";
    EXPECT_EQ(ReadLangIni(L"LangIndex"), -1);

    const std::wstring sound = userData.file(L"loop.wav");
    // Four bytes are enough: the dialog accepts the file once it exists.
    testsupport::WriteFileBytes(sound, "RIFF");
    SetWindowTextW(box, sound.c_str());
    Press(dlg, CDrvcfgDlg::kIdSoundSwitch);  // switch on: PlaySound changes and is written
    Press(dlg, IDOK);
    EXPECT_EQ(std::wstring(profile->soundFile), sound);
    EXPECT_EQ(ReadLangIni(L"PlaySound"), 1);
    EXPECT_EQ(gVar.PlaySound, 1);
    // OK also writes the language index though it was not changed.
    EXPECT_EQ(ReadLangIni(L"LangIndex"), 0);
}

// Reset gives a profile the program folder's DrvSound.wav; the program ships one, so the dialog takes it.
TEST_F(SettingsDialogTest, TheSoundResetGivesIsShippedAndAccepted) {
    const std::wstring sound = std::wstring(ProgramDir) + L"DrvSound.wav";
    const std::string wave = testsupport::ReadFileBytes(sound);
    // A canonical wave header alone is 44 bytes, so a larger file carries sound data beyond it.
    ASSERT_GT(wave.size(), 44u) << "DrvSound.wav must be staged in the program folder";
    EXPECT_EQ(wave.substr(0, 4), "RIFF");
    EXPECT_EQ(wave.substr(8, 8), "WAVEfmt ");
    uint32_t riffSize = 0;
    // The RIFF size field counts every byte after the first eight, so adding 8 must give the file
    // size.
    std::memcpy(&riffSize, wave.data() + 4, 4);
    EXPECT_EQ(riffSize + 8, wave.size());
    // Either the loop starts playing or the machine has no wave output device; the null call then
    // stops playback.
    EXPECT_TRUE(PlaySoundW(sound.c_str(), nullptr, SND_FILENAME | SND_NODEFAULT | SND_ASYNC | SND_LOOP) ||
                waveOutGetNumDevs() == 0)
        << "a machine with a sound device plays it";
    PlaySoundW(nullptr, nullptr, 0);

    CopyText(profile->soundFile, sound.c_str());
    CDrvcfgDlg dlg(nullptr, links);
    ASSERT_TRUE(dlg.Create());
    Press(dlg, IDOK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(std::wstring(profile->soundFile), sound);
}

TEST_F(SettingsDialogTest, HiddenListsAndCloseButtonWriteNothing) {
    // With no languages or skins both lists are hidden, and closing without OK writes neither
    // index.
    gVar.nLangCount = 0;
    gVar.nSkinCount = 0;
    CDrvcfgDlg dlg(nullptr, links);
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(GetWindowLongW(dlg.m_cmbLanguage.m_hWnd, GWL_STYLE) & WS_VISIBLE);
    EXPECT_FALSE(GetWindowLongW(dlg.m_cmbSkin.m_hWnd, GWL_STYLE) & WS_VISIBLE);
    Press(dlg, CDrvcfgDlg::kIdClose);
    EXPECT_EQ(ReadLangIni(L"LangIndex"), -1);
    EXPECT_EQ(ReadLangIni(L"SkinsIndex"), -1);
}

}  // namespace
