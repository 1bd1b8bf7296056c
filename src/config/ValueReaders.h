#pragma once
// The value syntax of cfg.ini and lang.ini: integer, text, list, colour, rectangle and point values.

#include <windows.h>

#include <cstdint>
#include <string>

// ProgramDir + "cfg.ini" and UserDataDir + "lang.ini".
std::wstring ConfigFilePath();
std::wstring LangFilePath();

// While an IniReadCache lives, reads of its `section` in its `file` through ReadIniInt and ReadIniText (and
// so every reader below) on this thread are answered from one read of the whole section, with the same
// results: a profile call costs about a millisecond under Wine, and the option section is read key by key,
// a few hundred of them. Nothing may write the section meanwhile.
class IniReadCache {
public:
    IniReadCache(const wchar_t* section, const wchar_t* file);
    ~IniReadCache();
    IniReadCache(const IniReadCache&) = delete;
    IniReadCache& operator=(const IniReadCache&) = delete;

private:
    bool m_owns = false;  // a cache made while another one lives leaves that one in place
};

// GetPrivateProfileIntW / GetPrivateProfileStringW wrappers; text is cut to `capacity` characters
// including the terminator.
int ReadIniInt(const wchar_t* section, const wchar_t* key, int defaultValue, const wchar_t* file);
void ReadIniText(const wchar_t* section, const wchar_t* key, wchar_t* out, int capacity, const wchar_t* file,
                 const wchar_t* defaultValue = L"");

// Comma-separated unsigned numbers (wcstoul in `base`). Empty pieces are skipped; reading stops at the
// first piece with anything after its number and at `capacity` numbers. `out` may be null: then it only
// counts, without a capacity limit. Returns how many numbers were taken.
int ParseIntList(int base, int32_t* out, const wchar_t* text, int capacity);
// The same into bytes (each number cut to its low 8 bits).
int ParseByteList(int base, uint8_t* out, const wchar_t* text, int capacity);
// Up to `capacity` colours of red, green, blue triples; the first 0,0,0 is stored and ends the list.
// Returns the number of colours before it.
int ParseColourList(const wchar_t* text, int capacity, COLORREF* out);

// Reads a list value of `key` (up to 2047 characters) and parses it.
int ReadIntList(const wchar_t* section, const wchar_t* key, const wchar_t* file, int base, int32_t* out, int capacity);
int ReadByteList(const wchar_t* section, const wchar_t* key, const wchar_t* file, int base, uint8_t* out,
                 int capacity);

// Four numbers left, top, right, bottom. Returns 1 when found and valid; empty: 0, `out` unchanged;
// a wrong count: "Wrong rect num" (caption "Error"), 0, `out` unchanged.
int ReadRect(const wchar_t* key, const wchar_t* file, RECT* out, const wchar_t* section);
// Two numbers x, y. `out` gets the defaults first. Wrong count: "Wrong POINT num", 0.
int ReadPoint(const wchar_t* key, const wchar_t* file, POINT* out, int defaultX, int defaultY, const wchar_t* section);
// Three decimal numbers red, green, blue; an empty or missing value gives `defaultValue`.
COLORREF ReadColour(const wchar_t* key, const wchar_t* file, COLORREF defaultValue, const wchar_t* section);

// Writes `value` as "%d" under `key` in section OPT of `file`.
void WriteOption(const wchar_t* key, const wchar_t* file, int value);
