// The profile commands: add, delete, rename, restore, the menus and selecting.
#include <string>

#include "app/FixedText.h"
#include "profile/ProfileFile.h"
#include "profile/ProfileTestModels.h"
#include "profile/StoreFixture.h"
#include "menuex/MenuExApi.h"

using namespace storetest;
using testsupport::FileExists;
using testsupport::ReadFileBytes;

namespace {

// The hooks record shown names, page and device-page refreshes, and progress texts, and they
// answer for the shown device and whether it is present.
class ProfileCommandsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        ProfileWindowHooks hooks;
        hooks.showProfileName = [this](const ProfileRecord& rec) { shownNames.push_back(rec.name); };
        hooks.refreshPages = [this] { ++pageRefreshes; };
        // RestoreProfile acts on this device's part of the profile.
        hooks.shownDeviceModel = [this]() -> CHidDev* { return shownModel; };
        hooks.refreshDevicePages = [this](CHidDev*) { ++devicePageRefreshes; };
        // The restore test turns this on or off to choose whether settings are applied.
        hooks.devicePresent = [this](CHidDev*) { return devicePresent; };
        hooks.applyWithProgress = [this](CHidDev*, const std::wstring& text) { applyTexts.push_back(text); };
        SetProfileWindowHooks(hooks);
    }

    // n profiles named P1 .. Pn, the first current.
    void MakeProfiles(int n) {
        // NewProfileRecord fills a fresh record with the given name.
        for (int i = 1; i <= n; ++i) {
            ProfileRecord rec;
            NewProfileRecord((L"P" + std::to_wstring(i)).c_str(), &rec);
            AddProfileCopy(rec);
        }
        g_ProList.m_pCurrent = FirstProfile();
    }

    // Gives names in list order as "P1;P2;" for comparing order and content at once.
    std::wstring Names() const {
        std::wstring names;
        for (MyListNode* node = g_ProList.m_List.m_pHead; node; node = node->pNext)
            names += std::wstring(ProfileOf(node)->name) + L";";
        return names;
    }

    std::vector<std::wstring> shownNames;
    int pageRefreshes = 0;
    int devicePageRefreshes = 0;
    CHidDev* shownModel = nullptr;
    bool devicePresent = false;
    std::vector<std::wstring> applyTexts;
};

TEST_F(ProfileCommandsTest, AddAsksForANameSelectsTheNewProfileAndSavesBothFiles) {
    MakeProfiles(2);
    MarkingKeyboard keyboard;
    g_ProList.m_pKeyboard = &keyboard;
    ScriptedBoxes boxes;
    // 27 characters are typed; only the first 19 are kept.
    boxes.Then(Typed(L"A name of twenty-five chars"));

    AddProfile();
    ASSERT_EQ(boxes.requests.size(), 1u);
    // A text-entry box opens with the prompt tc_msg3.
    EXPECT_EQ(boxes.requests[0].kind, kBoxTextEntry);
    EXPECT_EQ(boxes.requests[0].text, L"tc_msg3");
    ASSERT_EQ(g_ProList.m_List.m_nCount, 3);
    ProfileRecord* added = ProfileOf(g_ProList.m_List.m_pTail);
    EXPECT_STREQ(added->name, L"A name of twenty-fi");
    EXPECT_EQ(added->kbCurEffect, 0x4B42);
    EXPECT_EQ(added->soundFile[0], 0);
    EXPECT_EQ(g_ProList.m_pCurrent, added);
    EXPECT_EQ(shownNames.back(), L"A name of twenty-fi");
    EXPECT_EQ(pageRefreshes, 1);
    // Adding writes pro.dct at its full size and the new current id to curid.dct.
    EXPECT_EQ(ReadFileBytes(UserFile(L"pro.dct")).size(), size_t(kProfileFileSize));
    EXPECT_EQ(ReadCurrentId(), added->id);
}

