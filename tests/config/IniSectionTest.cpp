/*
 * Checks that IniSection reads a section exactly as GetPrivateProfileIntW and
 * GetPrivateProfileStringW read the same file. The first test compares them key by key over many
 * spellings of numbers, blanks, quotes, repeated keys, repeated sections and a five-character
 * buffer. The second test reads the last of 3000 keys, then reads a file that does not exist,
 * where every read returns its default.
 */
#include <gtest/gtest.h>

#include <string>

#include "ConfigFixture.h"
#include "config/IniSection.h"

// The in-memory section must read every value as the platform's profile functions read it from the file.
TEST(IniSection, ReadsAsTheProfileFunctions) {
    // Each value becomes Key0, Key1 and so on in order, so Key17 holds "1, 2 ,3".
    const wchar_t* values[] = {L"12",
                               L"-7",
                               L"  42  ",
                               L"0x1F",
                               L"0X1f",
                               L"0b101",
                               L"0o17",
                               L"12abc",
                               L"abc",
                               L"",
                               L"+5",
                               L"4294967295",
                               L"99999999999",
                               L"\"quoted\"",
                               L"'single'",
                               L"\"open",
                               L"a=b",
                               L"1, 2 ,3",
                               L"; not a comment here",
                               L"          123456789012345678901234567890123"};
    std::wstring text = L"; comment line\r\n[S]\r\n";
    int n = 0;
    for (const wchar_t* v : values)
        text += L"Key" + std::to_wstring(n++) + L"=" + v + L"\r\n";
    // Adds a key whose name and value have blanks around them, a lower-case repeat of Key0, a line
    // with no '=', an empty value, a Key0 in another section, and a second [s] section with its
    // own key.
    text += L"  Spaced Key  =  spaced value  \r\nkey0=repeated\r\nlonely\r\nEmpty=\r\n[Other]\r\nKey0=other\r\n"
            L"[s]\r\nKeyLater=later\r\n";
    configtest::ConfigFile cfg(text);
    const wchar_t* file = cfg.path().c_str();
    // The section is looked up as "s" while the expected values use "S", so both sides must match
    // section names without regard to case.
    IniSection section(L"s", file);
    std::vector<std::wstring> keys = {L"Spaced Key", L"spaced key", L"KEY0",    L"lonely",
                                      L"Empty",      L"missing",    L"KeyLater"};
    for (int i = 0; i < n; ++i)
        keys.push_back(L"Key" + std::to_wstring(i));
    for (const std::wstring& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(section.Int(key.c_str(), 77), static_cast<int>(GetPrivateProfileIntW(L"S", key.c_str(), 77, file)));
        // A capacity of 5 checks truncation. The profile function copies at most four characters
        // plus the terminator, and Text must cut the value the same way.
        for (int capacity : {2048, 5}) {
            wchar_t expected[2048], got[2048];
            GetPrivateProfileStringW(L"S", key.c_str(), L"", expected, capacity, file);
            section.Text(key.c_str(), got, capacity);
            EXPECT_STREQ(got, expected) << capacity;
        }
    }
    EXPECT_TRUE(section.Has(L"empty"));
    EXPECT_FALSE(section.Has(L"missing"));
    EXPECT_EQ(section.IntList(L"Key17", 10, nullptr, 0), 1); // "1, 2 ,3": the second piece has a trailing blank
}

TEST(IniSection, LargeSectionsAndMissingFiles) {
    std::wstring text = L"[Big]\r\n";
    for (int i = 0; i < 3000; ++i)
        text += L"K" + std::to_wstring(i) + L"=" + std::wstring(20, L'v') + L"\r\n";
    configtest::ConfigFile cfg(text);
    IniSection big(L"Big", cfg.path().c_str());
    // The last of 3000 keys is still found in full.
    EXPECT_EQ(big.Text(L"K2999"), std::wstring(20, L'v'));
    // With no file, Has is false and Int returns its default of 5.
    IniSection none(L"Big", (cfg.path() + L".missing").c_str());
    EXPECT_FALSE(none.Has(L"K1"));
    EXPECT_EQ(none.Int(L"K1", 5), 5);
}
