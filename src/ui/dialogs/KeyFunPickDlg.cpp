/*
 * Picks a new function for one keyboard key in a skinned dialog that opens with only its four
 * group buttons. Choosing a group hides the other groups' controls and creates its own the first
 * time. While the key-stroke group is active, PreTranslateMessage routes every key message through
 * TakeKey into a KeyCapture; with ComboRec, modifier keys tick the four boxes instead. OnOK builds
 * a fresh record from the active group and copies only its function fields over m_keyInfo.
 */
#include "ui/dialogs/KeyFunPickDlg.h"

#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "config/KeyNames.h"
#include "macro/KeyInfoLabel.h"
#include "macro/MacroLibrary.h"
#include "text/UiText.h"
#include "ui/commands/MacroTreeList.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/MsgDlg.h"
#include "ui/controls/SkinList.h"
#include "ui/controls/SkinPaths.h"
#include "ui/framework/GdiHolders.h"
#include "ui/framework/resource.h"

#include <gdiplus.h>

namespace {

constexpr int kGroupX = 30;
constexpr int kGroupTops[4] = {75, 130, 185, 240};
constexpr RECT kMediaRect{245, 144, 383, 159};
constexpr RECT kKeyField{245, 144, 468, 169};
constexpr RECT kTreeRect{228, 75, 457, 260};
constexpr RECT kRightArea{186, 44, 530, 294};
constexpr RECT kHeadingRect{20, 15, 250, 35};
constexpr COLORREF kTextColour = 0xC8C8C8;
constexpr int kCheckSize = 11;
constexpr int kCheckGap = 32;
const wchar_t* const kModifierNames[4] = {L"Shift", L"Ctrl", L"Alt", L"Win"};

struct MediaItem {
    uint32_t id;
    const std::wstring* text;
};

// Windows virtual-key codes for Shift, Ctrl and Alt (16 to 18), the two Win keys (91, 92) and the
// left and right Shift, Ctrl and Alt keys (160 to 165).
bool IsModifierCode(UINT code) {
    return code == 16 || code == 17 || code == 18 || code == 91 || code == 92 || (code >= 160 && code <= 165);
}

// The picker's picture, decoded once per skin folder and copied for each opening.
SkinImagePtr PickerBackground() {
    static std::wstring folder;
    static SkinImagePtr picture;
    const std::wstring current = FixedSkinFolder();
    // The picture is decoded again only when there is none yet or the skin folder has changed
    // since the last load.
    if (!picture || folder != current) {
        picture = LoadFixedSkinImage(L"pickfundlg.png");
        folder = current;
    }
    // Each dialog gets its own clone, so it can hold its copy independently of the cache; a failed
    // load gives null.
    return picture ? picture->Clone() : nullptr;
}

} // namespace

// Fields other than these seven, such as GunColor, keep `key`'s values.
void TakeKeyFunction(KeyInfo& key, const KeyInfo& chosen) {
    key.FunID = chosen.FunID;
    key.MacroID = chosen.MacroID;
    key.Modifiers = chosen.Modifiers;
    key.Key1 = chosen.Key1;
    key.Key2 = chosen.Key2;
    key.ModifierKey = chosen.ModifierKey;
    key.Param = chosen.Param;
}

CKeyFunPickDlg::CKeyFunPickDlg(HWND parent, int keyIndex, const KeyInfo& key, bool comboRec)
    : CSkinDialog(IDD_POPUP, parent), m_keyInfo(key), m_nKeyIndex(keyIndex), m_bComboRec(comboRec),
      m_capture(false, comboRec) {
    // m_nGroup starts at -1, so no group is active until a group button is clicked.
    m_dragVariant = DragVariant::OwnWindow;
}

