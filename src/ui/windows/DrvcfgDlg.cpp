// The settings dialog: language, skin, sound file and sound switch.
#include "ui/windows/DrvcfgDlg.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <tuple>
#include <utility>

// gVar has a member of this name, which the sound interface's macro would otherwise rename here.
#undef PlaySound

#include "app/FixedText.h"
#include "app/Folders.h"
#include "app/LoopingSound.h"
#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "config/ValueReaders.h"
#include "app/StartWithWindows.h"
#include "profile/ProgramLinks.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/FileDialogs.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/SkinPaths.h"
#include "ui/framework/resource.h"

namespace {

constexpr int kPathChars = 260;  // at most 259 characters of a sound path are read
// FillList and ChooseLanguage both clamp the cfg.ini counts to this, so an entry beyond the tenth
// is neither listed nor loadable.
constexpr int kMaxListedEntries = 10;
// Given to both combo buttons, the skin list included.
constexpr int kLanguageMenuWidth = 184;
// Colours for the sound file box and any static control, applied by OnCtlColor together with
// m_entryBrush.
const COLORREF kEntryText = RGB(200, 200, 200);
const COLORREF kEntryBack = RGB(0, 0, 0);
// Client coordinates of the sound file edit box; its left and top also place its label band in
// PaintScreen.
const RECT kSoundFileRect{40, 70, 390, 90};
// Only the top-left corner places the sound switch check box; the right edge and the top position
// its label in PaintScreen.
const RECT kSwitchRect{40, 100, 51, 111};
const POINT kBrowseAt{400, 70};
const POINT kLanguageAt{40, 161};
const POINT kSkinAt{40, 236};
const POINT kFollowAt{270, 166};
const POINT kStartAt{270, 241};

bool IsKeyMessage(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
}

// A path that names a directory counts as missing, so OK refuses it and the switch does not try to
// play it.
bool FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The label right of a check box: up to two lines.
RECT LabelRightOf(POINT box) { return RECT{box.x + 19, box.y - 4, box.x + 270, box.y + 30}; }

// The band above a control where its label is drawn: 21 to 2 pixels above, 200 wide.
RECT LabelBandAbove(int left, int top) { return RECT{left, top - 21, left + 200, top - 2}; }

// A combo that was never created, or that FillList hid for lack of entries, gets no label.
bool Visible(const CWnd& control) { return control.m_hWnd && IsWindowVisible(control.m_hWnd); }

// The labels' font: "MS Shell Dlg" of height 14.
LOGFONTW LabelFont() {
    LOGFONTW font{};
    font.lfHeight = 14;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    wcscpy(font.lfFaceName, L"MS Shell Dlg");
    return font;
}

}  // namespace

// The entry brush is created once here and handed back on every edit or static colour request for
// the dialog's life.
CDrvcfgDlg::CDrvcfgDlg(HWND parent, SettingsLinks links)
    : CSkinDialog(IDD_POPUP, parent), m_links(std::move(links)), m_entryBrush(CreateSolidBrush(kEntryBack)) {}

CDrvcfgDlg::~CDrvcfgDlg() = default;

