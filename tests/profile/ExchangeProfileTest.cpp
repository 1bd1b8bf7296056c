// Profile files (.bkm): export, import with new ids, the decline path, refusals and names from the file.
#include <algorithm>
#include <cstring>
#include <memory>

#include "app/Log.h"
#include "config/SensorTable.h"
#include "macro/MacroFile.h"
#include "ui/commands/ExchangeCommands.h"
#include "profile/ExchangeTestSupport.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileTestModels.h"
#include "profile/StoreFixture.h"

using namespace storetest;
using testsupport::FileExists;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Library ids of macro M and bullet B; import must give both new ids.
constexpr uint32_t kMacroId = 0x500;
constexpr uint32_t kBulletId = 0x600;

// Like the key-configuration tests, but with empty window hooks and no mouse page check.
class ExchangeProfileTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        FillConfiguredKeys();
        // ForgetEverything attaches this mouse again after the lists are cleared.
        g_ProList.m_pMouse = &m_mouse;
        SetProfileWindowHooks(ProfileWindowHooks{});
    }

    // The current profile "Mine": macro M on five mouse keys and one keyboard key, bullet B on a mouse key
    // of the second key set and (where bullets are not carried) on a keyboard key.
    ProfileRecord* MakeCurrentProfile() {
        AddMacroCopy(MakeMacro(L"M", kMacroId));
        StMacro bullet = MakeMacro(L"B", kBulletId);
        // The lock flag has to survive export and the written bullet file.
        bullet.lock = kMacroLocked;
        AddBulletCopy(bullet);
        ProfileRecord rec = EmptyProfile(L"Mine", 0x77);
        for (auto [mode, key] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}})
            rec.msModes[mode].keySets[0][key] = MacroKey(kCatMacro, kMacroId);
        // Mode 0, key set 1, key 4 carries the bullet, so a second key set is remapped too.
        rec.msModes[0].keySets[1][4] = MacroKey(kCatBullet, kBulletId);
        rec.kbKeys[5] = MacroKey(kCatMacro, kMacroId);
        // This keyboard key makes sure keys of the bullet's kind outside the mouse are remapped as
        // well.
        rec.kbKeys[6] = MacroKey(kCatBullet, kBulletId);
        g_ProList.m_pCurrent = AddProfileCopy(rec);
        return g_ProList.m_pCurrent;
    }

    // The imported profile is named after the file, so the name Shared.bkm becomes the profile
    // "Shared".
    std::wstring ExportCurrent() {
        ScriptedDialogs dialogs;
        dialogs.Then(ElsewhereFile(L"Shared.bkm"));
        ExportProfile();
        // Exactly one dialog is expected, and it must be a Save dialog.
        EXPECT_EQ(dialogs.kinds, std::vector<FileDialogKind>{FileDialogKind::Save});
        return ElsewhereFile(L"Shared.bkm");
    }

    // Imports `path` with the boxes answered as scripted; the new profile, or null.
    ProfileRecord* Import(const std::wstring& path, ScriptedBoxes& boxes) {
        (void)boxes;
        // A rise in the count means a profile was added at the tail; otherwise null is returned.
        int before = g_ProList.m_List.m_nCount;
        ScriptedDialogs dialogs;
        dialogs.Then(path);
        ImportProfile();
        return g_ProList.m_List.m_nCount > before ? ProfileOf(g_ProList.m_List.m_pTail) : nullptr;
    }

    // Starts over as another installation would: no profiles and no macros, but the mouse keys configured.
    void ForgetEverything() {
        ResetLists();
        // The mouse is attached again after the lists are reset.
        g_ProList.m_pMouse = &m_mouse;
    }

    MarkingMouse m_mouse;
};

