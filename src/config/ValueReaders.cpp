/*
 * Reads values of cfg.ini and lang.ini through the Windows profile API, or from one section cached
 * on the current thread while an IniReadCache lives, and turns the text into numbers, lists,
 * colours, rectangles and points. ReadIniInt and ReadIniText are the only readers that reach the
 * file or the cache. The list, rectangle, point and colour readers read text into a fixed stack
 * buffer through ReadIniText, then parse it with ParseIntList or ParseByteList, which both split
 * it with ForEachNumber.
 */
#include "config/ValueReaders.h"

#include <cwchar>
#include <cwctype>
#include <vector>

#include "app/Folders.h"
#include "app/SystemMessageBox.h"
#include "config/IniSection.h"

namespace {

constexpr int kListChars = 2048;   // list values: at most 2047 characters
constexpr int kShortChars = 50;    // rectangles and points: at most 49 characters
constexpr int kColourChars = 260;  // colours: at most 259 characters

// Splits `text` at commas and hands each number to `take` until it returns false. Empty pieces are
// skipped; a piece with anything after its number ends the list.
template <typename Take>
void ForEachNumber(int base, const wchar_t* text, Take take) {
    if (!text) return;
    const wchar_t* p = text;
    while (*p) {
        const wchar_t* end = wcschr(p, L',');
        size_t len = end ? static_cast<size_t>(end - p) : wcslen(p);
        if (len > 0) {
            std::wstring piece(p, len);
            wchar_t* stop = nullptr;
            unsigned long value = wcstoul(piece.c_str(), &stop, base);
            // wcstoul skips leading blanks, so "1, 2" gives two numbers, but "1 ,2" ends at "1 ".
            // In base 10, "10,,20,3a,4" gives 10 and 20 and stops at "3a"; in base 16 all four
            // pieces are numbers.
            if (stop == piece.c_str() || *stop != 0) return;
            if (!take(value)) return;
        }
        if (!end) return;
        p = end + 1;
    }
}

struct CachedSection {
    std::wstring section, file;
    IniSection values;
};
// Being thread_local, a cache is seen only by the thread that made it, and each thread holds at
// most one.
thread_local const CachedSection* t_cached = nullptr;

// The cached section when it is the one asked for.
const IniSection* CachedValues(const wchar_t* section, const wchar_t* file) {
    if (!t_cached || !section || !file) return nullptr;
    // Both names are compared without regard to case, so a different spelling of the same section
    // still hits the cache.
    if (_wcsicmp(t_cached->section.c_str(), section) != 0 || _wcsicmp(t_cached->file.c_str(), file) != 0) return nullptr;
    return &t_cached->values;
}

}  // namespace

IniReadCache::IniReadCache(const wchar_t* section, const wchar_t* file) {
    // When a cache already exists, it stays in place and this object owns nothing, so its
    // destructor leaves the outer cache alone. A cache asked for a different section then caches
    // nothing.
    if (t_cached || !section || !file) return;
    t_cached = new CachedSection{section, file, IniSection(section, file)};
    m_owns = true;
}

IniReadCache::~IniReadCache() {
    if (!m_owns) return;
    delete t_cached;
    t_cached = nullptr;
}

std::wstring ConfigFilePath() { return std::wstring(ProgramDir) + L"cfg.ini"; }
std::wstring LangFilePath() { return std::wstring(UserDataDir) + L"lang.ini"; }

int ReadIniInt(const wchar_t* section, const wchar_t* key, int defaultValue, const wchar_t* file) {
    if (const IniSection* cached = CachedValues(section, file)) return cached->Int(key, defaultValue);
    return static_cast<int>(GetPrivateProfileIntW(section, key, defaultValue, file));
}

void ReadIniText(const wchar_t* section, const wchar_t* key, wchar_t* out, int capacity, const wchar_t* file,
                 const wchar_t* defaultValue) {
    if (capacity <= 0) return;
    // Cleared first, so a missing key with a null default leaves an empty string.
    out[0] = 0;
    if (const IniSection* cached = CachedValues(section, file)) {
        // The default is copied only when the key is absent from the section.
        if (cached->Has(key))
            cached->Text(key, out, capacity);
        else if (defaultValue)
            wcsncpy(out, defaultValue, static_cast<size_t>(capacity) - 1);
        // wcsncpy does not terminate a default that fills the buffer, so the last slot is always
        // set to 0.
        out[capacity - 1] = 0;
        return;
    }
    GetPrivateProfileStringW(section, key, defaultValue, out, static_cast<DWORD>(capacity), file);
    out[capacity - 1] = 0;
}

