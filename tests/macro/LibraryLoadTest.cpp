// Loading the library: the lists keep summaries and read a macro's events from its file when they are
// needed; the index keeps summaries across program versions; the start-up load on a thread of its own.
#include <algorithm>
#include <cstring>

#include "app/Log.h"
#include "builders/RecordBuilders.h"
#include "macro/KeyInfoLabel.h"
#include "macro/LibraryTestSupport.h"
#include "macro/MacroLibraryCache.h"
#include "macro/MacroLibraryLoad.h"
#include "profile/StoreFixture.h"

using namespace storetest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

class LibraryLoadTest : public StoreTest {
protected:
    std::wstring Mac(const std::wstring& relative) { return UserFile(L"Mac\\" + relative); }

    static StMacro WithEvents(uint32_t id, const wchar_t* name) {
        return builders::MakeMacro(
            id, name, {builders::Ev('A', 1, 30), builders::Ev('A', 0, 20), builders::Ev(kEvLeftButton, 1, 5)});
    }

    static std::vector<uint32_t> ListedIds(const CMyList& list) {
        std::vector<uint32_t> ids;
        for (MyListNode* node = list.m_pHead; node; node = node->pNext)
            ids.push_back(MacroSummaryOf(node).id);
        return ids;
    }

    static int RecordsInMemory(const CMyList& list) {
        int loaded = 0;
        for (MyListNode* node = list.m_pHead; node; node = node->pNext)
            loaded += MacroRecordLoaded(node) ? 1 : 0;
        return loaded;
    }
};

TEST_F(LibraryLoadTest, ListsKeepSummariesAndReadEventsWhenNeeded) {
    gVar.MacroDir = 1;
    const StMacro jump = WithEvents(0x301, L"Jump");
    PutMacroFile(Mac(L"Jump.mcf"), jump);
    StMacro reload = WithEvents(0x302, L"Reload");
    reload.Macro_Buffer_ID = 4;
    PutMacroFile(Mac(L"Guns\\Reload.mcf"), reload);
    PutMacroFile(Mac(L"Gone.mcf"), WithEvents(0x303, L"Gone"));
    LoadMacroLibraries();

    ASSERT_EQ(MacroList.m_nCount, 3);
    EXPECT_EQ(RecordsInMemory(MacroList), 0) << "no record is read in at start";
    MacroSummary summary;
    ASSERT_TRUE(FindMacroSummary(0x301, &summary));
    EXPECT_STREQ(summary.name, L"Jump");
    EXPECT_EQ(summary.eventCount, 3);
    EXPECT_EQ(summary.buttonsUsed, 1u);
    KeyInfo key{};
    key.FunID = uint32_t(kCatMacro) << 24;
    key.MacroID = 0x301;
    EXPECT_EQ(KeyInfoLabel(key), UiText.tc_mac_def + L" - Jump");
    EXPECT_EQ(RecordsInMemory(MacroList), 0) << "a label reads no file";
    EXPECT_EQ(NextFreeBufferId(), 1) << "buffer 4 is known without reading the file";
    ResetMacroBufferIds();

    const StMacro* whole = FindMacro(0x301);
    ASSERT_TRUE(whole);
    EXPECT_EQ(std::memcmp(whole, &jump, sizeof jump), 0) << "the whole record, events and all";
    EXPECT_EQ(FindMacro(0x301), whole) << "read once, kept";
    EXPECT_EQ(RecordsInMemory(MacroList), 1);

    // A renamed folder: the macro below it is read from its new place.
    ASSERT_TRUE(MoveFileW(Mac(L"Guns").c_str(), Mac(L"Rifles").c_str()));
    MoveMacroFolder(Mac(L"Guns"), Mac(L"Rifles"));
    ASSERT_TRUE(FindMacro(0x302));
    EXPECT_EQ(FindMacro(0x302)->events[2].code, kEvLeftButton);
    EXPECT_EQ(FindMacro(0x302)->Macro_Buffer_ID, 0) << "the list's buffer state wins over the file's";

    // A file that no longer holds its macro: the id and name stay, the events are left out, the log says so.
    PutMacroFile(Mac(L"Gone.mcf"), WithEvents(0x399, L"Other"));
    testsupport::DebugOutputRecorder log;
    DebugLevel = 1;
    const StMacro* gone = FindMacro(0x303);
    DebugLevel = 0;
    ASSERT_TRUE(gone);
    EXPECT_EQ(gone->id, 0x303u);
    EXPECT_STREQ(gone->name, L"Gone");
    EXPECT_EQ(gone->events[0].code, 0);
    EXPECT_EQ(gone->flags & kMacroDirtyFlags, 0u) << "nothing to write back over the file";
    const std::vector<std::wstring> lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::wstring& line) {
        return line.find(Mac(L"Gone.mcf")) != std::wstring::npos;
    }));
}

