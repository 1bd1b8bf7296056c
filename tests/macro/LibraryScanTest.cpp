// Reading the library folders: layout, what is taken and what is passed over, the writer of changed macros.
#include <algorithm>
#include "app/AtomicFile.h"
#include "app/Log.h"
#include "macro/MacroFile.h"
#include "macro/FakeMacroTree.h"
#include "macro/MacroLibraryCache.h"
#include "macro/LibraryTestSupport.h"
#include "profile/StoreFixture.h"

using namespace storetest;
using testsupport::FileExists;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Fixture for scanning the user's Mac library: MakeNestedLibrary lays out files and ScanInto runs
// one ScanLibrary call over kMacroLibrary's folder with chosen settings.
class LibraryScanTest : public StoreTest {
protected:
    // Builds a path below the Mac folder: Mac(L"Sub\\Inner.mcf") is
    // UserFile(L"Mac\\Sub\\Inner.mcf"). File paths use backslashes, while item paths from Describe
    // and Find use '/'.
    std::wstring Mac(const std::wstring& relative) { return UserFile(L"Mac\\" + relative); }

    // A library with a top-level macro, a sub-folder with a picture and a nested folder, and two folders
    // whose names keep them out.
    void MakeNestedLibrary() {
        // Each macro gets its own id, 0x101 to 0x105, so a check can tell by id which file a scan
        // took.
        PutMacroFile(Mac(L"Top.mcf"), MakeMacro(L"Top", 0x101));
        PutMacroFile(Mac(L"Sub\\Inner.mcf"), MakeMacro(L"Inner", 0x102));
        // A picture named after its folder; the test expects it as the Sub node's picture, not as
        // a macro item.
        WriteFileBytes(Mac(L"Sub\\Sub.png"), "picture");
        PutMacroFile(Mac(L"Sub\\Deeper\\Deep.mcf"), MakeMacro(L"Deep", 0x103));
        PutMacroFile(Mac(L".hidden\\H.mcf"), MakeMacro(L"H", 0x104));
        PutMacroFile(Mac(L"$sys\\S.mcf"), MakeMacro(L"S", 0x105));
    }

    // The tree may be null, as the depth test passes, for a load without a list. The result is
    // what ScanLibrary returns: the tests expect 1 for a scan that went through and 0 when a
    // branch was passed over.
    int ScanInto(FakeMacroTree* tree, bool descend, bool load = true) {
        LibraryScan scan;
        scan.tree = tree;
        scan.descend = descend;
        scan.load = load;
        return ScanLibrary(kMacroLibrary, LibraryFolder(kMacroLibrary), scan);
    }
};

// Without descend only the top level is read, so one item and one macro. With descend, Sub and
// Sub\Deeper join and three macros load. The .hidden and $sys folders stay out in both cases.
// Last, with gVar.MacroDir set, the program's own loader also reaches the nested macro 0x103 but
// still not 0x104 in .hidden.
TEST_F(LibraryScanTest, SubFoldersAreReadOnlyWithMacroDirAndShowAsFolderItems) {
    MakeNestedLibrary();
    FakeMacroTree flat;
    EXPECT_EQ(ScanInto(&flat, false), 1);
    EXPECT_EQ(flat.Describe(), std::vector<std::wstring>{L"Top"});
    // MacroList is global and this scan loads into it (load defaults to true), so it is emptied
    // with RemoveAll before every further scan; otherwise the counts would add up.
    EXPECT_EQ(MacroList.m_nCount, 1);

    MacroList.RemoveAll();
    FakeMacroTree nested;
    EXPECT_EQ(ScanInto(&nested, true), 1);
    // Folders carry a trailing '/', and items come in sorted order, so file-system listing order
    // does not matter.
    const std::vector<std::wstring> expected = {L"Sub/", L"Sub/Deeper/", L"Sub/Deeper/Deep", L"Sub/Inner", L"Top"};
    EXPECT_EQ(nested.Describe(), expected);
    EXPECT_EQ(MacroList.m_nCount, 3);
    EXPECT_EQ(nested.ItemMacroId(nested.Find(L"Sub/Deeper/Deep")), 0x103u);
    EXPECT_EQ(nested.NodeOf(nested.Find(L"Sub"))->picture, Mac(L"Sub\\Sub.png"));

    // gVar.MacroDir is global state that LoadMacroLibraries reads; the flat and nested scans above
    // pass descend themselves instead.
    gVar.MacroDir = 1;
    MacroList.RemoveAll();
    LoadMacroLibraries();
    EXPECT_TRUE(FindMacro(0x103));
    EXPECT_FALSE(FindMacro(0x104));
}

