/*
 * Supports the controls tests. It keeps one GDI+ session for the whole suite, writes PNG pictures
 * into a temporary program folder with a skins subfolder, reads pixels back from the screen, and
 * builds a host dialog that records what its controls send. Delayed actions are stored by
 * thread-timer id and run from whichever message loop dispatches the timer, so a test can act
 * inside a modal box's loop. When re-arms such an action every 20 ms until its condition holds or
 * its deadline passes.
 */
#include "controls/ControlsTestSupport.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/Folders.h"
#include "config/GlobalVars.h"
#include "ui/framework/GdiHolders.h"
#include "ui/framework/GdiplusSession.h"
#include "ui/framework/resource.h"
#include "ui/framework/MessagePump.h"

namespace controlstest {

namespace {

// GDI+ for the whole suite.
class GdiplusEnvironment : public testing::Environment {
public:
    void SetUp() override { m_session = std::make_unique<GdiplusSession>(); }
    void TearDown() override { m_session.reset(); }

private:
    std::unique_ptr<GdiplusSession> m_session;
};
// Registering at static initialisation makes GoogleTest set the session up before any test and
// tear it down after the last; GoogleTest owns the pointer.
const testing::Environment* const gdiplusEnvironment = testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

const CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// A function-local static is built on first use, so the map exists before any timer fires.
std::map<UINT_PTR, std::function<void()>>& PendingActions() {
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

// The thread timer is killed first so it fires only once. The action is moved out and erased
// before it runs, so an action that queues another one (as PollUntil does) adds to the map safely.
// An unknown id is ignored.
void CALLBACK RunPendingAction(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    auto found = PendingActions().find(id);
    if (found == PendingActions().end()) return;
    std::function<void()> action = std::move(found->second);
    PendingActions().erase(found);
    action();
}

}  // namespace

// Each pixel is set from the callback's straight ARGB value. Success means only that Save returned
// Ok.
bool WritePng(const std::wstring& path, int width, int height, const std::function<uint32_t(int, int)>& pixel) {
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, Gdiplus::Color(pixel(x, y)));
    return bitmap.Save(path.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok;
}

bool WriteSolidPng(const std::wstring& path, int width, int height, uint32_t argb) {
    return WritePng(path, width, height, [argb](int, int) { return argb; });
}

// The old program folder is saved first so the destructor can restore it. The skins folder is
// created because the fixture's pictures and the loaders use it.
SkinFolderFixture::SkinFolderFixture() : m_oldProgramDir(ProgramDir) {
    ClearGlobalVars();
    SetProgramDir(m_folder.path());
    CreateDirectoryW(skins().c_str(), nullptr);
}

SkinFolderFixture::~SkinFolderFixture() {
    SetProgramDir(m_oldProgramDir);
    ClearGlobalVars();
}

void SkinFolderFixture::Solid(const std::wstring& name, int width, int height, uint32_t argb) const {
    WriteSolidPng(skins() + name, width, height, argb);
}

void SkinFolderFixture::BoxSkin() const {
    Solid(L"msg_nr.png", 500, 200, 0xFF303030);
    Solid(L"msgico.png", 32, 32, 0xFFFFC000);
    Solid(L"exit_nr.png", 16, 16, 0xFF808080);
    Solid(L"exit_ov.png", 16, 16, 0xFFFFFFFF);
    Solid(L"button3_nr.png", 92, 27, 0xFF505050);
    Solid(L"button3_ov.png", 92, 27, 0xFF707070);
    Solid(L"Check_nr.png", 17, 17, 0xFF404040);
    Solid(L"Check_dn.png", 17, 17, 0xFF40A040);
    Solid(L"combo2_nr.png", 149, 22, 0xFF202020);
    Solid(L"combo2_ov.png", 149, 22, 0xFF404040);
}

// The screen DC is read, not the window's own DC, so whatever lies on top of the window at that
// point is what gets returned. GetPixel's 0x00BBGGRR is repacked as 0x00RRGGBB, e.g. pure red
// 0x0000FF becomes 0xFF0000.
uint32_t ScreenPixel(HWND window, int x, int y) {
    POINT at{x, y};
    ClientToScreen(window, &at);
    ScopedWindowDc screen(nullptr);
    COLORREF c = GetPixel(screen.get(), at.x, at.y);
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

void Pump(DWORD ms) {
    PumpMessagesFor(ms);
}

void AfterDelay(DWORD delayMs, std::function<void()> action) {
    // With no window, SetTimer makes a new thread timer id. The action is stored under that id
    // before any loop can dispatch it.
    UINT_PTR id = SetTimer(nullptr, 0, delayMs, &RunPendingAction);
    PendingActions()[id] = std::move(action);
}

namespace {
void PollUntil(std::function<bool()> ready, std::function<void()> action, DWORD deadline) {
    // Readiness is checked before the deadline, and once past the deadline the action still runs,
    // so the test's own checks report the failure.
    if (ready() || GetTickCount() > deadline) {
        action();
        return;
    }
    AfterDelay(20, [ready = std::move(ready), action = std::move(action), deadline]() mutable {
        PollUntil(std::move(ready), std::move(action), deadline);
    });
}
}  // namespace

void When(std::function<bool()> ready, std::function<void()> action, DWORD timeoutMs) {
    // The deadline is fixed once here, so re-arming through PollUntil does not extend it.
    PollUntil(std::move(ready), std::move(action), GetTickCount() + timeoutMs);
}

void WhenBoxOpen(std::function<void()> action) {
    When([] { return FindBox() != nullptr && IsWindowVisible(FindBox()); }, std::move(action));
}

// "#32770" is the system dialog class, so only dialogs with that caption are found.
HWND FindBox() { return FindWindowW(L"#32770", L"TesselMsgTopWindow"); }

HostWindow::HostWindow(int left, int top, int width, int height, uint32_t argb) : CSkinDialog(IDD_POPUP) {
    // The background picture is filled before Create, so the first paint already has it.
    m_imgBackground = SkinImage::Create(width, height);
    for (int i = 0; i < width * height; ++i) m_imgBackground->Pixels()[i] = argb;
    m_dragVariant = DragVariant::None;
    Create(nullptr);
    // The window is created without a parent, so left and top are screen coordinates. The update
    // and the short pump put the first paint on screen before any pixel is read.
    SetWindowPos(m_hWnd, HWND_TOP, left, top, width, height, SWP_SHOWWINDOW);
    UpdateWindow();
    Pump(30);
}

HostWindow::~HostWindow() {
    if (m_hWnd) ::DestroyWindow(m_hWnd);
}

// Returns copies, in the order received; the list itself is not changed.
std::vector<HostWindow::Received> HostWindow::Of(UINT msg) const {
    std::vector<Received> out;
    for (const Received& r : received)
        if (r.msg == msg) out.push_back(r);
    return out;
}

BOOL HostWindow::OnCommand(WPARAM wParam, LPARAM lParam) {
    received.push_back({WM_COMMAND, wParam, lParam});
    return TRUE;
}

LRESULT HostWindow::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Only private messages from WM_USER up to 0x7FFF are recorded, and every message still goes
    // on to the base window procedure.
    if (msg >= WM_USER && msg < 0x8000) received.push_back({msg, wParam, lParam});
    return CSkinDialog::WindowProc(msg, wParam, lParam);
}

}  // namespace controlstest
