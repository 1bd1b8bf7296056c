/*
 * Turns the skinned boxes CMsgDlg and CQueryDlg into single calls: each call builds a box on the
 * stack, sets its kind and text, runs it modally and copies out the result only on OK.
 * ShowFormatted formats printf-style text into a buffer of fixed size and shows it in a plain
 * system box.
 */
#include "ui/controls/MessageBoxes.h"

#include <cstdarg>
#include <cwchar>

#include "app/FixedText.h"
#include "app/SystemMessageBox.h"
#include "ui/controls/MsgDlg.h"
#include "ui/controls/QueryDlg.h"

namespace {

// A null text is shown as an empty message; the kind must be set before DoModal because DoModal
// sets the box up from it.
INT_PTR RunMsgDlg(int kind, const wchar_t* text, HWND parent, CMsgDlg* box) {
    box->m_nKind = kind;
    box->m_strMessage = text ? text : L"";
    return box->DoModal();
}

int AskEntry(const wchar_t* prompt, wchar_t* buffer, HWND parent, bool keepWholeEntry) {
    CMsgDlg box(parent);
    box.m_bKeepWholeEntry = keepWholeEntry;
    // Any result other than IDOK returns 0 before the copy, so the caller's buffer keeps its old
    // contents.
    if (RunMsgDlg(kMsgKindText, prompt, parent, &box) != IDOK) return 0;
    // The copy is given a capacity of 260 characters, so a longer entry is cut to 259 characters
    // and a terminating zero.
    if (buffer) CopyText(buffer, 260, box.m_strEntered.c_str());
    return 1;
}

void ShowFormatted(const wchar_t* caption, UINT icon, size_t capacity, const wchar_t* format, va_list args) {
    // Capacity plus one slots leave room for `capacity` characters and a terminating zero.
    std::wstring text(capacity + 1, L'\0');
    int written = _vsnwprintf(text.data(), capacity + 1, format ? format : L"", args);
    // vswprintf fails on overflow: keep what fitted.
    text.resize(written >= 0 ? static_cast<size_t>(written) : wcsnlen(text.c_str(), capacity));
    // A count above capacity is trimmed, so the box never shows more than `capacity` characters.
    if (text.size() > capacity) text.resize(capacity);
    SystemMessageBox(nullptr, text.c_str(), caption, MB_OK | icon);
}

}  // namespace

INT_PTR ShowMessage(const wchar_t* text, HWND parent) {
    CMsgDlg box(parent);
    return RunMsgDlg(kMsgKindMessage, text, parent, &box);
}

INT_PTR ShowMessage(const std::wstring& text, HWND parent) { return ShowMessage(text.c_str(), parent); }

INT_PTR AskYesNoResult(const wchar_t* text, HWND parent) {
    CMsgDlg box(parent);
    return RunMsgDlg(kMsgKindQuestion, text, parent, &box);
}

bool AskYesNo(const wchar_t* text, HWND parent) { return AskYesNoResult(text, parent) == IDOK; }

int AskText(const wchar_t* prompt, wchar_t* buffer, HWND parent) {
    return AskEntry(prompt, buffer, parent, false);
}

int AskFileName(const wchar_t* prompt, wchar_t* buffer, HWND parent) {
    return AskEntry(prompt, buffer, parent, true);
}

int AskNumbers(const wchar_t* const* labels, int* values, int count, HWND parent) {
    // Without a value array, no box is shown and the result is IDCANCEL.
    if (!values) return IDCANCEL;
    CQueryDlg box(parent, labels, values, count);
    if (box.DoModal() != IDOK) return IDCANCEL;
    // Values are written back only on OK, using the box's own count; on cancel the caller's array
    // is left unchanged.
    for (int i = 0; i < box.m_nCount; ++i) values[i] = box.m_nValues[i];
    return IDOK;
}

void ShowInfoBox(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    ShowFormatted(L"Info", MB_ICONINFORMATION, 259, format, args);
    va_end(args);
}

void ShowWarningBox(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    ShowFormatted(L"Warning", MB_ICONWARNING, 1023, format, args);
    va_end(args);
}