BOOL CDrvcfgDlg::OnInitDialog() {
    m_imgBackground = LoadFixedSkinImage(L"pickfundlg.png");
    // Without a usable background the dialog closes itself at once and creates no controls.
    if (!m_imgBackground || m_imgBackground->Width() == 0) {
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    SetWindowText(kPopupTitle);
    SizeToBackgroundAndCentre();
    // The client rectangle is taken after sizing, so the close, OK and Cancel positions follow the
    // background's size.
    const RECT client = GetClientRect();
    const SkinImage* background = m_imgBackground.get();

    // The edit box is created here rather than from the template, so its font and text limit must
    // be set by hand after it exists.
    m_hSoundFile = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL,
                                   kSoundFileRect.left, kSoundFileRect.top, kSoundFileRect.right - kSoundFileRect.left,
                                   kSoundFileRect.bottom - kSoundFileRect.top, m_hWnd,
                                   reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kIdSoundFile)), ResourceModule(),
                                   nullptr);
    // ChooseLabelFont can give the font to the edit box only once m_hSoundFile exists, so it runs
    // after the creation.
    ChooseLabelFont();
    ::SendMessageW(m_hSoundFile, EM_LIMITTEXT, kPathChars - 1, 0);

    // The browse dot uses its hover image for the pressed state too.
    LoadButtonFromFiles(m_hWnd, background, &kBrowseAt, JoinSkinPath(FixedSkinFolder(), L"dot_nr.png").c_str(),
                        JoinSkinPath(FixedSkinFolder(), L"dot_ov.png").c_str(),
                        JoinSkinPath(FixedSkinFolder(), L"dot_ov.png").c_str(), m_btnBrowse, false, false, nullptr,
                        kBrowseAt.x, kBrowseAt.y, kIdBrowse);
    // Only the top-left of kSwitchRect places the box; PaintScreen draws the label to its right.
    LoadCheckBox(m_btnSwitch, POINT{kSwitchRect.left, kSwitchRect.top}, kIdSoundSwitch);
    LoadCheckBox(m_btnFollow, kFollowAt, kIdFollowSwitch);
    LoadCheckBox(m_btnStartWithWindows, kStartAt, kIdStartSwitch);
    // The two program switches show the present program-wide state; clicks only flip the boxes,
    // and StoreSwitches applies them on OK.
    m_btnFollow.SetChecked(g_ProgramLinks.FollowOn());
    m_btnStartWithWindows.SetChecked(StartsWithWindows());
    // Both combos are built the same way from their own position and id; `at` is a copy in the
    // structured binding, and its address is what LoadButtonFromFiles gets.
    for (auto [combo, at, id] : {std::tuple{&m_cmbLanguage, kLanguageAt, kIdLanguage},
                                 std::tuple{&m_cmbSkin, kSkinAt, kIdSkin}}) {
        LoadButtonFromFiles(m_hWnd, background, &at, JoinSkinPath(FixedSkinFolder(), L"combo_nr.png").c_str(),
                            JoinSkinPath(FixedSkinFolder(), L"combo_ov.png").c_str(),
                            JoinSkinPath(FixedSkinFolder(), L"combo_nr.png").c_str(), *combo, false, false, nullptr,
                            at.x, at.y, id);
        combo->m_nMenuWidth = kLanguageMenuWidth;
    }
    // Close sits 36 pixels in from the right edge, e.g. at x 464 for a 500-pixel-wide client.
    const POINT closeAt{client.right - 36, 10};
    LoadButtonFromFiles(m_hWnd, background, &closeAt, JoinSkinPath(FixedSkinFolder(), L"exit_nr.png").c_str(),
                        JoinSkinPath(FixedSkinFolder(), L"exit_ov.png").c_str(),
                        JoinSkinPath(FixedSkinFolder(), L"exit_ov.png").c_str(), m_btnClose, false, false, nullptr,
                        closeAt.x, closeAt.y, kIdClose);
    // OK sits 122 pixels left of the right edge and 42 above the bottom; Cancel sits 244 left, on
    // the same row.
    const POINT okAt{client.right - 122, client.bottom - 42};
    LoadButtonFromFiles(m_hWnd, background, &okAt, JoinSkinPath(FixedSkinFolder(), L"button3_nr.png").c_str(),
                        JoinSkinPath(FixedSkinFolder(), L"button3_ov.png").c_str(),
                        JoinSkinPath(FixedSkinFolder(), L"button3_nr.png").c_str(), m_btnOk, false, false,
                        UiText.tc_ok.c_str(), okAt.x, okAt.y, IDOK);
    // Cancel exists for the keyboard's sake only and stays hidden.
    const POINT cancelAt{client.right - 244, client.bottom - 42};
    LoadButtonFromFiles(m_hWnd, background, &cancelAt, JoinSkinPath(FixedSkinFolder(), L"button3_nr.png").c_str(),
                        JoinSkinPath(FixedSkinFolder(), L"button3_ov.png").c_str(),
                        JoinSkinPath(FixedSkinFolder(), L"button3_nr.png").c_str(), m_btnCancel, false, false,
                        UiText.tc_cancel.c_str(), cancelAt.x, cancelAt.y, IDCANCEL);
    if (m_btnCancel.m_hWnd) ::ShowWindow(m_btnCancel.m_hWnd, SW_HIDE);

    // The language's own name comes from its text.xml; an empty result falls back to its cfg.ini
    // name inside FillList.
    FillList(m_cmbLanguage, gVar.Langs, gVar.nLangCount, gVar.nLangIndex, [](int i) {
        // Each language by its own name, so that a reader of it finds it whatever language is shown.
        return LanguageOwnName((std::wstring(ProgramDir) + L"Text\\" + gVar.Langs[i].folder + L"\\text.xml").c_str());
    });
    // Skins are named by text number i + 1 of the loaded language.
    FillList(m_cmbSkin, gVar.Skins, gVar.nSkinCount, gVar.nSkinIndex, [](int i) { return UiText.tc_skin(i + 1); });

    // Without a profile callback or a current profile, the sound box and the sound switch keep
    // their initial state.
    if (ProfileRecord* profile = m_links.currentProfile ? m_links.currentProfile() : nullptr) {
        ::SetWindowTextW(m_hSoundFile, profile->soundFile);
        m_btnSwitch.SetChecked(gVar.PlaySound != 0);
    }
    return TRUE;
}