TEST_F(ExchangeProfileTest, ExportStoresTheRecordAndEachUsedMacroOnceWithItsKind) {
    ProfileRecord* current = MakeCurrentProfile();
    ScriptedDialogs dialogs;
    dialogs.Then(ElsewhereFile(L"out.bkm"));
    ExportProfile();
    ASSERT_EQ(dialogs.requests.size(), 1u);
    // The default file name is the profile name plus .bkm.
    EXPECT_EQ(dialogs.requests[0].defaultName, L"Mine.bkm");
    EXPECT_EQ(dialogs.requests[0].defaultExt, L".bkm");
    EXPECT_EQ(dialogs.requests[0].filter, L"bkm(*.bkm)|*.bkm|");

    std::string bytes = ReadFileBytes(ElsewhereFile(L"out.bkm"));
    // The file has to be exactly kProfileExchangeSize bytes long.
    ASSERT_EQ(bytes.size(), size_t(kProfileExchangeSize));
    auto image = std::make_unique<ProfileExchangeImage>();
    std::memcpy(image.get(), bytes.data(), bytes.size());
    // The record is stored byte for byte as the current profile.
    EXPECT_EQ(std::memcmp(&image->record, current, sizeof(ProfileRecord)), 0);

    StMacro macro;
    uint8_t kind = 0;
    // Used items are stored in the order they are first met, each with its kind byte: M first,
    // then B.
    ASSERT_TRUE(DecodeExchangeBlock(image->macroBlocks[0], &macro, &kind));
    EXPECT_EQ(macro.id, kMacroId);
    EXPECT_EQ(kind, kCatMacro);
    ASSERT_TRUE(DecodeExchangeBlock(image->macroBlocks[1], &macro, &kind));
    EXPECT_EQ(macro.id, kBulletId);
    EXPECT_EQ(kind, kCatBullet);
    EXPECT_EQ(macro.lock, kMacroLocked);
    // M is used on six keys but stored once, so the third block stays empty.
    EXPECT_FALSE(DecodeExchangeBlock(image->macroBlocks[2], &macro, &kind));
}

TEST_F(ExchangeProfileTest, ALongProfileNameGivesADefaultFileNameCutToNineteenCharacters) {
    MakeCurrentProfile();
    // 17 letters plus ".bkm" make 21 characters; cut to 19 they become "Seventeen letters.b".
    CopyText(g_ProList.m_pCurrent->name, L"Seventeen letters");
    ScriptedDialogs dialogs; // cancelled: nothing is written
    ExportProfile();
    EXPECT_EQ(dialogs.requests.at(0).defaultName, L"Seventeen letters.b");
}

