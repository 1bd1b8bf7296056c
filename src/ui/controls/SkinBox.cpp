#include "ui/controls/SkinBox.h"

#include <climits>
#include <cwchar>
#include <utility>

#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "text/UiText.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/SkinPaths.h"
#include "ui/framework/resource.h"

namespace {
const COLORREF kEntryText = RGB(200, 200, 200);
const COLORREF kEntryBack = RGB(0, 0, 0);
// The size of the stand-in buttons when the skin lacks their pictures.
const SIZE kCloseSize{20, 20};
const SIZE kAnswerSize{92, 27};

bool IsKeyMessage(UINT msg) {
    return msg == WM_KEYDOWN || msg == WM_KEYUP || msg == WM_SYSKEYDOWN || msg == WM_SYSKEYUP;
}

// An entry field of a box (an edit control that takes typing).
bool IsEntry(HWND window) {
    wchar_t name[16] = {};
    return GetClassNameW(window, name, 16) > 0 && _wcsicmp(name, L"Edit") == 0 &&
           !(GetWindowLongW(window, GWL_STYLE) & ES_READONLY);
}
}  // namespace

int ReadTypedNumber(const std::wstring& text) {
    long long value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') break;
        value = value * 10 + (c - L'0');
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

bool ReadWholeNumber(const std::wstring& text, int* value) {
    if (text.empty()) return false;
    for (wchar_t c : text)
        if (c < L'0' || c > L'9') return false;
    *value = ReadTypedNumber(text);
    return true;
}

CSkinBox::CSkinBox(HWND parent)
    : CSkinDialog(IDD_POPUP, parent),
      m_font(CreateFontW(16, 0, 0, 0, FW_SEMIBOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg")),
      m_entryBrush(CreateSolidBrush(kEntryBack)) {}

BOOL CSkinBox::OnInitDialog() {
    m_imgBackground = LoadFixedSkinImage(L"msg_nr.png");
    if (!m_imgBackground) {
        // No picture, no box: it ends at once as cancelled.
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    SetWindowText(kPopupTitle);
    // The box font's face lacks the characters of some languages (Chinese): a face that has them takes
    // its place at the same size.
    LOGFONTW wanted{};
    if (GetObjectW(m_font.get(), sizeof wanted, &wanted))
        if (HFONT covering = CreateFontCovering(wanted, AllUiTexts() + OwnTexts())) {
            m_latinFont = std::move(m_font);
            m_font.reset(covering);
        }
    FitBackground();
    SizeToBackgroundAndCentre();
    ShapeFromBackground();
    const int w = ClientWidth();
    const int h = ClientHeight();
    // Close, OK and Cancel are made even when the skin lacks their pictures: a box must be answerable.
    LoadAnswerButton(m_hWnd, m_imgBackground.get(), POINT{w - 36, 10}, L"exit_nr.png", L"exit_ov.png", L"exit_ov.png",
                     m_btnClose, nullptr, kCloseSize, kIdClose);
    POINT okAt = HasCancel() ? POINT{w - 244, h - 42} : POINT{w - 122, h - 42};
    LoadAnswerButton(m_hWnd, m_imgBackground.get(), okAt, L"button3_nr.png", L"button3_ov.png", L"button3_nr.png",
                     m_btnOk, UiText.tc_ok.c_str(), kAnswerSize, IDOK);
    if (HasCancel())
        LoadAnswerButton(m_hWnd, m_imgBackground.get(), POINT{w - 142, h - 42}, L"button3_nr.png", L"button3_ov.png",
                         L"button3_nr.png", m_btnCancel, UiText.tc_cancel.c_str(), kAnswerSize, IDCANCEL);
    SetUpControls();
    // A box whose entry (or other control) took the focus keeps it: returning FALSE stops the dialog manager from moving the
    // focus to the first button, and the posted WM_NEXTDLGCTL sets it again once the box is active.
    HWND focus = GetFocus();
    if (!focus || !IsChild(m_hWnd, focus)) focus = FindWindowExW(m_hWnd, nullptr, L"Edit", nullptr);
    if (focus) {
        PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(focus), TRUE);
        return FALSE;
    }
    return TRUE;
}

BOOL CSkinBox::OnCommand(WPARAM wParam, LPARAM lParam) {
    CloseSkinnedMenu();  // any action in the box closes an open drop-down list
    if (LOWORD(wParam) == kIdClose && HIWORD(wParam) == BN_CLICKED) {
        OnCancel();
        return TRUE;
    }
    return CSkinDialog::OnCommand(wParam, lParam);
}

void CSkinBox::OnClose() { OnCancel(); }

HBRUSH CSkinBox::OnCtlColor(HDC dc, HWND, UINT message) {
    if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return nullptr;
    SetTextColor(dc, kEntryText);
    SetBkColor(dc, kEntryBack);
    return m_entryBrush.get();
}

bool CSkinBox::PreTranslateMessage(MSG* msg) {
    if (!IsKeyMessage(msg->message)) return false;
    if (msg->hwnd != m_hWnd && !IsChild(m_hWnd, msg->hwnd)) return false;
    if (TakeKey(*msg)) return true;
    switch (msg->wParam) {
    case VK_RETURN:
        if (msg->message == WM_KEYDOWN) OnOK();
        return true;
    case VK_SPACE:
        // A space typed into an entry field is text; on the buttons it stays swallowed.
        return !IsEntry(msg->hwnd);
    case VK_ESCAPE:
        // Esc is Cancel (a key entry box has taken it above as the key being captured).
        if (msg->message == WM_KEYDOWN) OnCancel();
        return true;
    case VK_F1:
        return true;
    default:
        return false;
    }
}

HWND CSkinBox::CreateEntry(UINT id, const RECT& rect, DWORD extraStyle, const wchar_t* text) {
    HWND entry = CreateWindowExW(0, L"EDIT", text, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL | extraStyle,
                                 rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), ResourceModule(), nullptr);
    if (entry) ::SendMessageW(entry, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.get()), FALSE);
    return entry;
}

std::wstring CSkinBox::EntryText(UINT id) const {
    HWND entry = GetDlgItem(m_hWnd, static_cast<int>(id));
    if (!entry) return L"";
    int length = GetWindowTextLengthW(entry);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    int got = ::GetWindowTextW(entry, text.data(), length + 1);
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

void CSkinBox::DrawBoxText(HDC dc, const std::wstring& text, RECT rect, UINT format, bool latin) const {
    if (text.empty()) return;
    ScopedSelection font(dc, latin && m_latinFont ? m_latinFont.get() : m_font.get());
    SetTextColor(dc, gVar.Txt_clr);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

void CSkinBox::DrawWrappedCentred(HDC dc, const std::wstring& text, RECT rect) const {
    if (text.empty()) return;
    ScopedSelection font(dc, m_font.get());
    RECT measure = rect;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT);
    int needed = measure.bottom - measure.top;
    int room = rect.bottom - rect.top;
    if (needed < room) rect.top += (room - needed) / 2;
    DrawBoxText(dc, text, rect, DT_WORDBREAK | DT_END_ELLIPSIS | DT_EDITCONTROL);
}
