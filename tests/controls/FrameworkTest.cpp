// The window framework: modal loop, show-on-idle, reflection of owner-draw requests, subclassing.
#include <gtest/gtest.h>

#include "controls/ControlsTestSupport.h"
#include "ui/framework/Button.h"
#include "ui/framework/Dialog.h"
#include "ui/framework/resource.h"

using namespace controlstest;

namespace {

class ClosingDialog : public CDialog {
public:
    ClosingDialog() : CDialog(IDD_POPUP) {}
    bool everVisible = false;

protected:
    // Closing is posted, not sent, so it runs from the modal loop after initialisation returns.
    BOOL OnInitDialog() override {
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        // Any show request marks the dialog as having been visible.
        if (msg == WM_SHOWWINDOW && wParam) everVisible = true;
        return CDialog::WindowProc(msg, wParam, lParam);
    }
};

class DrawnButton : public CButton {
public:
    int draws = 0;
    int clicks = 0;

protected:
    bool OnReflectedDrawItem(DRAWITEMSTRUCT*) override {
        ++draws;
        // Returning true reports the draw as handled, so nothing else draws it.
        return true;
    }
    bool OnReflectedCommand(UINT code) override {
        if (code == BN_CLICKED) ++clicks;
        return false;  // the parent still sees the click
    }
};

class ButtonHost : public CDialog {
public:
    ButtonHost() : CDialog(IDD_POPUP) {}
    DrawnButton button;
    int parentClicks = 0;

protected:
    BOOL OnInitDialog() override {
        // The owner-draw style makes drawing requests reach the parent and be reflected to the
        // button.
        button.Create(L"x", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{10, 10, 60, 40}, m_hWnd, 77);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // Only id 77 is counted; other commands go to the base handler.
        if (LOWORD(wParam) == 77) {
            ++parentClicks;
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

}  // namespace

TEST(Framework, DialogClosedDuringInitEndsWithCancelAndNeverShows) {
    ClosingDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(dialog.everVisible);
    // After the modal loop ends, the window is gone and its handle is cleared.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST(Framework, OwnerDrawAndClicksAreReflectedToTheControl) {
    ButtonHost host;
    // The action is queued before DoModal and runs inside its loop once the dialog is visible;
    // EndDialog then lets DoModal return IDOK.
    When([&] { return host.m_hWnd && IsWindowVisible(host.m_hWnd); }, [&] {
        RedrawWindow(host.button.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        host.button.SendMessage(BM_CLICK);
        host.EndDialog(IDOK);
    });
    EXPECT_EQ(host.DoModal(), IDOK);
    EXPECT_GT(host.button.draws, 0);
    EXPECT_EQ(host.button.clicks, 1);
    // The click counts both on the button, through reflection, and on the parent, because the
    // button returned false.
    EXPECT_EQ(host.parentClicks, 1);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
}