// Each case writes one file and a single top-level scan follows. The three files expected in are
// Plain (a plain record), Ciphered and Left. Caps.MCF shows the extension must match in case, and
// .mcb and .mcf.tmp are other extensions. A button not allowed by default keeps Forward out.
TEST_F(LibraryScanTest, OnlyMacroFilesOfTheExactExtensionThatHoldAllowedMacrosAreTaken) {
    StMacro forward = MakeMacro(L"Forward", 0x203);
    forward.events[0].code = kEvForwardButton; // not allowed with the default buttons
    StMacro left = MakeMacro(L"Left", 0x204);
    left.events[0].code = kEvLeftButton;
    // plain writes the bare record instead of the enciphered block; taken is whether the macro
    // with that id must be found after the scan.
    struct Case {
        std::wstring file;
        std::string bytes; // empty: a macro file written by PutMacroFile
        StMacro macro;
        bool plain;
        bool taken;
    };
    // A file of exactly record size whose content is one repeated byte, so only the content can
    // make the scan reject it.
    const std::string random(kMacroRecordSize, '\x5A');
    std::vector<Case> cases = {
        {L"Plain.mcf", "", MakeMacro(L"Plain", 0x201), true, true},
        {L"Ciphered.mcf", "", MakeMacro(L"Ciphered", 0x202), false, true},
        {L"Forward.mcf", "", forward, false, false},
        {L"Left.mcf", "", left, false, true},
        {L"Caps.MCF", "", MakeMacro(L"Caps", 0x205), false, false},
        {L"Other.mcb", "", MakeMacro(L"Other", 0x206), false, false},
        {L"Left.mcf.tmp", "", MakeMacro(L"Temp", 0x207), false, false},
        {L"Short.mcf", std::string(kMacroRecordSize - 1, '\0'), {}, false, false},
        {L"Noise.mcf", random, {}, false, false},
        {L"Notes.txt", "not a macro", {}, false, false},
    };
    // Cases with bytes are written as they stand; the others through PutMacroFile, plain or
    // enciphered by the case.
    for (const Case& c : cases) {
        if (c.bytes.empty())
            PutMacroFile(Mac(c.file), c.macro, c.plain);
        else
            WriteFileBytes(Mac(c.file), c.bytes);
    }
    // A valid macro in a read-only file, expected not to be taken. Windows refuses to delete
    // read-only files, so the attribute is cleared again at the end of the test.
    PutMacroFile(Mac(L"ReadOnly.mcf"), MakeMacro(L"ReadOnly", 0x208));
    SetFileAttributesW(Mac(L"ReadOnly.mcf").c_str(), FILE_ATTRIBUTE_READONLY);

    FakeMacroTree tree;
    ScanInto(&tree, false);
    // Only cases written from a macro are checked by id: the raw-byte cases hold a default StMacro
    // whose id means nothing.
    for (const Case& c : cases) {
        if (c.bytes.empty()) {
            EXPECT_EQ(FindMacro(c.macro.id) != nullptr, c.taken) << c.file;
        }
    }
    EXPECT_FALSE(FindMacro(0x208)) << "a read-only file";
    // Only the three taken macros show as items, in sorted order.
    EXPECT_EQ(tree.Describe(), (std::vector<std::wstring>{L"Ciphered", L"Left", L"Plain"}));
    EXPECT_EQ(ReadFileBytes(Mac(L"Notes.txt")), "not a macro") << "other files stay untouched";
    SetFileAttributesW(Mac(L"ReadOnly.mcf").c_str(), FILE_ATTRIBUTE_NORMAL);
}

