// The capture rules of the key-entry box, fed key messages with chosen tick counts.
#include <gtest/gtest.h>

#include <vector>

#include "config/GlobalVars.h"
#include "ui/controls/KeyCapture.h"

namespace {

struct Step {
    UINT code;
    bool release;
    DWORD tick;
};

// Runs the steps through a fresh capture with its own history; returns the captured value.
uint32_t Capture(bool singleKey, bool modifierBoxes, std::initializer_list<Step> steps) {
    KeyCaptureHistory history;
    KeyCapture capture(singleKey, modifierBoxes, history);
    for (const Step& s : steps) capture.Take(s.code, s.release, s.tick);
    return capture.Value();
}

constexpr uint32_t Key(uint8_t modifiers, uint8_t key1) { return modifiers | (uint32_t(key1) << 8); }

}  // namespace

TEST(KeyCapture, CombinationRules) {
    gVar.KbType = 0;
    struct Case {
        const char* what;
        bool singleKey, modifierBoxes;
        std::vector<Step> steps;
        uint32_t expected;
    } cases[] = {
        {"left Ctrl then A within a second", false, false,
         {{VK_LCONTROL, false, 10000}, {'A', false, 10500}}, Key(0x01, 'A')},
        {"A again after two seconds stands alone", false, false,
         {{VK_LCONTROL, false, 10000}, {'A', false, 10500}, {'A', true, 10600}, {'A', false, 12600}}, Key(0, 'A')},
        {"left Ctrl pressed and released twice", false, false,
         {{VK_CONTROL, false, 10000}, {VK_CONTROL, true, 10100}, {VK_CONTROL, false, 10200}, {VK_CONTROL, true, 10300}},
         Key(0x01, 0)},
        {"right Ctrl after left Ctrl starts over", false, false,
         {{VK_LCONTROL, false, 10000}, {VK_RCONTROL, false, 10100}}, Key(0x10, 0)},
        {"Ctrl, Shift and a key", false, false,
         {{VK_CONTROL, false, 10000}, {VK_SHIFT, false, 10100}, {'K', false, 10200}}, Key(0x03, 'K')},
        {"a held key repeats its press: ignored", false, false,
         {{'Q', false, 10000}, {'Q', false, 11500}, {'Q', false, 13000}}, Key(0, 'Q')},
        {"single key: left Ctrl then A leaves A", true, false,
         {{VK_LCONTROL, false, 10000}, {'A', false, 10100}}, Key(0, 'A')},
        {"modifier boxes: Shift changes nothing", false, true,
         {{VK_SHIFT, false, 10000}, {'A', false, 10100}}, Key(0, 'A')},
        {"right-hand modifiers", false, false,
         {{VK_RMENU, false, 10000}, {VK_RWIN, false, 10050}, {VK_RSHIFT, false, 10100}}, Key(0x40 | 0x80 | 0x20, 0)},
    };
    for (const Case& c : cases) {
        KeyCaptureHistory history;
        KeyCapture capture(c.singleKey, c.modifierBoxes, history);
        for (const Step& s : c.steps) capture.Take(s.code, s.release, s.tick);
        EXPECT_EQ(capture.Value(), c.expected) << c.what;
    }
}

TEST(KeyCapture, HeldKeyRepeatsDoNotRestartTheSecond) {
    // The repeated press is ignored entirely, so it does not count as a new press time either.
    EXPECT_EQ(Capture(false, false, {{VK_SHIFT, false, 10000}, {VK_SHIFT, false, 10900}, {'B', false, 11100}}),
              Key(0, 'B'));
}

TEST(KeyCapture, HistoryIsSharedByAllBoxes) {
    KeyCaptureHistory shared;
    KeyCapture first(false, false, shared);
    first.Take('Z', false, 5000);
    KeyCapture second(false, false, shared);
    // The same press seen by the next box is the last key message: ignored.
    EXPECT_FALSE(second.Take('Z', false, 5100));
    EXPECT_TRUE(second.Take('Z', true, 5200) == false);
    EXPECT_TRUE(second.Take('Z', false, 5300));
}

TEST(KeyCapture, CodesAreAdjustedForTheRightHandKeysAndTheInputMethod) {
    struct Case {
        UINT code;
        LPARAM flags;
        UINT ime;
        UINT expected;
    } cases[] = {
        {VK_CONTROL, 1 << 24, 0, VK_RCONTROL},
        {VK_CONTROL, 0, 0, VK_CONTROL},
        {VK_MENU, 1 << 24, 0, VK_RMENU},
        {VK_SHIFT, 0x36 << 16, 0, VK_RSHIFT},  // right Shift's scan code has bit 20 set
        {VK_SHIFT, 0x2A << 16, 0, VK_SHIFT},
        {VK_PROCESSKEY, 0, 'J', 'J'},
        {'A', 1 << 24, 0, 'A'},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyCapture::AdjustCode(c.code, c.flags, c.ime), c.expected) << c.code;
}

// The modifier boxes of a key entry follow the modifiers held with a key (box bits: Ctrl 0x01, Shift 0x02,
// Alt 0x04, Win 0x08); a modifier let go alone, or no longer held at the next key, gives its tick back.
TEST(PressedModifierBoxes, ModifiersHeldWithAKeyTickTheirBoxes) {
    struct Press {
        UINT code;
        bool release;
    };
    struct Case {
        const char* what;
        uint8_t clicked; // boxes the user ticked before the keys
        std::vector<Press> keys;
        uint8_t expected;
    } cases[] = {
        {"Ctrl+Shift+A",
         0,
         {{VK_CONTROL, false}, {VK_SHIFT, false}, {'A', false}, {'A', true}, {VK_SHIFT, true}, {VK_CONTROL, true}},
         0x03},
        {"right Alt ticks the Alt box", 0, {{VK_RMENU, false}, {'A', false}}, 0x04},
        {"Shift pressed and let go alone", 0, {{VK_SHIFT, false}, {VK_SHIFT, true}}, 0},
        {"Ctrl+A, then B alone", 0, {{VK_CONTROL, false}, {'A', false}, {VK_CONTROL, true}, {'B', false}}, 0},
        {"a clicked Win box stays", 0x08, {{VK_CONTROL, false}, {'A', false}, {VK_CONTROL, true}, {'B', false}}, 0x08},
        {"Shift let go alone keeps a clicked Shift box", 0x02, {{VK_SHIFT, false}, {VK_SHIFT, true}}, 0x02},
    };
    for (const Case& c : cases) {
        PressedModifierBoxes pressed;
        uint8_t boxes = c.clicked;
        for (const Press& p : c.keys)
            boxes = pressed.Take(p.code, p.release, boxes);
        EXPECT_EQ(boxes, c.expected) << c.what;
    }
}
