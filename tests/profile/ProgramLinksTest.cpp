// Profiles linked to programs: matching, the links file and its refusals, the switch decisions, and what
// deleting, renaming and switching do to the links.
#include <string>

#include "app/FixedText.h"
#include "profile/FollowDecider.h"
#include "profile/ProfileFile.h"
#include "profile/ProgramLinks.h"
#include "profile/StoreFixture.h"
#include "ui/commands/ProfileSwitch.h"

using namespace storetest;
using testsupport::FileExists;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Format writes this as the first line, and Parse refuses text that lacks it or carries another
// version.
constexpr char kHeader[] = "TesselProgramLinks 1\r\n";

// A name link matches the file-name part of the path in any case. A full-path link matches the
// whole path in any case and wins over a name link. A suffix such as ".bak" does not match, and an
// empty path finds no profile (0).
TEST(ProgramLinks, AFullPathLinkWinsOverANameLinkAndNamesMatchInAnyCase) {
    CProgramLinks links;
    links.SetProgramsOf(0x11, {L"game.exe", L"Other.EXE"});
    links.SetProgramsOf(0x22, {L"D:\\Games\\Game.exe"});
    EXPECT_EQ(links.ProfileForProgram(L"C:\\Somewhere\\GAME.EXE"), 0x11u);
    // Both links fit this path; the full-path link for 0x22 wins.
    EXPECT_EQ(links.ProfileForProgram(L"d:\\games\\game.EXE"), 0x22u);
    EXPECT_EQ(links.ProfileForProgram(L"C:\\x\\other.exe"), 0x11u);
    EXPECT_EQ(links.ProfileForProgram(L"C:\\x\\game.exe.bak"), 0u);
    EXPECT_EQ(links.ProfileForProgram(L""), 0u);
}

TEST(ProgramLinks, RepeatsAndUnusableNamesAreLeftOutAndDroppingAProfileDropsOnlyItsLinks) {
    CProgramLinks links;
    // "A.EXE" repeats "a.exe" when case is ignored. The empty name, the 300-character name and the
    // one with a control character are dropped. The survivors keep their order.
    links.SetProgramsOf(0x11, {L"a.exe", L"A.EXE", L"", std::wstring(300, L'x'), L"b\x01.exe", L"b.exe"});
    links.SetProgramsOf(0x22, {L"c.exe"});
    EXPECT_EQ(links.ProgramsOf(0x11), (std::vector<std::wstring>{L"a.exe", L"b.exe"}));
    // DropProfile returns how many links it removed, two here.
    EXPECT_EQ(links.DropProfile(0x11), 2u);
    EXPECT_TRUE(links.ProgramsOf(0x11).empty());
    EXPECT_EQ(links.ProgramsOf(0x22), std::vector<std::wstring>{L"c.exe"});
}

// With no explicit choice, following depends on whether any link exists; SetFollow overrides that
// both ways.
TEST(ProgramLinks, FollowingIsOnOnceALinkExistsUnlessTheUserChoseOtherwise) {
    CProgramLinks links;
    EXPECT_FALSE(links.FollowOn());
    links.SetProgramsOf(0x11, {L"a.exe"});
    EXPECT_TRUE(links.FollowOn());
    links.SetFollow(false);
    EXPECT_FALSE(links.FollowOn());
    links.SetFollow(true);
    EXPECT_TRUE(links.FollowOn());
}

TEST(ProgramLinks, TheFileTextReadsBackAsItWasWritten) {
    CProgramLinks links;
    // The non-ASCII path checks that the text encoding round-trips.
    links.SetProgramsOf(0x0A0B0C0D, {L"spiel.exe", L"C:\\Spiele\\Grün\\游戏.exe"});
    links.SetFollow(false);
    const std::string text = links.Format();
    EXPECT_EQ(text.substr(0, sizeof(kHeader) - 1), kHeader);
    // The id is written as 8 upper-case hex digits, lines end in CRLF, and "follow off" comes
    // before the links.
    EXPECT_NE(text.find("follow off\r\nlink 0A0B0C0D spiel.exe\r\n"), std::string::npos);
    CProgramLinks back;
    std::wstring problem;
    ASSERT_TRUE(back.Parse(text, &problem)) << problem;
    EXPECT_EQ(back.ProgramsOf(0x0A0B0C0D), links.ProgramsOf(0x0A0B0C0D));
    EXPECT_FALSE(back.FollowOn());
}