TEST_F(ProfileCommandsTest, AddIsRefusedAtTwelveProfilesForATakenNameAndOnCancel) {
    struct Case {
        int profiles;
        std::vector<BoxAnswer> answers;
        std::wstring message; // the box after the entry, empty for none
    };
    // With twelve profiles the limit message comes before any entry box; "p2" clashes with P2
    // whatever the case; a closed box or an empty entry adds nothing and shows no message.
    const Case cases[] = {
        {12, {}, L"The number of profile has reached it's maximum"},
        {3, {Typed(L"p2")}, L"tc_msg20"},
        {3, {BoxAnswer::Close()}, L""},
        {3, {Typed(L"")}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profiles);
        ResetLists();
        MakeProfiles(c.profiles);
        ScriptedBoxes boxes;
        for (const BoxAnswer& answer : c.answers)
            boxes.Then(answer);
        AddProfile();
        EXPECT_EQ(g_ProList.m_List.m_nCount, c.profiles);
        // A refused add writes no file.
        EXPECT_FALSE(FileExists(UserFile(L"pro.dct")));
        if (!c.message.empty()) {
            EXPECT_EQ(boxes.texts().back(), c.message);
            EXPECT_EQ(boxes.requests.back().kind, kBoxMessage);
        }
    }
}

TEST_F(ProfileCommandsTest, ALongNameIsComparedAsItWouldBeStored) {
    MakeProfiles(1);
    CopyText(FirstProfile()->name, L"ABCDEFGHIJKLMNOPQRS");
    ScriptedBoxes boxes;
    // 22 characters cut to 19 give "abcdefghijklmnopqrs", which matches the existing name without
    // regard to case.
    boxes.Then(Typed(L"abcdefghijklmnopqrsTUV"));
    AddProfile();
    EXPECT_EQ(g_ProList.m_List.m_nCount, 1);
    EXPECT_TRUE(boxes.saw(L"tc_msg20"));
}

