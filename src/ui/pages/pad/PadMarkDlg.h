#pragma once
// CPadMarkDlg: the pad picture with its light strip. The pad lighting page's preview lights the strip (the
// mask "pd_mk.skn" says where the picture is lit) cell by cell while it can be seen.

#include <cstdint>
#include <vector>

#include "ui/controls/PreviewColours.h"
#include "ui/host/MainPage.h"
#include "ui/host/PauseCount.h"
#include "ui/pages/pad/PadPreview.h"

class CPadMarkDlg : public CMainPage {
public:
    static constexpr int kMaxCells = 820;

    explicit CPadMarkDlg(IPageHost& host);
    bool CreatePage();

    void LoadSkin(const SkinImage* mainBackground) override;
    void SetPreviewPaused(bool paused) override;
    void OnHostVisibility() override;

    void SetPreviewEffect(const PadPreviewBlock& block);
    bool PreviewRunning() const { return m_bTimer; }
    int CellCount() const { return static_cast<int>(m_cells.size()); }
    void NextFrame();
    const SkinImage* ShownPicture() const { return m_picture.Frame(); }

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void LoadPictures(const SkinImage* mainBackground, bool withMask);
    void PaintFrame();
    void UpdateTimer();
    bool PreviewVisible() const;

    std::vector<PadCell> m_cells;
    std::vector<int16_t> m_cellOfPixel; // -1 outside every cell
    CMaskedPicture m_picture;
    std::vector<uint8_t> m_mask;
    CPadPreview m_preview;
    CPauseCount m_pause;
    bool m_bTimer = false;
};