// The first load writes the index Mac.cache and the second reads through it. Then the test makes
// each kind of change: a file rewritten with a new id, one deleted, one added, a noise file turned
// into a macro, and a file made read-only. The next load must show every one. Last, broken index
// contents are passed over.
TEST_F(LibraryScanTest, TheIndexGivesWhatTheFilesHoldAfterEveryKindOfChange) {
    PutMacroFile(Mac(L"Kept.mcf"), MakeMacro(L"Kept", 0x901));
    PutMacroFile(Mac(L"Changed.mcf"), MakeMacro(L"Changed", 0x902));
    PutMacroFile(Mac(L"Gone.mcf"), MakeMacro(L"Gone", 0x903));
    // A record-size file the load rejects. It later becomes a real macro, which must then load
    // even though the index was written while it was noise.
    WriteFileBytes(Mac(L"Noise.mcf"), std::string(kMacroRecordSize, '\x33'));
    // Empties the global list, loads as the program does, and returns the ids sorted, so listing
    // order does not matter.
    auto loadedIds = [] {
        MacroList.RemoveAll();
        LoadMacroLibraries();
        std::vector<uint32_t> ids;
        for (MyListNode* node = MacroList.m_pHead; node; node = node->pNext)
            ids.push_back(MacroOf(node)->id);
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    EXPECT_EQ(loadedIds(), (std::vector<uint32_t>{0x901, 0x902, 0x903}));
    const std::wstring index = CLibraryFileCache(kMacroLibrary).IndexPath();
    EXPECT_EQ(index, UserFile(L"Mac.cache")) << "beside the library, never copied with it";
    EXPECT_TRUE(FileExists(index));
    EXPECT_EQ(loadedIds(), (std::vector<uint32_t>{0x901, 0x902, 0x903})) << "read through the index";

    Sleep(20); // a later write time for the changed file
    StMacro changed = MakeMacro(L"Changed", 0x912);
    changed.repeatCount = 4;
    // Same name, new id 0x912 and repeat count 4. Only the content and the write time change, so
    // an index entry kept for Changed.mcf would give the old 0x902.
    ASSERT_TRUE(WriteMacroFile(Mac(L"Changed.mcf").c_str(), changed, false));
    DeleteFileW(Mac(L"Gone.mcf").c_str());
    PutMacroFile(Mac(L"New.mcf"), MakeMacro(L"New", 0x904));
    PutMacroFile(Mac(L"Noise.mcf"), MakeMacro(L"Noise", 0x905));
    // A read-only file is not taken, so 0x901 drops out although its index entry is unchanged.
    SetFileAttributesW(Mac(L"Kept.mcf").c_str(), FILE_ATTRIBUTE_READONLY);
    // 0x901 (read-only) and 0x903 (deleted) are gone; 0x904 is new, 0x905 is the former noise file
    // and 0x912 the rewritten one.
    EXPECT_EQ(loadedIds(), (std::vector<uint32_t>{0x904, 0x905, 0x912}));
    EXPECT_EQ(FindMacro(0x912)->repeatCount, 4);
    SetFileAttributesW(Mac(L"Kept.mcf").c_str(), FILE_ATTRIBUTE_NORMAL);

    // A broken index is passed over as a whole.
    for (const std::string& broken : {std::string("LCIX"), std::string(5000, '\xFF'), std::string()}) {
        // A short tag, a long run of one byte, and an empty file. Kept is writable again, so 0x901
        // is back among the expected ids.
        WriteFileBytes(index, broken);
        EXPECT_EQ(loadedIds(), (std::vector<uint32_t>{0x901, 0x904, 0x905, 0x912}));
    }
}

// The editors' lists are filled again from the last walk while the library stands still; every kind of
// change since must show, exactly as a fresh walk of the folders shows it (items and their macro ids).
TEST_F(LibraryScanTest, AListFilledAgainShowsEveryChangeToTheLibrarySince) {
    // With MacroDir set, LoadMacroLibraries also loads Sub\Inner.mcf.
    gVar.MacroDir = 1;
    PutMacroFile(Mac(L"Kept.mcf"), MakeMacro(L"Kept", 0xD01));
    PutMacroFile(Mac(L"Rewritten.mcf"), MakeMacro(L"Rewritten", 0xD02));
    PutMacroFile(Mac(L"Sub\\Inner.mcf"), MakeMacro(L"Inner", 0xD03));
    // Forward uses a button not allowed by default, so it stays out of both lists until the
    // allowed buttons are widened at the end.
    StMacro forward = MakeMacro(L"Forward", 0xD04);
    forward.events[0].code = kEvForwardButton;
    PutMacroFile(Mac(L"Forward.mcf"), forward);
    // One load before the first comparison, so there is a last walk for ScanWholeLibrary to fill
    // the list from.
    LoadMacroLibraries();

    // Appends the macro id to each macro line (folder lines end in '/'), so a file rewritten with
    // a new id shows as a different line.
    auto described = [](FakeMacroTree& tree) {
        std::vector<std::wstring> lines = tree.Describe();
        for (std::wstring& line : lines)
            if (HTREEITEM item = tree.Find(line); item && line.back() != L'/')
                line += L" " + std::to_wstring(tree.ItemMacroId(item));
        return lines;
    };
    // Fills one tree through ScanWholeLibrary and another through a direct ScanLibrary with the
    // same settings. It compares the two with the step's name and returns the first for further
    // checks.
    auto expectSameAsFreshWalk = [&](const char* after) {
        FakeMacroTree again, fresh;
        LibraryScan list;
        list.tree = &again;
        list.descend = true;
        ScanWholeLibrary(kMacroLibrary, list);
        list.tree = &fresh;
        ScanLibrary(kMacroLibrary, LibraryFolder(kMacroLibrary), list);
        EXPECT_EQ(described(again), described(fresh)) << after;
        return described(again);
    };
    // Four lines: Kept, Rewritten, Sub/ and Sub/Inner; Forward is not allowed.
    EXPECT_EQ(expectSameAsFreshWalk("nothing changed").size(), 4u);

    PutMacroFile(Mac(L"Added.mcf"), MakeMacro(L"Added", 0xD05));
    expectSameAsFreshWalk("a file added");
    DeleteFileW(Mac(L"Kept.mcf").c_str());
    expectSameAsFreshWalk("a file deleted");
    MoveFileW(Mac(L"Sub\\Inner.mcf").c_str(), Mac(L"Sub\\Renamed.mcf").c_str());
    expectSameAsFreshWalk("a file renamed in a sub-folder");
    // Gives the overwrite below a later write time than the first one.
    Sleep(20);
    uint8_t block[kMacroRecordSize];
    EncodeMacroBlock(MakeMacro(L"Rewritten", 0xD12), block);
    // The file keeps its name and size; only the id inside changes, to 0xD12.
    WriteFileBytes(Mac(L"Rewritten.mcf"), std::string(reinterpret_cast<char*>(block), sizeof block));
    const std::vector<std::wstring> rewritten = expectSameAsFreshWalk("a file written over in place");
    // The refilled list must carry the new id, not the one from the last walk.
    EXPECT_NE(std::find(rewritten.begin(), rewritten.end(), L"Rewritten " + std::to_wstring(0xD12)), rewritten.end());
    CreateDirectoryW(Mac(L"New folder").c_str(), nullptr);
    expectSameAsFreshWalk("a folder made");
    // Widening the allowed buttons must let Forward in, just as a fresh walk does. The global is
    // set back afterwards so later checks see the default.
    g_nAllowedMouseButtons = 0x1F;
    expectSameAsFreshWalk("more mouse buttons allowed");
    g_nAllowedMouseButtons = kDefaultAllowedMouseButtons;
}

// A .mcb file under BMac loads into BulletList with its lock as stored, even with the Back button
// code. The .mcf placed in BMac loads into neither list.
TEST_F(LibraryScanTest, BulletsLoadWithTheirLockAndNoButtonCheck) {
    StMacro bullet = MakeMacro(L"Recoil", 0x301);
    bullet.lock = kMacroLocked;
    bullet.events[0].code = kEvBackButton;
    PutMacroFile(UserFile(L"BMac\\Recoil.mcb"), bullet);
    PutMacroFile(UserFile(L"BMac\\NotABullet.mcf"), MakeMacro(L"NotABullet", 0x302));
    LoadMacroLibraries();
    ASSERT_TRUE(FindBullet(0x301));
    EXPECT_EQ(FindBullet(0x301)->lock, kMacroLocked);
    EXPECT_EQ(BulletList.m_nCount, 1);
    EXPECT_EQ(MacroList.m_nCount, 0);
}

// OrgMac loads only its own level: .mcf files as macros, and .mcb files as bullets, with no button
// check. The Inner folder is not entered. Broken.mcf, a record-size file of one repeated byte,
// does not load, so one macro is counted.
TEST_F(LibraryScanTest, OrgMacLoadsMacrosAndBulletsOfItsOwnLevelWithoutChecks) {
    StMacro forward = MakeMacro(L"Forward", 0x401);
    forward.events[0].code = kEvForwardButton;
    PutMacroFile(UserFile(L"OrgMac\\Forward.mcf"), forward);
    PutMacroFile(UserFile(L"OrgMac\\Shots.mcb"), MakeMacro(L"Shots", 0x402));
    PutMacroFile(UserFile(L"OrgMac\\Inner\\Deep.mcf"), MakeMacro(L"Deep", 0x403));
    WriteFileBytes(UserFile(L"OrgMac\\Broken.mcf"), std::string(kMacroRecordSize, '\x11'));
    LoadOrgMacros();
    EXPECT_TRUE(FindMacro(0x401));
    EXPECT_TRUE(FindBullet(0x402));
    EXPECT_FALSE(FindMacro(0x403));
    EXPECT_EQ(MacroList.m_nCount, 1);
}

// With newIds, every loaded macro gets an id other than the one in its file and is marked
// settings-dirty. With takeNameFromFile, it is named after its file title. A title that differs
// from the stored name only in case ("same" against "SAME") leaves the stored name.
TEST_F(LibraryScanTest, NewIdsAndNamesFromFileTitles) {
    StMacro renamedOnDisk = MakeMacro(L"Old name", 0x501);
    PutMacroFile(Mac(L"New name.mcf"), renamedOnDisk);
    PutMacroFile(Mac(L"same.mcf"), MakeMacro(L"SAME", 0x502));
    FakeMacroTree tree;
    LibraryScan scan;
    scan.tree = &tree;
    scan.load = true;
    scan.newIds = true;
    scan.takeNameFromFile = true;
    ScanLibrary(kMacroLibrary, LibraryFolder(kMacroLibrary), scan);
    ASSERT_EQ(MacroList.m_nCount, 2);
    for (MyListNode* node = MacroList.m_pHead; node; node = node->pNext) {
        const StMacro* macro = MacroOf(node);
        EXPECT_NE(macro->id, 0x501u);
        EXPECT_NE(macro->id, 0x502u);
        EXPECT_TRUE(macro->flags & kMacroFlagSettingsDirty);
    }
    // The item text is the file title; the item's id leads to the macro that now carries that
    // title as its name.
    EXPECT_STREQ(FindMacro(tree.ItemMacroId(tree.Find(L"New name")))->name, L"New name");
    EXPECT_STREQ(FindMacro(tree.ItemMacroId(tree.Find(L"same")))->name, L"SAME") << "same name in another case stays";
}

// Eight top-level macros, plus 22 nested levels D1 to D22, each holding L.mcf and a side folder
// with S.mcf. Only levels below kMaxLibraryDepth may load. The scan must pass the deep branch over
// and still return every other macro, then also skip a link back to the library folder.
TEST_F(LibraryScanTest, ABranchTooDeepOrLinkedBackIsPassedOverAndTheRestOfTheScanGoesOn) {
    // Macros beside every level of the branch: the file system lists them before or after the folder
    // that goes on down, so a scan that stopped at the branch would lose some of them.
    auto levels = [](int count) {
        // levels(3) is L"D1\\D2\\D3\\"; levels(0) is empty.
        std::wstring path;
        for (int level = 1; level <= count; ++level)
            path += L"D" + std::to_wstring(level) + L"\\";
        return path;
    };
    std::vector<uint32_t> expected;
    for (int i = 0; i < 8; ++i) {
        // Ids 0x600 to 0x607 at the top level.
        PutMacroFile(Mac(L"Top" + std::to_wstring(i) + L".mcf"), MakeMacro(L"Top", 0x600 + i));
        expected.push_back(0x600 + i);
    }
    for (int level = 1; level <= 22; ++level) {
        // L.mcf at depth `level` gets 0x680 + level. Side<level>\S.mcf sits beside D<level> at the
        // same depth and gets 0x6C0 + level; for level 1 that is Side1 at the top.
        PutMacroFile(Mac(levels(level) + L"L.mcf"), MakeMacro(L"L", 0x680 + level));
        PutMacroFile(Mac(levels(level - 1) + L"Side" + std::to_wstring(level) + L"\\S.mcf"),
                     MakeMacro(L"S", 0x6C0 + level));
        if (level < kMaxLibraryDepth) expected.push_back(0x680 + level); // D1 to D19 are inside the limit
        if (level < kMaxLibraryDepth) expected.push_back(0x6C0 + level);
    }
    std::sort(expected.begin(), expected.end());
    auto loaded = [] {
        std::vector<uint32_t> ids;
        for (MyListNode* node = MacroList.m_pHead; node; node = node->pNext)
            ids.push_back(MacroOf(node)->id);
        std::sort(ids.begin(), ids.end());
        return ids;
    };

    // The recorder collects debug output; DebugLevel 1 makes the scan log the branch it passes
    // over, and it is set back to 0 right after.
    testsupport::DebugOutputRecorder log;
    DebugLevel = 1;
    // A null tree: only loading, no list.
    EXPECT_EQ(ScanInto(nullptr, true), 0) << "a branch was passed over";
    DebugLevel = 0;
    EXPECT_EQ(loaded(), expected);
    // Any log line naming D20 below D1 to D19 counts.
    bool logged = false;
    for (const std::wstring& line : log.lines())
        logged |= line.find(Mac(levels(19) + L"D20")) != std::wstring::npos;
    EXPECT_TRUE(logged) << "the branch passed over is named in the log";

    // The list refuses folders below its fifth level: only those branches go.
    MacroList.RemoveAll();
    // With a tree, loading follows the list's limit: folders go only down to D5, so 0x685 loads
    // and 0x686 does not, while the top-level Top7 is still there.
    FakeMacroTree tree;
    EXPECT_EQ(ScanInto(&tree, true), 0);
    EXPECT_TRUE(tree.Find(L"D1/D2/D3/D4/D5/L"));
    EXPECT_FALSE(tree.Find(L"D1/D2/D3/D4/D5/D6"));
    EXPECT_TRUE(tree.Find(L"Top7"));
    EXPECT_TRUE(FindMacro(0x600 + 7) && FindMacro(0x680 + 5) && !FindMacro(0x680 + 6));

    // A folder linked to the library folder: the link is passed over, nothing is loaded twice.
    MacroList.RemoveAll();
    // Making a directory symbolic link needs a privilege on Windows; where it fails, the rest of
    // the test is skipped. The link points back at the library folder, so a scan that followed it
    // would never end or would load twice.
    if (!CreateSymbolicLinkW(Mac(L"D1\\Back").c_str(), Mac(L"").c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY)) return;
    EXPECT_EQ(ScanInto(nullptr, true), 0);
    EXPECT_EQ(loaded(), expected);
    RemoveDirectoryW(Mac(L"D1\\Back").c_str()); // the link alone
}

// An unchanged macro is not written. A dirty one is written enciphered, with its dirty bits
// cleared in memory and in the file. A folder item is passed over, and a null tree only logs a
// line naming pItem.
TEST_F(LibraryScanTest, AChangedMacroIsWrittenEncipheredAndItsBitsCleared) {
    PutMacroFile(Mac(L"Sub\\Plain.mcf"), MakeMacro(L"Plain", 0x701), true);
    FakeMacroTree tree;
    ScanInto(&tree, true);
    HTREEITEM item = tree.Find(L"Sub/Plain");
    ASSERT_TRUE(item);
    StMacro* macro = FindMacro(0x701);

    Flush_Dirty_Macro(&tree, item); // unchanged: nothing is written
    // The file was written plain, so it still does not read as enciphered: nothing touched it.
    EXPECT_FALSE(IsEnciphered(Mac(L"Sub\\Plain.mcf")));

    macro->repeatCount = 7;
    // The dirty flag is what makes the flush write the new repeat count.
    macro->flags |= kMacroFlagEventsDirty;
    Flush_Dirty_Macro(&tree, item);
    EXPECT_EQ(macro->flags & kMacroDirtyFlags, 0u);
    EXPECT_TRUE(IsEnciphered(Mac(L"Sub\\Plain.mcf")));
    StMacro onDisk = MacroInFile(Mac(L"Sub\\Plain.mcf"));
    EXPECT_EQ(onDisk.repeatCount, 7);
    EXPECT_EQ(onDisk.flags & kMacroDirtyFlags, 0u);

    Flush_Dirty_Macro(&tree, tree.Find(L"Sub")); // a folder item is passed over
    testsupport::DebugOutputRecorder log;
    DebugLevel = 1;
    // A null tree can give no item path; the expected result is a debug line and nothing written.
    Flush_Dirty_Macro(nullptr, item);
    DebugLevel = 0;
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find(L"Flush_Dirty_Macro: pItem="), std::wstring::npos);
}

