/*
 * Shows the mouse key page: one skinned button row per mouse key with the label of its assigned
 * function, plus up to three key-set radios. Clicking a row opens the function menu. The chosen
 * entry returns as kMsgMenuChoice, BuildChoice turns its id into a KeyInfo (running a dialog for
 * some functions), and the result is sent as kMsgStoreKey to StoreKey. StoreKey checks the
 * assignment rules, writes it into the profile and asks the host to apply the keys to the device.
 * A 300 ms timer tracks the row under the pointer and tells the mouse picture page to light that
 * key's mark. Rows and radios are cut from the page's backdrop piece, so CutBackdrop must run
 * before they are created.
 */
#include "ui/pages/mouse/KeyPage.h"

#include <cwchar>
#include <vector>

#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "config/SensorTable.h"
#include "device/hid/ApplyFlags.h"
#include "profile/ProfileFiller.h"
#include "macro/KeyInfoLabel.h"
#include "macro/MacroLibraryLoad.h"
#include "macro/MacroList.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/ColourDialogRunner.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/MsgDlg.h"
#include "ui/controls/SkinPaths.h"
#include "ui/dialogs/ChijiDlg.h"
#include "ui/dialogs/FirekeyDlg.h"
#include "ui/dialogs/MacroPickDlg.h"
#include "ui/host/MainWindowLayout.h"
#include "ui/pages/mouse/MousePicture.h"
#include "ui/pages/mouse/KeyAssignRules.h"
#include "ui/pages/mouse/KeyFunctionMenu.h"

namespace {

// Text colour used for rows disabled by the sensor's KeyMask.
constexpr COLORREF kDisabledText = 0x646464;
constexpr int kRadioSize = 15;
// The radios sit this many pixels above the first key row.
constexpr int kRadioTopAboveRows = 25;
constexpr DWORD kApplyGunKeys = kApplyKeys | kApplyGeneral; // a key set with gun presets: the general block too
constexpr int kNumberGap = 6; // between a number picture and its row
constexpr int kRadioLabelGap = 4; // between a key-set radio and its name

// Clamps the sensor's key count to the number of row slots: a negative count gives 0, one above
// kMouseKeys gives kMouseKeys, and no sensor table gives 0.
int KeyCount() {
    const int count = pSensorCfg ? pSensorCfg->nKeyNum : 0;
    return count < 0 ? 0 : count > kMouseKeys ? kMouseKeys : count;
}

// An out-of-range or missing mode reads as mode 0.
int CurrentMode(const ProfileRecord* rec) {
    return rec && rec->msCurMode >= 0 && rec->msCurMode < kMouseModes ? rec->msCurMode : 0;
}

// Used to decide whether an apply must include the general block, and to count gun preset rows.
bool IsGunPresetKey(const KeyInfo& key) {
    return key.FunID == 0x080000C0 || KeyCategoryOf(key.FunID) == kCatBullet;
}

} // namespace

std::unique_ptr<CMainPage> CreateKeyPage(IPageHost& host) {
    return MakePage<CKeyMsDlg>(host);
}

CKeyMsDlg::CKeyMsDlg(IPageHost& host) : CMainPage(host, IDD_KEY_PAGE) {}

bool CKeyMsDlg::CreatePage() {
    m_dragVariant = DragVariant::PageInHost;
    return Create(m_host.Window());
}

int CKeyMsDlg::RowCount() const {
    return KeyCount();
}

// Order matters: the backdrop piece is cut before the rows and radios that copy from it, and the
// rows exist before SetViewGroup and LoadKeySet show and label them.
BOOL CKeyMsDlg::OnInitDialog() {
    const RECT& place = m_host.Layout().keyPage;
    SetWindowPos(m_hWnd, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    CutBackdrop(m_host.Background());
    for (int i = 0; i < kMouseKeys; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"mouse\\number%d.png", i + 1);
        m_imgNumbers[i] = LoadSkinImage(name);
    }
    CreateRows();
    CreateRadios();
    SetViewGroup(1);
    LoadKeySet();
    // Drives OnHoverTimer. WM_DESTROY kills the timer.
    SetTimer(kHoverTimer, 300);
    return TRUE;
}

