/*
 * Runs the debounce page: one slider from 2 to 8 over the card, with a title and a value line that
 * PaintScreen draws. While the slider is dragged, its messages only change the shown value. The
 * final set message also writes g_nDebounce and asks the host to apply kApplyDebounce, but only
 * while a profile is open. LoadSkin destroys and rebuilds the slider, and CreateControls then
 * reloads the value from g_nDebounce.
 */
#include "ui/pages/mouse/CustomPage.h"

#include <cwchar>

#include "device/hid/ApplyFlags.h"
#include "device/hid/MouseReported.h"
#include "text/UiText.h"
#include "ui/controls/SkinPaths.h"
#include "ui/controls/SliderLoaders.h"

namespace {

constexpr int kPageHeight = 110;
constexpr UINT kSliderId = 785;
constexpr int kLowest = 2;
constexpr int kHighest = 8;
constexpr RECT kSliderRect{18, 62, 200, 80};
constexpr RECT kTitleRect{18, 14, 230, 36};
constexpr RECT kValueRect{18, 36, 200, 58};

} // namespace

std::unique_ptr<CMainPage> CreateCustomPage(IPageHost& host) {
    return MakePage<CCustomDlg>(host);
}

CCustomDlg::CCustomDlg(IPageHost& host) : CMouseTabPage(host, kPageHeight) {}

std::wstring CCustomDlg::ValueText(int debounce) {
    wchar_t text[16];
    // The text is twice the slider value, so 2 shows "4 ms" and 8 shows "16 ms".
    swprintf(text, 16, L"%d ms", debounce * 2);
    return text;
}

void CCustomDlg::CreateControls() {
    SkinImagePtr track = LoadSkinImage(L"slider2.png");
    SliderLayout layout;
    layout.rect = kSliderRect;
    layout.id = kSliderId;
    layout.minimum = kLowest;
    layout.maximum = kHighest;
    layout.backdrop = Card();
    layout.live = true;
    layout.thumbOffset = 0;
    // If the slider can't be made, the page has no slider and LoadFromProfile is skipped; later
    // code checks IsWindow before touching it.
    if (!MakeEvenSlider(m_hWnd, m_slider, track.get(), layout)) return;
    LoadFromProfile();
}

void CCustomDlg::LoadSkin(const SkinImage* mainBackground) {
    CMouseTabPage::LoadSkin(mainBackground);
    // The track is composed over the card: made again on the new card.
    if (m_slider.IsWindow()) m_slider.DestroyWindow();
    // CreateControls also calls LoadFromProfile, so the new slider comes back at the stored
    // debounce, not at its default.
    CreateControls();
}

void CCustomDlg::LoadFromProfile() {
    // ShowValue runs even without a slider, so the text still follows g_nDebounce.
    if (m_slider.IsWindow()) m_slider.m_thumb.SetPos(g_nDebounce, false);
    ShowValue(g_nDebounce);
}

void CCustomDlg::ShowValue(int debounce) {
    // Only a changed value repaints the value rectangle. m_nShown starts at 0, outside 2 to 8, so
    // the first real value always repaints.
    if (debounce == m_nShown) return;
    m_nShown = debounce;
    InvalidateRect(m_hWnd, &kValueRect, FALSE);
}

LRESULT CCustomDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // lParam carries the slider's id and wParam its value; a value outside 2 to 8 is dropped but
    // the message is still consumed.
    if ((msg == kMsgSliderSet || msg == kMsgSliderChanging) && static_cast<UINT>(lParam) == kSliderId) {
        const int value = static_cast<int>(wParam);
        if (value < kLowest || value > kHighest) return 0;
        ShowValue(value);
        // Without a current profile the value is shown but not stored or applied.
        if (msg == kMsgSliderSet && m_host.CurrentProfile()) {
            g_nDebounce = value;
            m_host.RequestApply(kMouseDevice, kApplyDebounce);
        }
        return 0;
    }
    return CMouseTabPage::WindowProc(msg, wParam, lParam);
}

void CCustomDlg::PaintScreen(HDC screen, const RECT& client) {
    CMouseTabPage::PaintScreen(screen, client);
    DrawLabel(screen, UiText.tc_adv_str(3), kTitleRect);
    // Painting uses m_nShown, the last accepted slider value, rather than reading g_nDebounce
    // again.
    DrawLabel(screen, ValueText(m_nShown), kValueRect);
}