TEST(ProgramLinks, ABrokenTextIsRefusedWithAReasonAndChangesNothing) {
    // 300 characters, the same length SetProgramsOf drops.
    const std::string bigLine = std::string(kHeader) + "link 00000011 " + std::string(300, 'a') + "\n";
    std::string tooMany = kHeader;
    // 1001 link lines.
    for (int i = 0; i <= 1000; ++i)
        tooMany += "link 00000011 p" + std::to_string(i) + ".exe\n";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"no header", "link 00000011 a.exe\n"},
        {"other version", "TesselProgramLinks 2\n"},
        {"truncated link", std::string(kHeader) + "link 0000"},
        {"id not hex", std::string(kHeader) + "link 0000001G a.exe\n"},
        {"id zero", std::string(kHeader) + "link 00000000 a.exe\n"},
        {"no program", std::string(kHeader) + "link 00000011 \n"},
        {"unknown line", std::string(kHeader) + "follow maybe\n"},
        {"bad UTF-8", std::string(kHeader) + "link 00000011 \xff\xfe.exe\n"},
        {"control character", std::string(kHeader) + "link 00000011 a\x02.exe\n"},
        {"program too long", bigLine},
        {"too many links", tooMany},
        {"binary", std::string("\x00\x01\x02\x03", 4)},
        {"too large", std::string(kHeader) + std::string(kMaxProgramLinksFileBytes, '\n')},
    };
    // Each case starts with one link. A refused Parse must give a nonempty reason and leave that
    // link in place, so a bad text never half-replaces the links.
    for (const auto& c : cases) {
        CProgramLinks links;
        links.SetProgramsOf(0x99, {L"kept.exe"});
        std::wstring problem;
        EXPECT_FALSE(links.Parse(c.text, &problem)) << c.name;
        EXPECT_FALSE(problem.empty()) << c.name;
        EXPECT_EQ(links.ProgramsOf(0x99), std::vector<std::wstring>{L"kept.exe"}) << c.name;
    }
}

// The switch decisions, step by step: (time, what comes to the front) -> the switch that is due.
TEST(FollowDecider, SwitchesAfterTheFrontSettlesAndBackWhenTheProgramLeaves) {
    // Here OnFront takes the time, the profile linked to the front program (0 for none) and
    // whether the front window is the program's own. Decide takes the time and the current profile
    // and returns the profile due to be switched to, 0 for none.
    CFollowDecider decider;
    const uint32_t earlier = 0x10, game = 0x20;
    decider.OnFront(1000, game, false);
    // The switch becomes due exactly kSettleMs after the front change, not a millisecond earlier.
    EXPECT_EQ(decider.Decide(1000 + CFollowDecider::kSettleMs - 1, earlier), 0u); // not yet
    EXPECT_EQ(decider.Decide(1000 + CFollowDecider::kSettleMs, earlier), game);
    EXPECT_TRUE(decider.Following());
    decider.OnFront(5000, 0, false); // the game went away
    // Going back returns the profile that was current when following began, 0x10.
    EXPECT_EQ(decider.Decide(5300, game), earlier);
    EXPECT_FALSE(decider.Following());
    decider.OnFront(6000, 0, false); // another program without a link: nothing to go back to
    // Once back, nothing is remembered, so a second unlinked program switches nothing.
    EXPECT_EQ(decider.Decide(6300, earlier), 0u);
}