void CKeyMsDlg::CutBackdrop(const SkinImage* mainBackground) {
    const RECT& place = m_host.Layout().keyPage;
    // If cropping fails, the previous backdrop is kept, so buttons are never cut from a null
    // piece.
    if (SkinImagePtr piece =
            CropImage(mainBackground, place.left, place.top, place.right - place.left, place.bottom - place.top))
        m_imgBackground = std::move(piece);
}

void CKeyMsDlg::CreateRows() {
    for (int i = 0; i < kMouseKeys; ++i) {
        const RECT row = MouseKeyRowRect(gVar.ms.MsKeyList[i]);
        const POINT at{row.left, row.top};
        LoadButtonFromSkin(m_hWnd, m_imgBackground.get(), &at, L"button2_nr.png", L"button2_ov.png", L"button2_nr.png",
                           m_btnRows[i], false, gVar.BtnTips != 0, nullptr, row.left, row.top, kIdFirstRow + i);
        if (!m_btnRows[i].IsWindow()) continue;
        m_btnRows[i].m_nValue = i;
        // Each bit of KeyMask disables the matching row and shows its text grey.
        if (pSensorCfg && (pSensorCfg->KeyMask >> i) & 1) {
            m_btnRows[i].EnableWindow(false);
            m_btnRows[i].SetTextColors(kDisabledText, kDisabledText, kDisabledText);
        }
        // All rows start hidden; SetViewGroup shows the ones in the current view.
        m_btnRows[i].ShowWindow(SW_HIDE);
    }
}

void CKeyMsDlg::CreateRadios() {
    const RECT first = MouseKeyRowRect(gVar.ms.MsKeyList[0]);
    int modes = 0;
    for (uint8_t vk : gVar.ms.KeySwVk)
        if (vk) ++modes;
    // With exactly two key-set switch keys the radios are spaced wider. Each radio moves right by
    // 15 plus the gap, so two radios sit 105 px apart and three sit 65 px apart.
    const int gap = modes == 2 ? 90 : 50;
    int left = first.left;
    for (int i = 0; i < 3; ++i) {
        const int top = first.top - kRadioTopAboveRows;
        const POINT at{left, top};
        LoadButtonFromSkin(m_hWnd, m_imgBackground.get(), &at, L"radio_nr.png", L"radio_nr.png", L"radio_dn.png",
                           m_btnRadios[i], true, false, nullptr, left, top, kIdFirstRadio + i);
        if (m_btnRadios[i].IsWindow()) m_btnRadios[i].ShowWindow(SW_HIDE);
        left += kRadioSize + gap;
    }
}

void CKeyMsDlg::LoadSkin(const SkinImage* mainBackground) {
    CutBackdrop(mainBackground);
    // The buttons hold pieces of the old backdrop, so they are destroyed and built again on the
    // new one.
    for (CPngBtn& row : m_btnRows)
        if (row.IsWindow()) row.DestroyWindow();
    for (CPngBtn& radio : m_btnRadios)
        if (radio.IsWindow()) radio.DestroyWindow();
    for (int i = 0; i < kMouseKeys; ++i) {
        wchar_t name[32];
        swprintf(name, 32, L"mouse\\number%d.png", i + 1);
        m_imgNumbers[i] = LoadSkinImage(name);
    }
    CreateRows();
    CreateRadios();
    SetViewGroup(m_nViewGroup);
    LoadKeySet();
}

