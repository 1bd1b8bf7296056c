// Texts with places for values.
#include <gtest/gtest.h>

#include "text/TextFill.h"

// Each %s takes the next value in order; a %s with no value left becomes empty, and other percent
// signs are copied unchanged.
TEST(TextFill, PlacesAreFilledInOrderAndMissingValuesLeaveThemEmpty) {
    EXPECT_EQ(FillText(L"%s kept as %s.", {L"a", L"b"}), L"a kept as b.");
    EXPECT_EQ(FillText(L"no %s here: %s", {L"one"}), L"no one here: ");
    EXPECT_EQ(FillText(L"none", {L"x"}), L"none");
    EXPECT_EQ(FillText(L"100% %d %", {}), L"100% %d %");
    // A value is inserted verbatim, so a marker inside a value is never filled again.
    EXPECT_EQ(FillText(L"%s", {L"%s"}), L"%s");
}
