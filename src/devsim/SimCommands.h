#pragma once
// The control commands of the simulator, one text line each, as devsim.exe and the test hook send them.

#include <string>

class Simulator;

// Runs one command line; `reply` gets what to print. False when the command failed or was not understood.
bool RunSimCommand(Simulator& simulator, const std::wstring& line, std::wstring* reply);

// The command summary printed by "help" and for a command that is not understood.
extern const wchar_t kSimCommandHelp[];
