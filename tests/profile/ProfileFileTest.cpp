// pro.dct and curid.dct: slots, refusals, the start-up load and whole-or-nothing saves.
#include <algorithm>
#include <memory>
#include <string>

#include "app/AtomicFile.h"
#include "app/FixedText.h"
#include "app/Log.h"
#include "config/SensorTable.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileTestModels.h"
#include "profile/StoreFixture.h"

using namespace storetest;
using testsupport::FileExists;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Builds a record the loader accepts as a profile: the first test shows that a slot without
// kProfileMagic, or with id 0, is skipped. Every other field stays zero from the
// value-initialisation, so tests compare only the fields they set.
ProfileRecord MakeProfile(uint32_t id, const wchar_t* name) {
    ProfileRecord rec{};
    rec.magic = kProfileMagic;
    rec.id = id;
    CopyText(rec.name, name);
    return rec;
}

// A pro.dct image with the given records in the given slots.
std::string ProfileFileBytes(std::initializer_list<std::pair<int, ProfileRecord>> slots,
                             size_t size = kProfileFileSize) {
    std::string bytes(size, '\0');
    // The image starts all zero, so slots that are not listed are empty. A record that would run
    // past size is left out, so a short image loses its later slots; with size kProfileRecordSize,
    // for example, only slot 0 is written.
    for (const auto& [slot, rec] : slots)
        if ((slot + 1) * size_t(kProfileRecordSize) <= size)
            std::memcpy(bytes.data() + slot * size_t(kProfileRecordSize), &rec, kProfileRecordSize);
    return bytes;
}

// The caller must keep slot inside the image. The tests call this only after asserting that the
// saved file has its full size.
ProfileRecord SlotOf(const std::string& bytes, int slot) {
    ProfileRecord rec;
    std::memcpy(&rec, bytes.data() + slot * size_t(kProfileRecordSize), kProfileRecordSize);
    return rec;
}

// Walks g_ProList from head to tail and puts ";" after each name, so the expected strings check
// the list order too; an empty list gives "".
std::wstring NamesInList() {
    std::wstring names;
    for (MyListNode* node = g_ProList.m_List.m_pHead; node; node = node->pNext)
        names += std::wstring(ProfileOf(node)->name) + L";";
    return names;
}

// Writes the id's 4 raw bytes in host order, which is how curid.dct holds it. A later test shows
// that a shorter file reads as id 0.
void WriteCurrentIdFile(const std::wstring& path, uint32_t id) {
    WriteFileBytes(path, std::string(reinterpret_cast<const char*>(&id), sizeof id));
}

class ProfileFileTest : public StoreTest {};

// Slots 0, 3, 5 and 7 are filled. Slot 3 lacks the magic and slot 7 has id 0, so only two profiles
// load, in slot order. Saving packs them into slots 0 and 1 and keeps the file at full size.
TEST_F(ProfileFileTest, ProfilesInScatteredSlotsLoadInSlotOrderAndSaveIntoTheFirstSlots) {
    ProfileRecord other = MakeProfile(0x22, L"Other");
    other.magic = 0x12345678; // an id without the magic is not a profile
    WriteFileBytes(UserFile(L"pro.dct"), ProfileFileBytes({{0, MakeProfile(0x11, L"First")},
                                                           {3, other},
                                                           {5, MakeProfile(0x55, L"Sixth")},
                                                           {7, MakeProfile(0, L"NoId")}}));
    EXPECT_EQ(ReadProfileFile(), 2);
    EXPECT_EQ(NamesInList(), L"First;Sixth;");

    // SaveProfileFile returns 1 here; a later test shows it also returns 1 when the file cannot be
    // created.
    EXPECT_EQ(SaveProfileFile(), 1);
    std::string saved = ReadFileBytes(UserFile(L"pro.dct"));
    ASSERT_EQ(saved.size(), size_t(kProfileFileSize));
    EXPECT_EQ(SlotOf(saved, 0).id, 0x11u);
    EXPECT_EQ(SlotOf(saved, 1).id, 0x55u);
    // find_first_not_of returning npos means every byte from the third slot to the end is zero.
    EXPECT_EQ(saved.find_first_not_of('\0', 2 * size_t(kProfileRecordSize)), std::string::npos);
}

