#pragma once
// Telling the user something before any window exists (the command line's help and faults): a console
// that started the program gets the text on its standard output, a redirected output gets it as UTF-8,
// and a start without either (a double-click, a shortcut) gets a box.

#include <string>

enum class ReportKind { Information, Error };

void ReportToUser(const std::wstring& text, ReportKind kind);