void CKeyMsDlg::SetViewGroup(int group) {
    const int count = KeyCount();
    int first = 0, last = count;
    if (gVar.ViewKeyNum > 0) {
        // If the view split asks for more keys than the mouse has, a warning shows and the view
        // group stays as it was.
        if (count < gVar.ViewKeyNum) {
            ShowWarningBox(L"nViewKeyNum>nUIKeyNum");
            return;
        }
        // The split divides the rows at ViewKeyNum. For example, ViewKeyNum 6 with 10 keys gives
        // group 1 rows 0-5 and group 2 rows 6-9.
        first = group == 2 ? gVar.ViewKeyNum : 0;
        last = group == 2 ? count : gVar.ViewKeyNum;
    }
    m_nViewGroup = group;
    for (int i = 0; i < kMouseKeys; ++i)
        if (m_btnRows[i].IsWindow()) m_btnRows[i].ShowWindow(i >= first && i < last ? SW_SHOW : SW_HIDE);
    Invalidate();
}

KeyInfo* CKeyMsDlg::CurrentKeySet() {
    CProfileFiller* model = m_host.Model(kMouseDevice);
    ProfileRecord* rec = m_host.CurrentProfile();
    // Null when there is no mouse model or no current profile; callers skip the labels in that
    // case.
    return model && rec ? model->GetKeySet(rec, -1, -1) : nullptr;
}

void CKeyMsDlg::ShowRadios(bool afterSwitch) {
    const ProfileRecord* rec = m_host.CurrentProfile();
    const int mode = CurrentMode(rec);
    // After a switch, radios show in any mode other than 0 when switch keys exist. Otherwise they
    // show only in mode 1 on gun hardware. Each radio also needs its own switch key.
    const bool show = afterSwitch ? (mode != 0 && gVar.ms.KeySwVk[0] != 0) : (mode == 1 && ConfiguredMouseTraits().gunHardware);
    const int keyMode = rec ? rec->msModes[mode].curKeyMode : 0;
    for (int i = 0; i < 3; ++i) {
        if (!m_btnRadios[i].IsWindow()) continue;
        m_btnRadios[i].SetChecked(i == keyMode);
        m_btnRadios[i].ShowWindow(show && gVar.ms.KeySwVk[i] ? SW_SHOW : SW_HIDE);
    }
}

void CKeyMsDlg::LoadKeySet() {
    ShowRadios(false);
    KeyInfo* keys = CurrentKeySet();
    const int mode = CurrentMode(m_host.CurrentProfile());
    const int count = KeyCount();
    for (int i = 0; i < kMouseKeys; ++i) {
        if (!m_btnRows[i].IsWindow()) continue;
        if (i >= count) {
            m_btnRows[i].ShowWindow(SW_HIDE);
            continue;
        }
        m_btnRows[i].MoveWindow(MouseKeyRowRect(gVar.ms.MsKeyList[i]));
        if (!keys) {
            m_btnRows[i].SetCaption(L"", m_btnRows[i].m_nTextOffset);
            continue;
        }
        // A record without a label is no assignment: the key's default takes its place. While the macro
        // libraries still load, a macro not handed over yet has no label either: it is kept.
        if (KeyInfoLabel(keys[i]).empty() && pSensorCfg && !MacroLibrariesLoadingHere()) keys[i] = pSensorCfg->KeyTable[mode][i];
        ShowRowLabel(i, keys[i]);
    }
    // Applies the view split again, because the rows beyond the key count were just hidden without
    // regard to the view group.
    SetViewGroup(m_nViewGroup);
}

void CKeyMsDlg::ShowRowLabel(int row, const KeyInfo& key) {
    const std::wstring label = KeyInfoLabel(key);
    m_btnRows[row].SetCaption(label.c_str(), m_btnRows[row].m_nTextOffset);
    if (gVar.BtnTips) m_btnRows[row].SetTooltip(label.c_str());
}

void CKeyMsDlg::SwitchKeyMode(int keyMode, bool apply) {
    WriteLog(L"SwitchKeyMode to 0x%x", static_cast<unsigned>(keyMode));
    ShowKeyMode(keyMode, apply);
}