BOOL CKeyFunPickDlg::OnInitDialog() {
    m_imgBackground = PickerBackground();
    // Without the background there is nothing to size or shape the window from, so the dialog ends
    // as cancelled.
    if (!m_imgBackground) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    SetWindowText(kPopupTitle);
    SizeToBackgroundAndCentre();
    ShapeFromBackground();
    const SkinImage* bg = m_imgBackground.get();
    const int width = GetClientRect().right;
    const int height = GetClientRect().bottom;
    const POINT closeAt{width - 36, 10};
    LoadButtonFromSkin(m_hWnd, bg, &closeAt, L"exit_nr.png", L"exit_ov.png", L"exit_ov.png", m_btnClose, false, false,
                       nullptr, closeAt.x, closeAt.y, kIdClose);
    // Buttons are 92 pixels wide with 10-pixel gaps from the right edge; with a client width of
    // 560, Cancel sits at x 458 and OK at x 356, both 42 pixels above the bottom.
    const POINT cancelAt{width - 10 - 92, height - 42};
    const POINT okAt{cancelAt.x - 10 - 92, height - 42};
    LoadButtonFromSkin(m_hWnd, bg, &cancelAt, L"button3_nr.png", L"button3_ov.png", L"button3_nr.png", m_btnCancel,
                       false, false, UiText.tc_cancel.c_str(), cancelAt.x, cancelAt.y, IDCANCEL);
    LoadButtonFromSkin(m_hWnd, bg, &okAt, L"button3_nr.png", L"button3_ov.png", L"button3_nr.png", m_btnOk, false,
                       false, UiText.tc_ok.c_str(), okAt.x, okAt.y, IDOK);
    const std::wstring* captions[4] = {&UiText.tc_stroke, &UiText.tc_mac_def, &UiText.tc_media, &UiText.tc_kb(4)};
    for (int i = 0; i < 4; ++i) {
        const POINT at{kGroupX, kGroupTops[i]};
        // Group button i gets id kIdGroup + i, which OnCommand maps back to group i + 1.
        LoadButtonFromSkin(m_hWnd, bg, &at, L"btn_nr.png", L"btn_nr.png", L"btn_ov.png", m_btnGroups[i], true, false,
                           captions[i]->c_str(), at.x, at.y, kIdGroup + i);
    }

    // The heading names the key being changed, taken from the record as it was passed in.
    m_strHeading = UiText.tc_kb(3) + KeyInfoLabel(m_keyInfo);
    return TRUE;
}

// The controls of a group are made the first time the group is chosen: the picker opens with only its
// buttons, which keeps its opening quick.
void CKeyFunPickDlg::CreateGroupControls(int group) {
    const SkinImage* bg = m_imgBackground.get();
    switch (group) {
    case 1: {
        // Each case returns early once its control exists, so repeated selections never create
        // duplicates. Group 4 has no control of its own.
        if (m_btnKeyField.IsWindow()) return;
        const POINT fieldAt{kKeyField.left, kKeyField.top};
        LoadButtonFromSkin(m_hWnd, bg, &fieldAt, L"button_nr.png", L"button_nr.png", L"button_nr.png", m_btnKeyField,
                           false, false, L"", fieldAt.x, fieldAt.y, kIdKeyField);
        // The boxes start two pixels inside the key field, 15 pixels below it, every 43 pixels: x
        // 247, 290, 333 and 376 at y 184.
        int checkX = kKeyField.left + 2;
        const int checkY = kKeyField.bottom + 15;
        for (int i = 0; i < 4; ++i) {
            const POINT at{checkX, checkY};
            LoadButtonFromSkin(m_hWnd, bg, &at, L"Check_nr.png", L"Check_nr.png", L"Check_dn.png", m_chkModifiers[i],
                               true, false, nullptr, at.x, at.y, kIdModifier + i);
            checkX += kCheckSize + kCheckGap;
        }

        break;
    }
    case 2: {
        if (m_lstMacros.IsWindow()) return;
        if (CreateLibraryList(m_lstMacros, m_hWnd, kTreeRect, kIdMacros, *bg)) {
            // The list keeps its own fonts when the shared UI font is null.
            if (UiFont) m_lstMacros.SetFonts(UiFont, UiFont);
        }
        break;
    }
    case 3: {
        if (m_cmbMedia.IsWindow()) return;
        const POINT mediaAt{kMediaRect.left, kMediaRect.top};
        LoadButtonFromSkin(m_hWnd, bg, &mediaAt, L"combo_nr.png", L"combo_nr.png", L"combo_nr.png", m_cmbMedia, false,
                           false, nullptr, mediaAt.x, mediaAt.y, kIdMedia);
        // Each item's id is stored as its value; OnOK uses the selected value directly as the new
        // function id.
        const MediaItem items[] = {
            {0x04000021, &UiText.tc_kbmedia_msel},
            {0x04000022, &UiText.tc_PL},
            {0x04000025, &UiText.tc_next_media},
            {0x04000024, &UiText.tc_pre_media},
            {0x04000023, &UiText.tc_stop},
            {0x04000028, &UiText.tc_mute},
            {0x04000026, &UiText.tc_vol_up},
            {0x04000027, &UiText.tc_vol_dw},
            {0x04000030, &UiText.tc_kbmedia_mail},
            {0x04000031, &UiText.tc_kbmedia_cal},
            {0x04000032, &UiText.tc_kbmedia_explore},
            {0x04000034, &UiText.tc_kbmedia_main},
        };
        for (const MediaItem& item : items)
            m_cmbMedia.AddItem(static_cast<int32_t>(item.id), item.text->c_str());

        break;
    }
    default:
        break;
    }
}

