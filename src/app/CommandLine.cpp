/*
 * Turns the text after the program name into options in two passes: SplitCommandLine cuts it into
 * words by quote and backslash rules, and ParseCommandLine walks those words, stopping at the
 * first problem. A failure returns a fresh options value holding only the error and a detail cut
 * to 40 characters, so options read before the fault are dropped.
 */
#include "app/CommandLine.h"

namespace {

constexpr size_t kDetailChars = 40; // an echoed word is cut here, so a huge argument gives a short message

std::wstring Shortened(const std::wstring& word) {
    if (word.size() <= kDetailChars) return word;
    // A 100-character word comes back as its first 40 characters and three dots.
    return word.substr(0, kDetailChars) + L"...";
}

CommandLineOptions Failed(CommandLineError error, const std::wstring& detail = {}) {
    CommandLineOptions options;
    options.error = error;
    options.detail = Shortened(detail);
    return options;
}

bool IsOption(const std::wstring& word, const wchar_t* name) {
    return word == name;
}

} // namespace

bool SplitCommandLine(const wchar_t* text, std::vector<std::wstring>* words) {
    words->clear();
    // A null text gives no words and still counts as well formed.
    if (!text) return true;
    const wchar_t* p = text;
    for (;;) {
        while (*p == L' ' || *p == L'\t')
            ++p;
        if (!*p) return true;
        std::wstring word;
        bool quoted = false;
        // Inside quotes, blanks belong to the word; the quote marks that open and close a quoted
        // part are never copied.
        for (; *p && (quoted || (*p != L' ' && *p != L'\t')); ++p) {
            if (*p == L'\\') {
                // Backslashes are literal unless a quote follows: then each pair is one backslash, and an
                // odd one left over makes the quote literal.
                size_t slashes = 0;
                while (p[slashes] == L'\\')
                    ++slashes;
                if (p[slashes] != L'"') {
                    word.append(slashes, L'\\');
                    // p is left on the last backslash because the loop's ++p then steps past it.
                    p += slashes - 1;
                    continue;
                }
                // Example: three backslashes and a quote give one backslash and a literal quote;
                // two backslashes give one backslash, and the quote then opens or closes a quoted
                // part.
                word.append(slashes / 2, L'\\');
                p += slashes;
                if (slashes % 2) {
                    word += L'"';
                    continue;
                }
            }
            if (*p == L'"') {
                // "" inside a quoted part is one literal quote.
                if (quoted && p[1] == L'"') {
                    word += L'"';
                    ++p;
                } else {
                    quoted = !quoted;
                }
                continue;
            }
            word += *p;
        }
        // An unclosed quote fails the whole split; words keeps only the words finished before it.
        if (quoted) return false;
        words->push_back(std::move(word));
    }
}

CommandLineOptions g_CommandLine;

CommandLineOptions ParseCommandLine(const wchar_t* text) {
    std::vector<std::wstring> words;
    if (!SplitCommandLine(text, &words)) return Failed(CommandLineError::UnclosedQuote);
    CommandLineOptions options;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::wstring& word = words[i];
        // Help may repeat and does not end the loop, so a later bad word still fails.
        if (IsOption(word, L"--help") || IsOption(word, L"-h") || IsOption(word, L"/?")) {
            options.help = true;
        } else if (IsOption(word, L"--tray")) {
            if (options.tray) return Failed(CommandLineError::RepeatedOption, word);
            options.tray = true;
        } else if (IsOption(word, L"--profile")) {
            if (options.hasProfile) return Failed(CommandLineError::RepeatedOption, word);
            // The next word is taken as the name whatever it looks like: "--profile --tray" sets
            // the profile "--tray".
            if (i + 1 >= words.size()) return Failed(CommandLineError::MissingName);
            const std::wstring& name = words[++i];
            if (name.empty()) return Failed(CommandLineError::EmptyName);
            // Length counts UTF-16 units: 19 passes, 20 fails.
            if (name.size() > kCommandLineNameMax) return Failed(CommandLineError::NameTooLong, name);
            options.hasProfile = true;
            options.profile = name;
        } else if (word.size() > 1 && (word[0] == L'-' || word[0] == L'/')) {
            return Failed(CommandLineError::UnknownOption, word);
        } else {
            return Failed(CommandLineError::UnexpectedText, word);
        }
    }
    return options;
}