// A write hook that returns false breaks the atomic write. The old bytes must stay, the dirty bit
// must remain for a later save, and exactly one message must start with the sentence naming the
// macro.
TEST_F(LibraryScanTest, AFailedWriteKeepsTheChangeBitsAndTheOldFile) {
    PutMacroFile(Mac(L"Kept.mcf"), MakeMacro(L"Kept", 0x801));
    FakeMacroTree tree;
    ScanInto(&tree, false);
    const std::string before = ReadFileBytes(Mac(L"Kept.mcf"));
    StMacro* macro = FindMacro(0x801);
    macro->repeatCount = 9;
    macro->flags |= kMacroFlagSettingsDirty;
    testsupport::MessageRecorder boxes;
    // Set just for this flush and cleared right after, so no later write in the test is broken.
    SetAtomicWriteInterruptHook([](const wchar_t*) { return false; });
    Flush_Dirty_Macro(&tree, tree.Find(L"Kept"));
    SetAtomicWriteInterruptHook(nullptr);
    EXPECT_EQ(ReadFileBytes(Mac(L"Kept.mcf")), before);
    EXPECT_TRUE(macro->flags & kMacroFlagSettingsDirty);
    ASSERT_EQ(boxes.messages.size(), 1u) << "the user is told what was not saved";
    // rfind with position 0 finds the sentence only at the start, so the check is that the text
    // begins with it.
    EXPECT_EQ(boxes.messages[0].text.rfind(L"The macro \"Kept\" was not saved.", 0), 0u) << boxes.messages[0].text;
}

