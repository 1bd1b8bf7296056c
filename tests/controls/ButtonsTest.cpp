// Skinned buttons: the loaders' checks and messages, and the drawn states on the screen.
#include <gtest/gtest.h>

#include "config/GlobalVars.h"
#include "controls/ControlsTestSupport.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/ComboBtn.h"
#include "ui/controls/MenuLibrary.h"

using namespace controlstest;

namespace {

// The colours are opaque 0xAARRGGBB values; the pixel checks compare them through Rgb, because
// ScreenPixel gives 0x00RRGGBB.
const uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

// A skin with a 40 x 20 button set: red normal, green over, blue pressed.
void ButtonSkin(const SkinFolderFixture& skin) {
    skin.Solid(L"b_nr.png", 40, 20, kRed);
    skin.Solid(L"b_ov.png", 40, 20, kGreen);
    skin.Solid(L"b_dn.png", 40, 20, kBlue);
}

// Drops the alpha byte so a picture colour matches a screen pixel, e.g. kRed 0xFFFF0000 becomes
// 0xFF0000.
uint32_t Rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// Counts each reflected draw request and then passes it on, so the button still paints while a
// test counts how often it was drawn.
class CountingButton : public CPngBtn {
public:
    int paints = 0;

protected:
    bool OnReflectedDrawItem(DRAWITEMSTRUCT* item) override {
        ++paints;
        return CPngBtn::OnReflectedDrawItem(item);
    }
};

}  // namespace

// The over picture is one pixel wider than the normal one, yet the loader returns 1 and still
// makes the button. The single message names the normal file, not the wide one.
TEST(ButtonLoaders, UnequalSizesAreReportedOnceAndTheButtonTakesTheNormalSize) {
    SkinFolderFixture skin;
    ButtonSkin(skin);
    skin.Solid(L"wide_ov.png", 41, 20, kGreen);
    HostWindow host(0, 0, 200, 100);
    testsupport::MessageRecorder recorder;
    CPngBtn button;
    // The host's background is passed as the backdrop. The button is placed at (10, 10) with
    // command id 300.
    EXPECT_EQ(LoadButtonFromSkin(host.m_hWnd, host.m_imgBackground.get(), nullptr, L"b_nr.png", L"wide_ov.png",
                                 L"b_dn.png", button, false, false, L"Go", 10, 10, 300),
              1);
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, L"The size of b_nr.png is not equal");
    EXPECT_EQ(recorder.messages[0].caption, L"");
    EXPECT_EQ(recorder.messages[0].type, static_cast<UINT>(MB_OK));
    ASSERT_TRUE(button.IsWindow());
    RECT rc = button.GetRectInParent();
    EXPECT_EQ(rc.right - rc.left, 40);
    EXPECT_EQ(rc.bottom - rc.top, 20);
    // Only the left edge is checked here, because the width and height come from the 40 x 20
    // normal picture.
    EXPECT_EQ(rc.left, 10);
}

TEST(ButtonLoaders, MissingOrAbsentPicturesGiveNoButton) {
    SkinFolderFixture skin;
    ButtonSkin(skin);
    HostWindow host(0, 0, 200, 100);
    testsupport::MessageRecorder recorder;
    CPngBtn missing, absent, files;
    // A named but missing over file returns 1 while leaving no window, so the return value alone
    // does not show that a button was made.
    EXPECT_EQ(LoadButtonFromSkin(host.m_hWnd, nullptr, nullptr, L"b_nr.png", L"nothere.png", L"b_dn.png", missing,
                                 false, false, nullptr, 0, 0),
              1);
    EXPECT_FALSE(missing.IsWindow());
    // A null over name is a different case: it returns 0 and also leaves no window.
    EXPECT_EQ(LoadButtonFromSkin(host.m_hWnd, nullptr, nullptr, L"b_nr.png", nullptr, L"b_dn.png", absent, false,
                                 false, nullptr, 0, 0),
              0);
    EXPECT_FALSE(absent.IsWindow());
    // Full paths: the message names the normal file as given.
    std::wstring nr = skin.skins() + L"b_nr.png", ov = skin.skins() + L"gone.png";
    recorder.messages.clear();
    // The over path points at a file that does not exist, and the expected message is the same
    // size message seen for unequal pictures.
    EXPECT_EQ(LoadButtonFromFiles(host.m_hWnd, nullptr, nullptr, nr.c_str(), ov.c_str(), nr.c_str(), files, false,
                                  false, nullptr, 0, 0),
              1);
    EXPECT_FALSE(files.IsWindow());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, L"The size of " + nr + L" is not equal");
}