// Check boxes differ from the other buttons by passing true where those pass false, and by having
// a pressed image of their own.
void CDrvcfgDlg::LoadCheckBox(CPngBtn& button, POINT at, UINT id) {
    LoadButtonFromFiles(m_hWnd, m_imgBackground.get(), &at, JoinSkinPath(FixedSkinFolder(), L"check_nr.png").c_str(),
                        JoinSkinPath(FixedSkinFolder(), L"check_ov.png").c_str(),
                        JoinSkinPath(FixedSkinFolder(), L"check_dn.png").c_str(), button, true, false, nullptr, at.x,
                        at.y, id);
}

void CDrvcfgDlg::FillList(CComboBtn& combo, const ListEntry* entries, int count, int selectedId,
                          const std::function<std::wstring(int)>& shownName) {
    // A combo whose button failed to load gets nothing listed.
    if (!combo.m_hWnd) return;
    // A negative count lists nothing and a count above ten is cut at ten, e.g. 14 skins show the
    // first 10.
    const int listed = std::clamp(count, 0, kMaxListedEntries);
    for (int i = 0; i < listed; ++i) {
        const std::wstring name = shownName(i);
        // The item id is the entry's index, which ChooseLanguage and ChooseSkin later receive
        // through m_nValue.
        combo.AddItem(i, name.empty() ? entries[i].name : name.c_str());
    }
    // With nothing listed the combo is hidden, which also removes its label in PaintScreen.
    if (listed == 0) {
        ::ShowWindow(combo.m_hWnd, SW_HIDE);
        return;
    }
    combo.SelectId(selectedId);
}

BOOL CDrvcfgDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Only clicks are handled here; any other notification, such as one from the edit box, goes to
    // the base dialog.
    if (code != BN_CLICKED) return CSkinDialog::OnCommand(wParam, lParam);
    switch (id) {
    // At click time the combo's m_nValue is the chosen item's id, that is, the entry index.
    case kIdLanguage: ChooseLanguage(m_cmbLanguage.m_nValue); return TRUE;
    case kIdSkin: ChooseSkin(m_cmbSkin.m_nValue); return TRUE;
    case kIdBrowse: Browse(); return TRUE;
    case kIdSoundSwitch: ToggleSoundSwitch(); return TRUE;
    // These two switches only change on screen here; StoreSwitches acts on them at OK.
    case kIdFollowSwitch: m_btnFollow.SetChecked(!m_btnFollow.GetChecked()); return TRUE;
    case kIdStartSwitch: m_btnStartWithWindows.SetChecked(!m_btnStartWithWindows.GetChecked()); return TRUE;
    // Close keeps nothing from the sound box or the switches; a language or skin already chosen
    // stays in effect but is not written to lang.ini.
    case kIdClose: EndDialog(IDCANCEL); return TRUE;
    default: return CSkinDialog::OnCommand(wParam, lParam);
    }
}