TEST_F(ExchangeProfileTest, ImportGivesTheProfileAndItsMacrosNewIdsAndRemapsEveryKey) {
    MakeCurrentProfile();
    const std::wstring file = ExportCurrent();
    ForgetEverything();
    AddProfileCopy(EmptyProfile(L"Other", 0x77)); // the exported profile's id is taken here
    int refreshes = 0;
    ProfileWindowHooks hooks;
    // Import must refresh the pages once.
    hooks.refreshPages = [&] { ++refreshes; };
    SetProfileWindowHooks(hooks);

    ScriptedBoxes boxes;
    ProfileRecord* imported = Import(file, boxes);
    ASSERT_TRUE(imported);
    // No files exist yet, so no question is asked.
    EXPECT_TRUE(boxes.requests.empty());
    EXPECT_STREQ(imported->name, L"Shared");
    EXPECT_NE(imported->id, 0x77u);
    // The imported profile becomes current, curid.dct holds its id, and pro.dct holds both
    // profiles.
    EXPECT_EQ(g_ProList.m_pCurrent, imported);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(ReadCurrentId(), imported->id);
    EXPECT_EQ(ReadProfileFile(), 2);
    imported = ProfileOf(g_ProList.m_List.m_pTail);

    // Only the imported items are in the library, because ForgetEverything cleared it.
    ASSERT_EQ(MacroList.m_nCount, 1);
    ASSERT_EQ(BulletList.m_nCount, 1);
    const StMacro* macro = MacroOf(MacroList.m_pHead);
    const StMacro* bullet = MacroOf(BulletList.m_pHead);
    EXPECT_NE(macro->id, kMacroId);
    EXPECT_NE(bullet->id, kBulletId);
    EXPECT_EQ(macro->Macro_Buffer_ID, 0) << "the kind byte is cleared";
    // Every key that used M, in any mode or on the keyboard, now carries M's new id.
    for (auto [mode, key] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}})
        EXPECT_EQ(imported->msModes[mode].keySets[0][key].MacroID, macro->id);
    EXPECT_EQ(imported->kbKeys[5].MacroID, macro->id);
    EXPECT_EQ(imported->msModes[0].keySets[1][4].MacroID, bullet->id);
    EXPECT_EQ(imported->kbKeys[6].MacroID, bullet->id) << "every key of the bullet's kind follows it";

    StMacro onDisk;
    ASSERT_EQ(LoadMacroFile(UserFile(L"Mac\\Shared\\M.mcf").c_str(), false, &onDisk), MacroReadResult::Ok);
    EXPECT_EQ(onDisk.id, macro->id);
    g_nAllowedMouseButtons = 127;
    ASSERT_EQ(LoadMacroFile(UserFile(L"BMac\\Shared\\B.mcb").c_str(), false, &onDisk), MacroReadResult::Ok);
    EXPECT_EQ(onDisk.id, bullet->id);
    EXPECT_EQ(onDisk.lock, kMacroLocked);
}

TEST_F(ExchangeProfileTest, DecliningAnExistingMacroFileKeepsItAndSetsTheKeysBackToTheirDefaults) {
    MakeCurrentProfile();
    const std::wstring file = ExportCurrent();
    ForgetEverything();
    // A file of the user's already stands where M would be written.
    CreateDirectoryW(UserFile(L"Mac").c_str(), nullptr);
    CreateDirectoryW(UserFile(L"Mac\\Shared").c_str(), nullptr);
    WriteFileBytes(UserFile(L"Mac\\Shared\\M.mcf"), "the user's own file");

    ScriptedBoxes boxes; // the question is closed
    ProfileRecord* imported = Import(file, boxes);
    ASSERT_TRUE(imported);
    // The question is made of two UI text entries around the macro name and comes as a question
    // box.
    EXPECT_EQ(boxes.texts(), std::vector<std::wstring>{L"tc_macro_msg8  M,  tc_macro_msg35"});
    EXPECT_EQ(boxes.requests[0].kind, kBoxQuestion);
    EXPECT_EQ(ReadFileBytes(UserFile(L"Mac\\Shared\\M.mcf")), "the user's own file");
    // The declined macro is not added, but the bullet is still imported.
    EXPECT_EQ(MacroList.m_nCount, 0);
    EXPECT_EQ(BulletList.m_nCount, 1);

    // A declined key takes the configured mouse default at mode * 21 + key.
    for (auto [mode, key] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}})
        EXPECT_EQ(imported->msModes[mode].keySets[0][key].FunID, gVar.ms.MsKeyList[mode * 21 + key].FunID);
    // Keyboard key 5 goes back to its configured code 300 + 5 = 305.
    EXPECT_EQ(imported->kbKeys[5].FunID, MakeFunID(kCatKeyboardKey, 305));
    // The bullet's keys are remapped as usual.
    EXPECT_EQ(imported->msModes[0].keySets[1][4].MacroID, MacroOf(BulletList.m_pHead)->id);
}