void CKeyFunPickDlg::SelectGroup(int group) {
    CloseSkinnedMenu();
    // All group buttons are unchecked and all group controls hidden first, so exactly one group
    // shows afterwards. `group` must be 1 to 4, as it indexes m_btnGroups.
    for (CPngBtn& button : m_btnGroups)
        button.SetChecked(false);
    m_btnKeyField.ShowWindow(SW_HIDE);
    m_lstMacros.ShowWindow(SW_HIDE);
    m_cmbMedia.ShowWindow(SW_HIDE);
    for (CPngBtn& check : m_chkModifiers)
        check.ShowWindow(SW_HIDE);
    m_btnGroups[group - 1].SetChecked(true);
    CreateGroupControls(group);
    switch (group) {
    case 1:
        m_btnKeyField.ShowWindow(SW_SHOW);
        // The modifier boxes are created in every case, but shown only with ComboRec.
        if (m_bComboRec)
            for (CPngBtn& check : m_chkModifiers)
                check.ShowWindow(SW_SHOW);
        break;
    case 2:
        // The library is scanned from disk once per dialog, on the first visit to the macro group;
        // MacroDir decides whether folders are descended into.
        if (!m_bTreeLoaded && m_lstMacros.IsWindow()) {
            CMacroTreeList tree(m_lstMacros);
            LibraryScan scan;
            scan.tree = &tree;
            scan.descend = gVar.MacroDir != 0;
            ScanLibrary(kMacroLibrary, LibraryFolder(kMacroLibrary), scan);
            m_bTreeLoaded = true;
        }
        m_lstMacros.ShowWindow(SW_SHOW);
        break;
    case 3:
        m_cmbMedia.ShowWindow(SW_SHOW);
        break;
    default:
        break;
    }
    m_nGroup = group;
    // Only the right-hand area is repainted, without erasing, because the group labels drawn there
    // change with the group.
    InvalidateRect(m_hWnd, &kRightArea, FALSE);
}

void CKeyFunPickDlg::TakeKey(UINT code, bool release) {
    // Keys outside the key-stroke group are ignored.
    if (m_nGroup != 1) return;
    bool changed = false;
    if (m_bComboRec) {
        // The boxes give the modifiers: the ones held with a key tick their boxes.
        const uint8_t before = TickedModifierBoxes(m_chkModifiers);
        const uint8_t after = m_pressedBoxes.Take(code, release, before);
        TickModifierBoxes(m_chkModifiers, after);
        changed = after != before;
        // With ComboRec a modifier key only updates the boxes and never reaches the capture, so
        // the modifiers come from the boxes.
        if (IsModifierCode(code)) {
            if (changed) ShowCapture();
            return;
        }
    }
    // The tick count is handed to the capture with each key.
    if (m_capture.Take(code, release, GetTickCount())) changed = true;
    if (changed) ShowCapture();
}