void CDrvcfgDlg::ChooseLanguage(int id) {
    // The index is stored even when out of range; then only the OK caption, the repaint and the
    // main window's refresh happen, still with the old texts.
    gVar.nLangIndex = id;
    if (id >= 0 && id < std::clamp(gVar.nLangCount, 0, kMaxListedEntries)) {
        // The same path that FillList read the language's own name from.
        const std::wstring path = std::wstring(ProgramDir) + L"Text\\" + gVar.Langs[id].folder + L"\\text.xml";
        LoadUiTexts(path.c_str());
        // The new language may be in a script the UI font's face lacks (or no longer need its fallback).
        ChooseUiFontFor(AllUiTexts());
        ChooseLabelFont();
    }
    // The OK caption was made from the previous language's text, so it is set again; the labels
    // follow through the repaint.
    if (m_btnOk.m_hWnd) m_btnOk.SetCaption(UiText.tc_ok.c_str(), 0);
    if (m_hWnd) InvalidateRect(m_hWnd, nullptr, FALSE);
    if (m_links.refreshTexts) m_links.refreshTexts();
}

void CDrvcfgDlg::ChooseLabelFont() {
    // A face that has the characters of the loaded language: "MS Shell Dlg" lacks Chinese.
    ScopedFont chosen(CreateFontCovering(LabelFont(), AllUiTexts()));
    // When no covering font can be made, m_font and the edit box's font stay as they were.
    if (!chosen) return;
    if (m_hSoundFile) ::SendMessageW(m_hSoundFile, WM_SETFONT, reinterpret_cast<WPARAM>(chosen.get()), TRUE);
    m_font = std::move(chosen);
}

void CDrvcfgDlg::ChooseSkin(int id) {
    gVar.nSkinIndex = id;
    // Only the index changes here; the main window's reloadSkin does the reloading, and OK later
    // writes the index to lang.ini.
    if (m_links.reloadSkin) m_links.reloadSkin();
}

void CDrvcfgDlg::Browse() {
    FileDialogRequest request;
    request.owner = m_hWnd;
    request.defaultExt = L".wav";
    request.pattern = L"*.wav";
    request.filter = L"wav(*.wav)|*.wav|";
    std::wstring path;
    // On cancel nothing changes; on a choice the path goes into the box and the switch is checked
    // without playing.
    if (!AskOpenFile(request, &path)) return;
    ::SetWindowTextW(m_hSoundFile, path.c_str());
    m_btnSwitch.SetChecked(true);
}

void CDrvcfgDlg::ToggleSoundSwitch() {
    // Turning on plays the path now in the box at once as a preview; turning off stops any looping
    // sound.
    const bool on = !m_btnSwitch.GetChecked();
    m_btnSwitch.SetChecked(on);
    if (!on) {
        StopLoopingSound();
        return;
    }
    const std::wstring path = SoundPath();
    // An empty box or a missing file leaves the switch on but silent; OK still refuses a missing
    // file.
    if (!path.empty() && FileExists(path)) PlayLoopingSound(path.c_str());
}

std::wstring CDrvcfgDlg::SoundPath() const {
    if (!m_hSoundFile) return L"";
    wchar_t text[kPathChars] = {};
    ::GetWindowTextW(m_hSoundFile, text, kPathChars);
    return text;
}

// The two switches of the program (not of a profile); false when the Run entry could not be changed.
bool CDrvcfgDlg::StoreSwitches() {
    const bool follow = m_btnFollow.GetChecked();
    // The follow setting is written to its file only when it changed.
    if (follow != g_ProgramLinks.FollowOn()) {
        g_ProgramLinks.SetFollow(follow);
        SaveProgramLinksFile(g_ProgramLinks);
    }
    const bool start = m_btnStartWithWindows.GetChecked();
    // The Run entry is touched only when the box differs from the actual state.
    if (start == StartsWithWindows()) return true;
    if (SetStartWithWindows(start, OwnProgramPath())) return true;
    // On failure the box goes back to the actual state and a message explains; OnOK with a profile
    // then keeps the dialog open.
    m_btnStartWithWindows.SetChecked(StartsWithWindows());
    ShowMessage(UiText.tc_follow(24), m_hWnd);
    return false;
}

