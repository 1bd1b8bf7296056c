#include "text/XmlDocument.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "text/CharacterReferences.h"
#include "text/XmlDecode.h"

namespace {

// A text file of this size or more is refused as unreadable: the wide copy and the index would not fit
// comfortably, and offsets are kept in 32 bits.
constexpr LONGLONG kLargestFile = 256LL << 20;
constexpr DWORD kReadChunk = 1 << 20;

bool ReadWholeFile(const wchar_t* path, std::string& bytes) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool ok = GetFileSizeEx(file, &size) && size.QuadPart < kLargestFile;
    if (ok) {
        bytes.resize(static_cast<size_t>(size.QuadPart));
        size_t done = 0;
        while (done < bytes.size()) {
            DWORD wanted = static_cast<DWORD>(std::min<size_t>(kReadChunk, bytes.size() - done));
            DWORD read = 0;
            if (!ReadFile(file, bytes.data() + done, wanted, &read, nullptr)) {
                ok = false;
                break;
            }
            if (read == 0) break;  // the file became shorter while we read it
            done += read;
        }
        bytes.resize(done);
    }
    CloseHandle(file);
    return ok;
}

bool StartsWith(std::wstring_view text, std::wstring_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Where the markup that starts `text` ends (just after `closing`), or the end of `text`.
size_t SkipPast(std::wstring_view text, std::wstring_view closing, size_t from) {
    size_t end = text.find(closing, from);
    return end == std::wstring_view::npos ? text.size() : end + closing.size();
}

}  // namespace

bool XmlDocument::Load(const wchar_t* path, std::wstring& status) {
    try {
        std::string bytes;
        if (!path || !ReadWholeFile(path, bytes)) return false;
        return LoadBytes(bytes, status);
    } catch (const std::bad_alloc&) {
        return false;  // the previous document is still complete
    }
}

bool XmlDocument::LoadBytes(std::string_view bytes, std::wstring& status) {
    try {
        DecodedXml decoded = DecodeXmlBytes(bytes);
        ClearIndex();
        m_text = std::move(decoded.text);
        m_encoding = std::move(decoded.encoding);
        m_loadStatus = std::move(decoded.status);
        m_parseStatus.clear();
        m_firstError.clear();
        status = m_loadStatus;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

void XmlDocument::GoToTop() {
    m_parent = 0;
    m_current = 0;
}

// The first element a search at the current level looks at: the one after the current element, or the
// first at the level when there is no current element yet.
XmlDocument::ElementId XmlDocument::NextCandidate() const {
    if (Valid(m_current)) return At(m_current).next;
    return Valid(m_parent) ? At(m_parent).firstChild : m_firstTop;
}

bool XmlDocument::FindElement(std::wstring_view name) {
    for (ElementId id = NextCandidate(); id; id = At(id).next) {
        if (NameOf(id) == name) {
            m_current = id;
            return true;
        }
    }
    return false;
}

bool XmlDocument::FindAnyElement() {
    ElementId id = NextCandidate();
    if (!id) return false;
    m_current = id;
    return true;
}

bool XmlDocument::EnterElement() {
    if (!Valid(m_current)) return false;
    m_parent = m_current;
    m_current = 0;
    return true;
}

std::wstring XmlDocument::ElementText() const { return Valid(m_current) ? TextOf(m_current) : std::wstring(); }

std::wstring_view XmlDocument::ElementName() const {
    return Valid(m_current) ? NameOf(m_current) : std::wstring_view();
}

XmlDocument::ElementId XmlDocument::FirstChild(ElementId id) const { return Valid(id) ? At(id).firstChild : 0; }
XmlDocument::ElementId XmlDocument::NextSibling(ElementId id) const { return Valid(id) ? At(id).next : 0; }
XmlDocument::ElementId XmlDocument::Parent(ElementId id) const { return Valid(id) ? At(id).parent : 0; }

std::wstring_view XmlDocument::NameOf(ElementId id) const {
    if (!Valid(id)) return {};
    const Element& e = At(id);
    return std::wstring_view(m_text).substr(e.nameStart, e.nameLength);
}

// The character data directly inside the element: child elements, comments and processing instructions
// are left out, CDATA sections are taken as they stand, character references are decoded.
std::wstring XmlDocument::TextOf(ElementId id) const {
    std::wstring out;
    if (!Valid(id)) return out;
    const Element& e = At(id);
    size_t pos = e.contentStart;
    const size_t end = size_t(e.contentStart) + e.contentLength;
    for (ElementId child = e.firstChild; pos < end; child = At(child).next) {
        if (!child) {
            AppendCharacterData(pos, end, out);
            break;
        }
        const Element& c = At(child);
        AppendCharacterData(pos, c.start, out);
        pos = size_t(c.start) + c.length;
    }
    return out;
}

void XmlDocument::AppendCharacterData(size_t from, size_t to, std::wstring& out) const {
    if (from >= to) return;
    std::wstring_view data = std::wstring_view(m_text).substr(from, to - from);
    size_t i = 0;
    while (i < data.size()) {
        size_t special = data.find_first_of(L"<&", i);
        if (special == std::wstring_view::npos) {
            out.append(data.substr(i));
            break;
        }
        out.append(data.substr(i, special - i));
        i = special;
        std::wstring_view rest = data.substr(i);
        if (rest[0] == L'&') {
            size_t used = DecodeCharacterReference(rest, out);
            if (used == 0) out.push_back(L'&');
            i += used ? used : 1;
        } else if (StartsWith(rest, L"<!--")) {
            i += SkipPast(rest, L"-->", 4);
        } else if (StartsWith(rest, L"<![CDATA[")) {
            size_t close = rest.find(L"]]>", 9);
            out.append(rest.substr(9, close == std::wstring_view::npos ? std::wstring_view::npos : close - 9));
            i += SkipPast(rest, L"]]>", 9);
        } else if (StartsWith(rest, L"<?")) {
            i += SkipPast(rest, L"?>", 2);
        } else if (StartsWith(rest, L"</")) {
            i += SkipPast(rest, L">", 2);  // an end tag that closed nothing
        } else {
            out.push_back(L'<');  // a '<' that began no markup
            ++i;
        }
    }
}
