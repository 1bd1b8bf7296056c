/*
 * Turns the raw bytes of an XML file into wide text. A byte order mark settles UTF-8 or UTF-16
 * outright. Otherwise the first bytes are scanned as 8-bit text for an xml declaration's encoding
 * attribute or an html meta charset. That name goes through CodePageForCharset and
 * MultiByteToWideChar, with well-formed UTF-8 detection and then the system code page as
 * fallbacks. Each step appends to a notes string that becomes the tail of the status.
 */
#include "text/XmlDecode.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/AsciiText.h"
#include "text/Charset.h"

namespace {

// A declaration starting beyond this many bytes is not seen; shorter files are searched whole
// because substr clamps.
constexpr size_t kDeclarationWindow = 1024;  // the declaration is looked for in these first bytes

size_t SkipBlanks(std::string_view text, size_t i) {
    while (i < text.size() && IsMarkupBlank(text[i])) ++i;
    return i;
}

// The value of attribute `name` among the attributes in `attributes` (the inside of a tag after its name);
// names compare without regard to case, values may be quoted with either quote or unquoted.
std::string AttributeValue(std::string_view attributes, std::string_view name) {
    size_t i = 0;
    const size_t n = attributes.size();
    while (i < n) {
        i = SkipBlanks(attributes, i);
        size_t nameStart = i;
        auto endsName = [&](char c) { return IsMarkupBlank(c) || c == '=' || c == '>' || c == '/'; };
        while (i < n && !endsName(attributes[i])) ++i;
        std::string_view attributeName = attributes.substr(nameStart, i - nameStart);
        i = SkipBlanks(attributes, i);
        if (i >= n || attributes[i] != '=') {
            // Without this step, a '>' or '/' that begins no name would leave i unchanged and the
            // loop would never advance. A name without '=' has already been passed and is skipped
            // as a valueless attribute.
            if (i == nameStart) ++i;  // a stray '>' or '/': step over it
            continue;
        }
        i = SkipBlanks(attributes, i + 1);
        std::string_view value;
        if (i < n && (attributes[i] == '"' || attributes[i] == '\'')) {
            // An unclosed quote takes the rest as the value; close becomes n, so i becomes n + 1
            // and the loop ends.
            size_t close = attributes.find(attributes[i], i + 1);
            if (close == std::string_view::npos) close = n;
            value = attributes.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t valueStart = i;
            while (i < n && !IsMarkupBlank(attributes[i]) && attributes[i] != '>') ++i;
            value = attributes.substr(valueStart, i - valueStart);
        }
        // Every attribute is parsed even when its name differs, so quoted blanks or '=' are never
        // taken for names. The first attribute with the wanted name wins. A missing attribute and
        // an empty value both give an empty string.
        if (EqualsIgnoringAsciiCase(attributeName, name)) return std::string(value);
    }
    return {};
}

// "text/html; charset=utf-8" -> "utf-8".
std::string CharsetFromContentType(std::string_view content) {
    // Tries every offset, so "charset" is found even inside another word (e.g. "xcharset="), and
    // an occurrence without '=' is passed over. Example: "text/html; charset=utf-8" matches at
    // offset 11 and returns "utf-8".
    for (size_t at = 0; at + 7 <= content.size(); ++at) {
        if (!EqualsIgnoringAsciiCase(content.substr(at, 7), "charset")) continue;
        size_t i = SkipBlanks(content, at + 7);
        if (i >= content.size() || content[i] != '=') continue;
        i = SkipBlanks(content, i + 1);
        size_t start = i;
        while (i < content.size() && content[i] != ';' && !IsMarkupBlank(content[i]) && content[i] != '"' &&
               content[i] != '\'')
            ++i;
        return std::string(content.substr(start, i - start));
    }
    return {};
}

// Walks the tags of an html head for <meta http-equiv="Content-Type" content="...; charset=...">.
std::string CharsetFromHtmlHead(std::string_view head) {
    size_t pos = 0;
    while ((pos = head.find('<', pos)) != std::string_view::npos) {
        size_t nameEnd = pos + 1;
        while (nameEnd < head.size() && !IsMarkupBlank(head[nameEnd]) && head[nameEnd] != '>') ++nameEnd;
        std::string_view name = head.substr(pos + 1, nameEnd - pos - 1);
        // Only tags before </head> count; a '<' inside a comment or text is also taken as a tag
        // start.
        if (EqualsIgnoringAsciiCase(name, "/head")) break;
        size_t tagEnd = head.find('>', nameEnd);
        if (tagEnd == std::string_view::npos) tagEnd = head.size();
        if (EqualsIgnoringAsciiCase(name, "meta")) {
            std::string_view attributes = head.substr(nameEnd, tagEnd - nameEnd);
            if (EqualsIgnoringAsciiCase(std::string_view(AttributeValue(attributes, "http-equiv")), "Content-Type")) {
                std::string charset = CharsetFromContentType(AttributeValue(attributes, "content"));
                if (!charset.empty()) return charset;
            }
        }
        // When no '>' remains, tagEnd is the size, the next find fails and the walk ends.
        pos = tagEnd;
    }
    return {};
}

std::wstring Widen(std::string_view ascii) {
    std::wstring wide;
    wide.reserve(ascii.size());
    // Byte for byte, so ASCII names keep their letters. A byte above 0x7F becomes the code unit of
    // the same value, so such a name matches no table row.
    for (char c : ascii) wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return wide;
}

// Converts with MultiByteToWideChar; returns false when the code page cannot be used.
bool ConvertWithCodePage(UINT codePage, std::string_view bytes, std::wstring& text) {
    int length = static_cast<int>(bytes.size());
    int count = MultiByteToWideChar(codePage, 0, bytes.data(), length, nullptr, 0);
    // The first call only measures. Zero means the page is unavailable or rejects the input, and
    // the text is then left as it was.
    if (count <= 0) return false;
    text.resize(static_cast<size_t>(count));
    MultiByteToWideChar(codePage, 0, bytes.data(), length, text.data(), count);
    return true;
}

void DecodeUtf16(std::string_view bytes, bool bigEndian, std::wstring& text, std::wstring& notes) {
    size_t units = bytes.size() / 2;  // an odd last byte is no character
    text.resize(units);
    // Copies the units in memory order, which on Windows' little-endian 2-byte wchar_t already
    // gives UTF-16LE values; only big-endian input needs the swap below.
    if (units) std::memcpy(text.data(), bytes.data(), units * 2);
    if (bigEndian)
        for (wchar_t& unit : text) unit = static_cast<wchar_t>(((unit & 0xFF) << 8) | ((unit >> 8) & 0xFF));
    // Every U+0000 unit is dropped wherever it stands, and the count goes into the notes.
    auto kept = std::remove(text.begin(), text.end(), L'\0');
    size_t removed = static_cast<size_t>(text.end() - kept);
    text.erase(kept, text.end());
    if (removed) notes += L"(" + std::to_wstring(removed) + L" nulls removed) ";
    if (bigEndian) notes += L"endian swap ";
    notes += L"length " + std::to_wstring(text.size()) + L" ";
}

void DecodeEightBit(std::string_view bytes, std::wstring& encoding, std::wstring& text, std::wstring& notes) {
    UINT codePage = encoding.empty() ? CP_ACP : CodePageForCharset(encoding);
    // Empty input leaves the text empty and the encoding as passed; the status then ends in "0
    // length".
    if (bytes.empty()) {
        notes += L"0 length ";
        return;
    }
    // With no encoding, the first conversion is not attempted and no unusable note is written.
    // Example: a declared "UTF-16" gives 1200, that conversion fails, the note names 1200, and
    // detection follows.
    bool converted = !encoding.empty() && ConvertWithCodePage(codePage, bytes, text);
    if (!converted) {
        // Nothing declared, or a declared code page that cannot convert 8-bit text (such as UTF-16 named
        // in a declaration that was itself readable as 8-bit text): try UTF-8, else the system code page.
        if (!encoding.empty()) notes += L"(code page " + std::to_wstring(codePage) + L" unusable) ";
        if (IsWellFormedUtf8(bytes)) {
            encoding = L"UTF-8";
            codePage = CP_UTF8;
            notes += L"(used UTF-8 detection) ";
        } else {
            encoding.clear();
            codePage = CP_ACP;
        }
        // If the fallback fails as well, the text is cleared so no partial result remains.
        if (!ConvertWithCodePage(codePage, bytes, text)) text.clear();
    }
    notes += L"to " + std::to_wstring(text.size()) + L" wide chars ";
}

}  // namespace

