/*
 * Runs the new-bullet dialog: five edit fields placed by FieldRect, an optional continuous-fire
 * check box, and typing rules applied on each EN_CHANGE. Edits to the name cut it at the first
 * forbidden character and show a hint. Edits to the shots field clamp it to a limit that depends
 * on the check box. OK reads every field with a fallback, clamps it and fills m_params. SetField
 * raises m_bSetting around its own writes, so the change handlers do not run again on them.
 */
#include "ui/editors/NewBulletDlg.h"

#include <algorithm>
#include <cwchar>

#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/SkinPaths.h"

namespace {

constexpr int kNameChars = 50;
// Same order as the defaults in SetUpControls, the labels in PaintScreen and the indices of
// FieldRect.
constexpr UINT kFieldIds[5] = {CNewBulletDlg::kIdName, CNewBulletDlg::kIdShots, CNewBulletDlg::kIdFireTime,
                               CNewBulletDlg::kIdPause, CNewBulletDlg::kIdStep};

int ReadInt(const std::wstring& text, int fallback) {
    // An empty field or a lone minus gives the fallback, e.g. "-" in the step field gives 10.
    if (text.empty() || text == L"-") return fallback;
    // Saturating, so a number too long for an int still clamps to the field's limit.
    return text[0] == L'-' ? -ReadTypedNumber(text.substr(1)) : ReadTypedNumber(text);
}

} // namespace

bool IsForbiddenBulletNameCharacter(wchar_t c) {
    static const wchar_t kForbidden[] = L"&%$#*!()+=<>[]{}.,?;:\"'/\\@|\xFF01\xFFE5";
    // The test for zero is needed because wcschr also matches the terminating null, so a null
    // character would otherwise count as forbidden.
    return c && std::wcschr(kForbidden, c) != nullptr;
}

CNewBulletDlg::CNewBulletDlg(HWND parent) : CSkinBox(parent) {}

// Two columns of fields: name, shots, fire time on the left; pause, step and continuous fire on the right.
RECT CNewBulletDlg::FieldRect(int index) const {
    // Indices 0 to 2 go in the left column at x 40 and indices 3 to 5 in the right column at x
    // 290, with rows 42 pixels apart from y 58. For example, index 4 (step) is at (290, 100). The
    // name field is 200 wide, the others 80; index 5 only places the check box.
    const int column = index < 3 ? 0 : 1;
    const int row = index < 3 ? index : index - 3;
    const int left = column == 0 ? 40 : 290;
    const int top = 58 + row * 42;
    return RECT{left, top, left + (index == 0 ? 200 : 80), top + 20};
}

void CNewBulletDlg::SetUpControls() {
    const wchar_t* defaults[5] = {L"Bullet", L"5", L"20", L"20", L"10"};
    for (int i = 0; i < 5; ++i) {
        // Shots, fire time and pause accept digits only. The name and step fields take any
        // character, and OnOK maps a negative step to 10.
        const DWORD style = (i == 0 || i == 4) ? 0 : ES_NUMBER;
        CreateEntry(kFieldIds[i], FieldRect(i), style, defaults[i]);
    }
    ::SendMessageW(::GetDlgItem(m_hWnd, kIdName), EM_LIMITTEXT, kNameChars, 0);
    // The check box exists only when the text table has its label. MaxShots, OnOK and PaintScreen
    // all test its m_hWnd, so a missing box counts as unchecked.
    if (!UiText.tc_bullet(18).empty()) {
        const RECT at = FieldRect(5);
        const POINT point{at.left, at.top + 4};
        LoadButtonFromSkin(m_hWnd, m_imgBackground.get(), &point, L"check_nr.png", L"check_ov.png", L"check_dn.png",
                           m_chkContinuous, true, false, nullptr, point.x, point.y, kIdContinuous);
    }
    if (m_btnOk.m_hWnd) m_btnOk.SetCaption(UiText.tc_ok.c_str(), 0);
    ::SetFocus(::GetDlgItem(m_hWnd, kIdName));
}

void CNewBulletDlg::SetField(UINT id, const std::wstring& text) {
    // SetWindowTextW raises EN_CHANGE; the flag keeps OnCommand from running the handlers again on
    // this write.
    m_bSetting = true;
    HWND field = ::GetDlgItem(m_hWnd, id);
    ::SetWindowTextW(field, text.c_str());
    ::SendMessageW(field, EM_SETSEL, 0x7FFF, 0x7FFF);
    m_bSetting = false;
}