void CKeyMsDlg::ShowKeyMode(int keyMode, bool apply) {
    if (keyMode < 0 || keyMode > 2) return;
    ProfileRecord* rec = m_host.CurrentProfile();
    for (int i = 0; i < 3; ++i)
        if (m_btnRadios[i].IsWindow()) m_btnRadios[i].SetChecked(i == keyMode);
    // The chosen set is stored in the profile only when each mode keeps its own key set; otherwise
    // only the radios and labels change.
    if (rec && ConfiguredMouseTraits().keySetPerMode) rec->msModes[CurrentMode(rec)].curKeyMode = keyMode;
    KeyInfo* keys = CurrentKeySet();
    for (int i = 0; i < KeyCount(); ++i)
        if (keys && m_btnRows[i].IsWindow()) ShowRowLabel(i, keys[i]);
    const int mode = CurrentMode(rec);
    for (int i = 0; i < 3; ++i)
        if (m_btnRadios[i].IsWindow())
            m_btnRadios[i].ShowWindow(mode != 0 && gVar.ms.KeySwVk[0] && gVar.ms.KeySwVk[i] ? SW_SHOW : SW_HIDE);
    Invalidate(); // the radios' names come and go with them
    if (!apply) return;
    bool gunKeys = false;
    // Any gun preset row means the apply also sends the general block.
    for (int i = 0; keys && i < KeyCount(); ++i)
        if (IsGunPresetKey(keys[i])) gunKeys = true;
    m_host.RequestApply(kMouseDevice, gunKeys ? kApplyGunKeys : kApplyKeys);
}

BOOL CKeyMsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Row buttons open the menu and radios switch the key set, which is applied at once.
    // Everything else goes to the base page.
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id >= kIdFirstRow && id < kIdFirstRow + kMouseKeys) {
            OpenFunctionMenu(static_cast<int>(id - kIdFirstRow));
            return TRUE;
        }
        if (id >= kIdFirstRadio && id < kIdFirstRadio + 3) {
            SwitchKeyMode(static_cast<int>(id - kIdFirstRadio), true);
            return TRUE;
        }
    }
    return CMainPage::OnCommand(wParam, lParam);
}

void CKeyMsDlg::OpenFunctionMenu(int row) {
    CloseSkinnedMenu();
    std::vector<MenuEntry> entries = BuildKeyFunctionMenu(CurrentMode(m_host.CurrentProfile()));
    // The menu carries the row as its value, and kMsgMenuChoice hands it back in lParam with the
    // entry id in wParam.
    RECT at = m_btnRows[row].GetWindowRect();
    POINT position{at.left, at.bottom};
    const int height = TopLevelEntries(entries) * kKeyMenuEntryHeight;
    // The menu opens below the row unless it would pass the bottom of the screen. For example, 10
    // top entries make 220 px; a row bottom at 900 on a 1080 px screen gives 1120, so the menu
    // opens at the row's top minus 220.
    if (position.y + height > GetSystemMetrics(SM_CYSCREEN)) position.y = at.top - height;
    OpenSkinnedMenu(m_hWnd, 0, kKeyMenuWidth, position, static_cast<uint32_t>(row), entries.data(),
                    static_cast<int>(entries.size()));
}

LRESULT CKeyMsDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case kMsgMenuChoice:
        CloseSkinnedMenu();
        OnFunctionChosen(static_cast<int>(lParam), static_cast<uint32_t>(wParam));
        return 0;
    case kMsgStoreKey:
        // Returns 1 when the key was stored and 0 when it was refused or could not be stored.
        return StoreKey(static_cast<int>(wParam), *reinterpret_cast<const KeyInfo*>(lParam)) ? 1 : 0;
    case WM_TIMER:
        if (wParam == kHoverTimer) {
            OnHoverTimer();
            return 0;
        }
        break;
    case WM_DESTROY:
        ::KillTimer(m_hWnd, kHoverTimer);
        break;
    default:
        break;
    }
    return CMainPage::WindowProc(msg, wParam, lParam);
}