TEST_F(LibraryScanTest, AMacroThatCannotReachItsFolderIsToldOnceUntilASaveWorksAgain) {
    FakeMacroTree tree;
    ScanInto(&tree, false);
    // The library folder is a plain file: no macro file can be made below it.
    RemoveDirectoryW(UserFile(L"Mac").c_str());
    // With a plain file named Mac, no macro file can be created below it.
    WriteFileBytes(UserFile(L"Mac"), "not a folder");
    // The macro exists only in the list, with no file, so its item is added to the tree by hand.
    StMacro* macro = AddLibraryCopy(kMacroLibrary, MakeMacro(L"Fresh", 0x901));
    ASSERT_TRUE(macro);
    macro->flags |= kMacroDirtyFlags;
    HTREEITEM item = tree.AddItem(nullptr, L"Fresh", kMacroItem, 0x901, std::wstring());
    ASSERT_TRUE(item);
    testsupport::MessageRecorder boxes;
    Flush_Dirty_Macro(&tree, item);
    Flush_Dirty_Macro(&tree, item); // the same failure again: not shown twice
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_NE(boxes.messages[0].text.find(L"\"Fresh\" was not saved"), std::wstring::npos);
    EXPECT_TRUE(FindMacro(0x901)->flags & kMacroDirtyFlags) << "kept for the next save";
}

