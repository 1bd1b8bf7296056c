// Building the element index of an XmlDocument: one pass over the text, an explicit stack of open
// elements (no recursion, so nesting depth is bounded only by memory), and a map from a name to the
// innermost open element of that name so that an end tag finds its element without searching the stack.

#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/AsciiText.h"
#include "text/XmlDocument.h"

namespace {

bool IsNameStart(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || c == L'_' || c == L':' || c >= 0x80;
}

bool IsNameChar(wchar_t c) { return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.'; }

std::wstring Offset(size_t offset) { return L" at offset " + std::to_wstring(offset); }

}  // namespace

class XmlDocument::Parser {
public:
    explicit Parser(XmlDocument& doc) : m_doc(doc), m_text(doc.m_text) {}

    bool Run() {
        size_t i = 0;
        const size_t n = m_text.size();
        while (i < n) {
            size_t p = m_text.find(L'<', i);
            if (p == std::wstring_view::npos) break;
            size_t next = Markup(p);
            if (next == std::wstring_view::npos) return Finish();  // a markup form ran to the end of the text
            i = next;
        }
        return Finish();
    }

private:
    static constexpr size_t kNone = size_t(-1);

    struct OpenElement {
        ElementId id;
        ElementId lastChild;
        size_t outerSameName;  // the next open element of the same name further out, or kNone
    };

    // Handles the markup that starts at p. Returns where scanning goes on, or npos when the markup does not
    // end before the end of the text.
    size_t Markup(size_t p) {
        const size_t n = m_text.size();
        if (p + 1 >= n) return Unterminated(L"tag", p);
        wchar_t c = m_text[p + 1];
        if (c == L'!') {
            if (StartsWith(p, L"<!--")) return After(m_text.find(L"-->", p + 4), 3, L"Comment", p);
            if (StartsWith(p, L"<![CDATA[")) return After(m_text.find(L"]]>", p + 9), 3, L"CDATA Section", p);
            if (StartsWithIgnoringAsciiCase(m_text.substr(p), L"<!DOCTYPE"))
                return After(EndOfDoctype(p + 9), 1, L"Doctype", p);
            return After(m_text.find(L'>', p + 2), 1, L"tag", p);
        }
        if (c == L'?') return After(m_text.find(L"?>", p + 2), 2, L"Processing instruction", p);
        if (c == L'/') return EndTag(p);
        if (IsNameStart(c)) return StartTag(p);
        Error(L"Incorrect tag name character" + Offset(p + 1));
        return p + 1;  // the '<' counts as character data
    }

    size_t StartTag(size_t p) {
        const size_t n = m_text.size();
        size_t nameEnd = NameEnd(p + 1);
        // Attributes: values in either quote may hold '>' and "/>".
        for (size_t j = nameEnd; j < n; ++j) {
            wchar_t c = m_text[j];
            if (c == L'>') return Open(p, nameEnd, j + 1, false);
            if (c == L'/' && j + 1 < n && m_text[j + 1] == L'>') return Open(p, nameEnd, j + 2, true);
            if (c == L'=') {
                size_t v = j + 1;
                while (v < n && IsMarkupBlank(m_text[v])) ++v;
                if (v < n && (m_text[v] == L'"' || m_text[v] == L'\'')) {
                    size_t close = m_text.find(m_text[v], v + 1);
                    if (close == std::wstring_view::npos) break;
                    j = close;
                }
            }
        }
        return Unterminated(L"Element tag", p);
    }

    size_t EndTag(size_t p) {
        size_t nameStart = p + 2;
        if (nameStart >= m_text.size()) return Unterminated(L"Element end tag", p);
        if (!IsNameStart(m_text[nameStart])) {
            Error(L"Incorrect tag name character" + Offset(nameStart));
            return p + 1;
        }
        size_t nameEnd = NameEnd(nameStart);
        size_t close = m_text.find(L'>', nameEnd);
        if (close == std::wstring_view::npos) return Unterminated(L"Element end tag", p);
        Close(m_text.substr(nameStart, nameEnd - nameStart), p, close + 1);
        return close + 1;
    }

    size_t Open(size_t start, size_t nameEnd, size_t tagEnd, bool emptyElement) {
        ElementId id = m_doc.NewElement();
        Element& e = m_doc.At(id);
        e = Element{};
        e.start = static_cast<uint32_t>(start);
        e.nameStart = static_cast<uint32_t>(start + 1);
        e.nameLength = static_cast<uint32_t>(nameEnd - start - 1);
        e.contentStart = static_cast<uint32_t>(tagEnd);
        if (m_open.empty()) {
            e.prev = m_lastTop;
            if (m_lastTop) {
                m_doc.At(m_lastTop).next = id;
                m_rootHasSibling = true;
            } else {
                m_doc.m_firstTop = id;
            }
            m_lastTop = id;
        } else {
            OpenElement& parent = m_open.back();
            e.parent = parent.id;
            e.prev = parent.lastChild;
            if (parent.lastChild)
                m_doc.At(parent.lastChild).next = id;
            else
                m_doc.At(parent.id).firstChild = id;
            parent.lastChild = id;
        }
        if (emptyElement) {
            e.length = static_cast<uint32_t>(tagEnd - start);
        } else {
            auto [innermost, added] = m_innermostByName.try_emplace(NameOf(id), m_open.size());
            size_t outer = added ? kNone : innermost->second;
            innermost->second = m_open.size();
            m_open.push_back({id, 0, outer});
        }
        return tagEnd;
    }