int ParseIntList(int base, int32_t* out, const wchar_t* text, int capacity) {
    int count = 0;
    ForEachNumber(base, text, [&](unsigned long value) {
        if (out) {
            if (count >= capacity) return false;
            out[count] = static_cast<int32_t>(value);
        }
        ++count;
        // Returning false once `capacity` numbers are stored keeps the count at most `capacity`. A
        // null `out` counts every number.
        return !out || count < capacity;
    });
    return count;
}

int ParseByteList(int base, uint8_t* out, const wchar_t* text, int capacity) {
    int count = 0;
    ForEachNumber(base, text, [&](unsigned long value) {
        if (out) {
            if (count >= capacity) return false;
            // Only the low byte is kept, so 300 is stored as 44.
            out[count] = static_cast<uint8_t>(value & 0xFF);
        }
        ++count;
        return !out || count < capacity;
    });
    return count;
}

int ParseColourList(const wchar_t* text, int capacity, COLORREF* out) {
    if (capacity <= 0 || !out) return 0;
    std::vector<uint8_t> bytes(static_cast<size_t>(capacity) * 3);
    int n = ParseByteList(10, bytes.data(), text, capacity * 3);
    int colours = 0;
    // An incomplete last triple is ignored: "255,0,0,10" gives one colour.
    for (int i = 0; i + 2 < n; i += 3) {
        COLORREF c = RGB(bytes[i], bytes[i + 1], bytes[i + 2]);
        out[colours] = c;
        if (c == 0) break;  // the first black entry is stored and ends the list
        ++colours;
    }
    return colours;
}

int ReadIntList(const wchar_t* section, const wchar_t* key, const wchar_t* file, int base, int32_t* out,
                int capacity) {
    wchar_t text[kListChars];
    ReadIniText(section, key, text, kListChars, file);
    return ParseIntList(base, out, text, capacity);
}

int ReadByteList(const wchar_t* section, const wchar_t* key, const wchar_t* file, int base, uint8_t* out,
                 int capacity) {
    wchar_t text[kListChars];
    ReadIniText(section, key, text, kListChars, file);
    return ParseByteList(base, out, text, capacity);
}

int ReadRect(const wchar_t* key, const wchar_t* file, RECT* out, const wchar_t* section) {
    wchar_t text[kShortChars];
    ReadIniText(section, key, text, kShortChars, file);
    // An absent or empty value returns 0 without any message.
    if (!text[0]) return 0;
    int32_t v[4];
    // Parsing stops at four numbers, so "1,2,3,4,5" is accepted as 1,2,3,4.
    if (ParseIntList(10, v, text, 4) != 4) {
        ShowConfigError(L"Wrong rect num");
        return 0;
    }
    *out = RECT{v[0], v[1], v[2], v[3]};
    return 1;
}

int ReadPoint(const wchar_t* key, const wchar_t* file, POINT* out, int defaultX, int defaultY, const wchar_t* section) {
    *out = POINT{defaultX, defaultY};
    wchar_t text[kShortChars];
    ReadIniText(section, key, text, kShortChars, file);
    // An empty value leaves the defaults in `out`, and so does a wrong count, as with "7".
    if (!text[0]) return 0;
    int32_t v[2];
    if (ParseIntList(10, v, text, 2) != 2) {
        ShowConfigError(L"Wrong POINT num");
        return 0;
    }
    *out = POINT{v[0], v[1]};
    return 1;
}

COLORREF ReadColour(const wchar_t* key, const wchar_t* file, COLORREF defaultValue, const wchar_t* section) {
    wchar_t text[kColourChars];
    ReadIniText(section, key, text, kColourChars, file);
    if (!text[0]) return defaultValue;
    // Missing components count as 0: a colour of fewer than three numbers is not defined otherwise.
    uint8_t rgb[3] = {0, 0, 0};
    // Numbers after the third are ignored, and "255" alone gives pure red.
    ParseByteList(10, rgb, text, 3);
    return RGB(rgb[0], rgb[1], rgb[2]);
}

void WriteOption(const wchar_t* key, const wchar_t* file, int value) {
    wchar_t text[16];
    // Sixteen characters hold any 32-bit int in decimal, sign included.
    swprintf(text, 16, L"%d", value);
    WritePrivateProfileStringW(L"OPT", key, text, file);
}