std::string FindDeclaredEncoding(std::string_view head) {
    size_t i = SkipBlanks(head, 0);
    std::string_view rest = head.substr(i);
    // The xml declaration must be lower case and come first after blanks; rest.size() > 5 keeps
    // rest[5] in range.
    if (rest.size() > 5 && rest.substr(0, 5) == "<?xml" && (IsMarkupBlank(rest[5]) || rest[5] == '?')) {
        size_t end = rest.find("?>");
        if (end == std::string_view::npos) end = rest.size();
        return AttributeValue(rest.substr(5, end - 5), "encoding");
    }
    // An html start tag matches in any case. Its own attributes and everything after them are
    // searched for a meta charset.
    if (rest.size() > 5 && StartsWithIgnoringAsciiCase(rest, "<html") && (IsMarkupBlank(rest[5]) || rest[5] == '>'))
        return CharsetFromHtmlHead(rest.substr(5));
    return {};
}

bool IsWellFormedUtf8(std::string_view bytes) {
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t extra;
        uint32_t least;  // smallest code point the length may carry (no overlong forms)
        uint32_t value;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1, least = 0x80, value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2, least = 0x800, value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3, least = 0x10000, value = lead & 0x07;
        } else {
            // A lone continuation byte (0x80–0xBF) or a lead of 0xF8 or above starts no sequence.
            return false;
        }
        // The lead needs `extra` bytes after it, and since i < n the subtraction cannot wrap. E.g.
        // a lone "\xC3" at the end gives n - i = 1 <= 1 and is rejected.
        if (n - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            value = (value << 6) | (next & 0x3F);
        }
        // Rejects overlong forms, values above U+10FFFF and surrogates. Example: E2 82 AC builds
        // 0x2, then 0x82, then 0x20AC, which is at least 0x800, so it passes. C0 80 builds 0,
        // which is below 0x80, so it fails.
        if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