void CKeyFunPickDlg::ShowCapture() {
    // The field shows the capture's own modifiers merged with the ticked boxes, matching what OnOK
    // stores.
    const uint8_t modifiers = uint8_t(m_capture.Modifiers() | (m_bComboRec ? TickedModifierBoxes(m_chkModifiers) : 0));
    const std::wstring text = ComboTextLR(modifiers, m_capture.Key1(), m_capture.Key2());
    m_btnKeyField.SetCaption(text.c_str(), m_btnKeyField.m_nTextOffset);
}

bool CKeyFunPickDlg::PreTranslateMessage(MSG* msg) {
    const UINT m = msg->message;
    if (m != WM_KEYDOWN && m != WM_KEYUP && m != WM_SYSKEYDOWN && m != WM_SYSKEYUP) return false;
    // Only key messages aimed at this dialog or one of its children are looked at; anything else
    // passes on untouched.
    if (msg->hwnd != m_hWnd && !IsChild(m_hWnd, msg->hwnd)) return false;
    if (m_nGroup == 1) {
        // Under an input method the key arrives as VK_PROCESSKEY, so the real key is asked of the
        // IME instead.
        const UINT imeKey = msg->wParam == VK_PROCESSKEY ? ImmGetVirtualKey(m_hWnd) : 0;
        TakeKey(KeyCapture::AdjustCode(static_cast<UINT>(msg->wParam), msg->lParam, imeKey),
                m == WM_KEYUP || m == WM_SYSKEYUP);
        // In the key-stroke group every key, including Escape and Enter, is swallowed and captured
        // rather than acting on the dialog.
        return true;
    }
    switch (msg->wParam) {
    case VK_ESCAPE:
        // Cancel, unless a key is being captured (handled above).
        if (msg->message == WM_KEYDOWN) OnCancel();
        return true;
    case VK_RETURN:
    case VK_SPACE:
    case VK_F1:
        // Enter, Space and F1 are swallowed so they cannot press a focused button or the default
        // button.
        return true;
    default:
        return false;
    }
}

BOOL CKeyFunPickDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id == kIdMedia) {
        // The drop-down reports its choice (notification 0) after its own menu closed.
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == kIdClose) {
            OnCancel();
            return TRUE;
        }
        if (id >= kIdGroup && id < kIdGroup + 4) {
            SelectGroup(static_cast<int>(id - kIdGroup) + 1);
            return TRUE;
        }
        if (id >= kIdModifier && id < kIdModifier + 4) {
            CPngBtn& box = m_chkModifiers[id - kIdModifier];
            // A click flips the box and tells m_pressedBoxes which modifier bit changed, so later
            // key presses start from the ticked state.
            box.SetChecked(!box.GetChecked());
            m_pressedBoxes.Clicked(kModifierBoxBits[id - kIdModifier]);
            ShowCapture();
            return TRUE;
        }
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CKeyFunPickDlg::Refuse() {
    ShowMessage(UiText.tc_kb(6), m_hWnd);
}

