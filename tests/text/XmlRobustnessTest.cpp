// Broken, huge, deeply nested and random text files: the reader and the text table must neither crash nor
// hang, and the tree they build must stay consistent.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/TestSupport.h"
#include "text/UiText.h"
#include "text/XmlDocument.h"

using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// Every element lies inside the text and inside its parent, and its children point back at it.
void ExpectConsistentTree(const XmlDocument& doc) {
    const wchar_t* begin = doc.Text().data();
    const wchar_t* end = begin + doc.Text().size();
    for (XmlDocument::ElementId id = 1; id <= doc.ElementCount(); ++id) {
        std::wstring_view name = doc.NameOf(id);
        ASSERT_FALSE(name.empty());
        ASSERT_TRUE(name.data() > begin && name.data() + name.size() <= end);
        ASSERT_LT(doc.Parent(id), id);  // parents open before their children
        for (auto child = doc.FirstChild(id); child; child = doc.NextSibling(child)) ASSERT_EQ(doc.Parent(child), id);
        doc.TextOf(id);  // walks the content and the children's ranges
    }
}

void LoadAndParse(XmlDocument& doc, const std::string& bytes) {
    std::wstring status;
    ASSERT_TRUE(doc.LoadBytes(bytes, status));
    doc.Parse();
}

std::string Repeat(const std::string& piece, size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// The text table reads the bytes as its text.xml.
void LoadTextsFrom(const TempFolder& folder, const std::string& bytes) {
    std::wstring path = folder.file(L"text.xml");
    WriteFileBytes(path, bytes);
    LoadUiTexts(path.c_str());
}

}  // namespace

TEST(XmlRobustness, TruncatedFiles) {
    std::string shipped = ReadFileBytes(testsupport::ExecutableFolder() + L"Text\\English\\text.xml");
    ASSERT_GT(shipped.size(), 1000u);
    XmlDocument doc;
    // Every length within the first lines, then a stride that lands at changing places within the lines.
    for (size_t length = 0; length < shipped.size(); length += length < 400 ? 1 : 13) {
        LoadAndParse(doc, shipped.substr(0, length));
        ExpectConsistentTree(doc);
    }
    // Half a file still gives the texts before the cut and empty texts after it.
    TempFolder folder;
    LoadTextsFrom(folder, shipped.substr(0, shipped.size() / 2));
    EXPECT_EQ(UiText.tc_ok, L"OK");
    EXPECT_EQ(UiText.tc_gunname(7), L"");
    EXPECT_EQ(UiText.tc_hz, L"Hz");
}

TEST(XmlRobustness, TwentyMegabyteFiles) {
    const size_t twentyMegabytes = 20u << 20;
    TempFolder folder;
    // A million elements: the index grows over many pages.
    LoadTextsFrom(folder, "<config><tc_ok>Big</tc_ok>" + Repeat("<x>filler &amp;</x>", twentyMegabytes / 20) +
                              "<tc_cancel>End</tc_cancel></config>");
    EXPECT_EQ(UiText.tc_ok, L"Big");
    EXPECT_EQ(UiText.tc_cancel, L"End");
    // One enormous text.
    LoadTextsFrom(folder, "<config><tc_ok>" + std::string(twentyMegabytes, 'a') + "</tc_ok></config>");
    EXPECT_EQ(UiText.tc_ok.size(), twentyMegabytes);
}

TEST(XmlRobustness, HundredThousandLevelsOfNesting) {
    const size_t depth = 100000;
    TempFolder folder;
    LoadTextsFrom(folder, "<config>" + Repeat("<a>", depth) + Repeat("</a>", depth) + "<tc_ok>Deep</tc_ok></config>");
    EXPECT_EQ(UiText.tc_ok, L"Deep");
    // Nested section elements, never closed: the text table looks for keys level by level.
    LoadTextsFrom(folder, Repeat("<config>", depth) + "<tc_cancel>Deepest</tc_cancel>");
    EXPECT_EQ(UiText.tc_cancel, L"Deepest");

    // End tags that close nothing, each of which would search the whole stack of open elements if the
    // reader looked for its element by walking the stack.
    XmlDocument doc;
    LoadAndParse(doc, Repeat("<a>", depth) + Repeat("</b>", 4 * depth) + "</a>");
    EXPECT_EQ(doc.ElementCount(), depth);
    EXPECT_EQ(doc.FirstError(), L"No start tag for end tag 'b' at offset 300000");
    ExpectConsistentTree(doc);
    // As many different names as levels, then end tags that close the outermost ones first.
    std::string names;
    for (size_t i = 0; i < depth; ++i) names += "<n" + std::to_string(i) + ">";
    LoadAndParse(doc, names + "</n1></n0>" + Repeat("</n5>", depth));
    EXPECT_EQ(doc.FirstError(), L"End tag 'n1' at offset " + std::to_wstring(names.size()) +
                                    L" does not match start tag 'n99999' at offset " +
                                    std::to_wstring(names.size() - 8));
    ExpectConsistentTree(doc);
}

TEST(XmlRobustness, RandomBytesAndRandomMarkup) {
    std::mt19937 random(20240611);
    static const char kMarkup[] = "<>/!?-[]='\"&#;x ab\xC3\xE9";
    const std::string markup(kMarkup, sizeof kMarkup);  // with the terminating zero byte
    TempFolder folder;
    XmlDocument doc;
    for (int round = 0; round < 400; ++round) {
        size_t length = random() % 20000;
        std::string bytes(length, '\0');
        bool markupOnly = round % 2 == 0;
        for (char& b : bytes) b = markupOnly ? markup[random() % markup.size()] : static_cast<char>(random() & 0xFF);
        if (round % 3 == 0) bytes.insert(0, round % 6 == 0 ? "\xFF\xFE" : "\xFE\xFF");
        LoadAndParse(doc, bytes);
        ExpectConsistentTree(doc);
        doc.GoToTop();
        while (doc.FindAnyElement()) doc.ElementText();
        if (round % 20 == 0) LoadTextsFrom(folder, "<config>" + bytes);
    }
}
