#pragma once
// Small helpers for the ASCII parts of markup (names, keywords, blanks), for 8-bit and wide text alike.

#include <string_view>
#include <type_traits>

template <typename Char>
constexpr bool IsMarkupBlank(Char c) {
    return c == Char(' ') || c == Char('\t') || c == Char('\n') || c == Char('\r');
}

// Upper-case ASCII letters to lower case; everything else as it is.
template <typename Char>
constexpr Char FoldAsciiCase(Char c) {
    return (c >= Char('A') && c <= Char('Z')) ? Char(c - Char('A') + Char('a')) : c;
}

// The second argument may be a literal: it takes the character type of the first.
template <typename Char>
constexpr bool EqualsIgnoringAsciiCase(std::basic_string_view<Char> a,
                                       std::type_identity_t<std::basic_string_view<Char>> b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
    return true;
}

template <typename Char>
constexpr bool StartsWithIgnoringAsciiCase(std::basic_string_view<Char> text,
                                           std::type_identity_t<std::basic_string_view<Char>> prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}