DecodedXml DecodeXmlBytes(std::string_view bytes) {
    DecodedXml out;
    std::wstring notes;
    size_t markLength = 0;
    bool utf16 = false;
    bool bigEndian = false;
    auto startsWith = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    // A mark decides the encoding outright, and any declaration in the text is then ignored. The
    // mark's bytes are cut off before decoding.
    if (startsWith("\xEF\xBB\xBF")) {
        out.encoding = L"UTF-8";
        markLength = 3;
    } else if (startsWith("\xFF\xFE")) {
        out.encoding = L"UTF-16LE";
        markLength = 2;
        utf16 = true;
    } else if (startsWith("\xFE\xFF")) {
        out.encoding = L"UTF-16BE";
        markLength = 2;
        utf16 = bigEndian = true;
    }

    if (markLength == 0) {
        out.encoding = Widen(FindDeclaredEncoding(bytes.substr(0, kDeclarationWindow)));
        // With no declaration, a file starting with '<' is assumed to be UTF-8 and is converted
        // with the table's page for that name.
        if (out.encoding.empty() && !bytes.empty() && bytes[0] == '<') out.encoding = L"UTF-8";
    }

    std::string_view body = bytes.substr(markLength);
    if (utf16)
        DecodeUtf16(body, bigEndian, out.text, notes);
    else
        DecodeEightBit(body, out.encoding, out.text, notes);

    // Example: "abc" with no mark or declaration passes UTF-8 detection, and the status reads
    // "UTF-8 (used UTF-8 detection) to 3 wide chars ".
    if (out.encoding.empty())
        out.status = L"ANSI ";
    else
        out.status = out.encoding + (markLength ? L" BOM + " : L" ");
    out.status += notes;
    return out;
}