TEST(ButtonLoaders, LoadersApplyTheOptionColoursAndTheTooltip) {
    SkinFolderFixture skin;
    ButtonSkin(skin);
    // These are set after the fixture is built, because its constructor clears gVar, and its
    // destructor clears them again for the next test.
    gVar.Btn_txt_clr_nr = RGB(1, 2, 3);
    gVar.Btn_txt_clr_ov = RGB(4, 5, 6);
    gVar.Btn_txt_clr_dn = RGB(7, 8, 9);
    gVar.FrameDebug = 1;
    HostWindow host(0, 0, 200, 100);
    CPngBtn button;
    // Both flags are true here, and the test expects a checkable button that has a tooltip window.
    LoadButtonFromSkin(host.m_hWnd, nullptr, nullptr, L"b_nr.png", L"b_ov.png", L"b_dn.png", button, true, true,
                       L"Apply", 0, 0);
    EXPECT_EQ(button.m_clrNormal, RGB(1, 2, 3));
    EXPECT_EQ(button.m_clrOver, RGB(4, 5, 6));
    EXPECT_EQ(button.m_clrDown, RGB(7, 8, 9));
    EXPECT_TRUE(button.m_bCheckable);
    EXPECT_TRUE(button.m_bFrameDebug);
    EXPECT_EQ(button.Caption(), L"Apply");
    EXPECT_NE(button.TooltipWindow(), nullptr);
}

// All three buttons are first built from the 40 x 20 set and then reskinned together through one
// call.
TEST(ButtonLoaders, ReskinGivesEveryButtonTheNewPicturesAndBackdrop) {
    SkinFolderFixture skin;
    ButtonSkin(skin);
    skin.Solid(L"n2.png", 30, 12, kBlue);
    HostWindow host(0, 0, 200, 100);
    CPngBtn row[3];
    for (int i = 0; i < 3; ++i)
        LoadButtonFromSkin(host.m_hWnd, nullptr, nullptr, L"b_nr.png", L"b_ov.png", L"b_dn.png", row[i], false, false,
                           nullptr, 10 + 50 * i, 10);
    // The over file does not exist, yet the call returns 1 and each button falls back to its new
    // normal picture.
    EXPECT_EQ(ReskinButtons(host.m_imgBackground.get(), host.m_hWnd, row, 3, L"n2.png", L"none.png", nullptr), 1);
    for (CPngBtn& b : row) {
        ASSERT_NE(b.NormalImage(), nullptr);
        EXPECT_EQ(b.NormalImage()->Width(), 30);
        ASSERT_NE(b.OverImage(), nullptr);  // an unreadable over picture falls back to the normal one
        EXPECT_EQ(b.OverImage()->ArgbAt(0, 0), kBlue);
        ASSERT_NE(b.Backdrop(), nullptr);
        // The backdrop keeps the 40-pixel width the buttons were created with, not the 30 of the
        // new normal picture.
        EXPECT_EQ(b.Backdrop()->Width(), 40);
    }
    // A null button array, or a null parent window on the next line, makes the call return 0.
    EXPECT_EQ(ReskinButtons(nullptr, host.m_hWnd, static_cast<CPngBtn*>(nullptr), 3, L"n2.png", nullptr, nullptr), 0);
    EXPECT_EQ(ReskinButtons(nullptr, nullptr, row, 3, L"n2.png", nullptr, nullptr), 0);
}

