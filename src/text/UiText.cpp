#include "text/UiText.h"

#include <new>
#include <string_view>
#include <unordered_map>

#include "text/XmlDocument.h"

UiTextTable UiText;

namespace {

constexpr std::wstring_view kSection = L"config";

struct SlotRef {
    std::wstring key;
    std::wstring* slot;
};

// The slots in reading order with the key each one is read from.
const std::vector<SlotRef>& Slots() {
    static const std::vector<SlotRef> slots = [] {
        std::vector<SlotRef> list;
#define TESSEL_TEXT_SINGLE(key) list.push_back({L"" #key, &UiText.key});
#define TESSEL_TEXT_FAMILY(key, count) \
    for (int i = 1; i <= (count); ++i) list.push_back({L"" #key + std::to_wstring(i), &UiText.key.Slot(i)});
        TESSEL_UI_TEXT_KEYS(TESSEL_TEXT_SINGLE, TESSEL_TEXT_FAMILY)
#undef TESSEL_TEXT_SINGLE
#undef TESSEL_TEXT_FAMILY
        return list;
    }();
    return slots;
}

// The one document of the process; it keeps the last file that could be read.
XmlDocument& Document() {
    static XmlDocument document;
    return document;
}

XmlDocument::ElementId FirstTopElementNamed(const XmlDocument& doc, std::wstring_view name) {
    for (XmlDocument::ElementId id = doc.FirstTopElement(); id; id = doc.NextSibling(id))
        if (doc.NameOf(id) == name) return id;
    return 0;
}

// Finds every key in one walk over the document instead of one search per key, with the result GetText
// gives for each: a key is looked for among the children of the first top-level section element, then among
// the children of that element's first child named like the section, and so on; the first match counts.
void FillSlots(const XmlDocument& doc) {
    const std::vector<SlotRef>& slots = Slots();
    std::unordered_map<std::wstring_view, size_t> slotOfKey;
    slotOfKey.reserve(slots.size());
    for (size_t i = 0; i < slots.size(); ++i) slotOfKey.emplace(slots[i].key, i);

    std::vector<XmlDocument::ElementId> found(slots.size(), 0);
    for (auto section = FirstTopElementNamed(doc, kSection); section;) {
        XmlDocument::ElementId nextSection = 0;
        for (auto child = doc.FirstChild(section); child; child = doc.NextSibling(child)) {
            std::wstring_view name = doc.NameOf(child);
            if (!nextSection && name == kSection) nextSection = child;
            auto slot = slotOfKey.find(name);
            if (slot != slotOfKey.end() && !found[slot->second]) found[slot->second] = child;
        }
        section = nextSection;
    }

    for (size_t i = 0; i < slots.size(); ++i) *slots[i].slot = found[i] ? doc.TextOf(found[i]) : std::wstring();
    if (UiText.tc_hz.empty()) UiText.tc_hz = L"Hz";
}

}  // namespace

void LoadUiTexts(const wchar_t* path) {
    XmlDocument& doc = Document();
    try {
        std::wstring status;
        if (doc.Load(path, status)) doc.Parse();
        FillSlots(doc);
    } catch (const std::bad_alloc&) {
        // Out of memory while copying texts: the slots keep what they could take; the program runs on.
    }
}

std::wstring GetText(const wchar_t* section, const wchar_t* key) {
    XmlDocument& doc = Document();
    doc.GoToTop();
    // Each round enters one level deeper (a section element nested in the previous one), so it ends.
    while (doc.FindElement(section)) {
        doc.EnterElement();
        if (doc.FindElement(key)) return doc.ElementText();
    }
    return {};
}

std::wstring LanguageOwnName(const wchar_t* path) {
    XmlDocument doc;
    std::wstring status;
    if (!doc.Load(path, status) || !doc.Parse()) return {};
    const XmlDocument::ElementId section = FirstTopElementNamed(doc, kSection);
    for (auto child = section ? doc.FirstChild(section) : 0; child; child = doc.NextSibling(child))
        if (doc.NameOf(child) == L"tc_lang_name") return doc.TextOf(child);
    return {};
}

std::vector<UiTextSlot> UiTextSlots() {
    std::vector<UiTextSlot> list;
    for (const SlotRef& ref : Slots()) list.push_back({ref.key, ref.slot});
    return list;
}

std::wstring AllUiTexts() {
    std::wstring all;
    for (const SlotRef& ref : Slots())
        all += *ref.slot;
    return all;
}
