#pragma once
// CPageSet: the pages of the main window, by slot. It makes a device's pages (in the fixed order of the
// window's start-up, each hidden) when the device is first shown or one of its pages is first asked for,
// so a start shows the first device without composing the pictures of the others. It shows the pages of
// one device, passes the window's notifications on (profile, mode, device, texts, skin, apply, preview
// pause) to the pages made so far, and destroys them. A page made later takes the current state (profile,
// mode, device, texts, skin) as it is made. The window keeps the tab buttons and places the open tab's
// page; everything else about pages is here.

#include <array>
#include <functional>
#include <memory>

#include "ui/host/MainPage.h"

class CPageSet {
public:
    // Notes which devices have pages (as hidden children of the host's window): the mouse picture, the key
    // page and the tab pages (lift-off only with ShowLOD), the keyboard pages, the pad pages.
    void Create(IPageHost& host, bool mouse, bool keyboard, bool pad);
    void Destroy();

    // The page of a slot, with its device's pages made first if they are not yet; null when the slot stays
    // empty.
    CMainPage* Page(PageSlot slot) const;
    // The page of a slot when its device's pages have been made; null otherwise (nothing is made).
    CMainPage* Made(PageSlot slot) const { return slot >= 0 && slot < kPageSlotCount ? m_pages[slot].get() : nullptr; }
    CMainPage* TabPage(int tab) const { return tab >= 0 && tab <= TabOfSlot(kSlotMouseCustom) ? Page(MouseTabSlot(tab)) : nullptr; }
    // The picture page of a device (mouse picture, keyboard colour page, pad picture), whose lighting
    // preview the window pauses while a modal window runs.
    CMainPage* PictureOf(DeviceKind kind) const;

    void ForEach(const std::function<void(CMainPage&)>& visit) const;
    void ForEachOf(DeviceKind kind, const std::function<void(CMainPage&)>& visit) const;

    // Shows the pages of `kind` that are not tab pages and hides every other page's window, tab pages
    // included (the window opens a tab afterwards).
    void ShowDevice(DeviceKind kind);
    void HideTabPages();

    // Notifications the window passes on.
    void ProfileChanged() const { ForEach([](CMainPage& page) { page.LoadFromProfile(); }); }
    void ModeChanged() const { ForEachOf(kMouseDevice, [](CMainPage& page) { page.OnModeChange(); }); }
    void DeviceChanged(DeviceKind kind, bool present) const {
        ForEachOf(kind, [present](CMainPage& page) { page.OnDeviceChange(present); });
    }
    void TextsChanged() const { ForEach([](CMainPage& page) { page.LoadTexts(); }); }
    void SkinChanged(const SkinImage* background) const {
        ForEach([background](CMainPage& page) { page.LoadSkin(background); });
    }
    // Before an apply of `kind`: the pages write their pending edits into the profile.
    void StoreEdits(DeviceKind kind) const { ForEachOf(kind, [](CMainPage& page) { page.StoreToProfile(); }); }
    void HostVisibilityChanged() const { ForEach([](CMainPage& page) { page.OnHostVisibility(); }); }
    void SetPreviewPaused(DeviceKind kind, bool paused) const {
        if (CMainPage* picture = PictureOf(kind)) picture->SetPreviewPaused(paused);
    }

private:
    // Makes the pages of `kind` unless they were made (or are being made) already.
    void MakeDevice(DeviceKind kind) const;
    void CreateSlot(PageSlot slot) const;

    IPageHost* m_host = nullptr;
    // By device kind: its pages are still to be made.
    mutable std::array<bool, kPadDevice + 1> m_bPending{};
    mutable std::array<std::unique_ptr<CMainPage>, kPageSlotCount> m_pages;
};
