#include "app/UiFont.h"

#include <string>

#include "app/Folders.h"

HFONT UiFont;

namespace {
constexpr int kAppFontWeight = 90;  // lighter than the lightest named weight

HFONT CreateFallbackFont(int fontSize) {
    return CreateFontW(fontSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
}
}  // namespace

bool CreateUiFont(const wchar_t* fontName, int fontSize) {
    std::wstring fontFile = std::wstring(ProgramDir) + L"appfont.ttf";
    if (fontName && fontName[0] && GetFileAttributesW(fontFile.c_str()) != INVALID_FILE_ATTRIBUTES) {
        HFONT font = CreateFontW(fontSize, 0, 0, 0, kAppFontWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_STROKE_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                 fontName);
        bool registered = AddFontResourceW(fontFile.c_str()) > 0;
        if (font && registered) {
            UiFont = font;
            return true;
        }
        if (font) DeleteObject(font);
        if (registered) RemoveFontResourceW(fontFile.c_str());
    }
    UiFont = CreateFallbackFont(fontSize);
    return false;
}

int OsVersionCodeFor(DWORD platformId, DWORD major, DWORD minor) {
    if (platformId == VER_PLATFORM_WIN32_WINDOWS && major == 4) return minor < 90 ? 1 : 2;
    if (platformId != VER_PLATFORM_WIN32_NT) return 0;
    if (major == 5) return minor == 0 ? 3 : 4;
    if (major == 6 && minor <= 2) return 5 + static_cast<int>(minor);
    // The manifest lists the systems up to Windows 11, so they report their own version instead of 6.2:
    // 8.1, 10 and 11 stay in the class of 6.2 and later.
    if ((major == 6 && minor == 3) || major == 10) return 7;
    return 0;
}

int OsVersionCode() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExW(&info)) return 0;
#pragma GCC diagnostic pop
    return OsVersionCodeFor(info.dwPlatformId, info.dwMajorVersion, info.dwMinorVersion);
}