// A pro.dct of the wrong size gives the whole records at its start; the damaged file is kept beside it
// before anything is written, and the user is told once.
TEST_F(ProfileFileTest, AFileOfAnyOtherSizeGivesItsWholeRecordsAndIsKeptAside) {
    // With ProfileNum 3, a file with no whole record leaves the list to the three defaults. A
    // one-record file gives slot 0 only. kProfileFileSize-1 cuts off slot 11. Larger files give
    // all twelve slots and ignore the bytes past them. Only the empty file gets no kept copy and
    // no box, but every size logs the wrong-size line.
    const size_t record = kProfileRecordSize;
    struct Case {
        size_t size;
        const wchar_t* names;
        bool kept;
    } cases[] = {
        {0, L"Profile 1;Profile 2;Profile 3;", false},
        {record - 1, L"Profile 1;Profile 2;Profile 3;", true},
        {record, L"First;", true},
        {kProfileFileSize - 1, L"First;Eleventh;", true},
        {kProfileFileSize + 1, L"First;Eleventh;Twelfth;", true},
        {3 * size_t(kProfileFileSize), L"First;Eleventh;Twelfth;", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Each case gets fresh lists and its own user folder, so a copy kept by an earlier case
        // cannot turn this case's copy into .damaged2.
        ResetLists();
        testsupport::TempFolder user;
        std::wstring folder = user.path();
        // wstring::copy writes no terminating nul, so the buffer is zeroed first.
        std::memset(UserDataDir, 0, sizeof UserDataDir);
        folder.copy(UserDataDir, 259);
        const std::string damaged = ProfileFileBytes(
            {{0, MakeProfile(0x11, L"First")}, {10, MakeProfile(0x1B, L"Eleventh")}, {11, MakeProfile(0x1C, L"Twelfth")}},
            c.size);
        WriteFileBytes(user.file(L"pro.dct"), damaged);
        WriteCurrentIdFile(user.file(L"curid.dct"), 0x11);
        testsupport::DebugOutputRecorder log;
        // Log lines are expected only while DebugLevel is 1, so it is raised just around the load
        // and reset before the checks.
        DebugLevel = 1;
        ScriptedBoxes boxes;
        LoadProfilesAndTell();
        DebugLevel = 0;
        EXPECT_NE(log.lines().size(), 0u);
        EXPECT_NE(log.lines().front().find(L"Profile has wrong size"), std::wstring::npos);
        EXPECT_EQ(NamesInList(), c.names);
        // Exactly one box appears when a copy is kept; the empty file shows none.
        EXPECT_EQ(boxes.requests.size(), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_NE(boxes.texts().front().find(L"pro.dct.damaged"), std::wstring::npos);
            EXPECT_EQ(ReadFileBytes(user.file(L"pro.dct.damaged")), damaged);
        }
        // Loading again (the file was not saved over) keeps no second copy and tells nothing new.
        ScriptedBoxes again;
        LoadProfilesAndTell();
        EXPECT_TRUE(again.requests.empty());
        EXPECT_FALSE(FileExists(user.file(L"pro.dct.damaged2")));

        // SaveProfileStore rewrites pro.dct at full size and leaves the kept copy unchanged.
        SaveProfileStore();
        EXPECT_EQ(ReadFileBytes(user.file(L"pro.dct")).size(), size_t(kProfileFileSize));
        if (c.kept) EXPECT_EQ(ReadFileBytes(user.file(L"pro.dct.damaged")), damaged);
    }
}

// Another damaged file later is kept under the next free name, beside the first copy.
TEST_F(ProfileFileTest, ALaterDamagedFileIsKeptBesideTheEarlierCopy) {
    // The first load keeps this one-record file as .damaged. The second damaged image, 7 bytes
    // over one record, must go to .damaged2, and its whole first record still loads.
    WriteFileBytes(UserFile(L"pro.dct"), ProfileFileBytes({{0, MakeProfile(0x11, L"First")}}, kProfileRecordSize));
    ScriptedBoxes boxes;
    LoadProfilesAndTell();
    const std::string second = ProfileFileBytes({{0, MakeProfile(0x22, L"Second")}}, kProfileRecordSize + 7);
    WriteFileBytes(UserFile(L"pro.dct"), second);
    LoadProfilesAndTell();
    // Each damaged load shows its own box.
    EXPECT_EQ(boxes.requests.size(), 2u);
    EXPECT_EQ(ReadFileBytes(UserFile(L"pro.dct.damaged2")), second);
    EXPECT_STREQ(FirstProfile()->name, L"Second");
}

// Ten saved profiles and no curid.dct. Of ProfileNum 4 defaults only 2 fit into the twelve places,
// so the log says so. The current profile is the first one loaded, id 0x100.
TEST_F(ProfileFileTest, WithoutCurrentIdTheLoadedProfilesComeFirstThenDefaultsUpToTwelve) {
    gVar.ProfileNum = 4;
    std::string bytes = ProfileFileBytes({});
    // Slots 0 to 9 hold ids 0x100 to 0x109.
    for (int slot = 0; slot < 10; ++slot) {
        ProfileRecord rec = MakeProfile(0x100 + slot, (L"Saved " + std::to_wstring(slot)).c_str());
        std::memcpy(bytes.data() + slot * size_t(kProfileRecordSize), &rec, kProfileRecordSize);
    }
    WriteFileBytes(UserFile(L"pro.dct"), bytes);

    testsupport::DebugOutputRecorder log;
    DebugLevel = 1;
    ProfileRecord* current = LoadProfiles();
    DebugLevel = 0;
    ASSERT_EQ(g_ProList.m_List.m_nCount, 12);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->id, 0x100u);
    // The defaults are numbered from 1 even after loaded profiles, so the last of the two is
    // "Profile 2".
    EXPECT_STREQ(ProfileOf(g_ProList.m_List.m_pTail)->name, L"Profile 2");
    EXPECT_FALSE(FileExists(UserFile(L"curid.dct"))) << "loading writes nothing";
    EXPECT_TRUE(std::any_of(log.lines().begin(), log.lines().end(), [](const std::wstring& line) {
        return line.find(L"ProfileNum=4: only 2 default profiles fit") != std::wstring::npos;
    }));

    // Saving writes both files: pro.dct reads back as 12 profiles and curid.dct gives the current
    // id.
    SaveProfileStore();
    EXPECT_EQ(ReadProfileFile(), 12);
    EXPECT_STREQ(ProfileOf(g_ProList.m_List.m_pTail)->name, L"Profile 2");
    EXPECT_EQ(ReadCurrentId(), 0x100u);
}

