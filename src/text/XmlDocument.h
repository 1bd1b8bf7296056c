#pragma once
// A small, lenient, read-only XML reader. The whole document is decoded once into one wide string; the
// elements are kept as offsets into it in an index that grows in pages, so any size of document can be
// indexed without copying text. Problems never stop the reader: they are collected in the status text
// and the tree is built as far as the document allows.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XmlDocument {
public:
    // Element numbers count from 1; 0 means "none".
    using ElementId = uint32_t;
    static constexpr uint32_t kIndexPageSize = 65536;

    // Reads and decodes the file. Returns false when it cannot be read; the previous document then stays.
    // `status` receives the description of the decoding (encoding, byte order mark, lengths).
    bool Load(const wchar_t* path, std::wstring& status);
    // The same for bytes already in memory. False only when memory runs out (the previous document stays).
    bool LoadBytes(std::string_view bytes, std::wstring& status);
    // Builds the element index from the text. True when there is exactly one root element.
    bool Parse();

    // Navigation by element names, one level at a time.
    void GoToTop();
    bool FindElement(std::wstring_view name);
    bool FindAnyElement();  // the next element at the current level, whatever its name
    bool EnterElement();
    std::wstring ElementText() const;       // of the current element, character references decoded
    std::wstring_view ElementName() const;  // of the current element

    // Read-only access to the tree for callers that walk it themselves.
    ElementId FirstTopElement() const { return m_firstTop; }
    ElementId FirstChild(ElementId id) const;
    ElementId NextSibling(ElementId id) const;
    ElementId Parent(ElementId id) const;
    std::wstring_view NameOf(ElementId id) const;
    std::wstring TextOf(ElementId id) const;
    uint32_t ElementCount() const { return m_count; }

    const std::wstring& Text() const { return m_text; }
    const std::wstring& Encoding() const { return m_encoding; }
    std::wstring Status() const { return m_loadStatus + m_parseStatus; }
    const std::wstring& FirstError() const { return m_firstError; }

private:
    struct Element {
        uint32_t start;          // offset of the '<' of the start tag
        uint32_t length;         // up to the end of the end tag (or where the element was ended)
        uint32_t nameStart;
        uint32_t nameLength;
        uint32_t contentStart;   // just after the start tag
        uint32_t contentLength;  // up to the end tag
        ElementId parent;
        ElementId firstChild;
        ElementId next;
        ElementId prev;
    };
    class Parser;
    friend class Parser;

    const Element& At(ElementId id) const { return m_pages[(id - 1) / kIndexPageSize][(id - 1) % kIndexPageSize]; }
    Element& At(ElementId id) { return m_pages[(id - 1) / kIndexPageSize][(id - 1) % kIndexPageSize]; }
    bool Valid(ElementId id) const { return id != 0 && id <= m_count; }
    ElementId NextCandidate() const;
    ElementId NewElement();
    void ClearIndex();
    void AppendCharacterData(size_t from, size_t to, std::wstring& out) const;

    std::wstring m_text;
    std::wstring m_encoding;
    std::wstring m_loadStatus;
    std::wstring m_parseStatus;
    std::wstring m_firstError;

    std::vector<std::unique_ptr<Element[]>> m_pages;
    uint32_t m_count = 0;
    ElementId m_firstTop = 0;

    // Navigation position: the element whose children are searched (0: the top level) and the element found
    // last at that level (0: none yet).
    ElementId m_parent = 0;
    ElementId m_current = 0;
};
