// The progress window: its position rule, and a real modal run driven by an apply thread that posts the
// positions, reads the painted fill back from the screen and closes the window.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "ApplyTestSupport.h"
#include "device/hid/ApplyProgress.h"
#include "app/SystemMessageBox.h"
#include "device/apply/ApplyThread.h"
#include "device/hid/HidDev.h"
#include "device/hid/HidDrv.h"
#include "ui/framework/GdiplusSession.h"
#include "ui/windows/ProgressDlg.h"

namespace {

constexpr int kWidth = 500;
constexpr int kHeight = 140;
constexpr COLORREF kBackground = RGB(0, 0, 200);
constexpr COLORREF kFill = RGB(0, 200, 0);
const RECT kFillRect{45, 101, 486, 123};

// A 24-bit picture of one colour.
void WriteBmp(const std::wstring& path, int width, int height, COLORREF colour) {
    int stride = (width * 3 + 3) & ~3;
    std::string bytes(54 + static_cast<size_t>(stride) * height, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int b = 0; b < 4; ++b)
            bytes[at + b] = static_cast<char>((v >> (8 * b)) & 0xFF);
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            size_t at = 54 + static_cast<size_t>(y) * stride + 3 * x;
            bytes[at] = static_cast<char>(GetBValue(colour));
            bytes[at + 1] = static_cast<char>(GetGValue(colour));
            bytes[at + 2] = static_cast<char>(GetRValue(colour));
        }
    testsupport::WriteFileBytes(path, bytes);
}

// A driver that reports its device present.
class PresentDriver : public CHidDrv {
public:
    HANDLE GetMainHandle() override { return reinterpret_cast<HANDLE>(1); }
};

// A device model whose apply plays a script against the progress window it is given.
class ScriptedModel : public CHidDev {
public:
    ScriptedModel() : CHidDev(1) { m_pDrv = new PresentDriver; }

    int Apply(ProfileRecord*, HWND window, UINT message, DWORD) override {
        if (!window) return 0;
        wchar_t title[64] = {};
        GetWindowTextW(window, title, 64);
        m_title = title;
        m_topmost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        RECT rect{};
        GetWindowRect(window, &rect);
        m_size = {rect.right - rect.left, rect.bottom - rect.top};
        // Enter, Escape and Space do not end the window.
        for (WPARAM key : {VK_ESCAPE, VK_RETURN, VK_SPACE})
            PostMessageW(window, WM_KEYDOWN, key, 0);
        PostMessageW(window, message, 50, 0);
        Sleep(400);
        m_stillOpen = IsWindowVisible(window) != FALSE;
        HDC dc = GetDC(window);
        m_leftOfEnd = GetPixel(dc, 250, 60); // the fill ends at 45 + 50 x 441 / 100 = 265
        m_rightOfEnd = GetPixel(dc, 280, 60);
        ReleaseDC(window, dc);
        PostMessageW(window, message, 150, 0);
        return m_result;
    }

    int m_result = 1;
    std::wstring m_title;
    bool m_topmost = false;
    SIZE m_size{};
    bool m_stillOpen = false;
    COLORREF m_leftOfEnd = CLR_INVALID;
    COLORREF m_rightOfEnd = CLR_INVALID;
};

class ProgressWindow : public ::testing::Test {
protected:
    void SetUp() override {
        WriteBmp(folder.file(L"progress_nr.bmp"), kWidth, kHeight, kBackground);
        WriteBmp(folder.file(L"progress_ov.bmp"), kWidth, kHeight, kFill);
    }

    // Prepares the window as the main window does for an apply.
    void Prepare(CProgressDlg& dlg) {
        dlg.SetImages(folder.file(L"progress_nr.bmp"), folder.file(L"progress_ov.bmp"));
        dlg.SetRange(0, 100);
        dlg.SetText(L"Writing settings", RECT{15, 12, 455, 32});
        dlg.SetFillRect(kFillRect);
        dlg.SetPos(0);
    }

    GdiplusSession gdiplus;
    testsupport::TempFolder folder;
    testsupport::MessageRecorder boxes;
};

