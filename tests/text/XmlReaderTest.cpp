/*
 * These tests check XmlDocument, which reads a file in two steps. Load detects the encoding,
 * decodes the bytes to wide text and reports what it did in a status string. Parse then builds an
 * element index over that text and records the first error. Tests always call Load before Parse
 * and query the result afterwards: the encoding, the texts of elements looked up by id, the first
 * error with its offset in wide characters, and a navigation cursor moved with GoToTop,
 * FindElement and EnterElement. Further checks cover charset names, rules for the root element and
 * the decoding of character references.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "support/TestSupport.h"
#include "text/Charset.h"
#include "text/XmlDocument.h"

using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// Writes the bytes to a file, loads and parses it.
struct LoadedXml {
    // The document is held by pointer, so a LoadedXml moves out of LoadXml without moving the
    // document itself.
    std::unique_ptr<XmlDocument> doc = std::make_unique<XmlDocument>();
    // read holds the result of Load, parsed the result of Parse, and loadStatus the encoding
    // report from Load.
    bool read = false;
    bool parsed = false;
    std::wstring loadStatus;
};

// Callers query the document after this returns, so they use only what Load read into memory.
LoadedXml LoadXml(const std::string& bytes) {
    TempFolder folder;
    std::wstring path = folder.file(L"text.xml");
    WriteFileBytes(path, bytes);
    LoadedXml result;
    result.read = result.doc->Load(path.c_str(), result.loadStatus);
    // Parse runs only after a successful read; otherwise parsed stays false.
    if (result.read) result.parsed = result.doc->Parse();
    return result;
}

// The text of the first element with this name at any depth (breadth does not matter for these documents).
std::wstring TextOfFirst(const XmlDocument& doc, std::wstring_view name) {
    // Element ids run from 1 to ElementCount in the order elements open. "<missing>" keeps a
    // missing element apart from one with empty text.
    for (XmlDocument::ElementId id = 1; id <= doc.ElementCount(); ++id)
        if (doc.NameOf(id) == name) return doc.TextOf(id);
    return L"<missing>";
}

// Each wide character is split into its low and high byte. For example, '<' (0x3C) becomes 3C 00
// in little-endian order and 00 3C in big-endian order.
std::string Utf16(const std::wstring& text, bool bigEndian) {
    std::string bytes;
    for (wchar_t c : text) {
        char low = static_cast<char>(c & 0xFF), high = static_cast<char>((c >> 8) & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// The bytes are converted through the machine's ANSI code page, so the expected text matches
// whatever that page makes of them. At most 63 characters are written, and the zeroed buffer keeps
// a terminator.
std::wstring Ansi(const std::string& bytes) {
    wchar_t wide[64] = {};
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide, 63);
    return wide;
}

}  // namespace

// Each case gives raw bytes and the expected encoding name, the text of element a, and two checks
// on the load status.
TEST(XmlReader, DecodesEveryEncodingPath) {
    struct Case {
        const char* what;
        std::string bytes;
        std::wstring encoding;
        std::wstring text;           // of element a
        std::wstring statusStart;    // the load status begins with this
        std::wstring statusHas;      // and holds this
    };
    const Case cases[] = {
        {"UTF-8 with mark", "\xEF\xBB\xBF<a>\xC3\xA9</a>", L"UTF-8", L"\u00E9", L"UTF-8 BOM +", L"to 8 wide chars "},
        {"UTF-8 without mark, starting with <", "<a>\xE4\xB8\xAD</a>", L"UTF-8", L"\u4E2D", L"UTF-8 ", L""},
        {"UTF-16LE with a stray zero unit", "\xFF\xFE" + Utf16(L"<a>x", false) + std::string(2, '\0') +
                                                Utf16(L"</a>", false),
         L"UTF-16LE", L"x", L"UTF-16LE BOM +", L"(1 nulls removed) length 8 "},
        {"UTF-16BE", "\xFE\xFF" + Utf16(L"<a>\u00FC</a>", true), L"UTF-16BE", L"\u00FC", L"UTF-16BE BOM +",
         L"endian swap length 8 "},
        {"declared GBK", "<?xml version=\"1.0\" encoding=\"GBK\"?><a>\xD6\xD0\xCE\xC4</a>", L"GBK", L"\u4E2D\u6587",
         L"GBK ", L""},
        {"declared in an html head",
         "<html><head><meta http-equiv=\"content-type\" content=\"text/html; charset=windows-1252\"></head>"
         "<body><a>\x80</a></body></html>",
         L"windows-1252", L"\u20AC", L"windows-1252 ", L""},
        {"undeclared 8-bit holding UTF-8", " <a>\xC3\xA9</a>", L"UTF-8", L"\u00E9", L"UTF-8 ",
         L"(used UTF-8 detection) "},
        {"undeclared 8-bit that is no UTF-8", " <a>\xE9 b</a>", L"", Ansi("\xE9 b"), L"ANSI ", L""},
        {"declared UTF-16 but readable as 8-bit", "<?xml version='1.0' encoding='utf-16'?><a>\xC3\xA9</a>", L"UTF-8",
         L"\u00E9", L"UTF-8 ", L"(code page 1200 unusable) (used UTF-8 detection) "},
    };
    // statusStart is checked as a prefix and statusHas as a substring. An empty statusHas always
    // passes, because find returns 0 for an empty string.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadedXml xml = LoadXml(c.bytes);
        ASSERT_TRUE(xml.read);
        EXPECT_EQ(xml.doc->Encoding(), c.encoding);
        EXPECT_EQ(TextOfFirst(*xml.doc, L"a"), c.text);
        EXPECT_EQ(xml.loadStatus.substr(0, c.statusStart.size()), c.statusStart) << xml.loadStatus;
        EXPECT_NE(xml.loadStatus.find(c.statusHas), std::wstring::npos) << xml.loadStatus;
    }
}

// An empty file still reads, but Parse then fails and reports an empty document.
TEST(XmlReader, EmptyAndMissingFiles) {
    LoadedXml empty = LoadXml("");
    ASSERT_TRUE(empty.read);
    EXPECT_FALSE(empty.parsed);
    EXPECT_EQ(empty.loadStatus, L"ANSI 0 length ");
    EXPECT_NE(empty.doc->Status().find(L"Empty document"), std::wstring::npos);

    // A file that cannot be read leaves the previous document as it was.
    LoadedXml xml = LoadXml("<a>kept</a>");
    std::wstring status;
    // A missing path and a folder both make Load return false. The last check shows that the text
    // parsed earlier stays in the document.
    EXPECT_FALSE(xml.doc->Load(L"C:\\no\\such\\folder\\text.xml", status));
    TempFolder folder;
    EXPECT_FALSE(xml.doc->Load(folder.path().c_str(), status));  // a folder is no file
    EXPECT_EQ(TextOfFirst(*xml.doc, L"a"), L"kept");
}

// Names are matched regardless of case and by alias. An unknown or empty name gives CP_ACP.
TEST(XmlReader, CharsetNamesGiveCodePages) {
    const std::pair<const wchar_t*, UINT> cases[] = {
        {L"utf-8", 65001},   {L"UTF-8", 65001},       {L"utf-16", 1200},        {L"unicode", 1200},
        {L"GB2312", 936},    {L"gbk", 936},           {L"chinese", 936},        {L"big5", 950},
        {L"Shift_JIS", 932}, {L"euc-kr", 949},        {L"ISO-8859-1", 28591},   {L"latin1", 28591},
        {L"windows-1252", 1252}, {L"us-ascii", 20127}, {L"koi8-r", 20866},      {L"UTF-32", 65005},
        {L"utf-32be", 65005}, {L"x-no-such-charset", CP_ACP}, {L"", CP_ACP},
    };
    for (const auto& [name, codePage] : cases) EXPECT_EQ(CodePageForCharset(name), codePage) << name;
}

// Offsets count from the start of the decoded text and point at the '<' of the construct. In
// "<a><b></a>", b opens at 3 and the end tag at 6.
TEST(XmlReader, ReportsTheFirstErrorWithItsOffset) {
    struct Case {
        std::string document;
        std::wstring firstError;
    };
    const Case cases[] = {
        {"<a></b></c></a>", L"No start tag for end tag 'b' at offset 3"},
        {"<a><b></a>", L"End tag 'a' at offset 6 does not match start tag 'b' at offset 3"},
        {"<a><b></b>", L"Element 'a' at offset 0 not ended"},
        {"<a><b>", L"Element 'b' at offset 3 not ended"},
        {"<a><!-- x", L"Comment at offset 3 unterminated"},
        {"<a><?pi x", L"Processing instruction at offset 3 unterminated"},
        {"<a><![CDATA[x", L"CDATA Section at offset 3 unterminated"},
        {"<!DOCTYPE a [<!ELEMENT a ANY>", L"Doctype at offset 0 unterminated"},
        {"<a><b x='>'", L"Element tag at offset 3 unterminated"},
        {"<a></a", L"Element end tag at offset 3 unterminated"},
        {"<a><!x", L"tag at offset 3 unterminated"},
        {"<a>x<", L"tag at offset 4 unterminated"},
        {"<a>1 < 2</a>", L"Incorrect tag name character at offset 6"},
        {"<a></1></a>", L"Incorrect tag name character at offset 5"},
        // Offsets count wide characters: the mark is not counted and the Chinese character is one.
        {"\xEF\xBB\xBF<a>\xE4\xB8\xAD</b></a>", L"No start tag for end tag 'b' at offset 4"},
        {"<a>fine</a>", L""},
    };
    // Only the first error is reported. A well-formed document gives an empty FirstError, and any
    // error must also appear in Status.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        LoadedXml xml = LoadXml(c.document);
        EXPECT_EQ(xml.doc->FirstError(), c.firstError);
        if (!c.firstError.empty()) {
            EXPECT_NE(xml.doc->Status().find(c.firstError), std::wstring::npos);
        }
    }
}

// A sibling after the root makes Parse fail, yet the first root can still be navigated and its
// texts read.
TEST(XmlReader, RootElementRules) {
    LoadedXml sibling = LoadXml("<config><tc_ok>OK</tc_ok></config><other/>");
    EXPECT_FALSE(sibling.parsed);
    EXPECT_NE(sibling.doc->Status().find(L"Root element has sibling"), std::wstring::npos);
    sibling.doc->GoToTop();
    ASSERT_TRUE(sibling.doc->FindElement(L"config"));
    sibling.doc->EnterElement();
    ASSERT_TRUE(sibling.doc->FindElement(L"tc_ok"));
    EXPECT_EQ(sibling.doc->ElementText(), L"OK");

    // Text without any element is reported as having no root element.
    LoadedXml none = LoadXml("just text");
    EXPECT_FALSE(none.parsed);
    EXPECT_NE(none.doc->Status().find(L"No root element"), std::wstring::npos);

    // The quoted entity value holds "]>", which must not end the doctype; the declaration, doctype
    // and comment before the root are accepted.
    LoadedXml good = LoadXml("<?xml version=\"1.0\"?>\n<!doctype config [<!ENTITY x \"]>\">]>\n<!-- c -->\n<config/>");
    EXPECT_TRUE(good.parsed) << good.doc->Status();
}

// Named and numeric references are decoded, and code points above 0xFFFF become surrogate pairs. A
// reference that is empty, zero, out of range, unknown, too long or missing its semicolon stays as
// written.
TEST(XmlReader, DecodesCharacterReferences) {
    const std::pair<const char*, std::wstring> cases[] = {
        {"&lt;b&gt;&#65;&#x42;&copy;&foo;", L"<b>AB\u00A9&foo;"},
        {"&AMP; &Amp; &amp;", L"& & &"},
        {"&#x1F600;&#128512;", L"\xD83D\xDE00\xD83D\xDE00"},          // surrogate pairs
        {"&Oslash;&oslash;&larr;&lArr;&Prime;", L"\u00D8\u00D8\u21D0\u21D0\u2033"},  // the capital form wins
        {"&apos;&quot;&euro;&thetasym;", L"'\"\u20AC\u03D1"},
        {"&#0;&#;&#x;&#xZ1;&#1114112;", L"&#0;&#;&#x;&#xZ1;&#1114112;"},  // left as they stand
        {"a & b &lt &toolongname; &amp", L"a & b &lt &toolongname; &amp"},
    };
    for (const auto& [content, expected] : cases) {
        LoadedXml xml = LoadXml(std::string("<a>") + content + "</a>");
        EXPECT_EQ(TextOfFirst(*xml.doc, L"a"), expected) << content;
    }
}

// Comments and processing instructions are dropped, CDATA is copied without decoding references,
// and child text is left out. Spaces at the ends are kept.
TEST(XmlReader, ElementTextLeavesOutMarkupAndChildren) {
    LoadedXml xml = LoadXml("<a>x<!-- c -->y<![CDATA[<&lt;>]]><b>inner</b>z<?pi?></a>");
    EXPECT_EQ(TextOfFirst(*xml.doc, L"a"), L"xy<&lt;>z");
    EXPECT_EQ(TextOfFirst(*xml.doc, L"b"), L"inner");
    LoadedXml spaced = LoadXml("<a> both ends </a>");
    EXPECT_EQ(TextOfFirst(*spaced.doc, L"a"), L" both ends ");
}

// FindElement searches forward among the siblings at the cursor's level, starting after the
// current element. When it fails, the cursor stays where it was.
TEST(XmlReader, NavigatesByNameOneLevelAtATime) {
    LoadedXml xml = LoadXml("<root><k>1</k><x><k>inner</k></x><k>2</k><K>case</K></root>");
    XmlDocument& doc = *xml.doc;
    doc.GoToTop();
    EXPECT_FALSE(doc.FindElement(L"k"));  // not at the top level
    ASSERT_TRUE(doc.FindElement(L"root"));
    EXPECT_FALSE(doc.FindElement(L"root"));  // no second root: the position stays
    EXPECT_EQ(doc.ElementName(), L"root");
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement(L"k"));
    EXPECT_EQ(doc.ElementText(), L"1");
    ASSERT_TRUE(doc.FindElement(L"k"));  // the next one after the current element, children of x skipped
    EXPECT_EQ(doc.ElementText(), L"2");
    EXPECT_FALSE(doc.FindElement(L"k"));
    EXPECT_EQ(doc.ElementText(), L"2");
    ASSERT_TRUE(doc.FindElement(L"K"));  // names compare with case
    EXPECT_EQ(doc.ElementText(), L"case");
    // After GoToTop no element is current, so ElementText is empty and EnterElement fails.
    doc.GoToTop();
    EXPECT_EQ(doc.ElementText(), L"");
    EXPECT_FALSE(doc.EnterElement());
}
