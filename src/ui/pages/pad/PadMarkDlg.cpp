/*
 * Shows the pad picture in its own window and animates the light strip drawn over it. The
 * constructor cuts the strip into cells once, from the pad corners and width in gVar. LoadPictures
 * loads the picture, optionally composes it onto the main background, loads the mask and builds a
 * lookup from each pixel to its cell. SetPreviewEffect restarts a CPadPreview over CellCount()
 * cells, and each NextFrame steps it and repaints only the lit area. PaintFrame gives every masked
 * pixel either one colour or the colour of its own cell.
 */
#include "ui/pages/pad/PadMarkDlg.h"

#include <algorithm>

#include "config/GlobalVars.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinPaths.h"
#include "ui/framework/GdiHolders.h"

namespace {
constexpr COLORREF kZoneFrame = 0xFF00FF;
} // namespace

// Returns null when the picture is missing, has zero height, or the page window cannot be created.
std::unique_ptr<CMainPage> CreatePadPicturePage(IPageHost& host) {
    // Without a pad picture there is no page.
    SkinImagePtr picture = LoadFixedSkinImage(L"pad_nr.png");
    if (!picture || picture->Height() == 0) return nullptr;
    auto page = std::make_unique<CPadMarkDlg>(host);
    if (!page->CreatePage()) return nullptr;
    return page;
}

CPadMarkDlg::CPadMarkDlg(IPageHost& host) : CPreviewPicture(host, kSlotPadLighting) {
    m_dragVariant = DragVariant::Picture;
    bool cut = false;
    // More than kMaxCells (820) cells are cut to 820, and a message is shown over the host window.
    m_cells = BuildPadCells(gVar.pad.ptEft1, gVar.pad.ptEft2, gVar.pad.EftGridW, kMaxCells, &cut);
    if (cut) ShowMessage(L"m_nGridNum over", host.Window());
}

