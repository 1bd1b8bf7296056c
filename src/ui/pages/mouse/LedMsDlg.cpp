/*
 * Builds the preview blocks of the mouse lighting pages, sizes a page to the tab's width and its
 * own height, cuts its backdrop from the tab card, finds a profile's current mouse mode and hands
 * previews to the mouse picture. BuildPreviewOfKind is static, so each page turns its own effect
 * into a preview kind and settings first. ShowPreview does nothing until m_bLoaded is set and the
 * ShowEffect option is on.
 */
#include "ui/pages/mouse/LedMsDlg.h"

#include <algorithm>

#include "config/GlobalVars.h"
#include "records/ProfileRecord.h"
#include "ui/host/MainWindowLayout.h"
#include "ui/pages/mouse/KeyMarkDlg.h"
#include "ui/pages/mouse/MouseTabPage.h"

namespace {
constexpr int kBreathSteps[3] = {5, 10, 18};
constexpr int kLevels[4] = {2, 5, 8, 10};
// Ten frames a second keep the preview within its processor budget; each frame moves twice as far as the
// speed's step.
constexpr int kFrameMs = 100;
constexpr int kStepsPerFrame = 2;
// An effect without colours of its own previews the spectrum.
const std::vector<COLORREF> kSpectrum = {0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF};
} // namespace

MousePreviewBlock CLedMsDlg::BuildPreviewOfKind(int kind, int speed, int brightness, bool up,
                                                const std::vector<COLORREF>& colours) {
    MousePreviewBlock block;
    block.kind = kind;
    // Kind 0 returns a block whose other fields keep their defaults.
    if (block.kind == 0) return block;
    // With no colours the preview cycles the six spectrum colours.
    block.colours = colours.empty() ? kSpectrum : colours;
    // Out-of-range speeds are clamped, e.g. speed 2 gives 2 * 10 = 20 steps, speed 0 acts as 1 (10
    // steps), speed 7 as 3 (36 steps).
    block.steps = kStepsPerFrame * kBreathSteps[std::clamp(speed, 1, 3) - 1];
    // E.g. brightness 3 gives level 8; anything outside 1-4 gives 9.
    block.level = brightness >= 1 && brightness <= 4 ? kLevels[brightness - 1] : 9;
    block.direction = up ? 3 : 4;
    block.turnRound = block.kind == 9;
    // Kind 1 gets no frame interval; every other kind moves at 100 ms a frame.
    block.interval = block.kind == 1 ? 0 : kFrameMs;
    return block;
}

void CLedMsDlg::Place() {
    SetWindowPos(m_hWnd, nullptr, 0, 0, m_host.Layout().tabSize.cx, m_nHeight,
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
}

void CLedMsDlg::TakeBackdrop(const SkinImage* mainBackground) {
    if (SkinImagePtr card = CutMouseTabCard(m_host, mainBackground, m_nHeight)) m_imgBackground = std::move(card);
}

MouseMode* CLedMsDlg::ModeOf(ProfileRecord* record) const {
    ProfileRecord* profile = RecordOf(record);
    // An out-of-range mode index yields null rather than reading past msModes.
    if (!profile || profile->msCurMode < 0 || profile->msCurMode >= kMouseModeCount) return nullptr;
    return &profile->msModes[profile->msCurMode];
}

void CLedMsDlg::ShowPreview(const MousePreviewBlock& block) {
    if (!gVar.ms.ShowEffect || !m_bLoaded) return;
    // If the picture slot holds no CKeyMarkDlg, the preview is dropped.
    if (auto* picture = dynamic_cast<CKeyMarkDlg*>(m_host.PageAt(kSlotMousePicture))) picture->SetPreview(block);
}