int CNewBulletDlg::MaxShots() const {
    return m_chkContinuous.m_hWnd && m_chkContinuous.GetChecked() ? kMaxContinuousShots : kMaxBulletShots;
}

BOOL CNewBulletDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Change notifications raised while m_bSetting is set are still reported as handled, but they
    // run no rule.
    if (HIWORD(wParam) == EN_CHANGE && !m_bSetting) {
        if (id == kIdName) OnNameChanged();
        if (id == kIdShots) OnShotsChanged();
        return TRUE;
    }
    if (id == kIdContinuous && HIWORD(wParam) == BN_CLICKED) {
        // The box keeps its state itself. The shots field is then checked again, so unchecking
        // lowers the limit and clamps a count above it.
        m_chkContinuous.SetChecked(!m_chkContinuous.GetChecked());
        OnShotsChanged();
        return TRUE;
    }
    return CSkinBox::OnCommand(wParam, lParam);
}

void CNewBulletDlg::OnNameChanged() {
    const std::wstring typed = EntryText(kIdName);
    // cut is the index of the first forbidden character, or the length of the name when there is
    // none.
    const size_t cut = std::find_if(typed.begin(), typed.end(), IsForbiddenBulletNameCharacter) - typed.begin();
    std::wstring hint;
    if (cut < typed.size()) {
        SetField(kIdName, typed.substr(0, cut));
        hint = UiText.tc_tips2;
    }
    // The dialog repaints only when the hint changes; a clean edit clears a hint left from an
    // earlier cut.
    if (hint != m_strHint) {
        m_strHint = hint;
        Invalidate();
    }
}

void CNewBulletDlg::OnShotsChanged() {
    const std::wstring typed = EntryText(kIdShots);
    // An empty field is allowed while typing; OnOK then falls back to 5.
    if (typed.empty()) return;
    if (ReadTypedNumber(typed) > MaxShots()) SetField(kIdShots, std::to_wstring(MaxShots()));
}

void CNewBulletDlg::OnOK() {
    m_strName = EntryText(kIdName).substr(0, kNameChars);
    // With an empty name the dialog stays open.
    if (m_strName.empty()) return;
    m_params.name = m_strName.c_str();
    m_params.continuous = m_chkContinuous.m_hWnd && m_chkContinuous.GetChecked();
    // Shots fall back to 5 and are clamped to 0..MaxShots, e.g. "-3" becomes 0.
    m_params.shots = std::clamp(ReadInt(EntryText(kIdShots), 5), 0, MaxShots());
    const int fire = ReadInt(EntryText(kIdFireTime), 20);
    // A fire time or pause below 1 becomes 10, not 1. The fire time is capped at 65535, while the
    // pause has no cap.
    m_params.fireTime = fire < 1 ? 10 : std::min(fire, 65535);
    const int pause = ReadInt(EntryText(kIdPause), 20);
    m_params.pause = pause < 1 ? 10 : pause;
    const int step = ReadInt(EntryText(kIdStep), 10);
    // A step of 0 is kept; a negative step becomes 10; the cap is 127.
    m_params.step = step < 0 ? 10 : std::min(step, 127);
    EndDialog(IDOK);
}

void CNewBulletDlg::PaintScreen(HDC screen, const RECT& client) {
    CSkinBox::PaintScreen(screen, client);
    const std::wstring* labels[6] = {&UiText.tc_bullet(10), &UiText.tc_bullet(11), &UiText.tc_bullet(12),
                                     &UiText.tc_bullet(13), &UiText.tc_bullet(17), &UiText.tc_bullet(18)};
    for (int i = 0; i < 6; ++i) {
        RECT field = FieldRect(i);
        if (i == 5) {
            if (!m_chkContinuous.m_hWnd) continue;
            // The check box label starts 18 pixels right of the box and runs to 20 pixels short of
            // the client's right edge.
            DrawBoxText(screen, *labels[i], RECT{field.left + 18, field.top, client.right - 20, field.bottom + 4},
                        DT_LEFT | DT_SINGLELINE | DT_VCENTER);
            continue;
        }
        // Each label fills the 20 pixels above its field.
        DrawBoxText(screen, *labels[i], RECT{field.left, field.top - 20, field.left + 230, field.top - 1},
                    DT_LEFT | DT_SINGLELINE | DT_BOTTOM);
    }
    if (!m_strHint.empty()) {
        // The hint sits just below the name field.
        RECT name = FieldRect(0);
        DrawBoxText(screen, m_strHint, RECT{name.left, name.bottom + 1, name.left + 240, name.bottom + 18},
                    DT_LEFT | DT_SINGLELINE | DT_TOP);
    }
}
