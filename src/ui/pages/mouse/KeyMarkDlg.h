#pragma once
// CKeyMarkDlg: the mouse picture beside the key page. It lights the mark of the key row under the pointer
// (for the key page), switches to the second picture (view buttons) and shows the mouse lighting page's
// live preview: the lit places of the picture (its mask "ms_mk.skn") take the effect's colours frame by
// frame. The preview runs only while it can be seen: the picture and the lighting page are shown, the main
// window is neither hidden nor minimised, and no modal window holds it (SetPreviewPaused).

#include "ui/controls/PreviewColours.h"
#include "ui/pages/common/PreviewPicture.h"
#include "ui/pages/mouse/MousePicture.h"
#include "ui/pages/mouse/MousePreview.h"

class CKeyMarkDlg : public CPreviewPicture, public IMousePicture {
public:
    explicit CKeyMarkDlg(IPageHost& host);

    void HighlightKey(int index) override;
    void ShowSecondPicture(bool second) override;
    void ShowViewGroup(int group) override { ShowSecondPicture(group == 2); }
    void LoadSkin(const SkinImage* mainBackground) override;

    // Starts the preview of `block` (kind 0: the picture unlit).
    void SetPreview(const MousePreviewBlock& block);
    int HighlightedKey() const { return m_nHighlight; }
    void NextFrame() override;
    // The picture as shown now (with the preview's colours).
    const SkinImage* ShownPicture() const;

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    // Frames while the preview moves and the first picture is shown.
    bool FramesWanted() const override;
    int FrameInterval() const override;
    void ReleaseFrame() override;
    void RepaintFrame() override;

private:
    void LoadPictures(const SkinImage* mainBackground);
    void PaintFrame();
    // The pressed and the second picture are composed when first needed: most users never light a mark
    // or switch the view, and each costs as much memory as the picture itself.
    const SkinImage* PressedPicture();
    const SkinImage* SecondPicture();

    SkinImagePtr m_imgPressed;
    SkinImagePtr m_imgSecond;
    bool m_bPressedMade = false;
    bool m_bSecondMade = false;
    CMaskedPicture m_picture; // the normal picture with its lit places
    bool m_bSecond = false;
    int m_nHighlight = -1;
    CMousePreview m_preview;
};