TEST_F(ProfileCommandsTest, NamesLoseTheirOuterBlanksAndNamesOfBlanksAreRefused) {
    struct Case {
        bool rename;
        const wchar_t* typed;
        std::wstring stored;  // the first or the new profile's name; empty: nothing added or renamed
        std::wstring message; // the box after the entry, empty for none
    };
    // Outer blanks and tabs are trimmed; a name of blanks only is invalid; " p2 " is trimmed and
    // then clashes; "abcdefghijklmnop   xyz" is cut to 19 characters, which leaves three trailing
    // blanks that are trimmed to 16 letters.
    const Case cases[] = {
        {false, L"  Gaming \t", L"Gaming", L""},
        {false, L"   ", L"", L"Invalid name."},
        {false, L" p2 ", L"", L"tc_msg20"},
        {false, L"abcdefghijklmnop   xyz", L"abcdefghijklmnop", L""}, // blanks left by the cut go too
        {true, L"  Work  ", L"Work", L""},
        {true, L" \t ", L"", L"Invalid name."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ResetLists();
        MakeProfiles(2);
        ScriptedBoxes boxes;
        boxes.Then(Typed(c.typed));
        c.rename ? RenameProfile() : AddProfile();
        // A rename never adds a profile, and a refused add keeps two.
        const int count = c.rename || c.stored.empty() ? 2 : 3;
        EXPECT_EQ(g_ProList.m_List.m_nCount, count);
        const ProfileRecord* named = c.rename ? FirstProfile() : ProfileOf(g_ProList.m_List.m_pTail);
        // When nothing was stored, the unchanged name is checked: P1 for a rename, P2 at the tail.
        EXPECT_EQ(std::wstring(named->name), c.stored.empty() ? (c.rename ? L"P1" : L"P2") : c.stored);
        // With no message, the last box is the entry prompt itself.
        EXPECT_EQ(boxes.texts().back(), c.message.empty() ? L"tc_msg3" : c.message);
    }
}

TEST_F(ProfileCommandsTest, DeletingTheCurrentProfileSelectsTheFirstAndRewritesBothFiles) {
    MakeProfiles(3);
    ProfileRecord* second = ProfileOf(g_ProList.m_List.m_pHead->pNext);
    SelectProfile(second->id);
    // OK answers the tc_msg6 question.
    ScriptedBoxes boxes(BoxAnswer::Ok());
    DeleteProfile();
    EXPECT_EQ(boxes.texts(), std::vector<std::wstring>{L"tc_msg6"});
    // The others keep their order, the first becomes current, and both files are rewritten.
    EXPECT_EQ(Names(), L"P1;P3;");
    EXPECT_EQ(g_ProList.m_pCurrent, FirstProfile());
    EXPECT_EQ(ReadCurrentId(), FirstProfile()->id);
    EXPECT_EQ(ReadProfileFile(), 2);
}

TEST_F(ProfileCommandsTest, DeleteNeedsTwoProfilesAndTheUsersOk) {
    MakeProfiles(1);
    {
        // With one profile only tc_msg8 is shown and no question is asked.
        ScriptedBoxes boxes(BoxAnswer::Ok());
        DeleteProfile();
        EXPECT_EQ(boxes.texts(), std::vector<std::wstring>{L"tc_msg8"});
        EXPECT_EQ(g_ProList.m_List.m_nCount, 1);
    }
    // A second profile lets the question appear; closing it keeps both and writes nothing.
    MakeProfiles(1);
    {
        ScriptedBoxes boxes; // the question is closed
        DeleteProfile();
        EXPECT_EQ(boxes.texts(), std::vector<std::wstring>{L"tc_msg6"});
        EXPECT_EQ(g_ProList.m_List.m_nCount, 2);
        EXPECT_FALSE(FileExists(UserFile(L"pro.dct")));
    }
}

TEST_F(ProfileCommandsTest, RenameChangesTheNameAndTheButtonButWritesNothing) {
    MakeProfiles(2);
    ScriptedBoxes boxes;
    boxes.Then(Typed(L"p2 renamed to something long"));
    RenameProfile();
    // The name is cut to 19 characters, and the shown name follows it.
    EXPECT_STREQ(FirstProfile()->name, L"p2 renamed to somet");
    EXPECT_EQ(shownNames.back(), L"p2 renamed to somet");
    EXPECT_FALSE(FileExists(UserFile(L"pro.dct")));
    EXPECT_FALSE(FileExists(UserFile(L"curid.dct")));
}

TEST_F(ProfileCommandsTest, RestoreRefillsTheShownDevicesPartAndAppliesWhenTheDeviceIsThere) {
    MarkingMouse mouse;
    MarkingPad pad;
    g_ProList.m_pMouse = &mouse;
    g_ProList.m_pPad = &pad;
    MakeProfiles(1);
    ProfileRecord* current = g_ProList.m_pCurrent;
    // These values are set to see which parts restore resets and which it leaves.
    current->msSensorId = 7;
    current->padCurEffect = 3;
    shownModel = &mouse;

    struct Case {
        bool present;
        int applyNow;
        bool applied;
    };
    // The settings are applied when the device is present or when ApplyNow is set; with neither,
    // they are only restored.
    for (const Case& c : {Case{true, 0, true}, Case{false, 1, true}, Case{false, 0, false}}) {
        // Traces as 2, 1 and 0 for the three cases.
        SCOPED_TRACE(c.present * 2 + c.applyNow);
        // pro.dct is deleted so each case shows whether that case wrote it.
        DeleteFileW(UserFile(L"pro.dct").c_str());
        applyTexts.clear();
        current->msSensorId = 7;
        mouse.m_bReset = 0;
        devicePresent = c.present;
        gVar.ApplyNow = c.applyNow;
        ScriptedBoxes boxes(BoxAnswer::Ok());
        RestoreProfile();
        // The question tc_msg7 is asked first, and OK lets the restore go ahead.
        EXPECT_EQ(boxes.texts().front(), L"tc_msg7");
        EXPECT_EQ(current->msSensorId, 0x4D53u);
        EXPECT_EQ(current->padCurEffect, 3) << "the other devices' parts stay";
        // The mouse part is rebuilt and the mouse is marked for reset even when nothing is
        // applied.
        EXPECT_EQ(mouse.m_bReset, 1);
        EXPECT_EQ(std::wstring(current->soundFile), ProgramFile(L"DrvSound.wav"));
        // Applying shows progress text tc_msg12 and is the only case that writes pro.dct.
        EXPECT_EQ(applyTexts, c.applied ? std::vector<std::wstring>{L"tc_msg12"} : std::vector<std::wstring>{});
        EXPECT_EQ(FileExists(UserFile(L"pro.dct")), c.applied);
    }
    // The device pages are refreshed in all three cases.
    EXPECT_EQ(devicePageRefreshes, 3);

    // With the question closed, nothing is restored.
    current->msSensorId = 7;
    ScriptedBoxes declined;
    RestoreProfile();
    EXPECT_EQ(current->msSensorId, 7u);
}

TEST_F(ProfileCommandsTest, ChoosingTheShownProfileFromTheMenuDoesNothing) {
    MakeProfiles(2);
    ProfileRecord* second = ProfileOf(g_ProList.m_List.m_pTail);
    // The first profile is already current, so choosing it does not refresh the pages.
    OnProfileMenuChoice(FirstProfile()->id, kProfileMenuKind);
    EXPECT_EQ(pageRefreshes, 0);
    OnProfileMenuChoice(second->id, kProfileMenuKind);
    EXPECT_EQ(g_ProList.m_pCurrent, second);
    EXPECT_EQ(pageRefreshes, 1);
    OnProfileMenuChoice(0x7777, kProfileMenuKind); // unknown: nothing changes
    EXPECT_EQ(g_ProList.m_pCurrent, second);
    EXPECT_FALSE(FileExists(UserFile(L"curid.dct"))) << "selecting writes nothing";
}

TEST_F(ProfileCommandsTest, TheMenusListProfilesAndTheKeyConfigurationEntriesOnlyWhenOffered) {
    MakeProfiles(3);
    MenuEntry entries[60];
    // One entry per profile, in list order, each under the top level with the profile id as its
    // entry id.
    ASSERT_EQ(FillProfileMenu(entries, 60), 3);
    EXPECT_STREQ(entries[2].text, L"P3");
    EXPECT_EQ(entries[2].id, ProfileOf(g_ProList.m_List.m_pTail)->id);
    EXPECT_EQ(entries[0].parent, kMenuTopLevel);

    // Collects the entry ids that FillProfileActionMenu writes.
    auto actionIds = [&] {
        int n = FillProfileActionMenu(entries, 60);
        std::vector<uint32_t> ids;
        for (int i = 0; i < n; ++i)
            ids.push_back(entries[i].id);
        return ids;
    };
    gVar.MsFw = 0x0F;
    // With MsFw at 0x0F only entries 3, 4 and 7 appear; at 0x10 entries 5 and 6 are added.
    EXPECT_EQ(actionIds(), (std::vector<uint32_t>{3, 4, 7}));
    gVar.MsFw = 0x10;
    EXPECT_EQ(actionIds(), (std::vector<uint32_t>{3, 4, 5, 6, 7}));
    UiText.tc_ms.Slot(20).clear();
    // Clearing text slot 20 of tc_ms drops entry 6, so index 3 now holds entry 7.
    EXPECT_EQ(actionIds(), (std::vector<uint32_t>{3, 4, 5, 7}));
    EXPECT_STREQ(entries[3].text, L"tc_macro_msg20");
}

TEST_F(ProfileCommandsTest, TheProfileMenuStopsAtFiftyEntries) {
    // 55 profiles are made, more than the menu takes.
    for (int i = 0; i < 55; ++i) {
        ProfileRecord rec{};
        rec.magic = kProfileMagic;
        rec.id = 1000 + i;
        AddProfileCopy(rec);
    }
    MenuEntry entries[60];
    // The menu stops at 50 entries even with room for 60.
    EXPECT_EQ(FillProfileMenu(entries, 60), 50);
}

} // namespace
