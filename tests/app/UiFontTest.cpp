/*
 * Tests CreateUiFont, which sets the global UiFont from a face name and height. It uses
 * appfont.ttf from the program folder when that file is there, and MS Shell Dlg when it is not.
 * Given texts, it swaps to an installed face that draws all their characters. Each test deletes
 * UiFont, sets it back to null and removes any font resource added from the temporary folder, so
 * the next test starts without a font. OsVersionCodeFor's mapping of platform and version numbers
 * to codes is checked as well.
 */
#include <gtest/gtest.h>

#include "app/ConfigFixture.h"
#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "text/UiText.h"

namespace {
// Reads the face name back from the font's LOGFONTW.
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
    // Without the font file, CreateUiFont returns false but still makes a font: MS Shell Dlg at
    // normal weight, with lfHeight equal to FontSize.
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
    // The test is skipped rather than failed when appfont.ttf was not copied next to the test
    // executable.
    if (!testsupport::FileExists(shipped)) GTEST_SKIP() << "appfont.ttf is not staged";
    CopyFileW(shipped.c_str(), (config.programDir() + L"appfont.ttf").c_str(), FALSE);
    ClearGlobalVars();
    CopyText(gVar.FontName, L"Open Sans");
    gVar.FontSize = 14;
    EXPECT_TRUE(CreateUiFont(gVar.FontName, gVar.FontSize));
    EXPECT_EQ(FaceOf(UiFont), L"Open Sans");
    // The shipped face is created at weight 90 rather than FW_NORMAL.
    EXPECT_EQ(WeightOf(UiFont), 90);
    DeleteObject(UiFont);
    UiFont = nullptr;
    // Unloads the font added from the program folder's copy.
    RemoveFontResourceW((config.programDir() + L"appfont.ttf").c_str());
}

namespace {
// Every text of a shipped language, as start-up hands them to CreateUiFont.
std::wstring ShippedTexts(const wchar_t* language) {
    // Loads the language's text.xml from beside the executable and joins every slot's text into
    // one string.
    LoadUiTexts((testsupport::ExecutableFolder() + L"Text\\" + language + L"\\text.xml").c_str());
    std::wstring all;
    for (const UiTextSlot& slot : UiTextSlots()) all += *slot.text;
    return all;
}
}  // namespace

// Each shipped language is drawn with a face that has all its characters: the shipped font where it
// covers the script, an installed system face (at the same height) where it does not.
TEST(UiFont, EveryShippedLanguageGetsAFaceWithAllItsCharacters) {
    std::wstring shipped = testsupport::ExecutableFolder() + L"appfont.ttf";
    ASSERT_TRUE(testsupport::FileExists(shipped));
    struct Case {
        const wchar_t* language;
        bool withFontFile;
        bool keepsShippedFace;
    } cases[] = {
        {L"English", true, true},  {L"German", true, true},    {L"Chinese", true, false},
        {L"English", false, true}, {L"Chinese", false, false},
    };
    for (const Case& c : cases) {
        ConfigFixture config;
        if (c.withFontFile) CopyFileW(shipped.c_str(), (config.programDir() + L"appfont.ttf").c_str(), FALSE);
        ClearGlobalVars();
        CopyText(gVar.FontName, L"Open Sans");
        gVar.FontSize = 15;
        std::wstring texts = ShippedTexts(c.language);
        ASSERT_GT(texts.size(), 1000u) << c.language;
        // The return value tells only whether the font file was used. The face may still change to
        // one covering the texts, as for Chinese.
        EXPECT_EQ(CreateUiFont(gVar.FontName, gVar.FontSize, texts), c.withFontFile);
        std::wstring face = FaceOf(UiFont);
        std::wstring shippedFace = c.withFontFile ? L"Open Sans" : L"MS Shell Dlg";
        EXPECT_EQ(face == shippedFace, c.keepsShippedFace) << c.language << " drawn with " << face.c_str();
        // Whatever face is chosen, no character of the texts may lack a glyph, and the height
        // stays at FontSize.
        EXPECT_EQ(MissingGlyphCount(UiFont, texts), 0u) << c.language << " drawn with " << face.c_str();
        LOGFONTW lf{};
        GetObjectW(UiFont, sizeof lf, &lf);
        EXPECT_EQ(lf.lfHeight, 15);
        DeleteObject(UiFont);
        UiFont = nullptr;
        if (c.withFontFile) RemoveFontResourceW((config.programDir() + L"appfont.ttf").c_str());
    }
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
    // Run on the real system, the code is at least 5.
    EXPECT_GE(OsVersionCode(), 5);  // every supported system is NT 6.0 or later
}
