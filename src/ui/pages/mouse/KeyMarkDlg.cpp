/*
 * Shows the mouse picture and keeps three versions of it: the normal picture, the pressed picture
 * and the second picture, each laid over the matching piece of the main background. LoadPictures
 * builds the normal picture with its mask and clears the other two, which are rebuilt on first use
 * through PressedPicture and SecondPicture. HighlightKey, ShowSecondPicture and SetPreview change
 * the state, and OnPaint draws the result. OnPaint draws the second picture when it is chosen,
 * otherwise the masked picture, then copies the lit key's piece from the pressed picture over it.
 * The timer drives the preview frames through NextFrame and PaintFrame, and only while
 * FramesWanted holds.
 */
#include "ui/pages/mouse/KeyMarkDlg.h"

#include <algorithm>

#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinPaths.h"
#include "ui/framework/GdiHolders.h"
#include "ui/framework/OffscreenBuffer.h"
#include "ui/host/MainWindowLayout.h"

namespace {

// Outline colour drawn around the client area when gVar.FrameDebug is set.
constexpr COLORREF kDebugFrame = 0x0000FF;

// The picture of `name` (fixed skin folder) over the main background's piece at `place`.
SkinImagePtr ComposedPicture(const wchar_t* name, const SkinImage* background, POINT place) {
    // If loading fails the result is null. If there is no background, or composing fails, the bare
    // picture is returned, so callers still get something to draw.
    SkinImagePtr picture = LoadFixedSkinImage(name);
    if (!picture) return nullptr;
    const RECT whole{0, 0, picture->Width(), picture->Height()};
    if (!background) return picture;
    SkinImagePtr composed = ComposeOnBackground(background, picture.get(), whole, place, whole.right, whole.bottom);
    return composed ? std::move(composed) : std::move(picture);
}

} // namespace

std::unique_ptr<CMainPage> CreateMousePicturePage(IPageHost& host) {
    return MakePage<CKeyMarkDlg>(host);
}

// Starts with no key lit, the first picture and no "made" flags, so nothing is composed until
// LoadPictures runs.
CKeyMarkDlg::CKeyMarkDlg(IPageHost& host) : CPreviewPicture(host, kSlotMouseLighting) {
    m_dragVariant = DragVariant::Picture;
}