// A folder item maps to its folder and a macro item to a .mcf file. The MCB variant gives the
// matching .mcb under BMac. An item of kind 0 is treated like a macro. Text holding "..\\" is
// refused, and so is a chain of 21 folders.
TEST_F(LibraryScanTest, ItemPathsFollowTheFoldersAndRefuseTextsThatAreNoPlainName) {
    FakeMacroTree tree;
    HTREEITEM folder = tree.AddItem(nullptr, L"Games", kFolderItem, 0, L"");
    HTREEITEM macro = tree.AddItem(folder, L"Reload", kMacroItem, 1, L"");
    HTREEITEM unknown = tree.AddItem(folder, L"Odd", 0, 0, L"");
    HTREEITEM escape = tree.AddItem(folder, L"..\\..\\out", kMacroItem, 2, L"");
    std::wstring path;
    ASSERT_TRUE(TreeItem_To_FilePath(tree, macro, &path));
    EXPECT_EQ(path, Mac(L"Games\\Reload.mcf"));
    ASSERT_TRUE(TreeItem_To_FilePath_MCB(tree, macro, &path));
    EXPECT_EQ(path, UserFile(L"BMac\\Games\\Reload.mcb"));
    ASSERT_TRUE(TreeItem_To_FilePath(tree, folder, &path));
    EXPECT_EQ(path, Mac(L"Games"));
    ASSERT_TRUE(TreeItem_To_FilePath(tree, unknown, &path));
    EXPECT_EQ(path, Mac(L"Games\\Odd.mcf"));
    EXPECT_FALSE(TreeItem_To_FilePath(tree, escape, &path));

    // maxDepth is raised so the fake tree can hold 21 nested folders; the refusal must then come
    // from TreeItem_To_FilePath itself.
    tree.maxDepth = 30;
    HTREEITEM at = nullptr;
    for (int i = 0; i < 21; ++i)
        at = tree.AddItem(at, L"F", kFolderItem, 0, L"");
    EXPECT_FALSE(TreeItem_To_FilePath(tree, at, &path)) << "deeper than 20 levels";
}

