/*
 * These tests check how the global UiText table is filled from text.xml files. Each test writes a
 * file into a temporary folder, or picks a shipped language file beside the executable, calls
 * LoadUiTexts, and then reads UiText members or walks UiTextSlots, which pairs each key with a
 * pointer to its member. All tests share the one global table, so every check depends only on the
 * most recent load. A load that finds a file replaces every slot, so keys missing from it read as
 * empty, except tc_hz, which falls back to "Hz". A file that cannot be read changes nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "support/TestSupport.h"
#include "text/UiText.h"
#include "text/XmlDocument.h"

using testsupport::ExecutableFolder;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// The bytes are written raw, so each test controls the exact encoding and markup the loader sees.
std::wstring WriteTextFile(const TempFolder& folder, const std::string& content, const std::wstring& name = L"t.xml") {
    std::wstring path = folder.file(name);
    WriteFileBytes(path, content);
    return path;
}

// The slot list is built once, on the first call, and reused. The comparisons of addresses
// therefore rely on slot pointers staying fixed across loads. A key that is not in the list
// returns a static empty string whose address matches no member.
const std::wstring& SlotText(const std::wstring& key) {
    static const std::vector<UiTextSlot> slots = UiTextSlots();
    auto found = std::find_if(slots.begin(), slots.end(), [&](const UiTextSlot& s) { return s.key == key; });
    static const std::wstring missing;
    return found == slots.end() ? missing : *found->text;
}

// An empty language gives the default text.xml beside the executable; "German" gives
// Text\German\text.xml under that folder.
std::wstring ShippedFile(const std::wstring& language) {
    return ExecutableFolder() + (language.empty() ? L"text.xml" : L"Text\\" + language + L"\\text.xml");
}

// The default file is left out here because the last test requires it to match the English file
// byte for byte.
const std::wstring kShippedLanguages[] = {L"English", L"German", L"Chinese"};

}  // namespace

TEST(UiText, FillsSlotsFromTheFile) {
    TempFolder folder;
    // The file holds a duplicate tc_ok, entity escapes, raw non-ASCII bytes and tc_chiji21, which
    // is one past the family's last number.
    LoadUiTexts(WriteTextFile(folder, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n"
                                      "  <tc_ok>OK</tc_ok>\n  <tc_title>A &lt;b&gt; &amp; \xC3\xBC</tc_title>\n"
                                      "  <tc_ms21>Twenty-one</tc_ms21>\n  <tc_chiji1>First</tc_chiji1>\n"
                                      "  <tc_chiji20>Last</tc_chiji20>\n  <tc_ok>Second OK</tc_ok>\n"
                                      "  <tc_chiji21>Beyond the family</tc_chiji21>\n</config>\n")
                    .c_str());
    EXPECT_EQ(UiText.tc_ok, L"OK");  // the first of a key given twice counts
    EXPECT_EQ(UiText.tc_title, L"A <b> & \u00FC");
    EXPECT_EQ(UiText.tc_ms(21), L"Twenty-one");
    // Each number in a family is its own key, so giving only tc_ms21 leaves tc_ms(20) empty.
    EXPECT_EQ(UiText.tc_ms(20), L"");
    EXPECT_EQ(UiText.tc_chiji(1), L"First");
    EXPECT_EQ(UiText.tc_chiji(20), L"Last");
    EXPECT_EQ(UiText.tc_chiji(21), L"");  // numbers outside a family read as empty
    EXPECT_EQ(UiText.tc_chiji(0), L"");
    EXPECT_EQ(UiText.tc_cancel, L"");
    // tc_hz is not in the file, yet it reads "Hz" because an empty tc_hz gets that default.
    EXPECT_EQ(UiText.tc_hz, L"Hz");
    // The slot list names each member by its key.
    EXPECT_EQ(&SlotText(L"tc_ms21"), &UiText.tc_ms(21));
    EXPECT_EQ(&SlotText(L"tc_title"), &UiText.tc_title);
}

TEST(UiText, OtherRootOrBrokenMarkup) {
    TempFolder folder;
    // The root is not named config, so no key is found and every slot but tc_hz is empty.
    LoadUiTexts(WriteTextFile(folder, "<texts><tc_ok>OK</tc_ok><tc_hz>Hertz</tc_hz></texts>").c_str());
    for (const UiTextSlot& slot : UiTextSlots())
        EXPECT_EQ(*slot.text, slot.key == L"tc_hz" ? L"Hz" : L"") << slot.key;

    // Whatever the partial tree holds is used.
    LoadUiTexts(
        WriteTextFile(folder, "<config><tc_ok>OK</tc_ok><tc_cancel>Cancel</tc_apply></tc_cancel><tc_hz>Hertz").c_str());
    // The tree is broken by a mismatched end tag and unclosed elements, yet every key it reached
    // is still read.
    EXPECT_EQ(UiText.tc_ok, L"OK");
    EXPECT_EQ(UiText.tc_cancel, L"Cancel");
    EXPECT_EQ(UiText.tc_hz, L"Hertz");
}

TEST(UiText, OnePassLookupAgreesWithGetText) {
    // Keys in nested section elements, a second top-level section (never searched), duplicates.
    TempFolder folder;
    // The first root holds tc_ok, then a nested config with tc_ok, tc_cancel and a deeper config,
    // then a second nested config. A second root follows.
    LoadUiTexts(WriteTextFile(folder, "<config><tc_ok>top</tc_ok>"
                                      "<config><tc_ok>nested</tc_ok><tc_cancel>nested</tc_cancel>"
                                      "<config><tc_apply>deeper</tc_apply></config></config>"
                                      "<config><tc_exit>second nested</tc_exit></config></config>"
                                      "<config><tc_restore>second root</tc_restore></config>")
                    .c_str());
    // A key at the top level wins over the same key in a nested section.
    EXPECT_EQ(UiText.tc_ok, L"top");
    // Keys missing at one level are looked for in the first nested section, and further down from
    // there.
    EXPECT_EQ(UiText.tc_cancel, L"nested");
    EXPECT_EQ(UiText.tc_apply, L"deeper");
    // tc_exit sits only in the second nested section at its level, which the lookup does not
    // reach.
    EXPECT_EQ(UiText.tc_exit, L"");
    EXPECT_EQ(UiText.tc_restore, L"");
    // GetText is the reference lookup. Every slot must equal what GetText returns for its key,
    // with the tc_hz default applied on top.
    for (const UiTextSlot& slot : UiTextSlots()) {
        std::wstring expected = GetText(L"config", slot.key.c_str());
        if (slot.key == L"tc_hz" && expected.empty()) expected = L"Hz";
        EXPECT_EQ(*slot.text, expected) << slot.key;
    }
    // An unknown section name yields an empty text, not a failure.
    EXPECT_EQ(GetText(L"nothing", L"tc_ok"), L"");
}

TEST(UiText, SwitchingLanguages) {
    // Loading one shipped file after another shows that each load fully replaces the previous
    // language.
    LoadUiTexts(ShippedFile(L"English").c_str());
    EXPECT_EQ(UiText.tc_cancel, L"Cancel");
    LoadUiTexts(ShippedFile(L"German").c_str());
    EXPECT_EQ(UiText.tc_cancel, L"Abbrechen");
    EXPECT_EQ(UiText.tc_ms(5), L"Abfragerate");
    // A language folder without text.xml: every text stays as it was.
    LoadUiTexts((ExecutableFolder() + L"Text\\NoSuchLanguage\\text.xml").c_str());
    EXPECT_EQ(UiText.tc_cancel, L"Abbrechen");
    LoadUiTexts(ShippedFile(L"Chinese").c_str());
    EXPECT_EQ(UiText.tc_cancel, L"\u53D6\u6D88");
}

// insert returns false on a duplicate, so two slots sharing a key fail here and name that key.
TEST(UiText, ShippedFilesHoldExactlyTheKeysTheProgramReads) {
    std::set<std::wstring> programKeys;
    for (const UiTextSlot& slot : UiTextSlots()) EXPECT_TRUE(programKeys.insert(slot.key).second) << slot.key;

    // The empty language stands for the default text.xml, which is held to the same rules as the
    // language files.
    for (const std::wstring language : {L"English", L"German", L"Chinese", L""}) {
        SCOPED_TRACE(language);
        XmlDocument doc;
        std::wstring status;
        // Each shipped file must load, parse with no error and report UTF-8.
        ASSERT_TRUE(doc.Load(ShippedFile(language).c_str(), status));
        EXPECT_TRUE(doc.Parse()) << doc.Status();
        EXPECT_EQ(doc.FirstError(), L"");
        EXPECT_EQ(doc.Encoding(), L"UTF-8");

        std::set<std::wstring> fileKeys;
        doc.GoToTop();
        ASSERT_TRUE(doc.FindElement(L"config"));
        // Only the direct children of config are collected, and a key that appears twice in a file
        // fails the insert.
        doc.EnterElement();
        while (doc.FindAnyElement()) EXPECT_TRUE(fileKeys.insert(std::wstring(doc.ElementName())).second);
        // The two loops check that the sets are equal, naming each missing key and each key that
        // is not read.
        for (const std::wstring& key : programKeys) EXPECT_TRUE(fileKeys.count(key)) << "missing " << key;
        for (const std::wstring& key : fileKeys) EXPECT_TRUE(programKeys.count(key)) << "not read " << key;
    }
}

TEST(UiText, ShippedTextsAreCompleteAndAgreeWhereTheyMust) {
    // Addresses of the product's web pages are the only texts a shipped file may leave empty: a made-up
    // address would open someone else's page.
    const std::set<std::wstring> addresses = {L"tc_web", L"tc_facebook", L"tc_twitter"};
    std::wstring title, mutex;
    for (const std::wstring& language : kShippedLanguages) {
        SCOPED_TRACE(language);
        LoadUiTexts(ShippedFile(language).c_str());
        for (const UiTextSlot& slot : UiTextSlots()) {
            if (!addresses.count(slot.key)) {
                EXPECT_FALSE(slot.text->empty()) << slot.key;
            }
        }
        // The window title and the single-instance name find the running copy: they must not depend on the
        // language, or a second copy started after a language change would not find the first.
        if (title.empty()) {
            title = UiText.tc_title;
            mutex = UiText.tc_mutex;
        }
        EXPECT_EQ(UiText.tc_title, title);
        EXPECT_EQ(UiText.tc_mutex, mutex);
        // Default profile names are this text and a number, at most 19 characters.
        EXPECT_LE(UiText.tc_proname.size() + 2, 19u);
    }
    // The default file must equal the English one byte for byte.
    EXPECT_EQ(ReadFileBytes(ShippedFile(L"")), ReadFileBytes(ShippedFile(L"English")));
}
