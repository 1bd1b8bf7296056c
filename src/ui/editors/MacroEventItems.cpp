/*
 * Converts between the fixed event slots of a StMacro record and the editable item list of the
 * macro editor, and gives each item its list text and picture. Reading turns each slot into one
 * event item, plus a delay item when the slot has a delay. Writing first tidies the list, then
 * packs the items back into slots, pairing each delay with the event before it, and trims the list
 * to what fit. The byte count and the texts read the same code and amount that AmountItem packs
 * into an item's value.
 */
#include "ui/editors/MacroEventItems.h"

#include <cwchar>

#include "config/KeyNames.h"
#include "macro/MacroEvents.h"
#include "text/UiText.h"

std::vector<MacroItem> MacroItemsFromRecord(const StMacro& macro) {
    MacroEvent events[kMacroEventSlots];
    const int count = ReadMacroEvents(macro, events, MacroEventLimit());
    std::vector<MacroItem> items;
    // Each slot yields at most two items, its event and its delay.
    items.reserve(size_t(count) * 2);
    for (int i = 0; i < count; ++i) {
        const MacroEvent& e = events[i];
        // This range test relies on the movement codes lying between kEvMoveUp and kEvSpecial,
        // with the wheel codes outside that range.
        if (e.code >= kEvMoveUp && e.code <= kEvSpecial)
            items.push_back(AmountItem(kItemMove, e.code, e.amount));
        else if (e.code == kEvWheelUp || e.code == kEvWheelDown)
            items.push_back(AmountItem(kItemWheel, e.code, e.amount));
        else
            items.push_back(MacroItem{e.down ? kItemPress : kItemRelease, e.code});
        // A zero delay makes no item, so writing the list back gives the slot a delay of 0 again.
        if (e.delay) items.push_back(MacroItem{kItemDelay, e.delay});
    }
    return items;
}

namespace {

// Drops the items before the first press and folds runs of delays into their first item.
void TidyItems(std::vector<MacroItem>& items) {
    // Everything before the first press goes, whatever its kind. With no press at all the list
    // ends up empty, e.g. [Release A, Delay 10] becomes [].
    size_t first = 0;
    while (first < items.size() && items[first].kind != kItemPress) ++first;
    items.erase(items.begin(), items.begin() + first);
    std::vector<MacroItem> tidy;
    tidy.reserve(items.size());
    for (const MacroItem& item : items) {
        // Example: [Press A, Delay 10, Delay 5, Release A] becomes [Press A, Delay 15, Release A].
        if (item.kind == kItemDelay && !tidy.empty() && tidy.back().kind == kItemDelay)
            tidy.back().value += item.value;
        else
            tidy.push_back(item);
    }
    items.swap(tidy);
}

} // namespace

void MacroItemsToRecord(std::vector<MacroItem>& items, StMacro* macro) {
    TidyItems(items);
    MacroEvent events[kMacroEventSlots] = {};
    const int limit = MacroEventLimit();
    int count = 0;
    size_t kept = 0; // items up to here are in the record
    for (size_t i = 0; i < items.size() && count < limit; ++i) {
        const MacroItem& item = items[i];
        kept = i + 1;
        // After TidyItems the list starts with a press and has no two delays in a row, so a delay
        // is always the one the look-ahead below already stored for the previous event.
        if (item.kind == kItemDelay) continue; // only a delay right after an event is stored, as its delay
        MacroEvent& e = events[count++];
        e.code = ItemCode(item);
        if (item.kind == kItemMove || item.kind == kItemWheel)
            e.amount = ItemAmount(item);
        else
            e.down = item.kind == kItemPress ? 1 : 0;
        // The look-ahead moves kept past the delay, so that delay stays in the list even when the
        // limit ends the loop here. With a limit of 2, [Press A, Delay 10, Release A, Delay 5,
        // Press B] fills two slots, kept is 4, and Press B is cut.
        if (i + 1 < items.size() && items[i + 1].kind == kItemDelay) {
            e.delay = items[i + 1].value;
            kept = i + 2;
        }
    }
    // What did not fit leaves the list too, so that the list shows what the macro holds.
    items.resize(kept);
    // Slots from count up to limit are still the zero-initialised events from the declaration.
    WriteMacroEvents(macro, events, count, limit);
}

int MacroItemsDeviceBytes(const std::vector<MacroItem>& items) {
    // Example: [Press A, Delay 20, Release A] gives 2 + 3 + 3 = 8; delays, movements and wheel
    // items add nothing.
    int bytes = 2;
    for (const MacroItem& item : items)
        if (item.kind == kItemPress || item.kind == kItemRelease) bytes += 3;
    return bytes;
}

std::wstring EventCodeText(uint8_t code, uint8_t amount) {
    // Appends the amount in decimal after a space, so wheel-up with amount 3 gives the scroll-up
    // text followed by " 3".
    auto withAmount = [amount](const std::wstring& text) { return text + L" " + std::to_wstring(amount); };
    switch (code) {
    case kEvLeftButton: return UiText.tc_click;
    case kEvRightButton: return UiText.tc_menu;
    case kEvMiddleButton: return UiText.tc_middle;
    case kEvForwardButton: return UiText.tc_forward;
    case kEvBackButton: return UiText.tc_back;
    case kEvWheelUp: return withAmount(UiText.tc_scrollup);
    case kEvWheelDown: return withAmount(UiText.tc_scrolldown);
    case kEvMoveUp: return withAmount(UiText.tc_macro_msg(27));
    case kEvMoveDown: return withAmount(UiText.tc_macro_msg(28));
    case kEvMoveLeft: return withAmount(UiText.tc_macro_msg(25));
    case kEvMoveRight: return withAmount(UiText.tc_macro_msg(26));
    case kEvSpecial: return UiText.tc_macro_msg(29);
    // Any other code is named as a key.
    default: return KeyName(code);
    }
}

std::wstring MacroItemText(const MacroItem& item) {
    // A delay of 150 shows as "150 ms". Other kinds are shown from the code and amount packed into
    // value.
    if (item.kind == kItemDelay) return std::to_wstring(item.value) + L" ms";
    return EventCodeText(ItemCode(item), ItemAmount(item));
}

const wchar_t* MacroItemPicture(int kind) {
    switch (kind) {
    case kItemRelease: return L"UP_N.png";
    case kItemPress: return L"DN_N.png";
    case kItemDelay: return L"TM_N.png";
    case kItemMove: return L"MV_N.png";
    // Wheel items and any unknown kind share this picture.
    default: return L"SR_N.png";
    }
}