// The host sits at screen (100, 100), so ScreenPixel reads real screen pixels. Pump is called
// before each read so the repaint has reached the screen.
TEST(ButtonPixels, HoverAndPressShowTheirPicturesAndLeavingReturnsToNormal) {
    SkinFolderFixture skin;
    ButtonSkin(skin);
    HostWindow host(100, 100, 200, 100);
    CPngBtn button;
    LoadButtonFromSkin(host.m_hWnd, nullptr, nullptr, L"b_nr.png", L"b_ov.png", L"b_dn.png", button, false, false,
                       nullptr, 20, 20, 300);
    Pump();
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 5, 5), Rgb(kRed));
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    Pump();
    EXPECT_TRUE(button.IsHovering());
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 5, 5), Rgb(kGreen));
    button.SendMessage(WM_MOUSELEAVE);
    Pump();
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 5, 5), Rgb(kRed));
    // Pressing shows blue, and releasing over the button returns to red and sends exactly one
    // click. Hovering and leaving before that send no command.
    button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    Pump();
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 5, 5), Rgb(kBlue));
    button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 5, 5), Rgb(kRed));
    auto clicks = host.Of(WM_COMMAND);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(LOWORD(clicks[0].wParam), 300);
    EXPECT_EQ(HIWORD(clicks[0].wParam), BN_CLICKED);
}

// A hovered button moved away from under the mouse (a tab pushed down by an opened page) gets no leave
// message: it drops its hover picture itself, and one hidden while hovered shows again in its normal picture.
TEST(ButtonPixels, AButtonMovedOrHiddenFromUnderTheMouseLosesItsHoverPicture) {
    SkinFolderFixture skin;
    ButtonSkin(skin);
    HostWindow host(100, 100, 200, 100);
    CPngBtn button;
    LoadButtonFromSkin(host.m_hWnd, nullptr, nullptr, L"b_nr.png", L"b_ov.png", L"b_dn.png", button, false, false,
                       nullptr, 20, 20, 300);
    // The real cursor is parked at the screen corner. After the move nothing under it can put the
    // hover back, whatever the button's position.
    SetCursorPos(5, 5); // far from the button, wherever it goes
    Pump();
    // Checked at once: the move itself must drop the hover, not a leave message that may follow it.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(button.IsHovering());
    // (60, 40)-(100, 60) is in parent coordinates, and the check comes right after, with no pump
    // in between.
    button.MoveWindow(RECT{60, 40, 100, 60});
    EXPECT_FALSE(button.IsHovering());
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(button.IsHovering());
    // Hiding also clears the hover at once. After showing again, the button is expected to draw
    // its normal red.
    button.ShowWindow(SW_HIDE);
    EXPECT_FALSE(button.IsHovering());
    button.ShowWindow(SW_SHOW);
    Pump();
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 5, 5), Rgb(kRed));
}

// Checked shows the pressed blue. Once disabled, the box shows normal red even though it is still
// checked, because no separate disabled picture was loaded.
TEST(ButtonPixels, DisabledCheckedCheckBoxShowsTheDisabledPicture) {
    SkinFolderFixture skin;
    ButtonSkin(skin);
    HostWindow host(100, 100, 200, 100);
    CPngBtn box;
    LoadButtonFromSkin(host.m_hWnd, nullptr, nullptr, L"b_nr.png", L"b_ov.png", L"b_dn.png", box, true, false,
                       nullptr, 20, 20);
    box.SetChecked(true);
    Pump();
    EXPECT_EQ(ScreenPixel(box.m_hWnd, 5, 5), Rgb(kBlue));
    box.EnableWindow(false);
    Pump();
    EXPECT_EQ(ScreenPixel(box.m_hWnd, 5, 5), Rgb(kRed));
}

