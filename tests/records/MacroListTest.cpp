/*
 * Tests CMyList, the doubly linked list that holds the macros and bullets, and the functions built
 * on those two global lists. A list either leaves its data alone or owns it, calling the cleanup
 * function before freeing each item. The macro functions add copies, find and remove the first
 * record with a given id, and hand out buffer ids 1 to 10. They also build new records from the
 * time of day and read and write event arrays bounded by a limit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/Log.h"
#include "app/MyList.h"
#include "macro/MacroEvents.h"
#include "macro/MacroList.h"
#include "records/RecordsTestSupport.h"
#include "support/TestSupport.h"

using namespace records;

namespace {

class MacroListTest : public RecordsTest {};

// Ids in list order, from head to tail, so a whole list can be compared at once.
std::vector<uint32_t> Ids(const CMyList& list) {
    std::vector<uint32_t> ids;
    for (MyListNode* node = list.m_pHead; node; node = node->pNext)
        ids.push_back(MacroOf(node)->id);
    return ids;
}

// Counts cleanup calls. It is a global, so each test resets it before use.
int g_cleanups;
void CountCleanup(void*) {
    ++g_cleanups;
}

} // namespace

TEST(MyList, NewListLeavesDataAndKeepsLinksInBothDirections) {
    CMyList list;
    EXPECT_EQ(list.m_nMode, kListLeavesData);
    int a = 1, b = 2, c = 3;
    for (int* p : {&a, &b, &c})
        ASSERT_EQ(list.AddTail(p), 1);
    ASSERT_EQ(list.m_nCount, 3);
    // Removing the middle node must relink its neighbours in both directions, as the next checks
    // show.
    list.Remove(list.m_pHead->pNext); // the middle
    EXPECT_EQ(list.m_nCount, 2);
    EXPECT_EQ(list.m_pHead->pData, &a);
    EXPECT_EQ(list.m_pHead->pNext, list.m_pTail);
    EXPECT_EQ(list.m_pTail->pPrev, list.m_pHead);
    EXPECT_EQ(list.m_pTail->pData, &c);
    list.Remove(list.m_pTail);
    list.Remove(list.m_pHead);
    EXPECT_EQ(list.m_nCount, 0);
    EXPECT_EQ(list.m_pHead, nullptr);
    EXPECT_EQ(list.m_pTail, nullptr);
    EXPECT_EQ(a + b + c, 6); // untouched
}

// An owning list calls the cleanup for each item it removes, whether one at a time or from its
// destructor, and then frees the item. That is why the data comes from malloc.
TEST(MyList, OwningListCallsTheCleanupThenFreesTheData) {
    g_cleanups = 0;
    {
        CMyList list;
        list.m_nMode = kListOwnsData;
        list.m_pfnCleanup = CountCleanup;
        for (int i = 0; i < 3; ++i)
            list.AddTail(malloc(16));
        list.Remove(list.m_pHead);
        EXPECT_EQ(g_cleanups, 1);
    } // the destructor removes the rest
    EXPECT_EQ(g_cleanups, 3);

    g_cleanups = 0;
    // A default list leaves its data alone, so RemoveAll calls no cleanup even when one is set.
    CMyList leaving;
    leaving.m_pfnCleanup = CountCleanup;
    int value = 0;
    leaving.AddTail(&value);
    leaving.RemoveAll();
    EXPECT_EQ(g_cleanups, 0); // mode 17 never touches the data
}

// Each add stores a copy, ids may repeat, and the macro and bullet lists are searched separately.
TEST_F(MacroListTest, CopiesFindAndRemoveByIdInEachList) {
    StMacro a = MakeMacro(0x10), b = MakeMacro(0x20), twin = MakeMacro(0x10);
    twin.repeatCount = 9;
    StMacro* copy = AddMacroCopy(a);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &a);
    AddMacroCopy(b);
    AddMacroCopy(twin);
    AddBulletCopy(b);

    EXPECT_EQ(FindMacro(0x10), copy); // the first of the two with that id
    EXPECT_EQ(FindMacro(0x30), nullptr);
    EXPECT_EQ(FindBullet(0x10), nullptr);
    ASSERT_NE(FindBullet(0x20), nullptr);

    RemoveMacro(twin); // removes the first record whose id equals twin's id
    EXPECT_EQ(Ids(MacroList), (std::vector<uint32_t>{0x20, 0x10}));
    // The twin, added last, is the record with id 0x10 that remains.
    EXPECT_EQ(FindMacro(0x10)->repeatCount, 9);
    RemoveBullet(b);
    EXPECT_EQ(BulletList.m_nCount, 0);
    EXPECT_EQ(MacroList.m_nCount, 2);
}

// Only the macro list counts towards buffer ids. Values above 10, such as 11 and 200, are ignored,
// and -1 means every id from 1 to 10 is taken.
TEST_F(MacroListTest, NextFreeBufferIdTakesTheSmallestUnusedUpToTen) {
    EXPECT_EQ(NextFreeBufferId(), 1);
    for (uint8_t buffer : {1, 2, 4, 11, 200}) {
        StMacro macro = MakeMacro(100 + buffer);
        macro.Macro_Buffer_ID = buffer;
        AddMacroCopy(macro);
    }
    EXPECT_EQ(NextFreeBufferId(), 3);
    for (uint8_t buffer : {3, 5, 6, 7, 8, 9}) {
        StMacro macro = MakeMacro(buffer);
        macro.Macro_Buffer_ID = buffer;
        AddMacroCopy(macro);
    }
    EXPECT_EQ(NextFreeBufferId(), 10);
    StMacro ten = MakeMacro(10);
    ten.Macro_Buffer_ID = 10;
    AddBulletCopy(ten); // bullets do not count
    EXPECT_EQ(NextFreeBufferId(), 10);
    AddMacroCopy(ten);
    EXPECT_EQ(NextFreeBufferId(), -1);

    // Resetting clears the buffer id in both lists, bullets included.
    ResetMacroBufferIds();
    EXPECT_EQ(NextFreeBufferId(), 1);
    EXPECT_EQ(FindBullet(10)->Macro_Buffer_ID, 0);
}

TEST_F(MacroListTest, NewMacroDefaults) {
    testsupport::SleepRecorder sleeps;
    SteppingClock clock(TimeOfDay(9, 30, 15, 77), 20);
    StMacro macro;
    // The 0xEE fill shows that NewMacro sets every field it is checked for, instead of leaving
    // earlier bytes.
    memset(&macro, 0xEE, sizeof(macro));
    NewMacro(&macro, L"A name that is far longer than thirty-nine characters");
    EXPECT_EQ(macro.magic, kMacroMagic);
    // The id packs the time of day: 9 << 20 is 0x900000, 30 << 14 is 0x78000, 15 << 8 is 0xF00,
    // and 77 is 0x4D, which gives 0x978F4D.
    EXPECT_EQ(macro.id, (9u << 20) | (30u << 14) | (15u << 8) | 77u);
    EXPECT_EQ(macro.repeatType, 0u);
    EXPECT_EQ(macro.autoDelay, 1u);
    EXPECT_EQ(macro.repeatCount, 1);
    EXPECT_EQ(macro.Macro_Buffer_ID, 0);
    EXPECT_EQ(macro.flags, 0u);
    // The name is cut to 39 characters.
    EXPECT_EQ(std::wstring(macro.name), L"A name that is far longer than thirty-n");
    StMacro zero;
    memset(&zero, 0, sizeof(zero));
    EXPECT_EQ(memcmp(macro.events, zero.events, sizeof(zero.events)), 0);
    // NewMacro records exactly one sleep, of 20.
    EXPECT_EQ(sleeps.sleeps, (std::vector<DWORD>{20}));
}

TEST_F(MacroListTest, EventListsAreBoundByTheLimit) {
    StMacro full = MakeMacro(1);
    for (int i = 0; i < kMacroEventSlots; ++i)
        full.events[i] = {uint8_t(0x41 + i % 26), 0, uint16_t(i % 2), 10};
    MacroEvent events[kMacroEventSlots];

    // nMaxEvents caps how many events are read. A value of 0 makes MacroEventLimit fall back to
    // 170.
    gVar.limits.nMaxEvents = 168;
    EXPECT_EQ(ReadMacroEvents(full, events, MacroEventLimit()), 168);
    gVar.limits.nMaxEvents = 0;
    EXPECT_EQ(MacroEventLimit(), 170);
    EXPECT_EQ(ReadMacroEvents(full, events, MacroEventLimit()), 170);

    // The list ends at the first slot whose code word and delay are both zero; a delay alone does not.
    StMacro gaps = MakeMacro(2, {{0x41, 0, 1, 0}, {0, 0, 0, 40}, {0x41, 0, 0, 0}, {0, 0, 0, 0}, {0x42, 0, 1, 0}});
    EXPECT_EQ(ReadMacroEvents(gaps, events, 170), 3);
}

// Writing copies events up to the limit and zero-fills every slot after them. An event with code 0
// is reported to the log, and in a message box only when gVar.Debug is set.
TEST_F(MacroListTest, WritingAnEventListZeroFillsAndFlagsCodeZero) {
    testsupport::DebugOutputRecorder log;
    testsupport::MessageRecorder boxes;
    DebugLevel = 1;
    InitLog();
    StMacro macro = MakeMacro(3);
    memset(macro.events, 0x77, sizeof(macro.events));
    const MacroEvent events[] = {{0x41, 0, 1, 5}, {0, 0, 1, 5}, {0x41, 0, 0, 5}, {0x42, 0, 1, 5}};

    // Four events with a limit of 3: only the first three are copied, the zero-code one among
    // them.
    WriteMacroEvents(&macro, events, 4, 3);
    EXPECT_EQ(memcmp(macro.events, events, 3 * sizeof(MacroEvent)), 0); // the zero-code event is kept
    const uint8_t* rest = reinterpret_cast<const uint8_t*>(&macro.events[3]);
    for (size_t i = 0; i < (kMacroEventSlots - 3) * sizeof(MacroEvent); ++i)
        ASSERT_EQ(rest[i], 0) << i;
    EXPECT_EQ(log.lines(), (std::vector<std::wstring>{L"QX  Capture keycode=0"}));
    EXPECT_TRUE(boxes.messages.empty()); // the box needs the Debug option

    gVar.Debug = 1;
    // These two events again include the zero code, so the warning is raised once more, this time
    // also as a box.
    WriteMacroEvents(&macro, events, 2, 170);
    DebugLevel = 0;
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, L"Capture keycode=0");
    EXPECT_EQ(boxes.messages[0].caption, L"Warning");
}

// The device size is 2 bytes plus 3 for each key or button press or release. Wheel, move and
// special events add nothing here.
TEST_F(MacroListTest, DeviceBytesCountPressAndReleaseEventsOnly) {
    const MacroEvent events[] = {{0x41, 0, 1, 5},        {kEvWheelUp, 2, 0, 5}, {kEvLeftButton, 0, 0, 5},
                                 {kEvMoveLeft, 9, 0, 0}, {kEvSpecial, 0, 0, 0}, {0xA0, 0, 1, 0}};
    EXPECT_EQ(MacroDeviceBytes(events, 0), 2);
    // The key press, the button release and the 0xA0 press count, so the size is 2 + 9 = 11.
    EXPECT_EQ(MacroDeviceBytes(events, 6), 2 + 3 * 3);
}