void CDrvcfgDlg::OnOK() {
    ProfileRecord* profile = m_links.currentProfile ? m_links.currentProfile() : nullptr;
    // Without a profile only the two program switches are stored, and the dialog ends even if the
    // Run entry failed; no lang.ini option is written.
    if (!profile) {
        StoreSwitches();
        EndDialog(IDOK);
        return;
    }
    const std::wstring path = SoundPath();
    // An empty sound box keeps the profile's previous sound file rather than clearing it.
    if (!path.empty()) {
        if (!FileExists(path)) {
            ShowMessage(L"Invalid File Path.", m_hWnd);
            // A bad path stops OK before anything is stored, the switches included, and leaves the
            // dialog open.
            return;
        }
        CopyText(profile->soundFile, kProfileSoundChars, path.c_str());
    }
    // A failed Run entry change stops here, after the sound file was already copied into the
    // profile.
    if (!StoreSwitches()) return;
    const std::wstring langFile = LangFilePath();
    // Language and skin indexes are written on every OK, the sound switch only when it changed.
    WriteOption(L"LangIndex", langFile.c_str(), gVar.nLangIndex);
    WriteOption(L"SkinsIndex", langFile.c_str(), gVar.nSkinIndex);
    const int switchOn = m_btnSwitch.GetChecked() ? 1 : 0;
    if (switchOn != gVar.PlaySound) {
        gVar.PlaySound = switchOn;
        WriteOption(L"PlaySound", langFile.c_str(), switchOn);
    }
    EndDialog(IDOK);
}

void CDrvcfgDlg::OnClose() { EndDialog(IDCANCEL); }

HBRUSH CDrvcfgDlg::OnCtlColor(HDC dc, HWND, UINT message) {
    // Edit boxes and statics get light grey on black with the matching brush; other colour
    // requests return null.
    if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return nullptr;
    SetTextColor(dc, kEntryText);
    SetBkColor(dc, kEntryBack);
    return m_entryBrush.get();
}

bool CDrvcfgDlg::PreTranslateMessage(MSG* msg) {
    if (!IsKeyMessage(msg->message)) return false;
    // Keys of other windows pass through untouched.
    if (msg->hwnd != m_hWnd && !IsChild(m_hWnd, msg->hwnd)) return false;
    // Esc is Cancel; Enter, Space and F1 neither close the dialog nor press a button.
    if (msg->wParam == VK_ESCAPE && msg->message == WM_KEYDOWN) OnClose();
    // True keeps these keys from the dialog's own handling, so Enter never reaches OK; Esc closes
    // on key down only, and its key up is swallowed too.
    return msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE || msg->wParam == VK_SPACE || msg->wParam == VK_F1;
}

void CDrvcfgDlg::DrawLabel(HDC dc, const std::wstring& text, RECT rect) const {
    // An empty text draws nothing and selects no font.
    if (text.empty()) return;
    ScopedSelection font(dc, m_font.get());
    // The label colour comes from the skin settings in gVar, not from kEntryText.
    SetTextColor(dc, gVar.Txt_clr);
    // Word breaks allow two-line labels; text that still does not fit ends in an ellipsis.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_WORDBREAK | DT_END_ELLIPSIS | DT_EDITCONTROL);
}

void CDrvcfgDlg::PaintScreen(HDC screen, const RECT&) {
    // Combo labels are drawn only while their combo is shown, so a hidden list leaves no label
    // behind.
    if (Visible(m_cmbLanguage)) DrawLabel(screen, UiText.tc_msg(27), LabelBandAbove(kLanguageAt.x, kLanguageAt.y));
    if (Visible(m_cmbSkin)) DrawLabel(screen, UiText.tc_msg(28), LabelBandAbove(kSkinAt.x, kSkinAt.y));
    // The band above the sound box spans x 40 to 240 and y 49 to 68.
    DrawLabel(screen, UiText.tc_msg(29), LabelBandAbove(kSoundFileRect.left, kSoundFileRect.top));
    // The switch label starts 8 pixels right of the box: x 59 to 259 and y 99 to 118 for
    // kSwitchRect.
    DrawLabel(screen, UiText.tc_msg(30),
              RECT{kSwitchRect.right + 8, kSwitchRect.top - 1, kSwitchRect.right + 208, kSwitchRect.top + 18});
    // With kFollowAt at (270, 166), the label band spans x 289 to 540 and y 162 to 196, room for
    // two lines.
    DrawLabel(screen, UiText.tc_follow(7), LabelRightOf(kFollowAt));
    DrawLabel(screen, UiText.tc_follow(8), LabelRightOf(kStartAt));
}
