#pragma once
// CPreviewPicture: the base of the device pictures that show their lighting page's live preview (the
// mouse, keyboard and pad pictures). Frames come on a timer only while the preview can be seen: the
// picture and its lighting page are shown, the main window is not minimised, no modal window holds it
// (SetPreviewPaused) and the picture has frames to make (FramesWanted).

#include <cstdint>
#include <vector>

#include "ui/host/MainPage.h"
#include "ui/pages/common/PauseCount.h"

class CPreviewPicture : public CMainPage {
public:
    // `lightingSlot` is the page whose preview the picture shows.
    CPreviewPicture(IPageHost& host, PageSlot lightingSlot) : CMainPage(host), m_lightingSlot(lightingSlot) {}

    // Creates the page hidden; false when the window cannot be made.
    bool CreatePage();
    void SetPreviewPaused(bool paused) override;
    void OnHostVisibility() override;

    // Whether frames are being made now (the preview's timer runs).
    bool PreviewRunning() const { return m_bTimer; }
    // Computes the next frame and paints it at once (the timer's work; the benchmark times it).
    virtual void NextFrame() = 0;

protected:
    // Whether the preview has frames to make now, and how many milliseconds apart.
    virtual bool FramesWanted() const = 0;
    virtual int FrameInterval() const = 0;
    // While the picture itself is hidden (another device is shown) its painted frame may be given back
    // (the frame then shares the plain picture's pixels) and painted again when the picture is shown.
    virtual void ReleaseFrame() {}
    virtual void RepaintFrame() {}

    // Starts or stops the frame timer as the preview can be seen or not.
    void UpdateTimer();
    // Stops the frame timer at once (before a new preview starts).
    void StopTimer();
    bool PreviewVisible() const;
    bool PreviewPaused() const { return m_pause.Paused(); }
    // The lit places of a picture width x height from the mask `name` + ".skn" of the fixed skin folder;
    // empty (with a message) when the mask is missing and `missingSaid`, or has another size (the program
    // then closes).
    std::vector<uint8_t> LoadMask(const wchar_t* name, int width, int height, bool missingSaid) const;

    void OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    PageSlot m_lightingSlot;
    CPauseCount m_pause;
    bool m_bTimer = false;
};
