/*
 * Reads one INI section with a single profile call and splits its key=value lines into a list with
 * upper-cased keys, where the first line for a key wins. Lookups ignore case; Text and Int return
 * defaults for absent keys.
 */
#include "devsim/SimIni.h"

#include <windows.h>

#include <cwchar>
#include <cwctype>

namespace {

std::wstring Trim(const std::wstring& text) {
    // Only spaces and tabs are trimmed; an all-blank string becomes empty.
    size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) return L"";
    size_t last = text.find_last_not_of(L" \t");
    return text.substr(first, last - first + 1);
}

std::wstring Upper(std::wstring text) {
    for (auto& c : text)
        c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

} // namespace

SimIniSection::SimIniSection(const std::wstring& file, const wchar_t* section) {
    std::vector<wchar_t> buffer(8192);
    for (;;) {
        DWORD length =
            GetPrivateProfileSectionW(section, buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
        // A truncated section returns the buffer size minus two. The buffer grows fourfold from
        // 8192 characters until the data fits or the buffer has reached 1 << 20 characters.
        if (length < buffer.size() - 2 || buffer.size() >= (1u << 20)) break;
        buffer.resize(buffer.size() * 4);
    }
    // The section comes as null-terminated strings followed by an empty one.
    for (const wchar_t* line = buffer.data(); *line; line += wcslen(line) + 1) {
        std::wstring entry = line;
        size_t equals = entry.find(L'=');
        if (equals == std::wstring::npos) continue;
        std::wstring key = Upper(Trim(entry.substr(0, equals)));
        std::wstring value = Trim(entry.substr(equals + 1));
        if (value.size() >= 2 && value.front() == L'"' && value.back() == L'"')
            value = value.substr(1, value.size() - 2);
        // A repeated key keeps its first value.
        if (!Find(key.c_str())) m_entries.emplace_back(key, value);
    }
}

const std::wstring* SimIniSection::Find(const wchar_t* key) const {
    std::wstring wanted = Upper(key);
    for (const auto& [name, value] : m_entries)
        if (name == wanted) return &value;
    return nullptr;
}

bool SimIniSection::Has(const wchar_t* key) const {
    return Find(key) != nullptr;
}

std::wstring SimIniSection::Text(const wchar_t* key) const {
    const std::wstring* value = Find(key);
    return value ? *value : L"";
}

int SimIniSection::Int(const wchar_t* key, int defaultValue) const {
    const std::wstring* value = Find(key);
    if (!value || value->empty()) return defaultValue;
    const wchar_t* text = value->c_str();
    bool negative = *text == L'-';
    // The sign is consumed before the base is chosen. For example, "-0x10" reads 16 in base 16 and
    // returns -16, and "12abc" gives 12 because wcstoul stops at the first non-digit.
    if (*text == L'-' || *text == L'+') ++text;
    int base = 10;
    if (text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        base = 16;
        text += 2;
    }
    unsigned long number = wcstoul(text, nullptr, base);
    return negative ? -static_cast<int>(number) : static_cast<int>(number);
}
