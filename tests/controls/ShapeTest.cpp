// The window shape cut from a skinned window's background by a colour.
#include <gtest/gtest.h>

#include "controls/ControlsTestSupport.h"
#include "ui/framework/resource.h"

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

TEST(Dragging, APressOnAPageMovesTheMainWindowNotThePage) {
    HostWindow main(100, 100, 300, 200);
    CSkinDialog page(IDD_CHILD_PAGE);
    ASSERT_TRUE(page.Create(main.m_hWnd));
    Pump();
    struct Case {
        DragVariant variant;
        HWND moved;
    } cases[] = {
        {DragVariant::PageInHost, nullptr},  // the grandparent: none here, the host has no parent
        {DragVariant::Picture, main.m_hWnd},
        {DragVariant::OwnWindow, page.m_hWnd},
        {DragVariant::MenusOnly, nullptr},
    };
    for (const Case& c : cases) {
        DragByBody(page.m_hWnd, c.variant);
        MSG msg;
        HWND target = nullptr;
        while (PeekMessageW(&msg, nullptr, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE)) {
            EXPECT_EQ(msg.wParam, static_cast<WPARAM>(HTCAPTION));
            target = msg.hwnd;
        }
        EXPECT_EQ(target, c.moved) << static_cast<int>(c.variant);
    }
    // A page inside a page host inside the main window: the main window moves.
    CSkinDialog host(IDD_CHILD_PAGE), inner(IDD_CHILD_PAGE);
    ASSERT_TRUE(host.Create(main.m_hWnd));
    ASSERT_TRUE(inner.Create(host.m_hWnd));
    DragByBody(inner.m_hWnd, DragVariant::PageInHost);
    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_NCLBUTTONDOWN, WM_NCLBUTTONDOWN, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, main.m_hWnd);
}