void CKeyMsDlg::OnHoverTimer() {
    // Hover is tracked only while the host window is in front, so pointing at other windows lights
    // nothing.
    if (GetForegroundWindow() != m_host.Window()) return;
    POINT cursor;
    GetCursorPos(&cursor);
    int hovered = -1;
    for (int i = 0; i < KeyCount(); ++i) {
        if (!m_btnRows[i].IsWindow() || !m_btnRows[i].IsWindowVisible()) continue;
        RECT rc = m_btnRows[i].GetWindowRect();
        // Only visible rows count; if two rects overlap, the last row wins.
        if (PtInRect(&rc, cursor)) hovered = i;
    }
    if (hovered == m_nHighlighted) return;
    m_nHighlighted = hovered;
    // The picture is told only when the hovered row changes, including -1 when the pointer leaves
    // every row.
    if (auto* picture = dynamic_cast<IMousePicture*>(m_host.PageAt(kSlotMousePicture))) picture->HighlightKey(hovered);
}

void CKeyMsDlg::Refuse(const std::wstring& text) {
    ShowMessage(text, m_host.Window());
}

void CKeyMsDlg::OnFunctionChosen(int row, uint32_t id) {
    if (row < 0 || row >= KeyCount()) return;
    KeyInfo key{};
    if (!BuildChoice(row, id, &key)) return;
    // Storing goes through kMsgStoreKey, the same path any other sender of that message takes.
    SendMessage(kMsgStoreKey, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&key));
}

bool CKeyMsDlg::AskDpiLock(const KeyInfo& current, KeyInfo* key) {
    CMsgDlg box(m_host.Window());
    box.m_nKind = kMsgKindNumber;
    box.m_strMessage = UiText.tc_snipe_ask;
    // The prompt shows the DPI the key locks now: Param is a 1-based place in the sensor's DPI
    // list, so it reads entry Param-1.
    if (current.FunID == 0x080000A6 && current.Param > 0)
        box.m_strMessage +=
            L" (" + std::to_wstring(SensorDpiAt(gVar.ms.CurSensor, static_cast<int>(current.Param) - 1)) + L")";
    if (box.DoModal() != IDOK || box.m_nNumber <= 0) return false;
    // The sensor's nearest step; the key holds its place in the sensor's list, counted from 1.
    const int position = NearestDpiPosition(gVar.ms.CurSensor, box.m_nNumber);
    // A DPI the sensor cannot place refuses the choice, and the key stays as it was.
    if (position < 0) return false;
    key->FunID = 0x080000A6;
    key->Param = static_cast<uint32_t>(position + 1);
    return true;
}

