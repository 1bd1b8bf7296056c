#pragma once
// The main window's web links. Their addresses are texts of the language file, which anyone can edit, so
// only plain web addresses are handed to the shell: a text that named a program or a local file would
// otherwise be started by the "open" verb.

#include <windows.h>

#include <string>

// True for an address that starts with "http://" or "https://" (any letter case), has something after
// the scheme and holds no control characters.
bool IsWebAddress(const std::wstring& text);
// Opens `text` with the shell's "open" verb in a normal window when it is a web address; anything else,
// and any shell error, is left silently.
void OpenWebLink(HWND owner, const std::wstring& text);