// ProfileNum is bounded by the store's twelve profiles, however large (or negative) it is.
TEST_F(ProfileFileTest, ProfileNumBuildsAtMostTwelveDefaults) {
    for (int profileNum : {-5, 0, 12, 13, 40, 2147483647}) {
        SCOPED_TRACE(profileNum);
        gVar.ProfileNum = profileNum;
        // The loop never resets the lists, so equal counts show that LoadProfiles rebuilds the
        // list rather than adding to it.
        LoadProfiles();
        // For example, -5 gives 0, 13 gives 12 and 2147483647 gives 12.
        const int expected = profileNum < 0 ? 0 : profileNum > 12 ? 12 : profileNum;
        EXPECT_EQ(g_ProList.m_List.m_nCount, expected);
    }
}

TEST_F(ProfileFileTest, TheRememberedProfileBecomesCurrentAndAnUnknownIdFallsBackToTheFirst) {
    WriteFileBytes(UserFile(L"pro.dct"),
                   ProfileFileBytes({{0, MakeProfile(0x11, L"First")}, {1, MakeProfile(0x22, L"Second")}}));
    WriteCurrentIdFile(UserFile(L"curid.dct"), 0x22);
    // The remembered id 0x22 matches the second record, so that record becomes current, not the
    // first.
    EXPECT_EQ(LoadProfiles()->id, 0x22u);
    EXPECT_EQ(g_ProList.m_List.m_nCount, 2) << "no defaults when both files gave something";

    WriteCurrentIdFile(UserFile(L"curid.dct"), 0x99);
    // No record has id 0x99, so the first loaded profile is used.
    EXPECT_EQ(LoadProfiles()->id, 0x11u);

    WriteFileBytes(UserFile(L"curid.dct"), "\x22\x00"); // shorter than an id
    // A curid.dct too short for an id yields 0 rather than a partial id.
    EXPECT_EQ(ReadCurrentId(), 0u);
}

// FillDefaults runs once per default profile on every registered model. With no keyboard model the
// keyboard fields stay zero. FakeClock moves on with each sleep, so ids made in a row differ.
TEST_F(ProfileFileTest, DefaultProfilesGetTheModelsDefaultsTheSoundFileWhenItExistsAndDistinctIds) {
    MarkingMouse mouse;
    MarkingPad pad;
    g_ProList.m_pMouse = &mouse;
    g_ProList.m_pPad = &pad;
    WriteFileBytes(ProgramFile(L"DrvSound.wav"), "RIFF");

    LoadProfiles();
    ASSERT_EQ(g_ProList.m_List.m_nCount, 3);
    // Three defaults, so each model filled three records.
    EXPECT_EQ(mouse.fills, 3);
    EXPECT_EQ(pad.fills, 3);
    const ProfileRecord* first = FirstProfile();
    EXPECT_EQ(first->msSensorId, 0x4D53u);
    EXPECT_EQ(first->padCurEffect, 0x5044);
    EXPECT_EQ(first->kbCurEffect, 0) << "no keyboard model, no keyboard defaults";
    EXPECT_EQ(std::wstring(first->soundFile), ProgramFile(L"DrvSound.wav"));
    uint32_t ids[3];
    int i = 0;
    for (MyListNode* node = g_ProList.m_List.m_pHead; node; node = node->pNext)
        ids[i++] = ProfileOf(node)->id;
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], 0u);

    DeleteFileW(ProgramFile(L"DrvSound.wav").c_str());
    // A rebuild after the wave file is gone must leave soundFile empty.
    LoadProfiles();
    EXPECT_EQ(FirstProfile()->soundFile[0], 0) << "no wave file, no sound path";
}

