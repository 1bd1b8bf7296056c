// Pictures decoded ahead of use: copies of the right picture while the prefetch lasts, the file itself
// afterwards and for anything the prefetch left out.
#include <gtest/gtest.h>

#include "controls/ControlsTestSupport.h"
#include "ui/controls/SkinImage.h"
#include "ui/controls/SkinPrefetch.h"

using namespace controlstest;
using testsupport::TempFolder;

namespace {

// Waits until the prefetch holds `path` (it runs on its own thread).
bool Prefetched(const std::wstring& path) {
    for (int i = 0; i < 200; ++i) {
        if (skinprefetch::CopyOf(path)) return true;
        Sleep(10);
    }
    return false;
}

}  // namespace

TEST(SkinPrefetch, HandsOutCopiesOfSmallPicturesUntilFinished) {
    TempFolder folder;
    WriteSolidPng(folder.file(L"small.png"), 12, 7, 0xFF102030);
    WriteSolidPng(folder.file(L"big.png"), 300, 20, 0xFF405060);

    skinprefetch::Start(folder.path(), 256);
    ASSERT_TRUE(Prefetched(folder.file(L"small.png")));
    EXPECT_EQ(skinprefetch::CopyOf(folder.file(L"big.png")), nullptr) << "wider than the limit";

    // Each load gets a picture of its own: changing one leaves the next untouched.
    SkinImagePtr first = SkinImage::Load(folder.file(L"small.png"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 12);
    EXPECT_EQ(first->ArgbAt(3, 3), 0xFF102030u);
    first->Pixels()[0] = 0;
    EXPECT_EQ(SkinImage::Load(folder.file(L"SMALL.PNG"))->ArgbAt(0, 0), 0xFF102030u);

    // After the prefetch the file on disk is what counts.
    skinprefetch::Finish();
    WriteSolidPng(folder.file(L"small.png"), 12, 7, 0xFF708090);
    EXPECT_EQ(skinprefetch::CopyOf(folder.file(L"small.png")), nullptr);
    EXPECT_EQ(SkinImage::Load(folder.file(L"small.png"))->ArgbAt(3, 3), 0xFF708090u);
}
