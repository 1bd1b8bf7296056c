#include <gtest/gtest.h>

#include "app/ConfigFixture.h"
#include "app/UiFont.h"
#include "config/GlobalVars.h"

namespace {
std::wstring FaceOf(HFONT font) {
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    return lf.lfFaceName;
}

int WeightOf(HFONT font) {
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    return lf.lfWeight;
}
}  // namespace

TEST(UiFont, FallsBackToShellDlgWithoutTheFontFile) {
    ConfigFixture config;  // empty program folder: no appfont.ttf
    ClearGlobalVars();
    CopyText(gVar.FontName, L"Open Sans");
    gVar.FontSize = 17;
    EXPECT_FALSE(CreateUiFont(gVar.FontName, gVar.FontSize));
    ASSERT_NE(UiFont, nullptr);
    EXPECT_EQ(FaceOf(UiFont), L"MS Shell Dlg");
    EXPECT_EQ(WeightOf(UiFont), FW_NORMAL);
    LOGFONTW lf{};
    GetObjectW(UiFont, sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, 17);
    DeleteObject(UiFont);
    UiFont = nullptr;
}

TEST(UiFont, UsesTheShippedFontWhenNamedAndPresent) {
    ConfigFixture config;
    std::wstring shipped = testsupport::ExecutableFolder() + L"appfont.ttf";
    if (!testsupport::FileExists(shipped)) GTEST_SKIP() << "appfont.ttf is not staged";
    CopyFileW(shipped.c_str(), (config.programDir() + L"appfont.ttf").c_str(), FALSE);
    ClearGlobalVars();
    CopyText(gVar.FontName, L"Open Sans");
    gVar.FontSize = 14;
    EXPECT_TRUE(CreateUiFont(gVar.FontName, gVar.FontSize));
    EXPECT_EQ(FaceOf(UiFont), L"Open Sans");
    EXPECT_EQ(WeightOf(UiFont), 90);
    DeleteObject(UiFont);
    UiFont = nullptr;
    RemoveFontResourceW((config.programDir() + L"appfont.ttf").c_str());
}

TEST(UiFont, OsVersionCodes) {
    struct Case {
        DWORD platform, major, minor;
        int code;
    } cases[] = {
        {VER_PLATFORM_WIN32_WINDOWS, 4, 10, 1}, {VER_PLATFORM_WIN32_WINDOWS, 4, 90, 2}, {VER_PLATFORM_WIN32_NT, 5, 0, 3},
        {VER_PLATFORM_WIN32_NT, 5, 1, 4},       {VER_PLATFORM_WIN32_NT, 6, 0, 5},       {VER_PLATFORM_WIN32_NT, 6, 1, 6},
        {VER_PLATFORM_WIN32_NT, 6, 2, 7},       {VER_PLATFORM_WIN32_NT, 6, 3, 7},       {VER_PLATFORM_WIN32_NT, 10, 0, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(OsVersionCodeFor(c.platform, c.major, c.minor), c.code) << c.major << "." << c.minor;
    EXPECT_GE(OsVersionCode(), 5);  // every supported system is NT 6.0 or later
}