TEST(FollowDecider, AFlashTheOwnWindowAndTheSameProfileAgainSwitchNothing) {
    CFollowDecider decider;
    const uint32_t earlier = 0x10, game = 0x20, launcher = 0x20;
    // A 100 ms flash: the next front window restarts the wait before it is due.
    decider.OnFront(1000, game, false);
    // The unlinked window restarts the wait, so the game's switch never comes due.
    decider.OnFront(1100, 0, false);
    EXPECT_EQ(decider.Decide(1350, earlier), 0u);
    // The program's own window in front: nothing, and the earlier profile still waits behind the game.
    decider.OnFront(2000, game, false);
    EXPECT_EQ(decider.Decide(2300, earlier), game);
    // The program's own window in front neither switches nor ends following.
    decider.OnFront(3000, 0, true);
    EXPECT_EQ(decider.Decide(3300, game), 0u);
    EXPECT_TRUE(decider.Following());
    // A second program linked to the same profile, or the game again: not applied twice in a row.
    decider.OnFront(4000, launcher, false);
    EXPECT_EQ(decider.Decide(4300, game), 0u);
    decider.OnFront(5000, 0, false);
    EXPECT_EQ(decider.Decide(5300, game), earlier);
}

TEST(FollowDecider, AGameSwitchedAwayFromInTheMeantimeIsAppliedAgainAndADeletedEarlierProfileIsForgotten) {
    CFollowDecider decider;
    decider.OnFront(0, 0x20, false);
    EXPECT_EQ(decider.Decide(300, 0x10), 0x20u);
    decider.OnFront(1000, 0x20, false); // the user had chosen another profile meanwhile
    // The current profile 0x30 differs from the game's, so the game is applied again. The
    // remembered earlier profile stays 0x10, not 0x30.
    EXPECT_EQ(decider.Decide(1300, 0x30), 0x20u);
    // With 0x10 forgotten, leaving the game has nothing to go back to.
    decider.Forget(0x10);
    decider.OnFront(2000, 0, false);
    EXPECT_EQ(decider.Decide(2300, 0x20), 0u);
}

class ProgramLinksFileTest : public StoreTest {};

TEST_F(ProgramLinksFileTest, SavedLinksReadBackAndAMissingFileIsNoLinks) {
    CProgramLinks links;
    // A missing file reports Missing.
    EXPECT_EQ(ReadProgramLinksFile(&links).state, LinksFileState::Missing);
    links.SetProgramsOf(0x11, {L"a.exe"});
    ASSERT_TRUE(SaveProgramLinksFile(links));
    CProgramLinks back;
    EXPECT_EQ(ReadProgramLinksFile(&back).state, LinksFileState::Read);
    EXPECT_EQ(back.ProgramsOf(0x11), std::vector<std::wstring>{L"a.exe"});
}

TEST_F(ProgramLinksFileTest, ABrokenFileIsMovedAsideNamedAndNeverOverwritten) {
    const std::wstring path = UserFile(kProgramLinksFile);
    WriteFileBytes(path, "garbage\n");
    CProgramLinks links;
    // The broken file is renamed to .damaged with a reason and its new path, so pro-style saving
    // cannot overwrite it.
    LinksFileRead read = ReadProgramLinksFile(&links);
    EXPECT_EQ(read.state, LinksFileState::Broken);
    EXPECT_FALSE(read.problem.empty());
    EXPECT_EQ(read.keptAs, path + L".damaged");
    EXPECT_EQ(ReadFileBytes(path + L".damaged"), "garbage\n");
    EXPECT_FALSE(FileExists(path));
    // A second broken file is kept beside the first.
    WriteFileBytes(path, "more garbage\n");
    read = ReadProgramLinksFile(&links);
    EXPECT_EQ(read.keptAs, path + L".damaged2");
    EXPECT_EQ(ReadFileBytes(path + L".damaged"), "garbage\n");
    // Broken files add no links.
    EXPECT_TRUE(links.Empty());
}

class LinkedProfileCommandsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // g_ProgramLinks is global, so it is cleared on both sides of each test to keep links from
        // leaking between tests.
        g_ProgramLinks.Clear();
        for (const wchar_t* name : {L"P1", L"P2", L"P3"}) {
            ProfileRecord rec;
            NewProfileRecord(name, &rec);
            AddProfileCopy(rec);
        }
        g_ProList.m_pCurrent = FirstProfile();
        ProfileWindowHooks hooks;
        // The hooks record the applied and announced profile names, so tests can check that each
        // happened exactly once.
        hooks.applyCurrentProfile = [this] { applied.push_back(g_ProList.m_pCurrent->name); };
        hooks.showProfileNotice = [this](const ProfileRecord& rec) { notices.push_back(rec.name); };
        hooks.editProgramLinks = [](uint32_t) {};
        SetProfileWindowHooks(hooks);
    }
    void TearDown() override {
        g_ProgramLinks.Clear();
        StoreTest::TearDown();
    }
    // The fixture always adds three profiles, so a second node exists.
    ProfileRecord* Second() { return ProfileOf(g_ProList.m_List.m_pHead->pNext); }
    std::vector<std::wstring> applied, notices;
};

TEST_F(LinkedProfileCommandsTest, DeletingALinkedProfileAsksOnceForBothAndDropsItsLinks) {
    FillKnownTexts();
    // FillKnownTexts does not fill tc_follow, so the slot used by the delete question is named
    // here.
    UiText.tc_follow.Slot(9) = L"tc_follow9";
    g_ProgramLinks.SetProgramsOf(Second()->id, {L"game.exe"});
    g_ProgramLinks.SetProgramsOf(FirstProfile()->id, {L"other.exe"});
    SelectProfile(Second()->id);
    const uint32_t deleted = Second()->id;
    ScriptedBoxes boxes(BoxAnswer::Ok());
    DeleteProfile();
    // One box asks about both the profile and its links, with the two texts joined by a space.
    EXPECT_EQ(boxes.texts(), std::vector<std::wstring>{L"tc_msg6 tc_follow9"});
    EXPECT_TRUE(g_ProgramLinks.ProgramsOf(deleted).empty());
    CProgramLinks saved;
    // The dropped links are saved at once, and the other profile's links survive in the file.
    ASSERT_EQ(ReadProgramLinksFile(&saved).state, LinksFileState::Read);
    EXPECT_TRUE(saved.ProgramsOf(deleted).empty());
    EXPECT_EQ(saved.ProgramsOf(FirstProfile()->id), std::vector<std::wstring>{L"other.exe"});
}

TEST_F(LinkedProfileCommandsTest, RenamingKeepsTheLinksAndDeclinedDeleteKeepsThem) {
    g_ProgramLinks.SetProgramsOf(FirstProfile()->id, {L"game.exe"});
    {
        ScriptedBoxes boxes;
        boxes.Then(Typed(L"Renamed"));
        RenameProfile();
    }
    // Links are keyed by id, so the rename leaves the match unchanged.
    EXPECT_EQ(g_ProgramLinks.ProfileForProgram(L"C:\\game.exe"), FirstProfile()->id);
    // With no scripted answer the box closes, which declines the delete.
    ScriptedBoxes boxes; // the question is closed
    DeleteProfile();
    EXPECT_EQ(g_ProgramLinks.ProgramsOf(FirstProfile()->id), std::vector<std::wstring>{L"game.exe"});
}

TEST_F(LinkedProfileCommandsTest, ASwitchSelectsAppliesAndNamesTheProfileAndAnUnknownIdChangesNothing) {
    EXPECT_TRUE(SwitchAndApplyProfile(Second()->id));
    EXPECT_EQ(g_ProList.m_pCurrent, Second());
    EXPECT_EQ(applied, std::vector<std::wstring>{L"P2"});
    EXPECT_EQ(notices, std::vector<std::wstring>{L"P2"});
    // An unknown id returns false and neither selects nor applies anything.
    EXPECT_FALSE(SwitchAndApplyProfile(0x12345));
    EXPECT_EQ(g_ProList.m_pCurrent, Second());
    EXPECT_EQ(applied.size(), 1u);
    // ProfileNamed ignores case, finding "P3" from "p3".
    EXPECT_EQ(ProfileNamed(L"p3"), ProfileOf(g_ProList.m_List.m_pHead->pNext->pNext));
    EXPECT_EQ(ProfileNamed(L"P4"), nullptr);
    // A name far longer than any profile name simply finds nothing.
    EXPECT_EQ(ProfileNamed(std::wstring(10000, L'P')), nullptr);
}

} // namespace
