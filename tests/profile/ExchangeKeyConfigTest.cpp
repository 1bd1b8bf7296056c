// Key-configuration files (.kyg) and keycfg.kyg: export once per key, import into OrgMac, the next start.
#include <algorithm>
#include <memory>
#include <set>

#include "config/MouseDescription.h"
#include "macro/MacroLibrary.h"
#include "profile/KeyConfigFile.h"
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

// Id of macro M in the library; no exported block may carry it, and only keys past the fifteenth
// block still point at it.
constexpr uint32_t kMacroId = 0x500;

// Each test starts with the configured default keys, a marking mouse as the list's mouse, and
// hooks that report the mouse page as shown and count page refreshes.
class ExchangeKeyConfigTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Mouse key list entry i gets code 100 + i, so a key set back to its default can be told
        // apart from a macro key.
        FillConfiguredKeys();
        // Import fills the mouse part through this object; its fills counter shows how often that
        // happened.
        g_ProList.m_pMouse = &m_mouse;
        ProfileWindowHooks hooks;
        // ImportKeyConfig opens no dialog while this returns false, as the last case of the
        // refusal test shows.
        hooks.mousePageShown = [this] { return mousePageShown; };
        hooks.refreshPages = [this] { ++refreshes; };
        SetProfileWindowHooks(hooks);
    }

    // The current profile uses macro M on five keys of the first key sets and on one of the second.
    ProfileRecord* MakeCurrentProfile() {
        // The macro has to be in the library before export can find it by id and copy it.
        AddMacroCopy(MakeMacro(L"M", kMacroId));
        ProfileRecord rec = EmptyProfile(L"Mine", 0x77);
        for (auto [mode, key] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 20}})
            rec.msModes[mode].keySets[0][key] = MacroKey(kCatMacro, kMacroId);
        // The export test expects only five blocks, so this key of the second key set adds no
        // sixth copy.
        rec.msModes[1].keySets[3][0] = MacroKey(kCatMacro, kMacroId);
        // Export and import both work on the profile held in m_pCurrent.
        g_ProList.m_pCurrent = AddProfileCopy(rec);
        return g_ProList.m_pCurrent;
    }

    // Expects the file to be exactly kKeyConfigFileSize bytes, but still returns an image on a
    // mismatch so the test can go on.
    std::unique_ptr<KeyConfigFileImage> ReadImage(const std::wstring& path) {
        std::string bytes = ReadFileBytes(path);
        auto image = std::make_unique<KeyConfigFileImage>();
        EXPECT_EQ(bytes.size(), size_t(kKeyConfigFileSize));
        // Copying the smaller of the two sizes keeps a short file from being over-read and a long
        // file from overrunning the image.
        std::memcpy(image.get(), bytes.data(), std::min(bytes.size(), sizeof *image));
        return image;
    }

    // The scripted dialog answers the open dialog with `path`, and ImportKeyConfig reads the file
    // from there.
    void ImportFile(const std::wstring& path) {
        ScriptedDialogs dialogs;
        dialogs.Then(path);
        ImportKeyConfig();
    }

    MarkingMouse m_mouse;
    bool mousePageShown = true;
    int refreshes = 0;
};

TEST_F(ExchangeKeyConfigTest, ExportStoresAMacroOncePerKeyEachCopyUnderItsOwnNewId) {
    ProfileRecord* current = MakeCurrentProfile();
    ScriptedDialogs dialogs;
    // The save dialog is answered with a path outside the user folder.
    dialogs.Then(ElsewhereFile(L"mine.kyg"));
    ExportKeyConfig();
    // The default name is keycfg.kyg whatever the profile is called.
    EXPECT_EQ(dialogs.requests.at(0).defaultName, L"keycfg.kyg");
    EXPECT_EQ(dialogs.requests.at(0).filter, L"kyg(*.kyg)|*.kyg|");

    auto image = ReadImage(ElsewhereFile(L"mine.kyg"));
    EXPECT_EQ(image->magic, kKeyCfgMagic);
    std::vector<uint32_t> ids;
    // Blocks that fail to decode are unused and are skipped, so `ids` gets one entry per filled
    // block, in block order.
    for (const auto& block : image->macroBlocks) {
        StMacro macro;
        uint8_t kind;
        if (!DecodeExchangeBlock(block, &macro, &kind)) continue;
        EXPECT_EQ(kind, kCatMacro);
        EXPECT_STREQ(macro.name, L"M");
        ids.push_back(macro.id);
    }
    // M sits on five exported keys and gets five blocks with five different ids, none of them the
    // library's own id.
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_EQ(std::set<uint32_t>(ids.begin(), ids.end()).size(), 5u);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kMacroId), 0);
    // Each copied key carries its own copy's id, in key order; the profile itself is unchanged.
    EXPECT_EQ(image->keySets[0][0].MacroID, ids[0]);
    EXPECT_EQ(image->keySets[0][2].MacroID, ids[2]);
    // Mode 2 key 20 is the fifth key in mode-then-key order, so it takes the fifth block's id.
    EXPECT_EQ(image->keySets[2][20].MacroID, ids[4]);
    EXPECT_EQ(current->msModes[0].keySets[0][0].MacroID, kMacroId);
}