TEST_F(ExchangeProfileTest, AcceptingTheQuestionReplacesTheExistingFile) {
    MakeCurrentProfile();
    const std::wstring file = ExportCurrent();
    ForgetEverything();
    CreateDirectoryW(UserFile(L"Mac").c_str(), nullptr);
    CreateDirectoryW(UserFile(L"Mac\\Shared").c_str(), nullptr);
    WriteFileBytes(UserFile(L"Mac\\Shared\\M.mcf"), "old");
    // The question is answered with OK.
    ScriptedBoxes boxes(BoxAnswer::Ok());
    ProfileRecord* imported = Import(file, boxes);
    ASSERT_TRUE(imported);
    ASSERT_EQ(MacroList.m_nCount, 1);
    // The old three-byte file is replaced by a whole macro record.
    EXPECT_EQ(ReadFileBytes(UserFile(L"Mac\\Shared\\M.mcf")).size(), size_t(kMacroRecordSize));
    EXPECT_EQ(imported->kbKeys[5].MacroID, MacroOf(MacroList.m_pHead)->id);
}

TEST_F(ExchangeProfileTest, BrokenOrUnwelcomeProfileFilesAreRefusedAndAddNothing) {
    MakeCurrentProfile();
    const std::wstring good = ExportCurrent();
    const std::string bytes = ReadFileBytes(good);
    std::string wrongMagic = bytes, noId = bytes;
    // The test expects flipping the low bit of byte 4 to fail the magic check.
    wrongMagic[4] ^= 1;
    // The test expects zeroing bytes 8 to 11 to leave the record without an id.
    std::memset(noId.data() + 8, 0, 4);
    // One byte short and one byte too many are both refused by the size check.
    WriteFileBytes(ElsewhereFile(L"Short.bkm"), bytes.substr(0, kProfileExchangeSize - 1));
    WriteFileBytes(ElsewhereFile(L"Long.bkm"), bytes + "x");
    WriteFileBytes(ElsewhereFile(L"Magic.bkm"), wrongMagic);
    WriteFileBytes(ElsewhereFile(L"NoId.bkm"), noId);
    // Named after the file, this profile would be "MINE", which is taken by "Mine" because names
    // are compared without regard to case.
    WriteFileBytes(ElsewhereFile(L"MINE.bkm"), bytes);

    struct Case {
        std::wstring file;
        std::wstring message;
    };
    // Either wrong size gives the check message, a bad magic or a missing id gives "not valid", a
    // missing file gives "Open", and a taken name gives tc_msg20.
    const Case cases[] = {
        {L"Short.bkm", L"Check profile failed."},       {L"Long.bkm", L"Check profile failed."},
        {L"Magic.bkm", L"This is not a valid profile"}, {L"NoId.bkm", L"This is not a valid profile"},
        {L"Missing.bkm", L"Open profile failed"},       {L"MINE.bkm", L"tc_msg20"}, // named like the profile "Mine"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ScriptedBoxes boxes;
        EXPECT_FALSE(Import(ElsewhereFile(c.file), boxes));
        EXPECT_EQ(boxes.texts(), std::vector<std::wstring>{c.message});
        // The library keeps just the current profile's M after every refusal.
        EXPECT_EQ(MacroList.m_nCount, 1);
    }
    // A refused import creates no macro folder and writes no pro.dct.
    EXPECT_FALSE(FileExists(UserFile(L"Mac")));
    EXPECT_FALSE(FileExists(UserFile(L"pro.dct")));

    // Together with Mine these make twelve profiles, the limit also used by AddProfile.
    for (int i = 0; i < 11; ++i)
        AddProfileCopy(EmptyProfile((L"Filler" + std::to_wstring(i)).c_str(), 0x1000 + i));
    ScriptedBoxes boxes;
    EXPECT_FALSE(Import(good, boxes));
    EXPECT_EQ(boxes.texts(), std::vector<std::wstring>{L"The number of profile has reached it's maximum"});
}