// AUX, COM1, nul, Lpt9.old, PRN and com2 are Windows device names, in any case and with any
// extension. The loader, the list, folder copying and writing must pass them over or refuse them.
// Each is logged with its path and "passed over", and nothing below the CON folder loads. Deleting
// a folder still removes such files.
TEST_F(LibraryScanTest, FilesAndFoldersNamedAfterDevicesArePassedOverWithALogLine) {
    gVar.MacroDir = 1;
    PutMacroFile(Mac(L"Kept.mcf"), MakeMacro(L"Kept", 0xA01));
    PutMacroFile(Mac(L"Sub\\Inner.mcf"), MakeMacro(L"Inner", 0xA02));
    PutMacroFile(UserFile(L"BMac\\Shot.mcb"), MakeMacro(L"Shot", 0xA03));
    PutMacroFile(UserFile(L"OrgMac\\Org.mcf"), MakeMacro(L"Org", 0xA04));
    // Written through the "\\?\" form, which names the file itself; the plain path names the device.
    const std::vector<std::wstring> devices = {L"Mac\\AUX.mcf",           L"Mac\\COM1.mcf", L"Mac\\nul.mcf",
                                               L"Mac\\Sub\\Lpt9.old.mcf", L"BMac\\PRN.mcb", L"OrgMac\\com2.mcf"};
    // Each device file holds its own id, 0xB00 + i, so a wrongly loaded one would show in the
    // counts.
    for (size_t i = 0; i < devices.size(); ++i) {
        uint8_t block[kMacroRecordSize];
        EncodeMacroBlock(MakeMacro(L"Device", 0xB00 + uint32_t(i)), block);
        WriteFileBytes(L"\\\\?\\" + UserFile(devices[i]), std::string(reinterpret_cast<char*>(block), sizeof block));
        ASSERT_TRUE(FileExists(L"\\\\?\\" + UserFile(devices[i]))) << devices[i];
    }
    // The CON folder is made through the same "\\?\" form; the macro below it is expected in
    // neither list.
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + Mac(L"CON")).c_str(), nullptr));
    PutMacroFile(Mac(L"CON\\InDevice.mcf"), MakeMacro(L"InDevice", 0xA05));

    testsupport::DebugOutputRecorder log;
    DebugLevel = 1;
    LoadMacroLibraries();
    FakeMacroTree tree;
    // Fills a tree from the whole library; CON and the device files are expected not to appear.
    ScanWholeLibrary(kMacroLibrary, LibraryScan{&tree, nullptr, false, true});
    DebugLevel = 0;
    EXPECT_TRUE(FindMacro(0xA01) && FindMacro(0xA02) && FindBullet(0xA03) && FindMacro(0xA04));
    // Just the four ordinary files: the three macros and the one bullet.
    EXPECT_EQ(MacroList.m_nCount + BulletList.m_nCount, 4) << "no device file and nothing below CON";
    EXPECT_EQ(tree.Describe(), (std::vector<std::wstring>{L"Kept", L"Sub/", L"Sub/Inner"}));
    for (const std::wstring& device : devices) {
        bool logged = false;
        for (const std::wstring& line : log.lines())
            logged |=
                line.find(UserFile(device)) != std::wstring::npos && line.find(L"passed over") != std::wstring::npos;
        EXPECT_TRUE(logged) << device;
    }

    // Copying a folder passes the device file over; writing to such a name is refused; deleting the folder
    // removes the file itself.
    EXPECT_TRUE(CopyFolderTree(Mac(L"Sub"), ElsewhereFile(L"Out")));
    EXPECT_TRUE(FileExists(ElsewhereFile(L"Out\\Sub\\Inner.mcf")));
    EXPECT_FALSE(FileExists(L"\\\\?\\" + ElsewhereFile(L"Out\\Sub\\Lpt9.old.mcf")));
    uint8_t block[kMacroRecordSize] = {};
    // MyCreateFile is expected to give a nonzero result for a device name, and WriteMacroFile to
    // fail; no file of either name may come into being.
    EXPECT_NE(MyCreateFile(Mac(L"COM3.mcf").c_str(), block, sizeof block), 0u);
    EXPECT_FALSE(WriteMacroFile(Mac(L"Lpt2.mcf").c_str(), MakeMacro(L"Lpt2", 0xA06), false));
    EXPECT_FALSE(FileExists(L"\\\\?\\" + Mac(L"COM3.mcf")) || FileExists(L"\\\\?\\" + Mac(L"Lpt2.mcf")));
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + Mac(L"Sub\\NUL")).c_str(), nullptr));
    // Sub holds Inner.mcf, the device file Lpt9.old.mcf and a NUL folder; DeleteFolderTree must
    // report 1 and leave nothing behind.
    EXPECT_EQ(DeleteFolderTree(Mac(L"Sub")), 1);
    EXPECT_FALSE(FileExists(Mac(L"Sub")));
}