TEST_F(ExchangeKeyConfigTest, ExportStopsAtFifteenMacros) {
    ProfileRecord* current = MakeCurrentProfile();
    // Three modes of 21 keys each give 63 macro keys, more than the file has blocks for.
    for (int mode = 0; mode < 3; ++mode)
        for (int key = 0; key < 21; ++key)
            current->msModes[mode].keySets[0][key] = MacroKey(kCatMacro, kMacroId);
    ScriptedDialogs dialogs;
    dialogs.Then(ElsewhereFile(L"full.kyg"));
    ExportKeyConfig();
    auto image = ReadImage(ElsewhereFile(L"full.kyg"));
    StMacro macro;
    uint8_t kind;
    // Block 14, the fifteenth, is still filled, and key (0,14) points at its copy.
    EXPECT_TRUE(DecodeExchangeBlock(image->macroBlocks[14], &macro, &kind));
    EXPECT_EQ(image->keySets[0][14].MacroID, macro.id);
    EXPECT_EQ(image->keySets[0][15].MacroID, kMacroId) << "keys past the fifteenth block keep their id";
}

TEST_F(ExchangeKeyConfigTest, AnImportedConfigurationIsTheMouseDefaultAtOnceAndAtTheNextStart) {
    ProfileRecord* current = MakeCurrentProfile();
    ScriptedDialogs exportDialog;
    exportDialog.Then(ElsewhereFile(L"mine.kyg"));
    ExportKeyConfig();
    auto exported = ReadImage(ElsewhereFile(L"mine.kyg"));
    // The first key's copy id is followed through the import and then through the next start.
    const uint32_t firstCopyId = exported->keySets[0][0].MacroID;

    ImportFile(ElsewhereFile(L"mine.kyg"));
    // The imported file is kept byte for byte as keycfg.kyg in the user folder, and its macro is
    // written to OrgMac.
    EXPECT_EQ(ReadFileBytes(UserFile(L"keycfg.kyg")), ReadFileBytes(ElsewhereFile(L"mine.kyg")));
    EXPECT_TRUE(FileExists(UserFile(L"OrgMac\\M.mcf")));
    EXPECT_TRUE(FindMacro(firstCopyId));
    EXPECT_EQ(gVar.ms.MsKeyList[0].MacroID, firstCopyId);
    // The mouse key list is laid out as mode * 21 + key, so index 2 * 21 + 20 = 62 is mode 2 key
    // 20, now a macro key.
    EXPECT_EQ(gVar.ms.MsKeyList[2 * 21 + 20].FunID, MakeFunID(kCatMacro, 1));
    EXPECT_EQ(m_mouse.fills, 1);
    EXPECT_EQ(current->msSensorId, 0x4D53u) << "the mouse part is rebuilt";
    // pro.dct is rewritten and holds the one profile.
    EXPECT_EQ(ReadProfileFile(), 1);
    EXPECT_EQ(refreshes, 1);

    // The next start: keycfg.kyg is read before the mouse key list is built, OrgMac before the library.
    ResetLists();
    // Clearing the loaded data and the key list means only keycfg.kyg can fill them again.
    g_KeyCfg = KeyConfigData{};
    std::memset(gVar.ms.MsKeyList, 0, sizeof gVar.ms.MsKeyList);
    ReadKeyConfigFile();
    EXPECT_EQ(g_KeyCfg.loaded, 1);
    // The key list is built from the kept configuration, and only then is the OrgMac library
    // loaded.
    PrepareMouseKeyList();
    LoadMacroLibraries();
    EXPECT_EQ(gVar.ms.MsKeyList[0].MacroID, firstCopyId);
    // Every key's own copy is found, though all five copies carry the same name.
    for (int index : {0, 1, 2, 21, 62})
        EXPECT_TRUE(FindMacro(gVar.ms.MsKeyList[index].MacroID)) << index;
    // Indices 0, 1, 2, 21 and 62 are the five exported keys, and each finds its own copy, so five
    // macros are loaded.
    EXPECT_EQ(MacroList.m_nCount, 5);

    // Importing the same file again replaces the same files instead of adding more.
    SetUp();
    // A second import of the same file must leave five files in OrgMac, not ten.
    MakeCurrentProfile();
    ImportFile(ElsewhereFile(L"mine.kyg"));
    EXPECT_EQ(FilesBelow(UserFile(L"OrgMac\\")).size(), 5u);
}

