#pragma once
// What every page and dialog of the main window is given: the main window itself, the current profile,
// the device models with their drivers, the skin's background and the window's layout, and one way to ask
// for a device to be written. Pages never reach into the main window otherwise, so a page is its own files
// plus one line in ui/pages/PageList.h.

#include <windows.h>

#include "device/hid/DeviceKind.h"

class CProfileFiller;
class CMainPage;
struct MainWindowLayout;
struct ProfileRecord;
struct SkinImage;


// Where a page lives in the main window. The mouse tabs follow in tab order (see MouseTab).
enum PageSlot : int {
    kSlotMousePicture,  // the mouse picture at ptMsMarkDlg
    kSlotMouseKeys,     // the mouse key page
    kSlotMouseDpi,      // the six mouse tab pages, in the order of MouseTab
    kSlotMouseLighting,
    kSlotMouseSystem,
    kSlotMouseReportRate,
    kSlotMouseLiftOff,
    kSlotMouseCustom,
    kSlotKeyboardColour,   // the keyboard picture with its keys
    kSlotKeyboardLighting, // in the left panel
    kSlotPadPicture,
    kSlotPadLighting, // in the left panel
    kPageSlotCount,
};

// The slot of mouse tab `tab` (0 to 5), and the tab of a slot (-1 for a slot that is no tab).
inline constexpr PageSlot MouseTabSlot(int tab) {
    return static_cast<PageSlot>(kSlotMouseDpi + tab);
}
inline constexpr int TabOfSlot(PageSlot slot) {
    return slot >= kSlotMouseDpi && slot <= kSlotMouseCustom ? slot - kSlotMouseDpi : -1;
}
// The device whose pages a slot holds.
inline constexpr DeviceKind DeviceOfSlot(PageSlot slot) {
    return slot <= kSlotMouseCustom ? kMouseDevice : slot <= kSlotKeyboardLighting ? kKeyboardDevice : kPadDevice;
}

class IPageHost {
public:
    virtual ~IPageHost() = default;
    // The main window: the parent of the pages and the owner of their dialogs and boxes.
    virtual HWND Window() = 0;
    // The profile the pages edit in place; null while there is none.
    virtual ProfileRecord* CurrentProfile() = 0;
    // What a page may ask of a device kind's model: the profile's layout for it (its key sets, its keypad
    // Enter). Pages store their edits in the profile and ask for a request; they never talk to a device.
    // Null when the configuration has no such device.
    virtual CProfileFiller* Model(DeviceKind kind) = 0;
    virtual bool DevicePresent(DeviceKind kind) = 0;
    // A page stored a change: with the option ApplyNow the device's apply thread writes the parts named by
    // `flags` now; without it nothing happens and the apply button writes everything later.
    virtual void RequestApply(DeviceKind kind, DWORD flags) = 0;
    // The main window's picture (pages cut their backdrops from it) and where everything sits.
    virtual const SkinImage* Background() = 0;
    virtual const MainWindowLayout& Layout() = 0;
    // The left panel of the background tinted with the pop-up colour: the keyboard and pad lighting pages'
    // backdrop.
    virtual const SkinImage* TintedPanel() = 0;
    // Another page (a lighting page previews on its device's picture); null when there is none.
    virtual CMainPage* PageAt(PageSlot slot) = 0;
};