TEST(ButtonPixels, TransparentPartsShowTheParentsPicture) {
    SkinFolderFixture skin;
    // The left ten columns are fully transparent and the right ten are opaque red.
    WritePng(skin.skins() + L"ring_nr.png", 20, 20, [](int x, int) { return x < 10 ? 0x00000000u : kRed; });
    HostWindow host(100, 100, 200, 100, kGreen);
    CPngBtn button;
    POINT at{30, 30};
    // `at` is the button's position in the host's picture. Transparent pixels at x = 2 should
    // therefore show the green background taken from there.
    LoadButtonFromSkin(host.m_hWnd, host.m_imgBackground.get(), &at, L"ring_nr.png", L"ring_nr.png", L"ring_nr.png",
                       button, false, false, nullptr, at.x, at.y);
    Pump();
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 2, 5), Rgb(kGreen));
    EXPECT_EQ(ScreenPixel(button.m_hWnd, 15, 5), Rgb(kRed));
}

TEST(ButtonPixels, ButtonWithoutPicturesIsAnInvisibleClickableArea) {
    HostWindow host(100, 100, 200, 100, kGreen);
    CPngBtn area;
    // With no pictures loaded, the area is expected to draw nothing of its own.
    ASSERT_TRUE(area.CreateSkinned(host.m_hWnd, RECT{10, 10, 60, 40}, 301));
    Pump();
    EXPECT_EQ(ScreenPixel(host.m_hWnd, 150, 80), Rgb(kGreen));
    // (20, 20) of the host lies inside the area at (10, 10)-(60, 40), yet it still shows the
    // host's green.
    EXPECT_EQ(ScreenPixel(host.m_hWnd, 20, 20), Rgb(kGreen));
    // The invisible area still reports exactly one WM_COMMAND for a click.
    area.SendMessage(BM_CLICK);
    Pump();
    EXPECT_EQ(host.Of(WM_COMMAND).size(), 1u);
}

TEST(ButtonPixels, SettingTheSameCheckStateTwiceRepaintsOnce) {
    SkinFolderFixture skin;
    ButtonSkin(skin);
    HostWindow host(100, 100, 200, 100);
    CountingButton box;
    LoadButtonFromSkin(host.m_hWnd, nullptr, nullptr, L"b_nr.png", L"b_ov.png", L"b_dn.png", box, true, false,
                       nullptr, 20, 20);
    Pump();
    // The counter is reset only after the first paints have run, so the count covers just the two
    // SetChecked calls.
    box.paints = 0;
    box.SetChecked(true);
    Pump();
    // The state is unchanged this time, so no repaint is expected; the total stays at 1.
    box.SetChecked(true);
    Pump();
    EXPECT_EQ(box.paints, 1);
}

TEST(ButtonPixels, CaptionIsCentredWithoutOffsetAndStartsAtTheOffset) {
    HostWindow host(100, 100, 300, 100);
    // Black pictures and white caption text make the first bright column the left edge of the
    // text.
    SkinImagePtr black = SkinImage::Create(200, 24);
    for (int i = 0; i < 200 * 24; ++i) black->Pixels()[i] = 0xFF000000;
    auto leftmostText = [&](int offset) {
        CPngBtn button;
        // Each call builds its own 200 x 24 button at the same place, with command id 302.
        button.CreateSkinned(host.m_hWnd, RECT{10, 10, 210, 34}, 302);
        button.SetImages(black.get(), black.get(), black.get());
        button.m_clrNormal = RGB(255, 255, 255);
        button.SetCaption(L"IIIIIIII", offset);
        Pump();
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 24; ++y)
                if (ScreenPixel(button.m_hWnd, x, y) > 0x808080) return x;
        return -1;
    };
    int centred = leftmostText(0);
    int atTen = leftmostText(10);
    // Centred narrow text in a 200-pixel button should start well right of 60. With offset 10, a
    // few pixels of glyph bearing are allowed, so it starts between 10 and 13.
    EXPECT_GT(centred, 60);
    EXPECT_GE(atTen, 10);
    EXPECT_LE(atTen, 13);
}

