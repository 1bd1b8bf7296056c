/*
 * Runs the frame timer of a device picture's preview. UpdateTimer starts the timer only when the
 * subclass wants frames, no holder has paused it and both the picture and its lighting page are
 * visible with the main window not minimised. m_bTimer mirrors whether the timer is set, so
 * SetTimer and KillTimer are called only on a change. Showing or hiding the picture or its
 * lighting page posts a recheck message, which calls UpdateTimer. Each tick calls NextFrame unless
 * paused.
 */
#include "ui/pages/common/PreviewPicture.h"

#include <string>

#include "ui/controls/ImageHelpers.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/SkinPaths.h"

namespace {
constexpr UINT_PTR kPreviewTimer = 800;
constexpr UINT kMsgRecheckPreview = WM_APP + 80; // visibility settles after WM_SHOWWINDOW returns
} // namespace

bool CPreviewPicture::CreatePage() {
    return Create(m_host.Window());
}

void CPreviewPicture::SetPreviewPaused(bool paused) {
    m_pause.Set(paused);
    UpdateTimer();
}

void CPreviewPicture::OnHostVisibility() {
    // A picture without a window has nothing to recheck.
    if (IsWindow()) ::PostMessageW(m_hWnd, kMsgRecheckPreview, 0, 0);
}

bool CPreviewPicture::PreviewVisible() const {
    if (!::IsWindowVisible(m_hWnd) || ::IsIconic(m_host.Window())) return false;
    CMainPage* lighting = m_host.PageAt(m_lightingSlot);
    return lighting && ::IsWindowVisible(lighting->m_hWnd);
}

void CPreviewPicture::UpdateTimer() {
    if (!IsWindow()) return;
    const bool run = FramesWanted() && !m_pause.Paused() && PreviewVisible();
    // Nothing is done when the state is unchanged, so a running timer keeps its old interval here.
    if (run == m_bTimer) return;
    m_bTimer = run;
    if (run)
        ::SetTimer(m_hWnd, kPreviewTimer, static_cast<UINT>(FrameInterval()), nullptr);
    else
        ::KillTimer(m_hWnd, kPreviewTimer);
}

void CPreviewPicture::StopTimer() {
    // Kills the timer even when UpdateTimer would keep it, so the next UpdateTimer sets it again
    // with the current FrameInterval.
    if (m_bTimer) ::KillTimer(m_hWnd, kPreviewTimer);
    m_bTimer = false;
}

std::vector<uint8_t> CPreviewPicture::LoadMask(const wchar_t* name, int width, int height, bool missingSaid) const {
    SkinImagePtr mask = LoadFixedSkinImage((std::wstring(name) + L".skn").c_str());
    if (!mask) {
        if (missingSaid) ShowMessage(std::wstring(name) + L" is not exist", m_host.Window());
        return {};
    }
    if (mask->Width() != width || mask->Height() != height) {
        // A mask of the wrong size is reported, then WM_CLOSE is posted to the host window.
        ShowMessage(L"the size of " + std::wstring(name) + L" is not equals m_imgNormal", m_host.Window());
        ::PostMessageW(m_host.Window(), WM_CLOSE, 0, 0);
        return {};
    }
    return MaskBytes(*mask);
}

void CPreviewPicture::OnTimer(UINT_PTR id) {
    // Ticks that arrive while paused are dropped, in case the timer has not yet been killed.
    if (id != kPreviewTimer || m_pause.Paused()) return;
    NextFrame();
}

LRESULT CPreviewPicture::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SHOWWINDOW:
        if (wParam)
            RepaintFrame();
        else
            ReleaseFrame();
        OnHostVisibility();
        break;
    case kMsgRecheckPreview:
        UpdateTimer();
        return 0;
    default:
        break;
    }
    return CMainPage::WindowProc(msg, wParam, lParam);
}