void CKeyFunPickDlg::OnOK() {
    KeyInfo chosen{};
    switch (m_nGroup) {
    case 1: {
        // A capture with no value means no key was pressed yet; the dialog stays open with a
        // message.
        if (m_capture.Value() == 0) {
            Refuse();
            return;
        }
        uint8_t modifiers = m_capture.Modifiers();
        if (m_bComboRec) modifiers |= TickedModifierBoxes(m_chkModifiers);
        chosen.FunID = 0x02000000;
        chosen.Modifiers = modifiers;
        chosen.Key1 = m_capture.Key1();
        chosen.Key2 = m_capture.Key2();
        break;
    }
    case 2: {
        HTREEITEM selected = m_lstMacros.GetSelectedItem();
        // Only a macro item is accepted, not a folder or an empty selection.
        const TreeItemRecord* record = selected ? m_lstMacros.FindRecord(selected) : nullptr;
        if (!record || record->nKind != kTreeKindItem) {
            Refuse();
            return;
        }
        chosen.FunID = 0x05000000;
        // The macro id is the low 24 bits of the item's data.
        chosen.MacroID = static_cast<uint32_t>(record->nData) & 0xFFFFFF;
        break;
    }
    case 3:
        // A value of 0 means no media function is selected.
        if (m_cmbMedia.m_nValue == 0) {
            Refuse();
            return;
        }
        chosen.FunID = static_cast<uint32_t>(m_cmbMedia.m_nValue);
        break;
    case 4:
        // Without a configured default record the zeroed record is used, so the key's function
        // fields are cleared.
        if (const KeyInfo* configured = DefaultKeyRecord(m_nKeyIndex)) chosen = *configured;
        break;
    default:
        // With no group chosen OK closes the dialog and leaves m_keyInfo as it was passed in.
        EndDialog(IDOK);
        return;
    }
    TakeKeyFunction(m_keyInfo, chosen);
    EndDialog(IDOK);
}

void CKeyFunPickDlg::PaintBuffer(HDC buffer, const RECT& client) {
    CSkinDialog::PaintBuffer(buffer, client);
    Gdiplus::Graphics graphics(buffer);
    Gdiplus::Pen pen(Gdiplus::Color(0xFF2B2B2B), 1.0f);
    const Gdiplus::REAL dashes[2] = {7.0f, 5.0f};
    pen.SetDashPattern(dashes, 2);
    // A dashed line, 7 pixels on and 5 off, at x 170 from y 50 to 280 separates the group buttons
    // from the group controls.
    graphics.DrawLine(&pen, 170, 50, 170, 280);
}

void CKeyFunPickDlg::PaintScreen(HDC screen, const RECT& client) {
    CSkinDialog::PaintScreen(screen, client);
    // The shared UI font is selected only for this pass and restored at the end.
    HGDIOBJ old = SelectObject(screen, UiFont);
    SetTextColor(screen, kTextColour);
    const UINT line = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    auto text = [&](const std::wstring& s, RECT r, UINT format) { DrawTextW(screen, s.c_str(), -1, &r, format); };
    switch (m_nGroup) {
    case 1:
        // The prompt to press a key (tc_msg2) and, under an empty list, the empty-library note (tc_msg9): the
        // texts these keys hold everywhere else in the program.
        text(UiText.tc_msg(2), RECT{kKeyField.left, kKeyField.top - 20, kRightArea.right, kKeyField.top}, line);
        break;
    case 2:
        // The empty-library note appears under the macro list only while it holds no records.
        text(UiText.tc_macro_list, RECT{kTreeRect.left, kTreeRect.top - 20, kRightArea.right, kTreeRect.top}, line);
        if (m_lstMacros.Records().m_nCount == 0)
            text(UiText.tc_msg(9), RECT{kTreeRect.left, kTreeRect.bottom + 2, kRightArea.right, kTreeRect.bottom + 22},
                 DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
        break;
    case 3:
        text(UiText.tc_media, RECT{kMediaRect.left, kMediaRect.top - 20, kRightArea.right, kMediaRect.top}, line);
        break;
    default:
        break;
    }
    text(m_strHeading, kHeadingRect, line);
    for (int i = 0; i < 4; ++i) {
        // Names are drawn only beside boxes that exist and are visible, so they appear only in the
        // key-stroke group with ComboRec.
        if (!m_chkModifiers[i].IsWindow() || !m_chkModifiers[i].IsWindowVisible()) continue;
        const RECT box = m_chkModifiers[i].GetRectInParent();
        text(kModifierNames[i], RECT{box.right + 3, box.top - 3, box.right + 30, box.bottom + 3}, line);
    }
    SelectObject(screen, old);
}