// Returns false when the user cancels or the choice is refused; only a true return leads to
// StoreKey. The entry id's category picks the case, and its low byte is the function code.
bool CKeyMsDlg::BuildChoice(int row, uint32_t id, KeyInfo* key) {
    const uint8_t category = KeyCategoryOf(id);
    const uint32_t code = id & 0xFF;
    KeyInfo* keys = CurrentKeySet();
    const KeyInfo current = keys ? keys[row] : KeyInfo{};
    const HWND owner = m_host.Window();
    if (category == kCatMacro) {
        // Macro libraries that are still loading are finished first, so the count and the picker
        // see every macro.
        FinishLoadingMacroLibraries();
        if (MacroList.m_nCount == 0) {
            Refuse(UiText.tc_msg(9));
            return false;
        }
        uint32_t macroId = 0;
        if (!RunMacroPick(owner, &macroId)) return false;
        key->FunID = 0x05000000;
        key->MacroID = macroId;
        return true;
    }
    if (category == kCatKeyboardKey) {
        // The preview is paused around the modal dialog and resumed whatever its result.
        if (CMainPage* picture = m_host.PageAt(kSlotMousePicture)) picture->SetPreviewPaused(true);
        CMsgDlg box(owner);
        box.m_nKind = kMsgKindKey;
        box.m_strMessage = UiText.tc_msg(2);
        box.m_bModifierBoxes = gVar.ComboRec != 0;
        const INT_PTR result = box.DoModal();
        if (CMainPage* picture = m_host.PageAt(kSlotMousePicture)) picture->SetPreviewPaused(false);
        if (result != IDOK || box.m_dwKey == 0) return false;
        // m_dwKey packs modifiers in bits 0-7, the first key in bits 8-15 and the second in bits
        // 16-23. For example, 0x050402 gives modifiers 0x02, Key1 0x04 and Key2 0x05. Because
        // modifiers are set, the FunID is 0x020000A1.
        key->Modifiers = static_cast<uint8_t>(box.m_dwKey & 0xFF);
        key->Key1 = static_cast<uint8_t>((box.m_dwKey >> 8) & 0xFF);
        key->Key2 = static_cast<uint8_t>((box.m_dwKey >> 16) & 0xFF);
        key->FunID = key->Modifiers ? 0x020000A1 : 0x020000A0;
        return true;
    }
    if (category == kCatSpecial && code == kFunFireKey) {
        if (CMainPage* picture = m_host.PageAt(kSlotMousePicture)) picture->SetPreviewPaused(true);
        uint32_t param = 0;
        const bool ok = RunFireKey(owner, current, &param);
        if (CMainPage* picture = m_host.PageAt(kSlotMousePicture)) picture->SetPreviewPaused(false);
        if (!ok) return false;
        key->FunID = 0x080000A4;
        key->Param = param;
        return true;
    }
    // The asking entry goes to AskDpiLock and does not take a level from its id.
    if (id == kAskDpiLockId) return AskDpiLock(current, key);
    if (category == kCatSpecial && code == kFunDpiLock) {
        key->FunID = 0x080000A6;
        // Submenu lock entries carry their level in bits 8-15, and the key stores it as level plus
        // one. For example, level 2 gives Param 3, the same 1-based form AskDpiLock uses.
        key->Param = ((id >> 8) & 0xFF) + 1;
        return true;
    }
    if (category == kCatSpecial && code == kFunGunOption) {
        // Only one row may hold this function; the row being set is skipped, so choosing it again
        // on the same row is allowed.
        for (int i = 0; keys && i < KeyCount(); ++i)
            if (i != row && keys[i].FunID == 0x080000AF) {
                Refuse(UiText.tc_keysnipe2);
                return false;
            }
        // The dialog starts from the row's current colour when it already holds this function,
        // otherwise from red.
        COLORREF colour = current.FunID == 0x080000AF ? current.Param : RGB(255, 0, 0);
        if (!RunColourDialog(owner, ColourDialogKind::Panel, &colour)) return false;
        key->FunID = 0x080000AF;
        key->Param = colour;
        return true;
    }
    if (category == kCatSpecial && code == kFunCustomKey) {
        key->FunID = 0x080000AD;
        key->Param = gVar.ms.CustomKeyValue;
        return true;
    }
    if (category == kCatExtraKey) {
        const uint32_t n = id & 0xFFFFFF;
        // The low 24 bits pick the extra key; the index must be in range and that extra key must
        // be configured.
        if (n >= kExKeys || gVar.ms.ExKey[n] == 0) {
            Refuse(L"Wrong Ex Key Index");
            return false;
        }
        key->FunID = 0x0B000000 + n;
        key->Param = static_cast<uint32_t>(gVar.ms.ExKey[n]);
        return true;
    }
    if (category == 10 && code == kFunGunPreset) {
        ProfileRecord* rec = m_host.CurrentProfile();
        CProfileFiller* model = m_host.Model(kMouseDevice);
        if (!rec || !model) return false;
        // A row that is not a gun preset already may not become one once GunPresetRows reaches the
        // key count minus one. For example, with 8 keys, 7 existing presets refuse it.
        if (!IsGunPresetKey(current) && GunPresetRows(*model, *rec, KeyCount()) >= KeyCount() - 1) {
            Refuse(UiText.tc_chiji(20));
            return false;
        }
        // The gun switch flag lives in mode 1. The dialog may change it, and it is written back
        // only when the dialog succeeds.
        int gunSwitch = rec->msModes[1].gunDataFlag;
        if (!RunGunPreset(owner, current, &gunSwitch, key)) return false;
        rec->msModes[1].gunDataFlag = static_cast<uint8_t>(gunSwitch);
        return true;
    }
    if (category == 10 && code == kFunGunPresetSwitch) {
        key->FunID = 0x080000C2;
        return true;
    }
    // Any other entry is stored under its own id.
    key->FunID = id;
    return true;
}

