#pragma once
// Helpers of the controls suite: pictures written with GDI+ into a temporary program folder, reading the
// screen back, and acting on a modal box while its loop runs.

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "ui/controls/SkinDialog.h"

namespace controlstest {

// Writes a PNG of width x height; `pixel(x, y)` gives straight 0xAARRGGBB.
bool WritePng(const std::wstring& path, int width, int height, const std::function<uint32_t(int, int)>& pixel);
bool WriteSolidPng(const std::wstring& path, int width, int height, uint32_t argb);

// A temporary program folder with an empty "skins\" subfolder; gVar is cleared (so the current skin
// folder is the fixed one) and restored to zeros at the end.
class SkinFolderFixture {
public:
    SkinFolderFixture();
    ~SkinFolderFixture();
    std::wstring skins() const { return m_folder.path() + L"skins\\"; }
    std::wstring program() const { return m_folder.path(); }
    // A solid picture in the skins folder.
    void Solid(const std::wstring& name, int width, int height, uint32_t argb) const;
    // The pictures the skinned boxes use: background 500 x 200 (dark grey), buttons, check boxes, combo.
    void BoxSkin() const;

private:
    testsupport::TempFolder m_folder;
    std::wstring m_oldProgramDir;
};

// The colour (0x00RRGGBB) of the screen pixel at client point (x, y) of `window`.
uint32_t ScreenPixel(HWND window, int x, int y);
// Pumps the thread's messages for `ms` milliseconds (paints, posted messages).
void Pump(DWORD ms = 50);
// Runs `action` once on this thread after `delayMs`, from inside whatever message loop runs then
// (typically a modal box's).
void AfterDelay(DWORD delayMs, std::function<void()> action);
// Runs `action` as soon as `ready()` holds (checked every 20 ms from inside the running message loop, for at
// most 5 s; after that the action runs anyway and the test's own checks fail).
void When(std::function<bool()> ready, std::function<void()> action, DWORD timeoutMs = 5000);
// Runs `action` once a pop-up box is open and visible.
void WhenBoxOpen(std::function<void()> action);
// The open pop-up box (a dialog titled "TesselMsgTopWindow"), or null.
HWND FindBox();

// A shown, modeless pop-up at (left, top) of width x height with a plain background of `argb`, that
// records the messages its controls send it.
class HostWindow : public CSkinDialog {
public:
    struct Received {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };
    HostWindow(int left, int top, int width, int height, uint32_t argb = 0xFF000000);
    ~HostWindow() override;
    std::vector<Received> received;
    // Messages of this number received so far.
    std::vector<Received> Of(UINT msg) const;

protected:
    // WM_COMMAND as it reaches the window after the controls' own handling (reflection).
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

}  // namespace controlstest
