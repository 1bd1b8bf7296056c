// The keyboard preview's arithmetic without a window: the marquee's walks by marquee type and layout, and
// the colourful breathing variants.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "ui/pages/keyboard/KeyOrders.h"
#include "ui/pages/keyboard/KeyboardPreview.h"

namespace {

// Six keys of the standard keyboard's top left corner, three rows of two, F1 standing above the 1 key.
std::vector<KbPreviewKey> Corner() {
    return {{{0, 0, 10, 10}, 27},   {{20, 0, 30, 10}, 112}, {{0, 20, 10, 30}, 192},
            {{20, 20, 30, 30}, 49}, {{0, 40, 10, 50}, 9},   {{20, 40, 30, 50}, 81}};
}

std::vector<int> Codes(const std::vector<int>& sequence, const std::vector<KbPreviewKey>& keys) {
    std::vector<int> codes;
    for (int i : sequence)
        codes.push_back(keys[i].code);
    return codes;
}

TEST(KeyboardPreview, TheMarqueeWalksTheKeysByItsTypeAndTheKeyboardLayout) {
    struct Case {
        int type, layout;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {kMarqueeRows, 0, {27, 112, 192, 49, 9, 81}},
        {kMarqueeSnake, 0, {27, 112, 49, 192, 9, 81}},
        // The standard columns put F1 in the third column, after the 1 and Q keys' column.
        {kMarqueeColumns, 0, {27, 192, 9, 49, 81, 112}},
        {7, 0, {27, 112, 192, 49, 9, 81}}, // an unknown type walks the rows
        // A picture of its own: by the keys' places, where F1 stands above the 1 key.
        {kMarqueeRows, 1, {27, 112, 192, 49, 9, 81}},
        {kMarqueeSnake, 1, {27, 112, 49, 192, 9, 81}},
        {kMarqueeColumns, 1, {27, 192, 9, 112, 49, 81}},
    };
    const std::vector<KbPreviewKey> keys = Corner();
    for (const Case& c : cases)
        EXPECT_EQ(Codes(MarqueeSequence(c.type, c.layout, keys), keys), c.codes) << c.type << " " << c.layout;

    // Keys the tables do not know are walked by their places; keys the picture lacks are left out.
    std::vector<KbPreviewKey> odd = {{{0, 0, 10, 10}, 200}, {{20, 0, 30, 10}, 201}, {{0, 20, 10, 30}, 202}};
    EXPECT_EQ(Codes(MarqueeSequence(kMarqueeSnake, 0, odd), odd), (std::vector<int>{200, 201, 202}));
    EXPECT_TRUE(MarqueeSequence(kMarqueeRows, 0, {}).empty());
}

TEST(KeyboardPreview, TheMarqueeLightsTwelveKeysBackwardsFromItsPlaceAlongItsWalk) {
    std::vector<KbPreviewKey> keys;
    for (int i = 0; i < 16; ++i) // one row of 16 letters, given right to left
        keys.push_back({{(15 - i) * 20, 0, (15 - i) * 20 + 18, 18}, 'A' + i});
    CKeyboardPreview preview;
    KbPreviewBlock block;
    block.code = 5;
    block.paomaType = kMarqueeRows;
    block.layout = 1;
    preview.Start(block, keys);
    // The walk starts at the leftmost key (the last given); the second along the walk is not lit yet (the
    // keys behind the start come round from the walk's end).
    EXPECT_NE(preview.Colours()[15], 0u);
    EXPECT_EQ(preview.Colours()[14], 0u);
    for (int step = 0; step < 20; ++step)
        preview.Step();
    int lit = 0;
    for (COLORREF c : preview.Colours())
        lit += c != 0;
    EXPECT_EQ(lit, 12);
}

TEST(KeyboardPreview, ColourfulBreathingTakesSevenColoursInTurnOrFixesOnePerKey) {
    std::vector<KbPreviewKey> keys;
    for (int i = 0; i < 8; ++i)
        keys.push_back({{i * 20, 0, i * 20 + 18, 18}, 'A' + i});
    KbPreviewBlock block;
    block.code = 3;
    block.first = 4;
    block.colourful = true;

    block.respireType = 1;
    CKeyboardPreview inTurn;
    inTurn.Start(block, keys);
    for (COLORREF c : inTurn.Colours())
        EXPECT_EQ(c, 0x0000FFu); // all red first
    std::vector<COLORREF> seen = {0x0000FF};
    for (int step = 0; step < 2000 && seen.size() < 8; ++step) {
        inTurn.Step();
        const std::set<COLORREF> now(inTurn.Colours().begin(), inTurn.Colours().end());
        ASSERT_EQ(now.size(), 1u) << "every key breathes in the same colour";
        if (*now.begin() != seen.back()) seen.push_back(*now.begin());
    }
    EXPECT_EQ(seen,
              (std::vector<COLORREF>{0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x0000FF}));

    block.respireType = 0;
    CKeyboardPreview fixed;
    fixed.Start(block, keys);
    const std::vector<COLORREF> first = fixed.Colours();
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(first[i] == 0x0000FF || first[i] == 0x00FF00 || first[i] == 0xFF0000 || first[i] == 0xFF00FF);
        if (i > 0) {
            EXPECT_NE(first[i], first[i - 1]) << "neighbours differ";
        }
    }
    for (int step = 0; step < 200; ++step)
        fixed.Step();
    EXPECT_EQ(fixed.Colours(), first);
}

} // namespace
