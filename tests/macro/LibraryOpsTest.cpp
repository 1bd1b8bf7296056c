// The editors' file operations on the library: new, rename, delete, import and export of folders.
#include <algorithm>

#include "macro/FakeMacroTree.h"
#include "macro/LibraryTestSupport.h"
#include "ui/commands/MacroLibraryCommands.h"
#include "profile/StoreFixture.h"

using namespace storetest;
using testsupport::FileExists;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

class LibraryOpsTest : public StoreTest {
protected:
    // Every test in this fixture runs with gVar.MacroDir set to 1 before it builds its library.
    void SetUp() override {
        StoreTest::SetUp();
        gVar.MacroDir = 1;
    }

    std::wstring Mac(const std::wstring& relative) { return UserFile(L"Mac\\" + relative); }

    // Mac holds "Games" (with a picture) and the macros Games/Reload and Jump.
    void MakeLibrary() {
        PutMacroFile(Mac(L"Jump.mcf"), MakeMacro(L"Jump", 0x101));
        PutMacroFile(Mac(L"Games\\Reload.mcf"), MakeMacro(L"Reload", 0x102));
        WriteFileBytes(Mac(L"Games\\Games.png"), "picture");
        // The scan adds the items to the tree and, with load and descend set, also fills MacroList
        // from every subfolder. The picture named after its folder is what gives the Games item a
        // picture.
        LibraryScan scan;
        scan.tree = &tree;
        scan.load = true;
        scan.descend = true;
        ScanLibrary(kMacroLibrary, LibraryFolder(kMacroLibrary), scan);
    }

    // One fake tree per test; each operation under test reads and changes the items in it.
    FakeMacroTree tree;
};