    // An end tag closes the innermost open element of its name and every element still open inside it.
    void Close(std::wstring_view name, size_t tagStart, size_t tagEnd) {
        auto found = m_innermostByName.find(name);
        if (found == m_innermostByName.end()) {
            if (Reporting()) Error(L"No start tag for end tag '" + std::wstring(name) + L"'" + Offset(tagStart));
            return;
        }
        size_t position = found->second;
        if (position + 1 != m_open.size() && Reporting()) {
            const Element& inner = m_doc.At(m_open.back().id);
            Error(L"End tag '" + std::wstring(name) + L"'" + Offset(tagStart) + L" does not match start tag '" +
                  std::wstring(NameOf(m_open.back().id)) + L"'" + Offset(inner.start));
        }
        while (m_open.size() > position + 1) EndInnermost(tagStart, tagStart);
        EndInnermost(tagStart, tagEnd);
    }

    void EndInnermost(size_t contentEnd, size_t elementEnd) {
        ElementId id = m_open.back().id;
        Element& e = m_doc.At(id);
        e.contentLength = static_cast<uint32_t>(contentEnd - e.contentStart);
        e.length = static_cast<uint32_t>(elementEnd - e.start);
        size_t outer = m_open.back().outerSameName;
        if (outer == kNone)
            m_innermostByName.erase(NameOf(id));
        else
            m_innermostByName[NameOf(id)] = outer;
        m_open.pop_back();
    }

    bool Finish() {
        const size_t n = m_text.size();
        while (!m_open.empty()) {
            const Element& e = m_doc.At(m_open.back().id);
            if (Reporting())
                Error(L"Element '" + std::wstring(NameOf(m_open.back().id)) + L"'" + Offset(e.start) + L" not ended");
            EndInnermost(n, n);
        }
        if (m_doc.m_firstTop == 0) {
            Note(L"No root element");
            return false;
        }
        if (m_rootHasSibling) {
            Note(L"Root element has sibling");
            return false;
        }
        return true;
    }

    size_t EndOfDoctype(size_t from) const {
        const size_t n = m_text.size();
        bool inSubset = false;
        for (size_t j = from; j < n; ++j) {
            wchar_t c = m_text[j];
            if (c == L'"' || c == L'\'') {
                j = m_text.find(c, j + 1);
                if (j == std::wstring_view::npos) return j;
            } else if (inSubset && StartsWith(j, L"<!--")) {
                j = m_text.find(L"-->", j + 4);
                if (j == std::wstring_view::npos) return j;
                j += 2;
            } else if (c == L'[') {
                inSubset = true;
            } else if (c == L']') {
                inSubset = false;
            } else if (c == L'>' && !inSubset) {
                return j;
            }
        }
        return std::wstring_view::npos;
    }

    size_t After(size_t found, size_t closingLength, const wchar_t* kind, size_t start) {
        if (found == std::wstring_view::npos) return Unterminated(kind, start);
        return found + closingLength;
    }

    size_t Unterminated(const wchar_t* kind, size_t start) {
        Error(kind + Offset(start) + L" unterminated");
        return std::wstring_view::npos;
    }

    size_t NameEnd(size_t from) const {
        while (from < m_text.size() && IsNameChar(m_text[from])) ++from;
        return from;
    }

    bool StartsWith(size_t at, std::wstring_view what) const { return m_text.substr(at, what.size()) == what; }

    std::wstring_view NameOf(ElementId id) const {
        const Element& e = m_doc.At(id);
        return m_text.substr(e.nameStart, e.nameLength);
    }

    // Only the first error is kept; later ones would mostly be consequences of it. Callers that would build
    // many error texts ask first.
    bool Reporting() const { return m_doc.m_firstError.empty(); }
    void Error(const std::wstring& text) {
        if (!Reporting()) return;
        m_doc.m_firstError = text;
        Note(text);
    }

    void Note(const std::wstring& text) { m_doc.m_parseStatus += text + L" "; }

    XmlDocument& m_doc;
    std::wstring_view m_text;
    std::vector<OpenElement> m_open;
    std::unordered_map<std::wstring_view, size_t> m_innermostByName;  // position in m_open
    ElementId m_lastTop = 0;
    bool m_rootHasSibling = false;
};

XmlDocument::ElementId XmlDocument::NewElement() {
    if (m_count % kIndexPageSize == 0 && m_count / kIndexPageSize == m_pages.size())
        m_pages.push_back(std::make_unique_for_overwrite<Element[]>(kIndexPageSize));
    return ++m_count;
}

// The first page is kept for the next document (a text file needs one page); the others are given back.
void XmlDocument::ClearIndex() {
    if (m_pages.size() > 1) m_pages.resize(1);
    m_count = 0;
    m_firstTop = 0;
}

bool XmlDocument::Parse() {
    ClearIndex();
    m_parseStatus.clear();
    m_firstError.clear();
    if (m_text.empty()) {
        m_parseStatus = L"Empty document ";
        return false;
    }
    try {
        return Parser(*this).Run();
    } catch (const std::bad_alloc&) {
        // A document too large for memory: keep nothing rather than a half-linked index.
        ClearIndex();
        m_parseStatus += L"Out of memory ";
        return false;
    }
}