TEST(ComboButton, SelectingByIndexAndIdFollowsTheListInUse) {
    gVar.BtnTips = 0;
    HostWindow host(100, 100, 300, 100);
    CComboBtn combo;
    ASSERT_TRUE(combo.CreateSkinned(host.m_hWnd, RECT{10, 10, 160, 32}, 303));
    // 25 items with ids 100 to 124, shown as "item 0" to "item 24".
    for (int i = 0; i < 25; ++i) combo.AddItem(100 + i, (L"item " + std::to_wstring(i)).c_str());
    EXPECT_EQ(combo.SelectId(119), 1);  // the 20th item
    EXPECT_EQ(combo.m_nSelected, 19);
    EXPECT_EQ(combo.Caption(), L"item 19");
    // Id 120 belongs to the 21st item. The lookup is expected to cover only the first 20, so it
    // returns 0 and leaves the value at 119.
    EXPECT_EQ(combo.SelectId(120), 0);  // beyond the first 20
    EXPECT_EQ(combo.m_nValue, 119);
    combo.SelectIndex(30);  // beyond the list: nothing changes
    EXPECT_EQ(combo.m_nValue, 119);
    combo.SelectIndex(-1);
    EXPECT_EQ(combo.Caption(), L"");
    EXPECT_EQ(combo.m_nValue, -1);
    EXPECT_EQ(combo.m_nSelected, -1);
    // With another list in use, ids added to the first list are no longer found.
    combo.m_nListInUse = 2;
    EXPECT_EQ(combo.SelectId(101), 0);
    // This item goes into list 2 and becomes its index 0. Its caption is expected to be cut to 39
    // characters.
    combo.AddItem(7, L"a very long item text that goes beyond thirty-nine characters");
    combo.SelectIndex(0);
    EXPECT_EQ(combo.Caption().size(), 39u);
}

TEST(ComboButton, AChoiceReachesTheParentEvenWhenItIsTheSameItem) {
    HostWindow host(100, 100, 300, 100);
    CComboBtn combo;
    ASSERT_TRUE(combo.CreateSkinned(host.m_hWnd, RECT{10, 10, 160, 32}, 304));
    combo.AddItem(5, L"five");
    combo.AddItem(6, L"six");
    // The message's wParam carries the chosen id. Choosing the current item again is still
    // reported, so two reports come from the first two sends.
    combo.SendMessage(kMsgMenuChoice, 6, 0);
    combo.SendMessage(kMsgMenuChoice, 6, 0);
    combo.SendMessage(kMsgMenuChoice, 99, 0);  // not in the list: nothing reported
    auto reports = host.Of(WM_COMMAND);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(LOWORD(reports[0].wParam), 304);
    // The report is a WM_COMMAND with the control id in the low word, notification code 0, and the
    // combo's handle in lParam.
    EXPECT_EQ(HIWORD(reports[0].wParam), 0);
    EXPECT_EQ(reinterpret_cast<HWND>(reports[0].lParam), combo.m_hWnd);
    EXPECT_EQ(combo.m_nValue, 6);
    // The button's own click is not passed on.
    host.received.clear();
    combo.SendMessage(BM_CLICK);
    Pump();
    EXPECT_TRUE(host.Of(WM_COMMAND).empty());
}

TEST(ComboButton, NearTheBottomOfTheScreenTheMenuOpensUpwards) {
    // The lower host is placed 70 pixels above this limit, so there is no room under its combo for
    // the menu.
    int screenBottom = GetSystemMetrics(SM_CYFULLSCREEN);
    HostWindow high(100, 50, 300, 60);
    HostWindow low(100, screenBottom - 70, 300, 60);
    CComboBtn top, bottom;
    top.CreateSkinned(high.m_hWnd, RECT{10, 10, 160, 32}, 305);
    bottom.CreateSkinned(low.m_hWnd, RECT{10, 10, 160, 32}, 306);
    RECT t = top.GetWindowRect(), b = bottom.GetWindowRect();
    // The menu opens below: at the combo's bottom edge, 2 pixels right of its left edge.
    EXPECT_EQ(top.MenuPosition(5).y, t.bottom);
    EXPECT_EQ(top.MenuPosition(5).x, t.left + 2);
    // Near the bottom, the test expects the menu for 5 items to start 100 pixels above the combo's
    // top.
    EXPECT_EQ(bottom.MenuPosition(5).y, b.top - 100);
}

