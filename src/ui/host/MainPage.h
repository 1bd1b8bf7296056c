#pragma once
// CMainPage: a page or picture that lives inside the main window (the mouse picture and key page, the
// mouse tab pages, the keyboard and pad pages). Every page edits the current profile in place and reaches
// the window only through its page host. The page set tells it when to show the profile again, when to
// take new texts or pictures, when to write its pending edits into the profile (before an apply), and when
// to hold its lighting preview still (while a modal window runs). A page that has nothing to do for one of
// these keeps the empty default.

#include <memory>
#include <string>

#include "ui/controls/SkinDialog.h"
#include "ui/framework/resource.h"
#include "ui/host/PageHost.h"

class CMainPage : public CSkinDialog {
public:
    explicit CMainPage(IPageHost& host, UINT templateId = IDD_CHILD_PAGE)
        : CSkinDialog(templateId, host.Window()), m_host(host) {}

    // Shows the current profile again (after a profile change, a restore or a device's own change).
    virtual void LoadFromProfile() {}
    // The profile's current mouse mode changed; mouse pages show the new mode's values.
    virtual void OnModeChange() { LoadFromProfile(); }
    // A device of the page's kind was found again (`present`) or went away.
    virtual void OnDeviceChange(bool present) { (void)present; }
    // Takes the texts of the text table again (after a language change).
    virtual void LoadTexts() {}
    // Takes its pictures again from the current skin folder; `mainBackground` is the main window's new
    // picture, from which the page cuts its backdrop.
    virtual void LoadSkin(const SkinImage* mainBackground) { (void)mainBackground; }
    // Writes edits it has not stored yet into the current profile (before an apply).
    virtual void StoreToProfile() {}
    // Stops (true) or resumes (false) the lighting preview of a picture page.
    virtual void SetPreviewPaused(bool paused) { (void)paused; }
    // The main window was shown, hidden, minimised or restored: a picture page checks again whether its
    // preview can be seen (it makes no frames while it cannot).
    virtual void OnHostVisibility() {}
    // The mouse key page and the mouse picture show key group / picture 1 or 2 (the view buttons).
    virtual void ShowViewGroup(int group) { (void)group; }
    // The mouse key page shows key set 0 to 2 (chosen with the keyboard's key-set switch keys).
    virtual void ShowKeySet(int keySet) { (void)keySet; }
    // The DPI page selects DPI level `index` (chosen with the mouse's DPI button).
    virtual void SelectDpiLevel(int index) { (void)index; }
    // While true, the main window hands the page the presses of real keys (KeyPress, with the virtual-key
    // code, right-hand keys told apart) instead of processing them (a key-reactive lighting preview).
    virtual bool TakesKeyPresses() const { return false; }
    virtual void KeyPress(UINT vk) { (void)vk; }

protected:
    // Draws `text` in the configured text colour with the UI font, on one line vertically centred in
    // `rect` (cut with an ellipsis when it does not fit).
    static void DrawLabel(HDC dc, const std::wstring& text, const RECT& rect, UINT format = DT_LEFT);
    // The same, word-wrapped from the top of `rect` (an instruction of several lines).
    static void DrawParagraph(HDC dc, const std::wstring& text, const RECT& rect);

    IPageHost& m_host;
};

// Makes a page of one slot as a hidden child of the host's window; null when it cannot be made.
using PageFactory = std::unique_ptr<CMainPage> (*)(IPageHost& host);

// The usual factory body: a page of class `Page` made with its CreatePage, or null when that fails.
template <typename Page> std::unique_ptr<CMainPage> MakePage(IPageHost& host) {
    auto page = std::make_unique<Page>(host);
    if (!page->CreatePage()) return nullptr;
    return page;
}