TEST_F(LibraryOpsTest, NewMacroNamesAreCheckedCutAndPlacedUnderTheSelectedFolder) {
    MakeLibrary();
    struct Case {
        std::wstring selected; // item path, empty: none
        BoxAnswer entry;
        std::wstring message; // the box after the entry, empty for none
        std::wstring added;   // the new item's path, empty: none
    };
    // A selected folder receives the new macro, while a selected macro sends it to the top level.
    // "JUMP" clashes with Jump even though the letter case differs. A closed box adds nothing and
    // shows no message.
    const Case cases[] = {
        {L"Games", Typed(L"Fire"), L"", L"Games/Fire"},
        {L"Games/Reload", Typed(L"Crouch"), L"", L"Crouch"}, // a macro selected: the top level
        {L"", Typed(L"Two words.v2"), L"", L"Two words"},    // the box keeps what stands before the dot
        {L"", Typed(L"a-b"), L"Invalid name.", L""},
        {L"", Typed(L"nul"), L"Invalid name.", L""},
        {L"", Typed(L"JUMP"), L"tc_macro_msg8", L""},
        {L"", BoxAnswer::Close(), L"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.text);
        // Counting before each case checks that exactly one record is added when an item is
        // expected, and none otherwise.
        const int before = MacroList.m_nCount;
        // Each Then queues the answer for the next box. requests and texts record every box that
        // was shown, in order.
        ScriptedBoxes boxes;
        boxes.Then(c.entry);
        HTREEITEM item = NewLibraryMacro(tree, c.selected.empty() ? nullptr : tree.Find(c.selected));
        // The first box of every case is the name prompt.
        EXPECT_EQ(boxes.requests.at(0).text, L"tc_macro_msg11");
        if (!c.message.empty()) {
            EXPECT_EQ(boxes.texts().back(), c.message);
        }
        EXPECT_EQ(item != nullptr, !c.added.empty());
        EXPECT_EQ(MacroList.m_nCount, before + (c.added.empty() ? 0 : 1));
        if (c.added.empty()) continue;
        EXPECT_EQ(tree.Find(c.added), item);
        const StMacro* macro = FindMacro(tree.ItemMacroId(item));
        ASSERT_TRUE(macro);
        EXPECT_EQ(macro->flags & kMacroDirtyFlags, kMacroDirtyFlags) << "written at once when saving is automatic";
    }
    // A name with a dot that reaches the library is cut at its last dot.
    std::wstring name;
    // TakeLibraryName cuts only from the last dot, so "a.b.c" keeps "a.b".
    EXPECT_TRUE(TakeLibraryName(L"a.b.c", &name));
    EXPECT_EQ(name, L"a.b");
}

// Names with path characters: New and Rename both refuse them with the same message and change nothing
// (the entry is not shortened to what stands before the first such character).
TEST_F(LibraryOpsTest, NewAndRenameRefuseNamesWithPathCharactersAlike) {
    MakeLibrary();
    // The names cover a drive, a backslash, a bare colon, parent references and the reserved
    // characters.
    const wchar_t* names[] = {L"C:\\evilC", L"sub\\evilD", L"x:evilE", L"..\\..\\evilA", L"*?<>|\""};
    const std::vector<std::wstring> before = tree.Describe();
    for (const wchar_t* name : names) {
        SCOPED_TRACE(name);
        for (bool rename : {false, true}) {
            ScriptedBoxes boxes;
            boxes.Then(Typed(name));
            const bool done = rename ? RenameLibraryItem(kMacroLibrary, tree, tree.Find(L"Jump"))
                                     : NewLibraryMacro(tree, nullptr) != nullptr;
            EXPECT_FALSE(done) << (rename ? "rename" : "new");
            // Exactly two boxes appear, the prompt and then the refusal, with no attempt to use
            // part of the name.
            EXPECT_EQ(boxes.texts(), (std::vector<std::wstring>{L"tc_macro_msg11", L"Invalid name."}))
                << (rename ? "rename" : "new");
        }
    }
    // The tree, the record count and the file on disk must all be as they were before any attempt.
    EXPECT_EQ(tree.Describe(), before);
    EXPECT_EQ(MacroList.m_nCount, 2);
    EXPECT_TRUE(FileExists(Mac(L"Jump.mcf")));
}

TEST_F(LibraryOpsTest, TheLibraryRefusesTheTwoThousandAndFirstMacro) {
    StMacro macro = MakeMacro(L"Filler", 1);
    // The records are added directly, without tree items, only to reach the limit.
    for (int i = 0; i < kMaxLibraryRecords; ++i)
        AddMacroCopy(macro);
    ScriptedBoxes boxes;
    boxes.Then(Typed(L"One more"));
    // The only box shown is the limit message. The room check therefore comes before the name
    // prompt, and the queued answer is never used.
    EXPECT_FALSE(NewLibraryMacro(tree, nullptr));
    EXPECT_EQ(boxes.texts(), std::vector<std::wstring>{L"The number of macro is up to the maximum"});
    // The limit counts each library on its own, so the bullet library still has room.
    EXPECT_FALSE(LibraryHasRoom(kMacroLibrary, nullptr));
    EXPECT_TRUE(LibraryHasRoom(kBulletLibrary, nullptr));
}

TEST_F(LibraryOpsTest, ANewFolderIsOnlyAListItemUntilItsFirstMacroIsWritten) {
    MakeLibrary();
    ScriptedBoxes boxes;
    boxes.Then(Typed(L"Empty"));
    HTREEITEM folder = NewLibraryFolder(tree, nullptr);
    ASSERT_TRUE(folder);
    EXPECT_EQ(boxes.requests.at(0).text, L"tc_macro_msg13");
    // No folder is created on disk yet.
    EXPECT_FALSE(FileExists(Mac(L"Empty")));

    boxes.Then(Typed(L"First"));
    HTREEITEM macro = NewLibraryMacro(tree, folder);
    // Writing the dirty macro creates the missing folder along with the enciphered file.
    Flush_Dirty_Macro(&tree, macro);
    EXPECT_TRUE(IsEnciphered(Mac(L"Empty\\First.mcf")));
}

TEST_F(LibraryOpsTest, RenamingAMacroMovesItsFileAndRenamesTheRecord) {
    MakeLibrary();
    HTREEITEM reload = tree.Find(L"Games/Reload");
    ScriptedBoxes boxes;
    boxes.Then(Typed(L"Reload fast"));
    EXPECT_TRUE(RenameLibraryItem(kMacroLibrary, tree, reload));
    // The old file is moved, not copied. The tree keeps the same item handle under the new text.
    EXPECT_FALSE(FileExists(Mac(L"Games\\Reload.mcf")));
    EXPECT_STREQ(MacroInFile(Mac(L"Games\\Reload fast.mcf")).name, L"Reload fast");
    EXPECT_STREQ(FindMacro(0x102)->name, L"Reload fast");
    EXPECT_EQ(tree.Find(L"Games/Reload fast"), reload);
}

TEST_F(LibraryOpsTest, ARenameThatClashesOrFailsChangesNothing) {
    MakeLibrary();
    PutMacroFile(Mac(L"Games\\Hidden.mcf"), MakeMacro(L"Hidden", 0x109));
    SetFileAttributesW(Mac(L"Games\\Hidden.mcf").c_str(), FILE_ATTRIBUTE_READONLY); // on disk, not in the list
    HTREEITEM jump = tree.Find(L"Jump");
    HTREEITEM reload = tree.Find(L"Games/Reload");
    {
        ScriptedBoxes boxes;
        // Renaming Jump to "GAMES" clashes with the folder Games, because names are compared
        // without case.
        boxes.Then(Typed(L"GAMES"));
        EXPECT_FALSE(RenameLibraryItem(kMacroLibrary, tree, jump));
        EXPECT_EQ(boxes.texts().back(), L"tc_macro_msg8");
    }
    {
        ScriptedBoxes boxes;
        boxes.Then(Typed(L"Hidden"));
        EXPECT_FALSE(RenameLibraryItem(kMacroLibrary, tree, reload));
        // The new name collides with a file the list does not know about, so the failure reaches
        // the user with its error code.
        EXPECT_EQ(boxes.texts().back(), L"Rename failed. err=0xb7");
    }
    {
        ScriptedBoxes boxes;
        boxes.Then(Typed(L"RELOAD")); // only the letter case changes: not a clash with itself
        EXPECT_TRUE(RenameLibraryItem(kMacroLibrary, tree, reload));
    }
    // The read-only attribute is removed before the files are read back and the test ends.
    SetFileAttributesW(Mac(L"Games\\Hidden.mcf").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_STREQ(FindMacro(0x101)->name, L"Jump");
    EXPECT_STREQ(MacroInFile(Mac(L"Games\\Hidden.mcf")).name, L"Hidden");
    EXPECT_STREQ(MacroInFile(Mac(L"Games\\RELOAD.mcf")).name, L"RELOAD");
}

TEST_F(LibraryOpsTest, RenamingAFolderMovesItsPictureAndShowsItsMacrosAgain) {
    MakeLibrary();
    ScriptedBoxes boxes;
    boxes.Then(Typed(L"Shooters"));
    // A folder rename renames its picture to match the new folder name.
    EXPECT_TRUE(RenameLibraryItem(kMacroLibrary, tree, tree.Find(L"Games")));
    EXPECT_EQ(ReadFileBytes(Mac(L"Shooters\\Shooters.png")), "picture");
    EXPECT_FALSE(FileExists(Mac(L"Games")));
    // The folder's macros are listed again under the new name, with their ids kept. The unchanged
    // count shows that no duplicate record was loaded.
    EXPECT_EQ(tree.Describe(), (std::vector<std::wstring>{L"Jump", L"Shooters/", L"Shooters/Reload"}));
    EXPECT_EQ(tree.ItemMacroId(tree.Find(L"Shooters/Reload")), 0x102u);
    EXPECT_EQ(MacroList.m_nCount, 2);
}

TEST_F(LibraryOpsTest, DeletingAsksAppliesTheOwnersCheckAndRemovesFilesAndRecords) {
    MakeLibrary();
    std::vector<uint32_t> checked;
    // The owner's check is asked for each macro about to go. Returning false for 0x102 blocks
    // every deletion that includes it.
    MayDeleteMacro inUse = [&](uint32_t id) {
        checked.push_back(id);
        return id != 0x102;
    };
    {
        ScriptedBoxes boxes(BoxAnswer::Ok());
        // The blocked check refuses the whole folder, and the check was asked about its one macro
        // only.
        EXPECT_FALSE(DeleteLibraryItem(kMacroLibrary, tree, tree.Find(L"Games"), inUse));
        EXPECT_EQ(checked, std::vector<uint32_t>{0x102});
        EXPECT_TRUE(FileExists(Mac(L"Games\\Reload.mcf")));
    }
    {
        ScriptedBoxes boxes; // the question is closed
        // With no answer queued, the confirmation counts as closed, so nothing is deleted.
        EXPECT_FALSE(DeleteLibraryItem(kMacroLibrary, tree, tree.Find(L"Jump"), inUse));
        EXPECT_TRUE(FileExists(Mac(L"Jump.mcf")));
    }
    {
        ScriptedBoxes boxes(BoxAnswer::Ok());
        EXPECT_TRUE(DeleteLibraryItem(kMacroLibrary, tree, tree.Find(L"Jump"), inUse));
        // The confirmation question is the only box shown.
        EXPECT_EQ(boxes.texts(), std::vector<std::wstring>{L"tc_msg6"});
        EXPECT_FALSE(FileExists(Mac(L"Jump.mcf")));
        EXPECT_FALSE(FindMacro(0x101));
    }
    {
        ScriptedBoxes boxes(BoxAnswer::Ok());
        SetFileAttributesW(Mac(L"Games\\Reload.mcf").c_str(), FILE_ATTRIBUTE_READONLY);
        // A null check lets everything go, and the read-only file inside the folder is deleted
        // along with it.
        EXPECT_TRUE(DeleteLibraryItem(kMacroLibrary, tree, tree.Find(L"Games"), nullptr));
        EXPECT_FALSE(FileExists(Mac(L"Games")));
        EXPECT_EQ(MacroList.m_nCount, 0);
        EXPECT_TRUE(tree.Describe().empty());
    }
}

TEST_F(LibraryOpsTest, AnImportedFolderIsCopiedShownAndLoadedUnderNewIdsWrittenBackToItsFiles) {
    MakeLibrary();
    const std::wstring source = ElsewhereFile(L"Pack");
    PutMacroFile(source + L"\\Spray.mcf", MakeMacro(L"Spray", 0x201));
    PutMacroFile(source + L"\\Named differently.mcf", MakeMacro(L"Inner name", 0x202));
    WriteFileBytes(source + L"\\Pack.png", "pack picture");
    WriteFileBytes(source + L"\\readme.txt", "notes");

    ScriptedDialogs dialogs;
    dialogs.Then(source);
    // The import asks for a single folder, then copies it under the selected folder as Games\Pack.
    HTREEITEM item = ImportLibraryFolder(kMacroLibrary, tree, tree.Find(L"Games"));
    ASSERT_TRUE(item);
    EXPECT_EQ(dialogs.kinds, std::vector<FileDialogKind>{FileDialogKind::Folder});
    // The copied picture, named after the folder, becomes the new item's picture. Files that are
    // not macros are copied too.
    EXPECT_EQ(tree.NodeOf(item)->picture, Mac(L"Games\\Pack\\Pack.png"));
    EXPECT_EQ(ReadFileBytes(Mac(L"Games\\Pack\\readme.txt")), "notes");

    for (const wchar_t* name : {L"Spray", L"Named differently"}) {
        SCOPED_TRACE(name);
        HTREEITEM macroItem = tree.Find(std::wstring(L"Games/Pack/") + name);
        ASSERT_TRUE(macroItem);
        const StMacro* macro = FindMacro(tree.ItemMacroId(macroItem));
        ASSERT_TRUE(macro);
        // Each imported macro gets an id that differs from the one in its source file.
        EXPECT_NE(macro->id, 0x201u);
        EXPECT_NE(macro->id, 0x202u);
        EXPECT_STREQ(macro->name, name);
        // The records are taken from the item text, which is the file name, not the name stored
        // inside the file. They are not dirty, because the new ids are already written into the
        // copied files.
        EXPECT_EQ(macro->flags & kMacroDirtyFlags, 0u);
        StMacro onDisk = MacroInFile(Mac(std::wstring(L"Games\\Pack\\") + name + L".mcf"));
        EXPECT_EQ(onDisk.id, macro->id);
        EXPECT_STREQ(onDisk.name, name);
    }
    EXPECT_EQ(MacroInFile(source + L"\\Spray.mcf").id, 0x201u) << "the source stays as it was";

    ScriptedBoxes boxes;
    dialogs.Then(source);
    // When a macro is selected, the import goes to the top level, as a new macro would.
    EXPECT_TRUE(ImportLibraryFolder(kMacroLibrary, tree, tree.Find(L"Games/Reload"))); // a macro: the top level
    EXPECT_TRUE(tree.Find(L"Pack/Spray"));
    dialogs.Then(source);
    // A second Pack under Games clashes with the first one.
    EXPECT_FALSE(ImportLibraryFolder(kMacroLibrary, tree, tree.Find(L"Games")));
    EXPECT_EQ(boxes.texts().back(), L"tc_macro_msg8");
    dialogs.Then(L"C:\\");
    // A drive root gives no usable folder name, so the import is refused as an invalid name.
    EXPECT_FALSE(ImportLibraryFolder(kMacroLibrary, tree, nullptr));
    EXPECT_EQ(boxes.texts().back(), L"Invalid name.");
}

TEST_F(LibraryOpsTest, ExportingLeavesExistingFilesAtTheTargetAlone) {
    MakeLibrary();
    const std::wstring target = ElsewhereFile(L"Backup");
    CreateDirectoryW(target.c_str(), nullptr);
    CreateDirectoryW((target + L"\\Games").c_str(), nullptr);
    WriteFileBytes(target + L"\\Games\\Reload.mcf", "kept");

    ScriptedDialogs dialogs;
    dialogs.Then(target);
    // Exporting a macro inside a folder exports that whole folder. An existing file at the target
    // is left as it is, while missing ones such as the picture are added.
    EXPECT_TRUE(ExportLibraryFolder(kMacroLibrary, tree, tree.Find(L"Games/Reload"), false));
    EXPECT_EQ(ReadFileBytes(target + L"\\Games\\Reload.mcf"), "kept");
    EXPECT_EQ(ReadFileBytes(target + L"\\Games\\Games.png"), "picture");

    dialogs.Then(target);
    // A top-level macro exports the whole library as a Mac folder at the target, including
    // subfolders.
    EXPECT_TRUE(ExportLibraryFolder(kMacroLibrary, tree, tree.Find(L"Jump"), false)); // a top-level macro
    EXPECT_STREQ(MacroInFile(target + L"\\Mac\\Jump.mcf").name, L"Jump");
    EXPECT_TRUE(FileExists(target + L"\\Mac\\Games\\Reload.mcf"));
}

TEST_F(LibraryOpsTest, ALockedExportWritesEveryBulletLockedAndCopiesOtherFilesAsTheyAre) {
    FakeMacroTree bullets;
    PutMacroFile(UserFile(L"BMac\\Rifles\\M4.mcb"), MakeMacro(L"M4", 0x301));
    WriteFileBytes(UserFile(L"BMac\\Rifles\\Rifles.png"), "rifles");
    WriteFileBytes(UserFile(L"BMac\\Rifles\\Bad.mcb"), "not a macro");
    LibraryScan scan;
    scan.tree = &bullets;
    scan.descend = true;
    // load is left unset here, so only the items are scanned, not the records.
    ScanLibrary(kBulletLibrary, LibraryFolder(kBulletLibrary), scan);

    const std::wstring target = ElsewhereFile(L"Out");
    CreateDirectoryW(target.c_str(), nullptr);
    ScriptedDialogs dialogs;
    dialogs.Then(target);
    EXPECT_TRUE(ExportLibraryFolder(kBulletLibrary, bullets, bullets.Find(L"Rifles"), true));
    // Only the exported copy is written locked. The file in the library is not touched.
    EXPECT_EQ(MacroInFile(target + L"\\Rifles\\M4.mcb").lock, kMacroLocked);
    EXPECT_EQ(MacroInFile(UserFile(L"BMac\\Rifles\\M4.mcb")).lock, 0) << "the library file stays unlocked";
    EXPECT_EQ(ReadFileBytes(target + L"\\Rifles\\Rifles.png"), "rifles");
    // A .mcb file that is not a macro is copied byte for byte instead of being locked.
    EXPECT_EQ(ReadFileBytes(target + L"\\Rifles\\Bad.mcb"), "not a macro");
}

} // namespace
