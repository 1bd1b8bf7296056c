// The command line: how it is split into words, which options it knows and what it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// Whitespace alone gives no words. A quote pair inside a word joins "My game". Doubled quotes
// inside quotes give one literal quote. Backslashes stay as typed unless they come before a quote,
// and two backslashes before a closing quote become one. An empty pair of quotes is one empty
// word.
TEST(CommandLine, WordsAreSplitAsTheSystemSplitsThem) {
    const struct {
        const wchar_t* text;
        std::vector<std::wstring> words;
    } cases[] = {
        {L"", {}},
        {L"   \t ", {}},
        {L"--tray", {L"--tray"}},
        {L"--profile \"My game\"", {L"--profile", L"My game"}},
        {L"--profile My\" \"game", {L"--profile", L"My game"}},
        {L"\"a \"\"quoted\"\" word\"", {L"a \"quoted\" word"}},
        {L"a\\\\b \\\"c\\\"", {L"a\\\\b", L"\"c\""}},
        {L"\"ends in a backslash\\\\\" x", {L"ends in a backslash\\", L"x"}},
        {L"\"\"", {L""}},
    };
    for (const auto& c : cases) {
        std::vector<std::wstring> words;
        EXPECT_TRUE(SplitCommandLine(c.text, &words)) << c.text;
        EXPECT_EQ(words, c.words) << c.text;
    }
    std::vector<std::wstring> words;
    // A quote that is never closed makes the split fail.
    EXPECT_FALSE(SplitCommandLine(L"--profile \"unclosed", &words));
}

TEST(CommandLine, TheKnownOptions) {
    CommandLineOptions plain = ParseCommandLine(L"");
    // An empty line asks for nothing.
    EXPECT_TRUE(plain.plain());
    CommandLineOptions all = ParseCommandLine(L"--tray --profile \"Profile 2\"");
    ASSERT_TRUE(all.ok());
    EXPECT_TRUE(all.tray);
    EXPECT_TRUE(all.hasProfile);
    EXPECT_EQ(all.profile, L"Profile 2");
    EXPECT_TRUE(ParseCommandLine(L"--help").help);
    EXPECT_TRUE(ParseCommandLine(L"/?").help);
    // A 19-character name passes, while the 20-character one in the refusal table is NameTooLong.
    EXPECT_EQ(ParseCommandLine(L"--profile 1234567890123456789").profile, L"1234567890123456789");
}

TEST(CommandLine, WhatIsNotUnderstoodIsRefusedWithTheReason) {
    // Ten thousand characters: the detail for long texts is cut to their first 40 characters plus
    // "...", so the 20-character name is still reported whole.
    const std::wstring huge(10000, L'n');
    const struct {
        std::wstring text;
        CommandLineError error;
        // The word the parser blames. It is empty for an unclosed quote, a missing name and an
        // empty name.
        std::wstring detail;
    } cases[] = {
        {L"--profile \"Profile 1", CommandLineError::UnclosedQuote, L""},
        {L"--profil x", CommandLineError::UnknownOption, L"--profil"},
        {L"-tray", CommandLineError::UnknownOption, L"-tray"},
        {L"--profile", CommandLineError::MissingName, L""},
        {L"--profile \"\"", CommandLineError::EmptyName, L""},
        {L"--profile 12345678901234567890", CommandLineError::NameTooLong, L"12345678901234567890"},
        {L"--profile \"" + huge + L"\"", CommandLineError::NameTooLong, huge.substr(0, 40) + L"..."},
        {L"--tray --tray", CommandLineError::RepeatedOption, L"--tray"},
        {L"--profile a --profile b", CommandLineError::RepeatedOption, L"--profile"},
        {L"Profile1", CommandLineError::UnexpectedText, L"Profile1"},
        {L"--tray " + huge, CommandLineError::UnexpectedText, huge.substr(0, 40) + L"..."},
    };
    for (const auto& c : cases) {
        CommandLineOptions options = ParseCommandLine(c.text.c_str());
        // substr(0, 60) keeps failure messages short for the huge inputs.
        EXPECT_EQ(options.error, c.error) << c.text.substr(0, 60);
        EXPECT_EQ(options.detail, c.detail) << c.text.substr(0, 60);
        // A refused line sets none of the request fields, even when an option before the fault was
        // understood, as --tray is in the last case.
        EXPECT_FALSE(options.hasProfile || options.tray || options.help) << "a refused line asks for nothing";
    }
}

} // namespace
