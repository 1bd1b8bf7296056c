/*
 * Shows start-up error and warning boxes with printf-style wide texts. Each public function
 * gathers its variable arguments and passes them, with its caption and icon, to ShowFormatted.
 * ShowFormatted formats them and hands both the format and the finished text to ShowConfigMessage.
 */
#include "config/ConfigMessage.h"

#include <cstdarg>
#include <cwchar>

#include "app/SystemMessageBox.h"

namespace {

void ShowFormatted(const wchar_t* caption, UINT icon, const wchar_t* format, va_list args) {
    wchar_t text[512];
    vswprintf(text, 512, format, args);
    // Ends the buffer with a terminator whatever vswprintf left there, so a long text is cut at
    // 511 characters.
    text[511] = 0;
    ShowConfigMessage(format, text, caption, icon);
}

} // namespace

void ShowConfigErrorF(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    ShowFormatted(L"Error", MB_ICONERROR, format, args);
    va_end(args);
}

void ShowConfigWarningF(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    ShowFormatted(L"Warning", MB_ICONWARNING, format, args);
    va_end(args);
}