TEST(ButtonPixels, ARepaintOfTheParentAloneDrawsTheControlsInTheirState) {
    SkinFolderFixture skin;
    ButtonSkin(skin);
    HostWindow host(100, 100, 200, 100, 0xFF202020);
    CPngBtn hovered, checkedBox;
    LoadButtonFromSkin(host.m_hWnd, nullptr, nullptr, L"b_nr.png", L"b_ov.png", L"b_dn.png", hovered, false, false,
                       nullptr, 10, 10);
    LoadButtonFromSkin(host.m_hWnd, nullptr, nullptr, L"b_nr.png", L"b_ov.png", L"b_dn.png", checkedBox, true, false,
                       nullptr, 10, 50);
    hovered.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    checkedBox.SetChecked(true);
    Pump();
    // Only the parent is invalidated: its one paint must show both controls as they are.
    RedrawWindow(host.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(ScreenPixel(hovered.m_hWnd, 5, 5), Rgb(kGreen));
    EXPECT_EQ(ScreenPixel(checkedBox.m_hWnd, 5, 5), Rgb(kBlue));
    // (150, 80) is away from both controls, at (10, 10) and (10, 50) of 40 x 20 each, so it must
    // keep the host's 0x202020.
    EXPECT_EQ(ScreenPixel(host.m_hWnd, 150, 80), 0x202020u);
}

TEST(ButtonLoaders, PartOfThePicturesWithPressedOffsetAndExtraImage) {
    SkinFolderFixture skin;
    // 60 x 20 pictures whose left half is red and right half green; the button uses the right half.
    for (const wchar_t* name : {L"part_nr.png", L"part_ov.png", L"part_dn.png"})
        WritePng(skin.skins() + name, 60, 20, [](int x, int) { return x < 30 ? kRed : kGreen; });
    HostWindow host(100, 100, 200, 100);
    CComboBtn combo;
    // Only the right, green half of each 60 x 20 picture is used.
    RECT part{30, 0, 60, 20};
    SkinImagePtr extra = SkinImage::Create(5, 5);
    // The loader is given a pressed offset (true), an extra 5 x 5 image and command id 320.
    EXPECT_EQ(LoadButtonFromSkinPart(host.m_hWnd, nullptr, nullptr, L"part_nr.png", L"part_ov.png", L"part_dn.png",
                                     combo, false, false, L"x", 10, 10, &part, true, extra.get(), 320),
              1);
    RECT rc = combo.GetRectInParent();
    // The width comes from the part (30), not from the 60-pixel file.
    EXPECT_EQ(rc.right - rc.left, 30);
    EXPECT_TRUE(combo.m_bPressedOffset);
    ASSERT_NE(combo.ExtraImage(), nullptr);
    EXPECT_EQ(combo.ExtraImage()->Width(), 5);
    Pump();
    // Client x = 2 is drawn from the part's left edge at x = 30 of the file, so it must be green,
    // not red.
    EXPECT_EQ(ScreenPixel(combo.m_hWnd, 2, 5), Rgb(kGreen));
}

TEST(ButtonLoaders, ButtonCutFromTheParentsPicture) {
    HostWindow host(100, 100, 200, 100, 0xFF123456);
    CPngBtn link;
    RECT at{20, 30, 120, 50};
    const SkinImage* bg = host.m_imgBackground.get();
    // The same picture serves as normal, over and pressed, and `at` gives both the placement and
    // the part cut from it.
    LoadButtonFromImages(host.m_hWnd, at, bg, bg, bg, &at, link, L"Home page", false, 321);
    ASSERT_TRUE(link.IsWindow());
    RECT rc = link.GetRectInParent();
    EXPECT_EQ(rc.left, 20);
    EXPECT_EQ(rc.bottom - rc.top, 20);
    Pump();
    // The button copies the host's own colour, so it looks like part of the parent's picture.
    EXPECT_EQ(ScreenPixel(link.m_hWnd, 1, 1), 0x123456u);
}