TEST_F(ProfileFileTest, ASaveInterruptedAfterTheTemporaryFileLeavesTheOldFileWhole) {
    WriteFileBytes(UserFile(L"pro.dct"), ProfileFileBytes({{0, MakeProfile(0x11, L"Before")}}));
    ASSERT_EQ(ReadProfileFile(), 1);
    CopyText(FirstProfile()->name, L"After");
    AddProfileCopy(MakeProfile(0x22, L"Added"));

    // A hook returning false stops the atomic write after the temporary file is written, before it
    // replaces pro.dct.
    SetAtomicWriteInterruptHook([](const wchar_t*) { return false; }); // the "crash"
    SaveProfileFile();
    SetAtomicWriteInterruptHook(nullptr);

    EXPECT_TRUE(FileExists(AtomicTempPath(UserFile(L"pro.dct").c_str())));
    // The old file is read back whole: neither the rename to "After" nor the added profile reached
    // it.
    EXPECT_EQ(ReadProfileFile(), 1);
    EXPECT_EQ(NamesInList(), L"Before;");

    // The next save goes over the stale temporary file.
    CopyText(FirstProfile()->name, L"Later");
    // The stale temporary file must not block this save; afterwards it is gone and pro.dct holds
    // the new name.
    SaveProfileFile();
    EXPECT_FALSE(FileExists(AtomicTempPath(UserFile(L"pro.dct").c_str())));
    EXPECT_EQ(ReadProfileFile(), 1);
    EXPECT_EQ(NamesInList(), L"Later;");
}

TEST_F(ProfileFileTest, ASaveThatCannotCreateItsFileIsLoggedAndStillReportsSuccess) {
    AddProfileCopy(MakeProfile(0x11, L"Kept"));
    g_ProList.m_pCurrent = FirstProfile();
    // The user folder now points into a subfolder that does not exist, so CreateFile fails with
    // Win32 error 3, path not found.
    std::wstring missing = UserFile(L"missing\\");
    CopyText(UserDataDir, missing.c_str());
    testsupport::DebugOutputRecorder log;
    testsupport::MessageRecorder boxes;
    DebugLevel = 1;
    EXPECT_EQ(SaveProfileFile(), 1);
    // WriteCurrentId fails the same way, which is the second message.
    WriteCurrentId();
    DebugLevel = 0;
    ASSERT_EQ(boxes.messages.size(), 2u) << "the user is told what was not saved";
    // rfind with position 0 tests that the text starts with the sentence.
    EXPECT_EQ(boxes.messages[0].text.rfind(L"The profiles was not saved.", 0), 0u) << boxes.messages[0].text;
    EXPECT_NE(boxes.messages[0].text.find(missing + L"pro.dct"), std::wstring::npos);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().front().find(L"Save pro: CreateFile err=3"), std::wstring::npos) << log.lines().front();
    // A failed save leaves the list in memory untouched.
    EXPECT_EQ(g_ProList.m_List.m_nCount, 1);
    EXPECT_FALSE(FileExists(missing + L"curid.dct"));
}

TEST_F(ProfileFileTest, ANameThatFillsItsWholeFieldIsTerminatedOnLoad) {
    ProfileRecord rec = MakeProfile(0x11, L"");
    // Every character of the name field is filled, so the file gives no terminator.
    for (wchar_t& c : rec.name)
        c = L'N';
    WriteFileBytes(UserFile(L"pro.dct"), ProfileFileBytes({{0, rec}}));
    ASSERT_EQ(ReadProfileFile(), 1);
    // The loaded name ends after 19 characters, so it is a terminated string even when the file
    // gave none.
    EXPECT_EQ(std::wstring(FirstProfile()->name), std::wstring(19, L'N'));
}

// The import's holding of values (ExchangeProfileTest) applies to the store's own file as well.
TEST_F(ProfileFileTest, ValuesOutsideTheirRangesAreHeldOnLoad) {
    // Holding the DPI needs the sensor table built, so the range of CurSensor can be found.
    BuildSensorTable();
    gVar.ms.CurSensor = 0x3050; // 500 to 4000 DPI
    ProfileRecord rec = MakeProfile(0x11, L"Wild");
    rec.msModes[0].dpi[0].x = 0x7FFFFFFF;
    rec.kbCurEffect = 0x7FFFFFFF;
    WriteFileBytes(UserFile(L"pro.dct"), ProfileFileBytes({{0, rec}}));
    ASSERT_EQ(ReadProfileFile(), 1);
    // The DPI is held to 4000, the top of the sensor's range.
    EXPECT_EQ(FirstProfile()->msModes[0].dpi[0].x, 4000u);
    // The effect is held to the last valid index.
    EXPECT_EQ(FirstProfile()->kbCurEffect, kKbEffectCount - 1);
}

} // namespace
