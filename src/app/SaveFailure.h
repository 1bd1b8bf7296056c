#pragma once
// Telling the user that something they made or changed did not reach the disk: the macro and bullet
// libraries and the profile store keep the change in memory (and try again at the next save), but the
// user must know that it is not stored yet.

#include <windows.h>

#include <string>

// Logs the failure and shows "<what> was not saved." with the file and the system error, unless the same
// failure was the last one shown (a change that cannot be written is tried again at every save).
void ReportSaveFailure(const std::wstring& what, const std::wstring& path, DWORD error);
// A write that succeeded: the next failure is shown again, whatever it is.
void ForgetSaveFailure();