TEST_F(ExchangeKeyConfigTest, OnlyAKeptFileOfExactlyTheRightSizeIsUsedAtStart) {
    KeyConfigFileImage image{};
    image.magic = kKeyCfgMagic;
    // The bytes of an empty configuration that carries only the right magic.
    const std::string bytes(reinterpret_cast<const char*>(&image), sizeof image);
    struct Case {
        std::string contents;
        int loaded;
    };
    // A file one byte short is not used, an exact or longer one is, and an empty one is not.
    const Case cases[] = {
        {bytes.substr(0, kKeyConfigFileSize - 1), 0},
        {bytes, 1},
        {bytes + "tail", 1}, // bytes beyond a whole configuration are not read
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents.size());
        WriteFileBytes(UserFile(L"keycfg.kyg"), c.contents);
        // Resetting before each read means `loaded` reflects only this file.
        g_KeyCfg = KeyConfigData{};
        ReadKeyConfigFile();
        EXPECT_EQ(g_KeyCfg.loaded, c.loaded);
    }
    // Without a keycfg.kyg at all, nothing is loaded.
    DeleteFileW(UserFile(L"keycfg.kyg").c_str());
    ReadKeyConfigFile();
    EXPECT_EQ(g_KeyCfg.loaded, 0);
}

TEST_F(ExchangeKeyConfigTest, BrokenConfigurationsAreRefusedAndChangeNothing) {
    MakeCurrentProfile();
    KeyConfigFileImage image{};
    image.magic = kKeyCfgMagic;
    const std::string good(reinterpret_cast<const char*>(&image), sizeof image);
    std::string wrongMagic = good;
    // The test expects the changed first byte to fail the magic check.
    wrongMagic[0] = 0;
    // The first 5000 bytes only, far short of a whole configuration.
    WriteFileBytes(ElsewhereFile(L"short.kyg"), good.substr(0, 5000));
    WriteFileBytes(ElsewhereFile(L"magic.kyg"), wrongMagic);
    struct Case {
        std::wstring file;
        std::wstring message;
    };
    // Each refusal has its own message: a short read, a wrong magic and an open that fails.
    for (const Case& c : {Case{L"short.kyg", L"Read keycfg failed."}, Case{L"magic.kyg", L"This is not a valid keycfg"},
                          Case{L"missing.kyg", L"Open keycfg failed"}}) {
        SCOPED_TRACE(c.file);
        ScriptedBoxes boxes;
        ImportFile(ElsewhereFile(c.file));
        EXPECT_EQ(boxes.texts(), std::vector<std::wstring>{c.message});
    }
    // None of the refused files is kept, loaded or filled into the mouse.
    EXPECT_FALSE(FileExists(UserFile(L"keycfg.kyg")));
    EXPECT_EQ(g_KeyCfg.loaded, 0);
    EXPECT_EQ(m_mouse.fills, 0);

    mousePageShown = false;
    ScriptedDialogs dialogs;
    ImportKeyConfig();
    EXPECT_TRUE(dialogs.kinds.empty()) << "no dialog unless the mouse page is shown";
}

TEST_F(ExchangeKeyConfigTest, MacroNamesFromTheFileStayInsideOrgMac) {
    MakeCurrentProfile();
    KeyConfigFileImage image{};
    image.magic = kKeyCfgMagic;
    // A macro name holding a parent path, a reserved device name stored as a bullet, and an
    // unknown kind 7.
    EncodeExchangeBlock(MakeMacro(L"..\\..\\evil", 0x801), kCatMacro, image.macroBlocks[0]);
    EncodeExchangeBlock(MakeMacro(L"NUL.txt", 0x802), kCatBullet, image.macroBlocks[1]);
    EncodeExchangeBlock(MakeMacro(L"odd kind", 0x803), 7, image.macroBlocks[2]);
    WriteFileBytes(ElsewhereFile(L"evil.kyg"), std::string(reinterpret_cast<const char*>(&image), sizeof image));

    ScriptedBoxes boxes;
    ImportFile(ElsewhereFile(L"evil.kyg"));
    // Two boxes are expected for these three blocks.
    EXPECT_EQ(boxes.requests.size(), 2u);
    std::vector<std::wstring> files = FilesBelow(m_user.path());
    std::sort(files.begin(), files.end());
    // Backslashes become underscores, the reserved name gets a leading underscore, bullets are
    // saved as .mcb, and nothing is written outside OrgMac apart from keycfg.kyg and pro.dct.
    const std::vector<std::wstring> expected = {L"OrgMac\\.._.._evil.mcf", L"OrgMac\\_NUL.txt.mcb", L"keycfg.kyg",
                                                L"pro.dct"};
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(FindBullet(0x802));
    EXPECT_FALSE(FindMacro(0x803)) << "other kinds are skipped";
}

} // namespace
