#include "app/UiFont.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "app/Folders.h"
#include "app/Log.h"

HFONT UiFont;

namespace {
constexpr int kAppFontWeight = 90;  // lighter than the lightest named weight

// System faces tried first when the UI font lacks characters: the user-interface faces Windows ships
// for each script, then common faces of other systems (Wine takes them from the host).
constexpr const wchar_t* kPreferredFaces[] = {
    L"Segoe UI",           L"Microsoft YaHei UI", L"Microsoft JhengHei UI", L"Yu Gothic UI", L"Meiryo UI",
    L"Malgun Gothic",      L"Nirmala UI",         L"Leelawadee UI",         L"Microsoft YaHei", L"SimSun",
    L"Noto Sans CJK SC",   L"Source Han Sans SC", L"WenQuanYi Micro Hei",   L"WenQuanYi Zen Hei",
    L"Droid Sans Fallback", L"Tahoma",
};

HFONT CreateFallbackFont(int fontSize) {
    return CreateFontW(fontSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"MS Shell Dlg");
}

HFONT CreateFaceFont(const wchar_t* face, int height, int weight) {
    return CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

// The distinct characters of `texts` that a face must draw: whitespace, controls and surrogate halves
// (outside what GetGlyphIndicesW answers for) are left out.
std::wstring DrawnCharacters(std::wstring_view texts) {
    std::wstring chars;
    for (wchar_t c : texts)
        if (c > L' ' && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c != 0xA0 && !(c >= 0xD800 && c <= 0xDFFF))
            chars += c;
    std::sort(chars.begin(), chars.end());
    chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
    return chars;
}

size_t MissingIn(HDC dc, HFONT font, const std::wstring& chars) {
    if (chars.empty()) return 0;
    HGDIOBJ old = SelectObject(dc, font);
    std::vector<WORD> glyphs(chars.size());
    size_t missing = chars.size();
    if (GetGlyphIndicesW(dc, chars.c_str(), static_cast<int>(chars.size()), glyphs.data(),
                         GGI_MARK_NONEXISTING_GLYPHS) != GDI_ERROR)
        missing = static_cast<size_t>(std::count(glyphs.begin(), glyphs.end(), WORD{0xFFFF}));
    SelectObject(dc, old);
    return missing;
}

int CALLBACK CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list) {
    auto* faces = reinterpret_cast<std::vector<std::wstring>*>(list);
    // '@' faces are the vertical-writing twins of East Asian faces.
    if (font->lfFaceName[0] != L'@') faces->push_back(font->lfFaceName);
    return 1;
}

std::vector<std::wstring> InstalledFaces(HDC dc) {
    LOGFONTW query{};
    query.lfCharSet = DEFAULT_CHARSET;
    std::vector<std::wstring> faces;
    EnumFontFamiliesExW(dc, &query, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

// The installed faces in the order they are tried: the preferred ones that are installed, then the rest.
std::vector<std::wstring> CandidateFaces(HDC dc) {
    std::vector<std::wstring> installed = InstalledFaces(dc);
    std::vector<std::wstring> order;
    for (const wchar_t* face : kPreferredFaces) {
        auto at = std::find_if(installed.begin(), installed.end(),
                               [face](const std::wstring& name) { return _wcsicmp(name.c_str(), face) == 0; });
        if (at != installed.end()) {
            order.push_back(*at);
            installed.erase(at);
        }
    }
    order.insert(order.end(), installed.begin(), installed.end());
    return order;
}

int FontHeight(HFONT font) {
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    return lf.lfHeight;
}
}  // namespace

size_t MissingGlyphCount(HFONT font, std::wstring_view texts) {
    HDC dc = CreateCompatibleDC(nullptr);
    size_t missing = MissingIn(dc, font, DrawnCharacters(texts));
    DeleteDC(dc);
    return missing;
}

std::wstring FallbackFaceFor(HFONT font, std::wstring_view texts) {
    std::wstring chars = DrawnCharacters(texts);
    HDC dc = CreateCompatibleDC(nullptr);
    size_t fewest = MissingIn(dc, font, chars);
    std::wstring best;
    if (fewest > 0) {
        for (const std::wstring& face : CandidateFaces(dc)) {
            HFONT candidate = CreateFaceFont(face.c_str(), 16, FW_NORMAL);
            size_t missing = candidate ? MissingIn(dc, candidate, chars) : chars.size();
            if (candidate) DeleteObject(candidate);
            if (missing < fewest) {
                fewest = missing;
                best = face;
                if (missing == 0) break;
            }
        }
    }
    DeleteDC(dc);
    return best;
}

HFONT CreateFontCovering(const LOGFONTW& wanted, std::wstring_view texts) {
    HFONT font = CreateFontIndirectW(&wanted);
    if (!font || MissingGlyphCount(font, texts) == 0) return font;
    // The face found last is tried first: a box opened again in the same language finds it at once.
    static std::wstring s_lastFace;
    auto inFace = [&wanted](const std::wstring& face) {
        LOGFONTW covering = wanted;
        wcsncpy(covering.lfFaceName, face.c_str(), LF_FACESIZE - 1);
        covering.lfFaceName[LF_FACESIZE - 1] = 0;
        covering.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
        return CreateFontIndirectW(&covering);
    };
    if (!s_lastFace.empty()) {
        if (HFONT covering = inFace(s_lastFace)) {
            if (MissingGlyphCount(covering, texts) == 0) {
                DeleteObject(font);
                return covering;
            }
            DeleteObject(covering);
        }
    }
    std::wstring face = FallbackFaceFor(font, texts);
    if (face.empty()) return font;
    HFONT covering = inFace(face);
    if (!covering) return font;
    s_lastFace = face;
    DeleteObject(font);
    return covering;
}

namespace {
// The font CreateUiFont made before any fallback: a language change chooses the fallback again from it.
LOGFONTW g_uiFontAsAsked{};
bool g_uiFontAsked = false;

// UiFont for `texts`: the font as asked when it draws them all, else a system face that does. The
// fallback face is drawn at normal weight, since the shipped face's light weight is not one it has.
HFONT UiFontFor(std::wstring_view texts) {
    LOGFONTW wanted = g_uiFontAsAsked;
    HFONT asAsked = CreateFontIndirectW(&wanted);
    if (!asAsked || MissingGlyphCount(asAsked, texts) == 0) return asAsked;
    DeleteObject(asAsked);
    wanted.lfWeight = FW_NORMAL;
    HFONT covering = CreateFontCovering(wanted, texts);
    LOGFONTW chosen{};
    GetObjectW(covering, sizeof chosen, &chosen);
    WriteLog(L"CreateUiFont: the UI font lacks characters of the texts, using %s", chosen.lfFaceName);
    return covering;
}
} // namespace

bool CreateUiFont(const wchar_t* fontName, int fontSize, std::wstring_view texts) {
    bool registered = false;
    UiFont = nullptr;
    std::wstring fontFile = std::wstring(ProgramDir) + L"appfont.ttf";
    if (fontName && fontName[0] && GetFileAttributesW(fontFile.c_str()) != INVALID_FILE_ATTRIBUTES) {
        HFONT font = CreateFontW(fontSize, 0, 0, 0, kAppFontWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_STROKE_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                                 fontName);
        registered = AddFontResourceW(fontFile.c_str()) > 0;
        if (font && registered) {
            UiFont = font;
        } else {
            if (font) DeleteObject(font);
            if (registered) RemoveFontResourceW(fontFile.c_str());
            registered = false;
        }
    }
    if (!UiFont) UiFont = CreateFallbackFont(fontSize);
    g_uiFontAsked = GetObjectW(UiFont, sizeof g_uiFontAsAsked, &g_uiFontAsAsked) != 0;

    // The texts of some languages are in scripts the chosen face does not cover: a system face that
    // covers them draws them instead of empty boxes.
    if (g_uiFontAsked && MissingGlyphCount(UiFont, texts) > 0) {
        if (HFONT covering = UiFontFor(texts)) {
            DeleteObject(UiFont);
            UiFont = covering;
        }
    }
    return registered;
}

void ChooseUiFontFor(std::wstring_view texts) {
    if (!g_uiFontAsked) return;
    HFONT chosen = UiFontFor(texts);
    if (!chosen) return;
    HFONT old = UiFont;
    UiFont = chosen;
    if (old) DeleteObject(old);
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
