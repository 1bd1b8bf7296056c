#pragma once
// Text helpers of the simulator: hex byte lists for the trace and the control replies, and the small
// parsers of the control commands and the configuration files.

#include <string>
#include <vector>

#include "devsim/SimTypes.h"

// "0a ff 10": lowercase hex pairs separated by single spaces.
std::wstring HexPairs(const uint8_t* data, size_t length);
inline std::wstring HexPairs(const SimBytes& bytes) {
    return HexPairs(bytes.data(), bytes.size());
}

// Words separated by blanks or tabs.
std::vector<std::wstring> SplitWords(const std::wstring& line);
// A whole word as an unsigned number: decimal (leading zeros too), or hexadecimal with 0x.
bool ParseUnsigned(const std::wstring& word, unsigned long* value);
// Bytes from words[first] on; each word holds one or more hex bytes separated by commas ("07", "0x07",
// "07,02,13"). False when a piece is not a hex number up to 0xff or when there is none at all.
bool ParseHexBytes(const std::vector<std::wstring>& words, size_t first, SimBytes* out);
// The list syntax of cfg.ini: pieces separated by commas, empty pieces skipped, each read as an unsigned
// number in `base`; reading stops at a piece with anything after its number, and at `capacity` numbers.
// Each number is cut to a byte.
SimBytes ParseByteListText(const std::wstring& text, int base, size_t capacity);
// Printf into a wide string.
std::wstring Format(const wchar_t* format, ...);