TEST_F(ProgressWindow, PositionsOutsideTheRangeGoBackToTheMinimum) {
    CProgressDlg dlg(nullptr);
    Prepare(dlg);
    dlg.SetPos(40);
    EXPECT_EQ(dlg.GetPos(), 40);
    EXPECT_EQ(dlg.FillEnd(), 45 + 40 * 441 / 100);
    dlg.SetPos(150);
    EXPECT_EQ(dlg.GetPos(), 0);
    EXPECT_EQ(dlg.FillEnd(), 45);
    dlg.SetPos(-1);
    EXPECT_EQ(dlg.GetPos(), 0);
    dlg.SetPos(100);
    EXPECT_EQ(dlg.FillEnd(), 486);
}

TEST_F(ProgressWindow, AnApplyThreadDrivesTheModalWindowAndClosesIt) {
    auto rec = applytest::NewProfile();
    ScriptedModel model;
    CApplyThread thread;
    ASSERT_TRUE(thread.Start(&model, kKeyboardDevice, nullptr, applytest::SnapshotsOf(rec.get())));
    CProgressDlg dlg(nullptr);
    Prepare(dlg);
    ASSERT_TRUE(thread.RequestWithProgress());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL); // ended by the thread's WM_CLOSE
    thread.Stop();

    EXPECT_EQ(model.m_title, L"MyProgressDlg");
    EXPECT_TRUE(model.m_topmost);
    EXPECT_EQ(model.m_size.cx, kWidth);
    EXPECT_EQ(model.m_size.cy, kHeight);
    EXPECT_TRUE(model.m_stillOpen);
    EXPECT_EQ(model.m_leftOfEnd, kFill);
    EXPECT_EQ(model.m_rightOfEnd, kBackground);
    EXPECT_EQ(dlg.GetPos(), 0); // 150 is outside the range
    EXPECT_TRUE(boxes.messages.empty());
}

TEST_F(ProgressWindow, AFailedApplyShowsItsMessageOverTheWindowWhichStillCloses) {
    auto rec = applytest::NewProfile();
    ScriptedModel model;
    model.m_result = 0;
    CApplyThread thread;
    ASSERT_TRUE(thread.Start(&model, kPadDevice, nullptr, applytest::SnapshotsOf(rec.get())));
    CProgressDlg dlg(nullptr);
    Prepare(dlg);
    ASSERT_TRUE(thread.RequestWithProgress());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    thread.Stop();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, L"   Update settings failed!      ");
}

// A failed apply's message is a box of the apply thread. Stopping the thread (the program ends) does not wait
// for somebody to answer it.
TEST_F(ProgressWindow, StoppingTheThreadClosesAFailureBoxNobodyAnswered) {
    auto rec = applytest::NewProfile();
    ScriptedModel model;
    model.m_result = 0;
    CApplyThread thread;
    ASSERT_TRUE(thread.Start(&model, kPadDevice, nullptr, applytest::SnapshotsOf(rec.get())));
    SetSystemMessageHandler(nullptr); // the real box
    auto failureBox = [] {
        HWND box = FindWindowW(L"#32770", L"Error");
        DWORD process = 0;
        if (box) GetWindowThreadProcessId(box, &process);
        return process == GetCurrentProcessId() ? box : nullptr;
    };
    thread.Request(kApplyGeneral);
    for (int wait = 0; wait < 250 && !failureBox(); ++wait)
        Sleep(20);
    ASSERT_NE(failureBox(), nullptr);
    // Answers the box after 10 s, as a user would, so that a failing run ends.
    std::atomic<bool> answered{false}, stopped{false};
    std::thread user([&] {
        for (int wait = 0; wait < 500 && !stopped; ++wait)
            Sleep(20);
        if (HWND box = failureBox()) {
            answered = true;
            PostMessageW(box, WM_CLOSE, 0, 0);
        }
    });
    const DWORD start = GetTickCount();
    thread.Stop();
    const DWORD took = GetTickCount() - start;
    stopped = true;
    user.join();
    EXPECT_FALSE(answered) << "the stop waited for the box to be answered";
    EXPECT_LT(took, 5000u);
}

TEST_F(ProgressWindow, AMissingPictureEndsTheWindowAtOnce) {
    CProgressDlg dlg(nullptr);
    Prepare(dlg);
    dlg.SetImages(folder.file(L"progress_nr.bmp"), folder.file(L"missing.png"));
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, L"ProgressDlg skin loss");
}

} // namespace
