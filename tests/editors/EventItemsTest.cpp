// The editors' event lists as data: reading records, folding delays when writing, the recorder's capture
// rules, bullet records and the new-bullet defaults.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "config/GlobalVars.h"
#include "macro/BulletMacro.h"
#include "macro/MacroList.h"
#include "ui/editors/BulletEventItems.h"
#include "ui/editors/MacroEventItems.h"
#include "ui/editors/MacroRecorder.h"

namespace {

// The arguments come in a different order from the fields: code, down, delay and then amount.
MacroEvent Ev(uint8_t code, uint16_t down, uint32_t delay, uint8_t amount = 0) {
    MacroEvent e{};
    e.code = code;
    e.amount = amount;
    e.down = down;
    e.delay = delay;
    return e;
}

class EditorItems : public ::testing::Test {
protected:
    void SetUp() override {
        saved = gVar.limits;
        // The tests below rely on 4095 being the longest delay and on 168 being the most events
        // kept; the saved limits come back in TearDown.
        gVar.limits = MacroLimits{1, 4095, 168, 506, 20, 255};
    }
    void TearDown() override { gVar.limits = saved; }
    MacroLimits saved{};
};

TEST_F(EditorItems, RecordEventsBecomeItemsWithTheirDelays) {
    StMacro macro{};
    NewMacro(&macro, L"m");
    // A non-zero delay adds a delay item after its event, and a zero delay adds none. The press
    // with 30 becomes press then delay 30, and the release becomes a lone release.
    macro.events[0] = Ev('A', 1, 30);
    macro.events[1] = Ev('A', 0, 0);
    macro.events[2] = Ev(kEvWheelDown, 0, 5, 3);
    macro.events[3] = Ev(kEvMoveLeft, 0, 0, 7);
    const std::vector<MacroItem> expected{{kItemPress, 'A'}, {kItemDelay, 30}, {kItemRelease, 'A'},
                                          AmountItem(kItemWheel, kEvWheelDown, 3), {kItemDelay, 5},
                                          AmountItem(kItemMove, kEvMoveLeft, 7)};
    EXPECT_EQ(MacroItemsFromRecord(macro), expected);
}

TEST_F(EditorItems, WritingFoldsDelaysAndDropsWhatPrecedesTheFirstPress) {
    struct Case {
        const char* what;
        std::vector<MacroItem> items;
        std::vector<MacroEvent> slots;
        size_t itemsLeft;
    } cases[] = {
        {"two delays after a press make one of 50 ms",
         {{kItemPress, 'A'}, {kItemDelay, 30}, {kItemDelay, 20}, {kItemRelease, 'A'}},
         {Ev('A', 1, 50), Ev('A', 0, 0)}, 3},
        {"three delays make 60 ms and the events after them stay",
         {{kItemPress, 'A'}, {kItemDelay, 30}, {kItemDelay, 20}, {kItemDelay, 10}, {kItemRelease, 'A'},
          {kItemPress, 'B'}},
         {Ev('A', 1, 60), Ev('A', 0, 0), Ev('B', 1, 0)}, 4},
        {"releases and delays before the first press go",
         {{kItemRelease, 'X'}, {kItemDelay, 5}, {kItemPress, 'A'}},
         {Ev('A', 1, 0)}, 1},
        {"wheel and movement keep their amounts",
         {{kItemPress, 'A'}, AmountItem(kItemWheel, kEvWheelUp, 2), {kItemDelay, 9}, AmountItem(kItemMove, kEvMoveDown, 4)},
         {Ev('A', 1, 0), Ev(kEvWheelUp, 0, 9, 2), Ev(kEvMoveDown, 0, 0, 4)}, 4},
    };
    // Not const: MacroItemsToRecord also rewrites the item list, folding runs of delays into one
    // item and dropping what comes before the first press. For example, four items become three.
    for (Case& c : cases) {
        StMacro macro{};
        NewMacro(&macro, L"m");
        MacroItemsToRecord(c.items, &macro);
        for (size_t i = 0; i < c.slots.size(); ++i) {
            EXPECT_EQ(macro.events[i].code, c.slots[i].code) << c.what << " slot " << i;
            EXPECT_EQ(macro.events[i].down, c.slots[i].down) << c.what << " slot " << i;
            EXPECT_EQ(macro.events[i].amount, c.slots[i].amount) << c.what << " slot " << i;
            EXPECT_EQ(macro.events[i].delay, c.slots[i].delay) << c.what << " slot " << i;
        }
        // The slot after the last written event must hold the end mark.
        EXPECT_TRUE(IsEndOfEvents(macro.events[c.slots.size()])) << c.what;
        EXPECT_EQ(c.items.size(), c.itemsLeft) << c.what;
    }
}

TEST_F(EditorItems, ARecordWithMoreEventsThanTheLimitLoadsAndKeepsTheLimit) {
    StMacro macro{};
    NewMacro(&macro, L"m");
    // Every slot is filled with alternating presses and releases that have no delay, so each event
    // becomes exactly one item.
    for (int i = 0; i < kMacroEventSlots; ++i) macro.events[i] = Ev('A', uint16_t(i % 2 == 0), 0);
    std::vector<MacroItem> items = MacroItemsFromRecord(macro);
    EXPECT_EQ(items.size(), 168u);
    items.push_back({kItemPress, 'Z'});
    // Writing cuts the list back to the limit of 168, dropping the added 'Z' press, and slot 168
    // ends the events.
    MacroItemsToRecord(items, &macro);
    EXPECT_EQ(items.size(), 168u);
    EXPECT_TRUE(IsEndOfEvents(macro.events[168]));
}

TEST_F(EditorItems, RecorderDropsKeyRepeatsAndKeysBeyondTheLimit) {
    MacroRecorder recorder;
    recorder.Start();
    std::vector<MacroItem> items;
    EXPECT_TRUE(recorder.Take('A', false, 1000, true, items));
    // A second press of 'A' with no release between is a repeat: it is refused and adds nothing.
    EXPECT_FALSE(recorder.Take('A', false, 1030, true, items)); // repeat
    EXPECT_TRUE(recorder.Take('A', true, 1100, true, items));
    EXPECT_TRUE(recorder.Take('B', false, 1100, true, items));  // no gap: no delay item
    // The gap from 1100 to 9000 is 7900 ms, cut to the longest delay of 4095.
    EXPECT_TRUE(recorder.Take('B', true, 9000, true, items));   // cut to the longest delay
    const std::vector<MacroItem> expected{{kItemPress, 'A'}, {kItemDelay, 100}, {kItemRelease, 'A'},
                                          {kItemPress, 'B'}, {kItemDelay, 4095}, {kItemRelease, 'B'}};
    EXPECT_EQ(items, expected);

    // Without auto delay no delay items; 200 keys with a limit of 168 keep the first 168.
    recorder.Start();
    items.clear();
    // The keys alternate A and B, and i % 4 ≥ 2 marks the releases: A and B are pressed, then A
    // and B released, and so on. The fourth argument false turns off delay items.
    for (int i = 0; i < 200; ++i) recorder.Take(UINT('A' + i % 2), i % 4 >= 2, DWORD(i * 10), false, items);
    EXPECT_EQ(items.size(), 168u);
    for (const MacroItem& item : items) EXPECT_NE(item.kind, kItemDelay);
}

TEST_F(EditorItems, NewBulletHoldsItsShots) {
    StMacro bullet{};
    // The default bullet holds five shots of two events each. Each shot is a left-button event
    // (down 20, delay 10) and a move (down 0x0A00, delay 20), so the end mark falls in slot 10.
    NewBullet(&bullet, NewBulletParams{});
    for (int shot = 0; shot < 5; ++shot) {
        EXPECT_EQ(bullet.events[2 * shot].code, kEvLeftButton);
        EXPECT_EQ(bullet.events[2 * shot].down, 20);
        EXPECT_EQ(bullet.events[2 * shot].delay, 10u);
        EXPECT_EQ(bullet.events[2 * shot + 1].code, kBulletMoveCode);
        EXPECT_EQ(bullet.events[2 * shot + 1].down, 0x0A00);
        EXPECT_EQ(bullet.events[2 * shot + 1].delay, 20u);
    }
    EXPECT_TRUE(IsEndOfEvents(bullet.events[10]));
    EXPECT_EQ(bullet.autoDelay, uint32_t(kEvLeftButton));

    NewBulletParams continuous;
    continuous.continuous = true;
    // Continuous: a single left-button event with down 0, then the five moves, ending at slot 6.
    NewBullet(&bullet, continuous);
    EXPECT_EQ(bullet.events[0].code, kEvLeftButton);
    EXPECT_EQ(bullet.events[0].down, 0);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(bullet.events[i].code, kBulletMoveCode);
    EXPECT_TRUE(IsEndOfEvents(bullet.events[6]));
}

TEST_F(EditorItems, BulletItemsRoundTripAndFold) {
    StMacro bullet{};
    NewBulletParams two;
    two.shots = 2;
    NewBullet(&bullet, two);
    bullet.events[4] = Ev(kEvRightButton, 1, 0, 1);  // press
    bullet.events[5] = Ev(kEvRightButton, 0, 7, 1);  // release
    // The move's down word holds −3 in its low byte and −100 in its high byte; items[11] reads
    // them back as signed values.
    bullet.events[6] = Ev(kBulletMoveCode, uint16_t(uint8_t(-3)) | uint16_t(uint8_t(-100) << 8), 0);
    std::vector<BulletItem> items = BulletItemsFromRecord(bullet);
    // Two shots make slots 0 to 3 and items 0 to 7; the three added slots give items 8 to 11. The
    // delay 7 on the release becomes its own delay item.
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[8], BulletKeyItem(kBulletPress, kEvRightButton));
    EXPECT_EQ(items[9], BulletKeyItem(kBulletRelease, kEvRightButton));
    EXPECT_EQ(items[10], BulletDelayItem(7));
    EXPECT_EQ(items[11], BulletMoveItem(-3, -100));
    EXPECT_EQ(BulletWeight(items), 2 * 1 + 3 * 2);

    StMacro written = bullet;
    BulletItemsToRecord(items, &written);
    // Writing the items back reproduces the events byte for byte.
    EXPECT_EQ(std::memcmp(written.events, bullet.events, sizeof bullet.events), 0);

    // A delay at the start is dropped: a slot without code and delay would end the list.
    std::vector<BulletItem> leading{BulletDelayItem(5), BulletDelayItem(6), BulletMoveItem(0, 1), BulletDelayItem(2),
                                    BulletDelayItem(3)};
    BulletItemsToRecord(leading, &written);
    // The leading delays 5 and 6 are dropped, and the trailing delays 2 and 3 fold into one delay
    // of 5 on the move.
    EXPECT_EQ(leading, (std::vector<BulletItem>{BulletMoveItem(0, 1), BulletDelayItem(5)}));
    EXPECT_EQ(written.events[0].code, kBulletMoveCode);
    EXPECT_EQ(written.events[0].delay, 5u);
    EXPECT_TRUE(IsEndOfEvents(written.events[1]));
}

} // namespace