bool CKeyMsDlg::StoreKey(int row, const KeyInfo& key) {
    ProfileRecord* rec = m_host.CurrentProfile();
    CProfileFiller* model = m_host.Model(kMouseDevice);
    KeyInfo* keys = CurrentKeySet();
    if (!rec || !model || !keys || row < 0 || row >= KeyCount()) return false;
    // CheckKeyAssignment sees the whole set with the new key at `row`. Only the two refusals below
    // stop the store.
    switch (CheckKeyAssignment(keys, KeyCount(), row, key, gVar.MsFw)) {
    case KeyAssignRefusal::NoLeftClick:
        Refuse(UiText.tc_ms(12));
        return false;
    case KeyAssignRefusal::TooManyMacros:
        Refuse(UiText.tc_msg(26));
        return false;
    default:
        break;
    }
    StoreKeyAssignment(*model, *rec, row, key);
    // The label is read back from the stored set rather than from `key`.
    ShowRowLabel(row, keys[row]);
    m_host.RequestApply(kMouseDevice, kApplyKeys);
    return true;
}

void CKeyMsDlg::PaintBuffer(HDC buffer, const RECT& client) {
    CMainPage::PaintBuffer(buffer, client);
    for (int i = 0; i < kMouseKeys; ++i) {
        const SkinImage* number = m_imgNumbers[i].get();
        if (!number || !m_btnRows[i].IsWindow() || !m_btnRows[i].IsWindowVisible()) continue;
        const RECT row = m_btnRows[i].GetRectInParent();
        // Each number picture sits kNumberGap px left of its row and is centred on it vertically.
        // For example, a 20 px row and a 14 px picture give y = row.top + 3.
        const int x = row.left - kNumberGap - number->Width();
        const int y = row.top + (row.bottom - row.top - number->Height()) / 2;
        number->Draw(buffer, x, y);
    }
}

void CKeyMsDlg::PaintScreen(HDC screen, const RECT& client) {
    CMainPage::PaintScreen(screen, client);
    // Each key-set radio is named after itself ("Set 1"), in the room up to the next one.
    for (int i = 0; i < 3; ++i) {
        if (!m_btnRadios[i].IsWindow() || !m_btnRadios[i].IsWindowVisible()) continue;
        const RECT at = m_btnRadios[i].GetRectInParent();
        // Each label runs from just right of its radio to just before the next visible radio, or
        // to the client's right edge for the last one.
        int right = client.right;
        for (int next = i + 1; next < 3; ++next)
            if (m_btnRadios[next].IsWindow() && m_btnRadios[next].IsWindowVisible()) {
                right = m_btnRadios[next].GetRectInParent().left - kRadioLabelGap;
                break;
            }
        DrawLabel(screen, UiText.tc_keyset + L" " + std::to_wstring(i + 1),
                  RECT{at.right + kRadioLabelGap, at.top - 2, right, at.bottom + 2});
    }
}
