#pragma once
// Turning the bytes of an XML file into wide text: byte order marks, declared encodings, UTF-8 detection.

#include <string>
#include <string_view>

struct DecodedXml {
    std::wstring text;
    std::wstring encoding;  // detected or declared name; empty when the system's 8-bit code page was used
    std::wstring status;    // description of the decoding, for diagnostics
};

DecodedXml DecodeXmlBytes(std::string_view bytes);

// The encoding named by the document itself, looked for in its first bytes taken as 8-bit text: the
// encoding attribute of an xml declaration, or the charset of an html meta Content-Type element. Empty
// when nothing is declared.
std::string FindDeclaredEncoding(std::string_view head);

// True when every byte at or above 0x80 begins a complete, well-formed UTF-8 sequence.
bool IsWellFormedUtf8(std::string_view bytes);
