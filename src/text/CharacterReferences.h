#pragma once
// Character references in element text: decimal (&#65;), hexadecimal (&#x42;) and the named references of
// HTML 4.01 plus &apos;.

#include <string>
#include <string_view>

// `text` starts at an ampersand. When a reference starts there, appends the character(s) it stands for to
// `out` and returns the number of characters it takes; otherwise returns 0 and appends nothing.
size_t DecodeCharacterReference(std::wstring_view text, std::wstring& out);

// The code point of a named reference. Names compare without regard to case; where two names differ only
// in case (Oslash and oslash, lArr and larr) the upper-case form's character counts. 0 when unknown.
char32_t NamedCharacter(std::wstring_view name);