BOOL CKeyMarkDlg::OnInitDialog() {
    LoadPictures(m_host.Background());
    const SkinImage* shown = ShownPicture();
    const POINT at = m_host.Layout().mousePicture;
    // The window takes the size of the picture it shows.
    SetWindowPos(m_hWnd, nullptr, at.x, at.y, ImageWidth(shown), ImageHeight(shown), SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CKeyMarkDlg::LoadPictures(const SkinImage* mainBackground) {
    const POINT at = m_host.Layout().mousePicture;
    SkinImagePtr normal = ComposedPicture(L"mouse\\mouse_nr.png", mainBackground, at);
    // Clearing the "made" flags makes the next use compose again over the new background, not
    // reuse a picture cut from the old one.
    m_imgPressed.reset();
    m_bPressedMade = false;
    // The second picture is shown now and then: made again at once; otherwise when first needed.
    m_imgSecond.reset();
    m_bSecondMade = false;
    if (m_bSecond) SecondPicture();
    // A lit mark needs the pressed picture at once, because OnPaint only reads m_imgPressed and
    // never composes.
    if (m_nHighlight >= 0) PressedPicture();
    m_picture.Clear();
    if (!normal) return;
    // The mask marks the lit places. The last argument tells LoadMask whether the lighting effect
    // is on.
    m_picture.Set(*normal, LoadMask(L"ms_mk", normal->Width(), normal->Height(), gVar.ms.ShowEffect != 0));
    // A running preview is painted again onto the new picture, so the skin change does not show it
    // unlit.
    if (m_preview.Lit()) NextFrame();
}

void CKeyMarkDlg::LoadSkin(const SkinImage* mainBackground) {
    LoadPictures(mainBackground);
    Invalidate();
}

const SkinImage* CKeyMarkDlg::ShownPicture() const {
    // The second picture is used only if it could be composed; otherwise the masked picture shows.
    if (m_bSecond && m_imgSecond) return m_imgSecond.get();
    return m_picture.Frame();
}

const SkinImage* CKeyMarkDlg::PressedPicture() {
    if (!m_bPressedMade) {
        m_imgPressed = ComposedPicture(L"mouse\\mouse_dn.png", m_host.Background(), m_host.Layout().mousePicture);
        m_bPressedMade = true;
    }
    return m_imgPressed.get();
}

const SkinImage* CKeyMarkDlg::SecondPicture() {
    if (!m_bSecondMade) {
        m_imgSecond = ComposedPicture(L"mouse\\mouse2_nr.png", m_host.Background(), m_host.Layout().mousePicture);
        m_bSecondMade = true;
    }
    return m_imgSecond.get();
}

void CKeyMarkDlg::HighlightKey(int index) {
    // Indexes past the smaller of the key count and the mark count clear the highlight. For
    // example, with 8 keys and 6 marks, index 6 becomes -1. This keeps OnPaint's Mark[] access in
    // range.
    const int marks = pSensorCfg ? std::min(pSensorCfg->nKeyNum, pSensorCfg->nMarkNum) : 0;
    if (index >= marks) index = -1;
    if (index == m_nHighlight) return;
    m_nHighlight = index;
    if (index >= 0) PressedPicture(); // made here, never while painting
    Invalidate();
}

void CKeyMarkDlg::ShowSecondPicture(bool second) {
    // If the second picture cannot be made, the first one stays and nothing changes.
    if (second && !SecondPicture()) second = false;
    if (second == m_bSecond) return;
    m_bSecond = second;
    UpdateTimer();
    Invalidate();
}

void CKeyMarkDlg::SetPreview(const MousePreviewBlock& block) {
    m_preview.Start(block);
    // The timer is stopped before the first frame is painted. UpdateTimer then restarts it only if
    // FramesWanted holds.
    StopTimer();
    if (m_preview.Lit()) {
        PaintFrame();
    } else {
        m_picture.Restore();
    }
    Invalidate();
    UpdateTimer();
}

bool CKeyMarkDlg::FramesWanted() const {
    return m_preview.Animated() && m_picture.HasMask() && !m_bSecond;
}

int CKeyMarkDlg::FrameInterval() const {
    return m_preview.Block().interval;
}

void CKeyMarkDlg::PaintFrame() {
    if (!m_picture.HasMask()) return;
    if (m_preview.OneColour()) {
        m_picture.PaintOne(m_preview.Colour());
        return;
    }
    const int height = ImageHeight(m_picture.Frame());
    // Each pixel's colour depends only on its row y within the picture's height, so the effect
    // runs top to bottom.
    m_picture.Paint([this, height](int, int y) { return m_preview.ColourAt(y, height); });
}

void CKeyMarkDlg::NextFrame() {
    m_preview.Step();
    PaintFrame();
    // While the second picture covers the masked one, the new frame is painted but not shown.
    if (m_bSecond) return;
    const RECT& lit = m_picture.LitBounds();
    InvalidateRect(m_hWnd, &lit, FALSE);
    ::UpdateWindow(m_hWnd);
}

void CKeyMarkDlg::OnPaint() {
    PaintScope paint(m_hWnd);
    const SkinImage* shown = ShownPicture();
    if (!shown) return;
    const RECT client = GetClientRect();
    OffscreenBuffer buffer(paint.dc(), client.right, client.bottom, false);
    if (!buffer.ok()) return;
    shown->Draw(buffer.dc(), 0, 0);
    // The lit mark is drawn only when HighlightKey has set a row and the sensor table exists,
    // since its Mark array gives the place.
    const SkinImage* pressed = m_nHighlight >= 0 && pSensorCfg ? m_imgPressed.get() : nullptr;
    if (pressed) {
        // The lit mark shows the pressed picture's piece at the key's place.
        const RECT& mark = pSensorCfg->Mark[m_nHighlight];
        if (!IsRectEmpty(&mark))
            pressed->Draw(buffer.dc(), mark.left, mark.top, mark.right - mark.left, mark.bottom - mark.top, mark.left,
                          mark.top, mark.right - mark.left, mark.bottom - mark.top);
    }
    // Drawing is done off screen and copied once, so the pressed mark appears without flicker.
    buffer.CopyTo(paint.dc());
    if (gVar.FrameDebug) DrawDebugFrame(paint.dc(), client, kDebugFrame);
}

void CKeyMarkDlg::ReleaseFrame() {
    m_picture.Restore();
}

void CKeyMarkDlg::RepaintFrame() {
    if (m_preview.Lit()) PaintFrame();
}
