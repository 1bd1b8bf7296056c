/*
 * Edits a fire key in a skinned box. The constructor unpacks an existing fire key's parameter,
 * SetUpControls builds the button selector and two numeric boxes, and the skinned menu reports the
 * chosen button back through WindowProc. Typing in either box is capped at 255 as it happens, and
 * OnOK checks both values before storing them for Parameter to pack.
 */
#include "ui/dialogs/FirekeyDlg.h"

#include <string>

#include "macro/KeyInfoLabel.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/SkinPaths.h"

namespace {

constexpr uint32_t kFireKeyFunction = 0x080000A4;
constexpr int kFirstButton = 240;
constexpr int kButtonCount = 5;
constexpr int kMenuWidth = 191;
constexpr int kNameChars = 9;
constexpr int kLeast = 5;
constexpr int kMost = 255;

constexpr RECT kTitleRect{12, 9, 112, 29};
constexpr POINT kLogoAt{28, 62};
constexpr int kColumn = 120;
constexpr RECT kButtonLabel{kColumn, 46, 500, 64};
constexpr POINT kButtonAt{kColumn, 66};
constexpr RECT kFirstLabel{kColumn, 98, kColumn + 180, 116};
constexpr RECT kFirstBox{kColumn, 118, kColumn + 90, 140};
constexpr RECT kSecondLabel{kColumn + 200, 98, 510, 116};
constexpr RECT kSecondBox{kColumn + 200, 118, kColumn + 290, 140};
constexpr RECT kHintRect{kColumn, 146, 400, 200};

} // namespace

// Only a key carrying the fire-key function id is unpacked; any other key keeps the defaults 240,
// 50 and 0. Example: Param 0x00F03200 gives button 240, first 50, second 0.
CFirekeyDlg::CFirekeyDlg(HWND parent, const KeyInfo& key) : CSkinBox(parent) {
    if (key.FunID == kFireKeyFunction) {
        m_nButton = (key.Param >> 16) & 0xFF;
        m_nFirst = (key.Param >> 8) & 0xFF;
        m_nSecond = key.Param & 0xFF;
    }
}

void CFirekeyDlg::SetUpControls() {
    // The logo is only drawn by PaintBuffer; a null image simply leaves it out.
    m_imgLogo = LoadFixedSkinImage(L"firekeylogo.png");
    LoadButtonFromSkin(m_hWnd, m_imgBackground.get(), &kButtonAt, L"combo_nr.png", L"combo_ov.png", L"combo_nr.png",
                       m_btnFire, false, false, nullptr, kButtonAt.x, kButtonAt.y, kIdButton);
    ShowButtonName();
    CreateEntry(kIdFirst, kFirstBox, ES_NUMBER, std::to_wstring(m_nFirst).c_str());
    CreateEntry(kIdSecond, kSecondBox, ES_NUMBER, std::to_wstring(m_nSecond).c_str());
}

void CFirekeyDlg::ShowButtonName() {
    // Returns at once while the button window does not exist yet; SetUpControls calls this only
    // after creating the button.
    if (!m_btnFire.IsWindow()) return;
    std::wstring name = FireButtonName(static_cast<uint8_t>(m_nButton));
    // Names longer than nine characters are cut to nine so they fit on the button.
    if (name.size() > kNameChars) name.resize(kNameChars);
    m_btnFire.SetCaption(name.c_str(), m_btnFire.m_nTextOffset);
}