// The index of an earlier program version (its records whole) is read by no later version: the first scan
// passes it over and writes it anew, and from then on it is used as it stands.
TEST_F(LibraryLoadTest, AnIndexOfAnotherFormatIsWrittenAnewOnceAndThenKept) {
    PutMacroFile(Mac(L"One.mcf"), WithEvents(0x501, L"One"));
    PutMacroFile(Mac(L"Two.mcf"), WithEvents(0x502, L"Two"));
    LoadMacroLibraries();
    const std::wstring index = CLibraryFileCache(kMacroLibrary).IndexPath();
    const std::string current = ReadFileBytes(index);
    ASSERT_GT(current.size(), 16u);
    std::string older = current;
    const uint32_t version2 = 2;
    std::memcpy(&older[4], &version2, sizeof version2);
    WriteFileBytes(index, older);

    MacroList.RemoveAll();
    LoadMacroLibraries();
    EXPECT_EQ(ListedIds(MacroList), (std::vector<uint32_t>{0x501, 0x502}));
    EXPECT_EQ(ReadFileBytes(index), current) << "written anew in the current format";

    WIN32_FILE_ATTRIBUTE_DATA before{}, after{};
    GetFileAttributesExW(index.c_str(), GetFileExInfoStandard, &before);
    Sleep(20);
    MacroList.RemoveAll();
    LoadMacroLibraries();
    GetFileAttributesExW(index.c_str(), GetFileExInfoStandard, &after);
    EXPECT_EQ(CompareFileTime(&before.ftLastWriteTime, &after.ftLastWriteTime), 0) << "kept as it stands";
    EXPECT_EQ(ListedIds(MacroList), (std::vector<uint32_t>{0x501, 0x502}));
}

TEST_F(LibraryLoadTest, TheLoadOnItsOwnThreadFillsTheListsInTheOrderOfTheScan) {
    gVar.MacroDir = 1;
    for (int i = 0; i < 300; ++i)
        PutMacroFile(Mac(L"F" + std::to_wstring(i % 3) + L"\\M" + std::to_wstring(i) + L".mcf"),
                     WithEvents(0x1000 + i, L"M"));
    PutMacroFile(UserFile(L"OrgMac\\Imported.mcf"), WithEvents(0x2000, L"Imported"));
    PutMacroFile(UserFile(L"BMac\\Spray.mcb"), WithEvents(0x3000, L"Spray"));
    StMacro forward = WithEvents(0x1FFF, L"Forward");
    forward.events[0].code = kEvForwardButton;
    PutMacroFile(Mac(L"Forward.mcf"), forward);
    LoadMacroLibraries();
    const std::vector<uint32_t> macros = ListedIds(MacroList), bullets = ListedIds(BulletList);
    ASSERT_EQ(macros.size(), 301u) << "OrgMac's macro and the library's, not the one with a forward button";
    EXPECT_EQ(macros.front(), 0x2000u) << "OrgMac first";

    // Without the index (a first start), and with it.
    for (bool withIndex : {false, true}) {
        if (!withIndex) DeleteFileW(CLibraryFileCache(kMacroLibrary).IndexPath().c_str());
        MacroList.RemoveAll();
        BulletList.RemoveAll();
        ASSERT_TRUE(StartLoadingMacroLibraries(nullptr, 0));
        EXPECT_TRUE(MacroLibrariesLoadingHere());
        while (TakeLoadedMacros())
            Sleep(1);
        EXPECT_FALSE(MacroLibrariesLoadingHere());
        EXPECT_EQ(ListedIds(MacroList), macros) << withIndex;
        EXPECT_EQ(ListedIds(BulletList), bullets) << withIndex;
        EXPECT_EQ(RecordsInMemory(MacroList), 0) << withIndex;
    }

    // A held load (the window has not painted yet) that is cancelled at exit ends without reading.
    MacroList.RemoveAll();
    BulletList.RemoveAll();
    ASSERT_TRUE(StartLoadingMacroLibraries(nullptr, 0, true));
    CancelLoadingMacroLibraries();
    EXPECT_FALSE(MacroLibrariesLoadingHere());
    EXPECT_TRUE(ListedIds(MacroList).empty());

    // A macro asked for before the load handed it over is waited for.
    MacroList.RemoveAll();
    BulletList.RemoveAll();
    ASSERT_TRUE(StartLoadingMacroLibraries(nullptr, 0));
    const StMacro* last = FindMacro(macros.back());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->events[0].code, 'A');
    EXPECT_FALSE(MacroLibrariesLoadingHere());
    EXPECT_EQ(ListedIds(MacroList), macros);
    EXPECT_TRUE(FindBullet(0x3000));
}

} // namespace
