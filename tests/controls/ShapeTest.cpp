// The window shape cut from a skinned window's background by a colour.
#include <gtest/gtest.h>

#include "controls/ControlsTestSupport.h"

using namespace controlstest;

TEST(WindowShapePixels, ColourWithinTenIsCutOutAndZeroKeepsTheRectangle) {
    // A white window behind, then a window whose left band is magenta, the next band magenta + 10, then
    // magenta + 11 and dark grey.
    HostWindow behind(50, 50, 300, 120, 0xFFFFFFFF);
    HostWindow shaped(100, 100, 200, 40, 0xFF303030);
    uint32_t* pixels = shaped.m_imgBackground->Pixels();
    const uint32_t bands[4] = {0xFFFF00FF, 0xFFF50AF5, 0xFFF40BF4, 0xFF303030};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) pixels[y * 200 + x] = bands[x / 50];
    shaped.ShapeByColour(RGB(255, 0, 255), 0x0A0A0A);
    shaped.Invalidate();
    Pump(100);
    EXPECT_EQ(ScreenPixel(shaped.m_hWnd, 25, 20), 0xFFFFFFu);   // cut: the white window shows
    EXPECT_EQ(ScreenPixel(shaped.m_hWnd, 75, 20), 0xFFFFFFu);   // within 10: cut
    EXPECT_EQ(ScreenPixel(shaped.m_hWnd, 125, 20), 0xF40BF4u);  // 11 away: kept
    EXPECT_EQ(ScreenPixel(shaped.m_hWnd, 175, 20), 0x303030u);
    shaped.ShapeByColour(0, 0x0A0A0A);
    shaped.Invalidate();
    Pump(100);
    EXPECT_EQ(ScreenPixel(shaped.m_hWnd, 25, 20), 0xFF00FFu);
}
