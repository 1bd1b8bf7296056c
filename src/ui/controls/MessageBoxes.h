#pragma once
// The program's skinned boxes for what the user is meant to read, and the two plain system boxes for
// diagnostics of the device code. While a box handler is installed (BoxScript.h) the skinned boxes are
// answered by it instead of a person.

#include <windows.h>

#include <string>

// A message with one button; 1 for OK, 2 for close (also when the box picture is missing).
INT_PTR ShowMessage(const std::wstring& text, HWND parent);
INT_PTR ShowMessage(const wchar_t* text, HWND parent);
// A question; true when the user pressed OK.
bool AskYesNo(const wchar_t* text, HWND parent);
// The same, returning the box's result (1 OK, 2 cancel or close).
INT_PTR AskYesNoResult(const wchar_t* text, HWND parent);
// A text entry; on OK copies the text (at most 259 characters) into `buffer` (260 characters) and
// returns 1; otherwise 0 and the buffer is left alone.
int AskText(const wchar_t* prompt, wchar_t* buffer, HWND parent);
// As AskText for a name that becomes a file or folder name: a forbidden character is pointed out while
// typing but not cut, so the caller checks the whole entry and says why it refuses it.
int AskFileName(const wchar_t* prompt, wchar_t* buffer, HWND parent);
// One or two labelled numbers shown with `values`; 1 with the new values on OK, otherwise 2 (also when
// no value array is given).
int AskNumbers(const wchar_t* const* labels, int* values, int count, HWND parent);

// Plain system boxes for diagnostics: "Info" with the information icon (text cut to 259 characters) and
// "Warning" (cut to 1023 characters). printf-style wide formats.
void ShowInfoBox(const wchar_t* format, ...);
void ShowWarningBox(const wchar_t* format, ...);