BOOL CFirekeyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // The menu items carry ids 240 to 244, which are the button values themselves. The menu opens
    // under the button's bottom-left corner, and the choice comes back as kMsgMenuChoice.
    if (id == kIdButton && HIWORD(wParam) == BN_CLICKED) {
        CloseSkinnedMenu();
        MenuEntry entries[kButtonCount] = {};
        const std::wstring* texts[kButtonCount] = {&UiText.tc_click, &UiText.tc_menu, &UiText.tc_middle,
                                                   &UiText.tc_forward, &UiText.tc_back};
        for (int i = 0; i < kButtonCount; ++i)
            AddMenuEntry(entries, i, kMenuTopLevel, kFirstButton + i, texts[i]->c_str());
        RECT at = m_btnFire.GetWindowRect();
        OpenSkinnedMenu(m_hWnd, 0, kMenuWidth, POINT{at.left, at.bottom}, 0, entries, kButtonCount);
        return TRUE;
    }
    // EN_CHANGE arrives on every edit, so the cap applies while typing rather than only at OK.
    if ((id == kIdFirst || id == kIdSecond) && HIWORD(wParam) == EN_CHANGE) {
        CapValue(id);
        return TRUE;
    }
    return CSkinBox::OnCommand(wParam, lParam);
}

void CFirekeyDlg::CapValue(UINT id) {
    // SetWindowTextW below raises EN_CHANGE again, which re-enters here; the flag stops that
    // second pass. Unreadable text or values up to 255 are left as typed. Example: typing 300
    // becomes 255, with the caret after its third digit.
    if (m_bCapping) return;
    int value = 0;
    if (!ReadWholeNumber(EntryText(id), &value) || value <= kMost) return;
    m_bCapping = true;
    HWND box = GetDlgItem(m_hWnd, static_cast<int>(id));
    ::SetWindowTextW(box, L"255");
    ::SendMessageW(box, EM_SETSEL, 3, 3);
    m_bCapping = false;
}

LRESULT CFirekeyDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMsgMenuChoice) {
        CloseSkinnedMenu();
        const int button = static_cast<int>(wParam);
        // Ids outside 240 to 244 change nothing, but the menu is still closed.
        if (button >= kFirstButton && button < kFirstButton + kButtonCount) {
            m_nButton = button;
            ShowButtonName();
        }
        return 0;
    }
    return CSkinBox::WindowProc(msg, wParam, lParam);
}

void CFirekeyDlg::OnOK() {
    int first = 0;
    // An empty, unreadable or too small first value becomes 5; a value above 255 keeps the dialog
    // open without a message.
    if (!ReadWholeNumber(EntryText(kIdFirst), &first) || first < kLeast) first = kLeast;
    if (first > kMost) return;
    int second = 0;
    // The second value must read as a number no greater than 255, or the dialog stays open.
    if (!ReadWholeNumber(EntryText(kIdSecond), &second) || second > kMost) return;
    // Button 0 can only come from an unpacked key, since the menu offers 240 to 244; it is refused
    // with a message.
    if (m_nButton == 0) {
        ShowMessage(L"The value of key is invalid", m_hWnd);
        return;
    }
    // Only a passing OK writes the values, so Parameter reflects what was accepted.
    m_nFirst = first;
    m_nSecond = second;
    EndDialog(IDOK);
}

void CFirekeyDlg::PaintBuffer(HDC buffer, const RECT& client) {
    CSkinBox::PaintBuffer(buffer, client);
    if (m_imgLogo) m_imgLogo->Draw(buffer, kLogoAt.x, kLogoAt.y);
}

void CFirekeyDlg::PaintScreen(HDC screen, const RECT& client) {
    CSkinBox::PaintScreen(screen, client);
    const UINT line = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    // Labels are drawn on the screen pass over the buffered background, each clipped to one line
    // with an ellipsis; only the hint wraps.
    DrawBoxText(screen, UiText.tc_fire, kTitleRect, line);
    DrawBoxText(screen, UiText.tc_fire, kButtonLabel, line);
    DrawBoxText(screen, UiText.tc_fire2, kFirstLabel, line);
    DrawBoxText(screen, UiText.tc_fire1, kSecondLabel, line);
    DrawBoxText(screen, UiText.tc_fire3, kHintRect, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS);
}

bool RunFireKey(HWND owner, const KeyInfo& key, uint32_t* param) {
    CFirekeyDlg dlg(owner, key);
    // On cancel `*param` is left untouched.
    if (dlg.DoModal() != IDOK) return false;
    *param = dlg.Parameter();
    return true;
}
