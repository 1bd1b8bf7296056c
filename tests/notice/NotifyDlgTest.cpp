/*
 * Tests for CNotifyDlg, a notice window built on a skin picture. TextBands divides the picture
 * into value, optional second-value and title bands. NoticeTest creates the notice hidden at 50,50
 * from the staged skin picture. ShowNotice shows it at opacity 200 and holds it there before it
 * fades out. A new notice restarts the hold, and a click hides it at once. The loop must be pumped
 * for its timers to run.
 */
#include <gtest/gtest.h>

#include "app/Folders.h"
#include "support/TestSupport.h"
#include "ui/windows/NotifyDlg.h"
#include "ui/framework/MessagePump.h"

namespace {
// Runs the message loop for `ms` milliseconds so the notice's timers fire.
void PumpFor(DWORD ms) {
    PumpMessagesFor(ms);
}

class NoticeTest : public testing::Test {
protected:
    void SetUp() override {
        SetProgramDir(testsupport::ExecutableFolder());  // the staged skins\notify.png
        notice.m_nLeft = 50;
        notice.m_nTop = 50;
        ASSERT_TRUE(notice.CreateNotice(nullptr));
    }
    CNotifyDlg notice;
};
}  // namespace

// With height 150, the bands start at 15. Without a second line, each band is 150 / 3 = 50: value
// 15 to 65, title 65 to 115. With one, each is 150 / 4 = 37: value 15 to 52, second value 52 to
// 89, title from 89.
TEST(NoticeBands, ThirdsWithoutSecondLineAndQuartersWithIt) {
    CNotifyDlg::Bands three = CNotifyDlg::TextBands(240, 150, false);
    EXPECT_EQ(three.value.top, 15);
    EXPECT_EQ(three.value.bottom, 65);
    EXPECT_EQ(three.title.top, 65);
    EXPECT_EQ(three.title.bottom, 115);
    EXPECT_TRUE(IsRectEmpty(&three.secondValue));

    CNotifyDlg::Bands four = CNotifyDlg::TextBands(240, 150, true);
    EXPECT_EQ(four.value.bottom, 15 + 37);
    EXPECT_EQ(four.secondValue.top, 15 + 37);
    EXPECT_EQ(four.secondValue.bottom, 15 + 74);
    EXPECT_EQ(four.title.top, 15 + 74);
    EXPECT_EQ(four.title.right, 240);
}

TEST_F(NoticeTest, StartsHiddenAtItsPositionWithThePictureSize) {
    EXPECT_FALSE(notice.IsWindowVisible());
    RECT rc = notice.GetWindowRect();
    EXPECT_EQ(rc.left, 50);
    EXPECT_EQ(rc.top, 50);
    EXPECT_EQ(rc.right - rc.left, 240);  // notify.png of the default skin
    EXPECT_EQ(rc.bottom - rc.top, 150);
}

TEST_F(NoticeTest, HoldsThenFadesOutAndANewNoticeStartsOver) {
    notice.ShowNotice(L"", L"1600", L"", L"DPI-3");
    EXPECT_TRUE(notice.IsWindowVisible());
    // Opacity right after showing: the value held until the fade starts.
    EXPECT_EQ(notice.CurrentOpacity(), 200);
    PumpFor(100);
    notice.ShowNotice(L"", L"3200", L"", L"DPI-4");  // a second change restarts the hold at full opacity
    EXPECT_EQ(notice.ValueText(), L"3200");
    EXPECT_EQ(notice.CurrentOpacity(), 200);
    // 300 ms after the restart, the notice is still shown at full opacity, since the second call
    // started the hold over.
    PumpFor(300);
    EXPECT_TRUE(notice.IsWindowVisible());
    EXPECT_EQ(notice.CurrentOpacity(), 200);  // still holding
    // By 1500 ms more, the fade has ended and the window is hidden.
    PumpFor(1500);
    EXPECT_FALSE(notice.IsWindowVisible());
}

TEST_F(NoticeTest, ClickHidesAtOnceAndKeysAreSwallowed) {
    notice.ShowNotice(nullptr, L"X - 800", L"Y - 400", L"DPI-1");
    // Escape returns 0 and leaves the notice shown; only a click hides it.
    EXPECT_EQ(notice.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0), 0);
    EXPECT_TRUE(notice.IsWindowVisible());
    notice.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_FALSE(notice.IsWindowVisible());
}