// Starts from an index the program wrote for two macros and damages one field at a time. The
// fields are the count, version and record size in the header, the path length, and the first
// entry's record length and magic. Cutting, extending and header-only forms follow. Every form
// must still load both macros and be rewritten with two entries.
TEST_F(LibraryScanTest, ABrokenIndexIsIgnoredAndWrittenAnewWhateverItsNumbersSay) {
    PutMacroFile(Mac(L"One.mcf"), MakeMacro(L"One", 0xC01));
    PutMacroFile(Mac(L"Two.mcf"), MakeMacro(L"Two", 0xC02));
    LoadMacroLibraries();
    const std::wstring index = CLibraryFileCache(kMacroLibrary).IndexPath();
    const std::string good = ReadFileBytes(index);
    ASSERT_GT(good.size(), 16u);
    // Both helpers copy the index bytes and overwrite 4 or 2 bytes at an offset, in the machine's
    // own byte order.
    auto put32 = [](std::string bytes, size_t at, uint32_t value) {
        std::memcpy(&bytes[at], &value, sizeof value);
        return bytes;
    };
    auto put16 = [](std::string bytes, size_t at, uint16_t value) {
        std::memcpy(&bytes[at], &value, sizeof value);
        return bytes;
    };
    uint16_t chars = 0;
    std::memcpy(&chars, &good[16], sizeof chars);
    // After the 16-byte header come a 2-byte path length, the path at two bytes per character, and
    // 24 more bytes. With a 40-character path, for example, that is 16 + 2 + 80 + 24 = 122.
    const size_t recordLength = 16 + 2 + chars * 2 + 24; // where the first entry's record length stands
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"count 0xFFFFFFFF", put32(good, 8, 0xFFFFFFFF)},
        {"count 0x20000000", put32(good, 8, 0x20000000)},
        {"count one too many", put32(good, 8, 3)},
        {"count one too few", put32(good, 8, 1)},
        {"older version", put32(good, 4, 1)},
        {"record size", put32(good, 12, 1479)},
        {"path length 0", put16(good, 16, 0)},
        {"path length 0xFFFF", put16(good, 16, 0xFFFF)},
        {"record length 0xFFFF", put16(good, recordLength, 0xFFFF)},
        {"record without its magic", put32(good, recordLength + 2, 0)},
        {"cut short", good.substr(0, good.size() - 1)},
        {"a byte too many", good + '\0'},
        {"only the header", good.substr(0, 16)},
    };
    // After each broken form, the load must give both macros. A fresh CLibraryFileCache must then
    // read two entries, which shows the broken index was replaced.
    for (const Case& c : cases) {
        WriteFileBytes(index, c.bytes);
        MacroList.RemoveAll();
        LoadMacroLibraries();
        EXPECT_TRUE(FindMacro(0xC01) && FindMacro(0xC02)) << c.what;
        EXPECT_EQ(MacroList.m_nCount, 2) << c.what;
        CLibraryFileCache rebuilt(kMacroLibrary);
        rebuilt.Load();
        EXPECT_EQ(rebuilt.EntryCount(), 2u) << c.what << ": written anew";
    }
}

} // namespace
