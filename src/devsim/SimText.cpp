/*
 * Formats byte lists as hex text and parses control-command words and the comma lists of the
 * configuration files. Each function stands alone and keeps no state.
 */
#include "devsim/SimText.h"

#include <cstdarg>
#include <cwchar>
#include <cwctype>

std::wstring HexPairs(const uint8_t* data, size_t length) {
    static const wchar_t digits[] = L"0123456789abcdef";
    std::wstring text;
    // Each byte takes two digits plus a separator, so {0x0a, 0xff} becomes "0a ff", with no
    // trailing space.
    text.reserve(length * 3);
    for (size_t i = 0; i < length; ++i) {
        if (i) text += L' ';
        text += digits[data[i] >> 4];
        text += digits[data[i] & 15];
    }
    return text;
}

std::vector<std::wstring> SplitWords(const std::wstring& line) {
    std::vector<std::wstring> words;
    std::wstring word;
    for (wchar_t c : line) {
        // Carriage returns and line feeds also separate words, and runs of separators yield no
        // empty words.
        if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

bool ParseUnsigned(const std::wstring& word, unsigned long* value) {
    // Requiring a leading digit rejects the signs and blanks that wcstoul would otherwise skip or
    // accept.
    if (word.empty() || !std::iswdigit(word[0])) return false;
    // "0x" alone is not taken as hex: it is read as decimal, stops at 'x' and fails, while "0x1F"
    // gives 31.
    bool hex = word.size() > 2 && word[0] == L'0' && (word[1] == L'x' || word[1] == L'X');
    wchar_t* end = nullptr;
    unsigned long parsed = wcstoul(word.c_str() + (hex ? 2 : 0), &end, hex ? 16 : 10);
    // The whole word must be consumed, so "12a" fails.
    if (!end || *end) return false;
    *value = parsed;
    return true;
}

bool ParseHexBytes(const std::vector<std::wstring>& words, size_t first, SimBytes* out) {
    out->clear();
    for (size_t w = first; w < words.size(); ++w) {
        std::wstring piece;
        // The added comma flushes the word's last piece, and empty pieces, as in "07,,02", are
        // skipped.
        std::wstring text = words[w] + L",";
        for (wchar_t c : text) {
            if (c != L',') {
                piece += c;
                continue;
            }
            if (piece.empty()) continue;
            // The prefix is stripped only when digits follow it, so "0x7" yields 0x07 while a bare
            // "0x" keeps its 'x' and fails the digit check.
            if (piece.size() > 2 && (piece.compare(0, 2, L"0x") == 0 || piece.compare(0, 2, L"0X") == 0))
                piece.erase(0, 2);
            if (piece.empty() || piece.size() > 2 || !std::iswxdigit(piece[0]) ||
                (piece.size() == 2 && !std::iswxdigit(piece[1])))
                return false;
            out->push_back(static_cast<uint8_t>(wcstoul(piece.c_str(), nullptr, 16)));
            piece.clear();
        }
    }
    return !out->empty();
}

SimBytes ParseByteListText(const std::wstring& text, int base, size_t capacity) {
    SimBytes bytes;
    size_t start = 0;
    // After the last piece, start moves past the end and the loop stops, so empty text yields no
    // bytes. In base 10, "1,,300,5x,9" gives 1 and 44: the empty piece is skipped, 300 is cut to
    // 44, and "5x" stops reading before 9.
    while (start <= text.size() && bytes.size() < capacity) {
        size_t comma = text.find(L',', start);
        std::wstring piece = text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
        start = comma == std::wstring::npos ? text.size() + 1 : comma + 1;
        if (piece.empty()) continue;
        wchar_t* end = nullptr;
        unsigned long value = wcstoul(piece.c_str(), &end, base);
        if (end == piece.c_str() || *end) break;
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return bytes;
}

std::wstring Format(const wchar_t* format, ...) {
    wchar_t text[1024];
    va_list args;
    va_start(args, format);
    vswprintf(text, 1024, format, args);
    va_end(args);
    return text;
}
