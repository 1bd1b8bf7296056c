#include "config/IniSection.h"

#include <cwchar>
#include <cwctype>

#include "app/TrimmedText.h"
#include "config/ValueReaders.h"

namespace {

constexpr size_t kFirstBufferChars = 16 * 1024;
constexpr size_t kMaxBufferChars = 4 * 1024 * 1024;
constexpr int kIntChars = 30; // the profile functions read an integer from at most 29 characters

// A value enclosed in a pair of the same quotes is given without them.
std::wstring Unquoted(const std::wstring& s) {
    if (s.size() >= 2 && (s.front() == L'"' || s.front() == L'\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// Blanks, a sign, then a number in base 10, or 16, 8, 2 after 0x, 0o, 0b; stops at the first other character.
int ParseProfileInt(const wchar_t* p) {
    while (*p && *p <= L' ')
        ++p;
    bool negative = false;
    if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
    // Only the lower-case prefixes select a base, as in the platform's own conversion.
    unsigned base = 10;
    if (p[0] == L'0' && p[1] == L'x') base = 16;
    if (p[0] == L'0' && p[1] == L'o') base = 8;
    if (p[0] == L'0' && p[1] == L'b') base = 2;
    if (base != 10) p += 2;
    uint32_t value = 0;
    for (;; ++p) {
        unsigned digit;
        if (*p >= L'0' && *p <= L'9')
            digit = *p - L'0';
        else if (*p >= L'a' && *p <= L'f')
            digit = *p - L'a' + 10;
        else if (*p >= L'A' && *p <= L'F')
            digit = *p - L'A' + 10;
        else
            break;
        if (digit >= base) break;
        value = value * base + digit;
    }
    return static_cast<int>(negative ? 0u - value : value);
}

} // namespace

IniSection::IniSection(const wchar_t* section, const wchar_t* file) : m_name(section) {
    std::vector<wchar_t> buffer(kFirstBufferChars);
    DWORD length = 0;
    for (;;) {
        length = GetPrivateProfileSectionW(section, buffer.data(), static_cast<DWORD>(buffer.size()), file);
        // A full buffer reports its size minus 2: read again with more room.
        if (length + 2 < buffer.size() || buffer.size() >= kMaxBufferChars) break;
        buffer.resize(buffer.size() * 4);
    }
    for (const wchar_t* line = buffer.data(); line < buffer.data() + length && *line; line += wcslen(line) + 1) {
        const wchar_t* equals = wcschr(line, L'=');
        if (!equals || line[0] == L';') continue;
        std::wstring key = Trimmed(std::wstring(line, equals));
        if (key.empty() || Find(key.c_str())) continue; // the first of repeated keys counts
        m_entries.emplace_back(key, Unquoted(Trimmed(equals + 1)));
    }
}

const std::wstring* IniSection::Find(const wchar_t* key) const {
    for (const auto& [name, value] : m_entries)
        if (_wcsicmp(name.c_str(), key) == 0) return &value;
    return nullptr;
}

bool IniSection::Has(const wchar_t* key) const {
    return Find(key) != nullptr;
}

int IniSection::Int(const wchar_t* key, int defaultValue) const {
    const std::wstring* value = Find(key);
    if (!value || value->empty()) return defaultValue;
    return ParseProfileInt(value->substr(0, kIntChars - 1).c_str());
}

void IniSection::Text(const wchar_t* key, wchar_t* out, int capacity) const {
    if (capacity <= 0) return;
    const std::wstring* value = Find(key);
    size_t n = value ? value->size() : 0;
    if (n > static_cast<size_t>(capacity - 1)) n = static_cast<size_t>(capacity - 1);
    if (n) wmemcpy(out, value->c_str(), n);
    out[n] = 0;
}

std::wstring IniSection::Text(const wchar_t* key, int capacity) const {
    const std::wstring* value = Find(key);
    if (!value || capacity <= 0) return std::wstring();
    return value->substr(0, static_cast<size_t>(capacity - 1));
}

int IniSection::IntList(const wchar_t* key, int base, int32_t* out, int capacity) const {
    return ParseIntList(base, out, Text(key).c_str(), capacity);
}

int IniSection::ByteList(const wchar_t* key, int base, uint8_t* out, int capacity) const {
    return ParseByteList(base, out, Text(key).c_str(), capacity);
}