// A file whose values lie outside every range (hand-made or damaged) gives a profile the pages can show and
// the devices can take: each value is held to its range before anything else sees it.
TEST_F(ExchangeProfileTest, ExtremeValuesFromTheFileAreHeldToTheirRanges) {
    // The DPI range held to below comes from the sensor table and the current sensor.
    BuildSensorTable();
    gVar.ms.CurSensor = 0x3050; // 500 to 4000 DPI
    ProfileRecord* current = MakeCurrentProfile();
    current->msCurMode = 0x7FFFFFFF;
    MouseMode& mode = current->msModes[1];
    mode.curKeyMode = -5;
    mode.dpi[0] = {0x7FFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 7};
    mode.dpi[1] = {100, 1000, 0x00123456, 0};
    mode.pointerSpeed = 0x7FFFFFFF;
    mode.wheelLines = 1000;
    mode.doubleClickTime = 0x80000000;
    mode.lodValues[3] = 0xFF;
    mode.effects[2].colours[1] = 0xFF00FF00;
    current->kbCurEffect = -1;
    current->kbEffects[4].level1 = 0xFFFFFFFF;
    current->kbEffects[4].level2 = 17;
    current->kbEffects[4].direction = 9;
    current->kbCustomGroup = 0xFFFF;
    current->padCurEffect = 0x7FFFFFFF;
    const std::wstring file = ExportCurrent();
    ForgetEverything();

    ScriptedBoxes boxes;
    ProfileRecord* imported = Import(file, boxes);
    ASSERT_TRUE(imported);
    // Mode indices run from 0 to 2, so 0x7FFFFFFF is held to 2.
    EXPECT_EQ(imported->msCurMode, 2);
    const MouseMode& held = imported->msModes[1];
    EXPECT_EQ(held.curKeyMode, 0);
    // Both DPI values above the sensor's range are held to its maximum of 4000, the colour keeps
    // its low 24 bits, and the flag is held to 1.
    EXPECT_EQ(held.dpi[0].x, 4000u);
    EXPECT_EQ(held.dpi[0].y, 4000u);
    EXPECT_EQ(held.dpi[0].colour, 0xFFFFFFu);
    EXPECT_EQ(held.dpi[0].off, 1u);
    // 100 is below the minimum and becomes 500.
    EXPECT_EQ(held.dpi[1].x, 500u);
    EXPECT_EQ(held.dpi[1].y, 1000u) << "values in range stay";
    EXPECT_EQ(held.dpi[1].colour, 0x123456u);
    // Each value is held to its upper end: speed 20, wheel 10 lines, double-click time 830, level
    // of detail 15.
    EXPECT_EQ(held.pointerSpeed, 20u);
    EXPECT_EQ(held.wheelLines, 10u);
    EXPECT_EQ(held.doubleClickTime, 830u);
    EXPECT_EQ(held.lodValues[3], 15);
    // Colours keep their low 24 bits: 0xFF00FF00 becomes 0x00FF00.
    EXPECT_EQ(held.effects[2].colours[1], 0x00FF00u);
    // A negative effect index goes to 0; the levels over 16 go to 16, direction 9 goes to 2, group
    // 0xFFFF goes to 0 and the pad effect goes to 10.
    EXPECT_EQ(imported->kbCurEffect, 0);
    EXPECT_EQ(imported->kbEffects[4].level1, 16u);
    EXPECT_EQ(imported->kbEffects[4].level2, 16u);
    EXPECT_EQ(imported->kbEffects[4].direction, 2u);
    EXPECT_EQ(imported->kbCustomGroup, 0);
    EXPECT_EQ(imported->padCurEffect, 10);
}

