/*
 * Shows and sets the report rate of the current mode. FillRates loads the combo's two lists: list
 * 0 from the sensor's RATE table and list 1 from ShowUsbRateForPUBG. LoadFromProfile picks the
 * list for the current mode and selects the stored rate. OnCommand writes the chosen rate back and
 * requests kApplyGeneral. A device arrival, a text change and a skin change each rebuild the
 * entries and reload the profile, in that order.
 */
#include "ui/pages/mouse/RatePage.h"

#include <algorithm>
#include <cwchar>
#include <iterator>

#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/hid/ApplyFlags.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"

namespace {

constexpr int kPageHeight = 120;
constexpr POINT kComboAt{30, 60};
constexpr RECT kCaptionRect{18, 92, 230, 114};

// The second mode of a mouse with gun presets (the PUBG mode) offers the rates configured for it.
bool OffersGunModeRates(int mode) {
    // Requires a firmware low byte of at least 16, mode 1, and at least one non-zero entry;
    // otherwise list 0 is used.
    if ((gVar.MsFw & 0xFF) < 16 || mode != 1) return false;
    return std::any_of(std::begin(gVar.ms.ShowUsbRateForPUBG), std::end(gVar.ms.ShowUsbRateForPUBG),
                       [](int32_t rate) { return rate != 0; });
}

} // namespace

std::unique_ptr<CMainPage> CreateRatePage(IPageHost& host) {
    return MakePage<CRateDlg>(host);
}

CRateDlg::CRateDlg(IPageHost& host) : CMouseTabPage(host, kPageHeight) {}

std::wstring CRateDlg::RateText(uint32_t rate) {
    wchar_t text[40];
    // Formatted with %x, so a rate stored as 0x1000 shows as "1000" followed by the unit.
    swprintf(text, 40, L"%x%ls", rate, UiText.tc_hz.c_str());
    return text;
}

void CRateDlg::CreateControls() {
    // Destroyed first so that a skin change can build the combo again over the new card.
    if (m_cbRate.IsWindow()) m_cbRate.DestroyWindow();
    LoadButtonFromSkin(m_hWnd, Card(), &kComboAt, L"combo_nr.png", L"combo_ov.png", L"combo_ov.png", m_cbRate, false,
                       false, nullptr, kComboAt.x, kComboAt.y, kComboId);
    FillRates();
    LoadFromProfile();
}

void CRateDlg::FillRates() {
    if (!m_cbRate.IsWindow()) return;
    m_cbRate.Items(0).RemoveAll();
    m_cbRate.Items(1).RemoveAll();
    // AddItem fills whichever list m_nListInUse names, so the index is switched around each loop.
    m_cbRate.m_nListInUse = 0;
    if (pSensorCfg)
        for (int rate : pSensorCfg->RATE)
            if (rate != 0) m_cbRate.AddItem(rate, RateText(static_cast<uint32_t>(rate)).c_str());
    // The second list, from ShowUsbRateForPUBG: in use in the PUBG mode (LoadFromProfile).
    m_cbRate.m_nListInUse = 1;
    for (int32_t rate : gVar.ms.ShowUsbRateForPUBG)
        if (rate != 0) m_cbRate.AddItem(rate, RateText(static_cast<uint32_t>(rate)).c_str());
    // Leaves list 0 in use, with the entry whose id is DR[0] selected; LoadFromProfile then makes
    // the final choice.
    m_cbRate.m_nListInUse = 0;
    if (pSensorCfg) m_cbRate.SelectId(pSensorCfg->DR[0]);
}

void CRateDlg::LoadFromProfile() {
    ProfileRecord* profile = m_host.CurrentProfile();
    if (!profile || !m_cbRate.IsWindow()) return;
    // Clamped so that an out-of-range msCurMode cannot index past msModes.
    const int mode = std::clamp(profile->msCurMode, 0, kMouseModeCount - 1);
    m_cbRate.m_nListInUse = OffersGunModeRates(mode) ? 1 : 0;
    // A rate the list in use does not offer shows no entry rather than the other list's.
    if (!m_cbRate.SelectId(static_cast<int32_t>(profile->msModes[mode].reportRate))) m_cbRate.SelectIndex(-1);
}

void CRateDlg::OnDeviceChange(bool present) {
    if (!present) return;
    FillRates(); // the sensor may differ
    LoadFromProfile();
}

void CRateDlg::LoadTexts() {
    FillRates(); // the unit text is part of every entry
    LoadFromProfile();
    Invalidate();
}

void CRateDlg::LoadSkin(const SkinImage* mainBackground) {
    CMouseTabPage::LoadSkin(mainBackground);
    CreateControls();
}

BOOL CRateDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) != kComboId) return CMouseTabPage::OnCommand(wParam, lParam);
    ProfileRecord* profile = m_host.CurrentProfile();
    // A value of zero or less means no entry is chosen, so nothing is stored or applied.
    if (!profile || m_cbRate.m_nValue <= 0) return TRUE;
    const int mode = std::clamp(profile->msCurMode, 0, kMouseModeCount - 1);
    profile->msModes[mode].reportRate = static_cast<uint32_t>(m_cbRate.m_nValue);
    m_host.RequestApply(kMouseDevice, kApplyGeneral);
    return TRUE;
}

void CRateDlg::PaintScreen(HDC screen, const RECT& client) {
    CMouseTabPage::PaintScreen(screen, client);
    DrawLabel(screen, UiText.tc_ms(5), kCaptionRect);
}