BOOL CPadMarkDlg::OnInitDialog() {
    // The mask is loaded here with the picture, so the window can take the size of the shown frame
    // at ptPadDlg.
    LoadPictures(m_host.Background(), true);
    const SkinImage* shown = m_picture.Frame();
    const POINT at = gVar.pad.ptPadDlg;
    SetWindowPos(m_hWnd, nullptr, at.x, at.y, ImageWidth(shown), ImageHeight(shown), SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CPadMarkDlg::LoadPictures(const SkinImage* mainBackground, bool withMask) {
    // With a mask the picture comes from LoadFixedSkinImage, and from LoadSkinImage otherwise.
    SkinImagePtr picture = withMask ? LoadFixedSkinImage(L"pad_nr.png") : LoadSkinImage(L"pad_nr.png");
    if (!picture) return;
    const int width = picture->Width(), height = picture->Height();
    // The picture is composed over the part of mainBackground at ptPadDlg, the same point where
    // OnInitDialog places the window. If composing fails, the plain picture is kept.
    if (mainBackground) {
        const POINT at = gVar.pad.ptPadDlg;
        if (SkinImagePtr composed =
                ComposeOnBackground(mainBackground, picture.get(), RECT{0, 0, width, height}, at, width, height))
            picture = std::move(composed);
    }
    // LoadSkin passes false, so after a skin change the mask loaded at start is kept.
    if (withMask) m_mask = LoadMask(L"pd_mk", width, height, true);
    // Each entry y*width+x holds the index of the last cell that covers that pixel, or -1. Cells
    // are clipped to the picture. For width 200, pixel (5,3) is entry 605. Indices fit int16_t
    // because there are at most 820 cells.
    m_cellOfPixel.assign(static_cast<size_t>(width) * height, -1);
    for (size_t c = 0; c < m_cells.size(); ++c) {
        const RECT& r = m_cells[c].rect;
        for (int y = std::max<int>(0, r.top); y < std::min<int>(height, r.bottom); ++y)
            for (int x = std::max<int>(0, r.left); x < std::min<int>(width, r.right); ++x)
                m_cellOfPixel[static_cast<size_t>(y) * width + x] = static_cast<int16_t>(c);
    }
    m_picture.Set(*picture, m_mask);
    // A preview that is already running is painted onto the newly loaded picture.
    if (m_preview.Lit()) PaintFrame();
}

void CPadMarkDlg::LoadSkin(const SkinImage* mainBackground) {
    LoadPictures(mainBackground, false);
    Invalidate();
}

void CPadMarkDlg::SetPreviewEffect(const PadPreviewBlock& block) {
    // The timer is stopped before the preview restarts; UpdateTimer starts it again only if
    // FramesWanted allows it.
    StopTimer();
    m_preview.Start(block, CellCount());
    // An unlit block restores the plain picture instead of painting it.
    if (m_preview.Lit())
        PaintFrame();
    else
        m_picture.Restore();
    Invalidate();
    UpdateTimer();
}

void CPadMarkDlg::PaintFrame() {
    // Without a mask nothing is painted, and FramesWanted is false as well.
    if (!m_picture.HasMask()) return;
    if (m_preview.OneColour()) {
        m_picture.PaintOne(m_preview.Colour());
        return;
    }
    const std::vector<COLORREF>& cells = m_preview.CellColours();
    const int width = ImageWidth(m_picture.Frame());
    // Masked pixels that lie outside every cell take the colour of cell 0.
    const COLORREF outside = cells.empty() ? 0 : cells[0];
    m_picture.Paint([&](int x, int y) {
        // The lookup was built with the width of the loaded picture, so the frame must keep that
        // width.
        const int cell = m_cellOfPixel[static_cast<size_t>(y) * width + x];
        return cell >= 0 && cell < static_cast<int>(cells.size()) ? cells[cell] : outside;
    });
}

void CPadMarkDlg::NextFrame() {
    m_preview.Step();
    PaintFrame();
    // Only the lit bounds are invalidated, with no erase, and the window is painted at once rather
    // than waiting for the message queue.
    const RECT& lit = m_picture.LitBounds();
    InvalidateRect(m_hWnd, &lit, FALSE);
    ::UpdateWindow(m_hWnd);
}

bool CPadMarkDlg::FramesWanted() const {
    // Frames are wanted only for a lit preview with a non-zero interval and a mask to paint
    // through.
    return m_preview.Lit() && m_preview.Interval() > 0 && m_picture.HasMask();
}

int CPadMarkDlg::FrameInterval() const {
    return m_preview.Interval();
}

void CPadMarkDlg::OnPaint() {
    PaintScope paint(m_hWnd);
    const SkinImage* shown = m_picture.Frame();
    if (!shown) return;
    ScopedMemoryDc dc(paint.dc());
    ScopedSelection select(dc.get(), shown->Handle());
    BitBlt(paint.dc(), 0, 0, shown->Width(), shown->Height(), dc.get(), 0, 0, SRCCOPY);
    // The debug frames are the same four zones that BuildPadCells cuts: top, left, bottom and
    // right.
    if (gVar.FrameDebug) {
        const POINT a = gVar.pad.ptEft1, b = gVar.pad.ptEft2;
        const int w = gVar.pad.EftGridW;
        for (const RECT& zone : {RECT{a.x - w / 2, a.y - w, b.x + w / 2, a.y}, RECT{a.x - w, a.y, a.x, b.y},
                                 RECT{a.x - w / 2, b.y, b.x + w / 2, b.y + w}, RECT{b.x, a.y, b.x + w, b.y}})
            DrawDebugFrame(paint.dc(), zone, kZoneFrame);
    }
}

void CPadMarkDlg::ReleaseFrame() {
    // Puts back the picture without lighting.
    m_picture.Restore();
}

void CPadMarkDlg::RepaintFrame() {
    // Repaints the strip only while a preview is lit.
    if (m_preview.Lit()) PaintFrame();
}