// A damaged file may hold thousands of values out of range; the log (a file, written on the window thread)
// gets one line for each kind of value, not one for each value.
TEST_F(ExchangeProfileTest, ThousandsOfHeldValuesAreLoggedOncePerKind) {
    ProfileRecord* current = MakeCurrentProfile();
    // All key colours and all mouse effect colours are set out of range.
    std::memset(current->kbKeyColours, 0xFF, sizeof current->kbKeyColours);
    for (MouseMode& mode : current->msModes)
        for (MsEffect& effect : mode.effects)
            std::memset(effect.colours, 0xFF, sizeof effect.colours);
    const std::wstring file = ExportCurrent();
    ForgetEverything();

    // Debug output is recorded during the import alone, with DebugLevel raised only around it.
    testsupport::DebugOutputRecorder log;
    DebugLevel = 1;
    ScriptedBoxes boxes;
    ProfileRecord* imported = Import(file, boxes);
    DebugLevel = 0;
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->kbKeyColours[14][149], 0xFFFFFFu);
    std::vector<std::wstring> held;
    for (const std::wstring& line : log.lines())
        if (line.find(L"held to") != std::wstring::npos) held.push_back(line);
    // Exactly two lines come out, mouse colours first, each ending in the count of values held of
    // that kind.
    ASSERT_EQ(held.size(), 2u);
    const int keyColours = kKbColourGroupSlots * kKbColoursPerGroup;
    const int mouseColours = kMouseModeCount * kMouseEffectCount * kMsEffectColours;
    EXPECT_NE(held[0].find(L"mouse lighting colour 4294967295 held to 16777215 (" + std::to_wstring(mouseColours)),
              std::wstring::npos)
        << held[0];
    EXPECT_NE(held[1].find(L"key colour 4294967295 held to 16777215 (" + std::to_wstring(keyColours)),
              std::wstring::npos)
        << held[1];
}

TEST_F(ExchangeProfileTest, MacroNamesFromTheFileNeverLeadOutOfTheLibraryFolder) {
    auto image = std::make_unique<ProfileExchangeImage>();
    // A zeroed image leaves the unused blocks undecodable, so only the five named macros are read.
    std::memset(image.get(), 0, sizeof *image);
    image->record = EmptyProfile(L"Evil", 0x99);
    // A parent path, a reserved device name, a bare "..", a drive path, and a slash with a colon.
    const wchar_t* names[] = {L"..\\..\\evil", L"CON", L"..", L"C:\\Windows\\x", L"a/b:c"};
    for (int i = 0; i < 5; ++i) {
        EncodeExchangeBlock(MakeMacro(names[i], 0x700 + i), kCatMacro, image->macroBlocks[i]);
        // Keyboard key i uses macro 0x700 + i, so a refused name shows up as a key at its default.
        image->record.kbKeys[i] = MacroKey(kCatMacro, 0x700 + i);
    }
    WriteFileBytes(ElsewhereFile(L"Evil.bkm"), std::string(reinterpret_cast<const char*>(image.get()), sizeof *image));

    ScriptedBoxes boxes;
    ProfileRecord* imported = Import(ElsewhereFile(L"Evil.bkm"), boxes);
    ASSERT_TRUE(imported);
    EXPECT_EQ(boxes.requests.size(), 5u) << "each changed or refused name is reported";

    std::vector<std::wstring> files = FilesBelow(m_user.path());
    std::sort(files.begin(), files.end());
    // Backslashes, slashes and colons become underscores and CON gets a leading underscore; every
    // file stays under Mac\Evil.
    const std::vector<std::wstring> expected = {L"Mac\\Evil\\.._.._evil.mcf",
                                                L"Mac\\Evil\\C__Windows_x.mcf",
                                                L"Mac\\Evil\\_CON.mcf",
                                                L"Mac\\Evil\\a_b_c.mcf",
                                                L"curid.dct",
                                                L"pro.dct"};
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(FilesBelow(m_elsewhere.path()).size() == 1) << "only the picked file itself";

    // The record names follow the files; the refused ".." leaves its key at the default.
    EXPECT_EQ(MacroList.m_nCount, 4);
    // The library copy takes the changed name "_CON", so the record matches its file.
    EXPECT_STREQ(FindMacro(imported->kbKeys[1].MacroID)->name, L"_CON");
    // Keyboard key 2 falls back to its configured code 300 + 2 = 302.
    EXPECT_EQ(imported->kbKeys[2].FunID, MakeFunID(kCatKeyboardKey, 302));
}

} // namespace
