#pragma once
// What the command line asks of the main window: --profile "<name>" given to this copy at its start, or
// handed over by a second copy (WM_COPYDATA); and the texts that tell the user what went wrong.

#include <windows.h>

#include <string>

struct CommandLineOptions;

// A second copy's request (WM_COPYDATA): switches to the named profile and applies it. Returns a
// ProfileRequestReply; an unknown name or a malformed request changes nothing.
LRESULT OnProfileRequest(const COPYDATASTRUCT* data);
// At the end of the main window's start: the --profile of this copy's command line, if any. An unknown
// name is told over `owner` and changes nothing.
void RunStartupProfileRequest(HWND owner);

// The texts of the faults (in the current language).
std::wstring CommandLineProblemText(const CommandLineOptions& options);
std::wstring UnknownProfileText(const std::wstring& name);
// The help text: the options and what each does.
std::wstring CommandLineHelpText();
