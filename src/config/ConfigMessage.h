#pragma once
// Start-up message boxes of the device description readers with printf-style texts (wide strings: %ls).

void ShowConfigErrorF(const wchar_t* format, ...);
void ShowConfigWarningF(const wchar_t* format, ...);
