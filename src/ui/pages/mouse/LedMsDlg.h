#pragma once
// CLedMsDlg: what the mouse lighting pages share beyond the lighting page base: the page sits under the
// lighting tab on the tab card, edits the current mouse mode's lighting and previews on the mouse picture.

#include <vector>

#include "ui/pages/common/LedDlg.h"
#include "ui/pages/mouse/MousePreview.h"

struct MouseMode;

class CLedMsDlg : public CLedDlg {
public:
    // `height` is the page's height; the width is the tab's.
    CLedMsDlg(IPageHost& host, int height) : CLedDlg(host, kMouseDevice, kSlotMousePicture), m_nHeight(height) {}

    // The preview block of preview kind `kind` (MousePreviewBlock) with a page's speed (1-3), brightness
    // (1-4), direction and switched-on colours; kind 0 shows nothing.
    static MousePreviewBlock BuildPreviewOfKind(int kind, int speed, int brightness, bool up,
                                                const std::vector<COLORREF>& colours);

protected:
    void Place() override;
    void TakeBackdrop(const SkinImage* mainBackground) override;

    // The current mouse mode of `record` (null: the current profile); null when there is none.
    MouseMode* ModeOf(ProfileRecord* record) const;
    // Shows `block` on the mouse picture, when the mouse shows effects and the page showed a profile.
    void ShowPreview(const MousePreviewBlock& block);

    bool m_bLoaded = false; // previews only after the page showed a profile

private:
    int m_nHeight;
};
