#pragma once
// CKeyMarkDlg: the mouse picture beside the key page. It lights the mark of the key row under the pointer
// (for the key page), switches to the second picture (view buttons) and shows the mouse lighting page's
// live preview: the lit places of the picture (its mask "ms_mk.skn") take the effect's colours frame by
// frame. The preview runs only while it can be seen: the picture and the lighting page are shown, the main
// window is neither hidden nor minimised, and no modal window holds it (SetPreviewPaused).

#include "ui/controls/PreviewColours.h"
#include "ui/host/MainPage.h"
#include "ui/host/PauseCount.h"
#include "ui/host/MousePicture.h"
#include "ui/pages/mouse/MousePreview.h"

class CKeyMarkDlg : public CMainPage, public IMousePicture {
public:
    explicit CKeyMarkDlg(IPageHost& host);
    bool CreatePage();

    void HighlightKey(int index) override;
    void ShowSecondPicture(bool second) override;
    void ShowViewGroup(int group) override { ShowSecondPicture(group == 2); }
    void SetPreviewPaused(bool paused) override;
    void OnHostVisibility() override;
    void LoadSkin(const SkinImage* mainBackground) override;

    // Starts the preview of `block` (kind 0: the picture unlit).
    void SetPreview(const MousePreviewBlock& block);
    // Whether frames are being made now (the preview's timer runs).
    bool PreviewRunning() const { return m_bTimer; }
    int HighlightedKey() const { return m_nHighlight; }
    // Computes the next frame and paints it at once (the timer's work; the benchmark times it).
    void NextFrame();
    // The picture as shown now (with the preview's colours).
    const SkinImage* ShownPicture() const;

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void LoadPictures(const SkinImage* mainBackground);
    void PaintFrame();
    // Starts or stops the frame timer as the preview can be seen or not.
    void UpdateTimer();
    bool PreviewVisible() const;

    SkinImagePtr m_imgPressed;
    SkinImagePtr m_imgSecond;
    CMaskedPicture m_picture; // the normal picture with its lit places
    bool m_bSecond = false;
    int m_nHighlight = -1;
    CMousePreview m_preview;
    CPauseCount m_pause;
    bool m_bTimer = false;
};
