#pragma once
// CPadMarkDlg: the pad picture with its light strip. The pad lighting page's preview lights the strip (the
// mask "pd_mk.skn" says where the picture is lit) cell by cell while it can be seen.

#include <cstdint>
#include <vector>

#include "ui/controls/PreviewColours.h"
#include "ui/pages/common/PreviewPicture.h"
#include "ui/pages/pad/PadPreview.h"

class CPadMarkDlg : public CPreviewPicture {
public:
    static constexpr int kMaxCells = 820;

    explicit CPadMarkDlg(IPageHost& host);

    void LoadSkin(const SkinImage* mainBackground) override;

    void SetPreviewEffect(const PadPreviewBlock& block);
    int CellCount() const { return static_cast<int>(m_cells.size()); }
    void NextFrame() override;
    const SkinImage* ShownPicture() const { return m_picture.Frame(); }

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    bool FramesWanted() const override;
    int FrameInterval() const override;
    void ReleaseFrame() override;
    void RepaintFrame() override;

private:
    void LoadPictures(const SkinImage* mainBackground, bool withMask);
    void PaintFrame();

    std::vector<PadCell> m_cells;
    std::vector<int16_t> m_cellOfPixel; // -1 outside every cell
    CMaskedPicture m_picture;
    std::vector<uint8_t> m_mask;
    CPadPreview m_preview;
};
