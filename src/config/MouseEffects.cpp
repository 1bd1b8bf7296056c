/*
 * Builds the mouse lighting effect table gVar.ms.LedOpt in two steps. FillBuiltInMouseEffects
 * clears the table and copies in one of four built-in row sets, chosen by the mouse's traits, each
 * with its own eight-colour list. ReadMouseEffectKeys then lays the LedOpt%d keys of section MS
 * over that set. MouseEffectCount counts the offered entries from the start, so the first entry
 * that is not offered ends the list.
 */
#include "config/MouseEffects.h"

#include <cstring>
#include <cwchar>

#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "config/IniSection.h"

namespace {

// code / first level / second level / kind / flag / colour count
struct EffectRow {
    // Fields follow the order of MouseEffectOpt from code to colourNum, which is how FillSet and
    // SetRow copy them.
    int code, level1, level2, kind, flag, colours;
};

constexpr EffectRow kSetA[] = {{1, 1, 0, 1, 0, 0}, {2, 0, 1, 0, 0, 1},  {3, 1, 0, 0, 0, 7}, {4, 1, 0, 0, 0, 0},
                               {5, 1, 0, 0, 0, 0}, {6, 0, 0, 0, 0, 8},  {7, 0, 0, 0, 0, 2}, {8, 1, 0, 0, 0, 0},
                               {9, 1, 0, 0, 0, 0}, {10, 1, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0}};
constexpr EffectRow kSetB[] = {{1, 1, 0, 1, 0, 0}, {2, 0, 1, 0, 0, 1},  {3, 1, 0, 0, 0, 7},  {4, 1, 0, 0, 0, 0},
                               {5, 1, 0, 0, 0, 0}, {6, 0, 0, 0, 0, 8},  {7, 0, 0, 0, 0, 2},  {8, 1, 0, 0, 0, 0},
                               {9, 1, 0, 0, 0, 0}, {10, 1, 0, 0, 0, 0}, {11, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
// When ShowReaction is 2, this row replaces the tenth entry of set B and adds the flag switch and
// seven colour buttons.
constexpr EffectRow kSetBReactionTenth = {10, 1, 0, 0, 1, 7};
constexpr EffectRow kSetC[] = {{1, 0, 1, 0, 0, 1}, {2, 1, 0, 0, 0, 1}, {3, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};
constexpr EffectRow kSetD[] = {
    {1, 0, 1, 0, 1, 1}, {2, 1, 0, 0, 0, 7}, {3, 1, 0, 0, 0, 0}, {4, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}};

constexpr COLORREF kColoursAB[kMouseEffectColours] = {RGB(255, 0, 0),   RGB(0, 0, 255),    RGB(0, 255, 0),
                                                      RGB(128, 0, 255), RGB(250, 198, 3),  RGB(250, 3, 106),
                                                      RGB(250, 0, 250), RGB(255, 255, 255)};
constexpr COLORREF kColoursCD[kMouseEffectColours] = {RGB(255, 0, 0),     RGB(0, 255, 0),   RGB(0, 0, 255),
                                                      RGB(0, 255, 255),   RGB(255, 255, 0), RGB(255, 0, 255),
                                                      RGB(255, 255, 255), RGB(255, 128, 0)};

template <size_t N> void FillSet(const EffectRow (&rows)[N], const COLORREF (&colours)[kMouseEffectColours]) {
    // A set longer than the 15-entry table fails to compile instead of writing past LedOpt.
    static_assert(N <= kMouseEffects);
    for (size_t i = 0; i < N; ++i) {
        MouseEffectOpt& e = gVar.ms.LedOpt[i];
        e.offered = 1;
        e.code = rows[i].code;
        e.level1Shown = rows[i].level1;
        e.level2Shown = rows[i].level2;
        e.kindShown = rows[i].kind;
        e.flagShown = rows[i].flag;
        e.colourNum = rows[i].colours;
        // Every entry of a set gets the same eight colours; only colourNum decides how many of
        // them the page shows.
        std::memcpy(e.colours, colours, sizeof e.colours);
    }
}

void SetRow(MouseEffectOpt& e, const EffectRow& row) {
    e.code = row.code;
    e.level1Shown = row.level1;
    e.level2Shown = row.level2;
    e.kindShown = row.kind;
    e.flagShown = row.flag;
    e.colourNum = row.colours;
}

} // namespace

void FillBuiltInMouseEffects() {
    // Clearing first leaves every entry past the chosen set with offered 0, so MouseEffectCount
    // stops there.
    std::memset(gVar.ms.LedOpt, 0, sizeof gVar.ms.LedOpt);
    switch (ConfiguredMouseTraits().effects) {
    case MouseEffectSet::A:
        FillSet(kSetA, kColoursAB);
        break;
    case MouseEffectSet::B:
        FillSet(kSetB, kColoursAB);
        // Index 9 is LedOpt10. ShowReaction must already hold its configured value when this runs.
        if (gVar.ms.ShowReaction == 2) SetRow(gVar.ms.LedOpt[9], kSetBReactionTenth);
        break;
    case MouseEffectSet::D:
        FillSet(kSetD, kColoursCD);
        break;
    case MouseEffectSet::C:
        FillSet(kSetC, kColoursCD);
        break;
    }
}

void ReadMouseEffectKeys(const IniSection& ms) {
    // Code, five switches, then eight red-green-blue triples: 6 + 8 × 3 = 30.
    constexpr int kMaxNumbers = 6 + kMouseEffectColours * 3; // 30
    for (int n = 1; n <= kMouseEffects; ++n) {
        wchar_t key[16];
        swprintf(key, 16, L"LedOpt%d", n);
        uint8_t v[kMaxNumbers] = {};
        int count = ms.ByteList(key, 10, v, kMaxNumbers);
        // Only an absent key leaves the built-in entry as it is. A key given past the built-in set
        // turns a cleared entry into an offered one.
        if (count == 0) continue; // absent: the entry stays as it is
        MouseEffectOpt& e = gVar.ms.LedOpt[n - 1];
        e.offered = 1;
        // A code of 255 stands for the key's own number, so LedOpt4=255 gives code 4.
        e.code = v[0] == 255 ? n : v[0];
        int* shown[] = {&e.level1Shown, &e.level2Shown, &e.kindShown, &e.flagShown, &e.colourNum};
        // Only the switches actually given are overwritten. For example, "3 1" sets code 3 and
        // level1Shown 1, and the other three keep their built-in values.
        for (int i = 1; i < count && i <= 5; ++i)
            *shown[i - 1] = v[i];
        // The page has eight colour buttons at most.
        if (e.colourNum > kMouseEffectColours) e.colourNum = kMouseEffectColours;
        // Any number past the sixth replaces all eight colours. Numbers not given read as 0
        // because v starts zeroed: with nine numbers, colour 1 comes from v[6..8] and colours 2 to
        // 8 become black.
        if (count > 6)
            for (int c = 0; c < kMouseEffectColours; ++c)
                e.colours[c] = RGB(v[6 + 3 * c], v[7 + 3 * c], v[8 + 3 * c]);
    }
}

// Stops at the first entry that is not offered. If LedOpt13 is given but entry 12 is not offered,
// entry 13 is never counted.
int MouseEffectCount() {
    int count = 0;
    while (count < kMouseEffects && gVar.ms.LedOpt[count].offered)
        ++count;
    return count;
}
