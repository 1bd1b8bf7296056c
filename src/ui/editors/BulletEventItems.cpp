/*
 * Converts between a bullet record's fixed event slots and the editor's flat list of BulletItem
 * values, and gives each item its list text, picture and weight. BulletItemsFromRecord reads slots
 * up to the first empty one and splits each slot's delay off into its own delay item.
 * BulletItemsToRecord goes the other way: it first tidies the list by folding and dropping delays,
 * then packs each remaining event together with the delay after it into one slot, and replaces all
 * of the record's events.
 */
#include "ui/editors/BulletEventItems.h"

#include <cstring>
#include <cwchar>

#include "macro/BulletMacro.h"
#include "macro/MacroEvents.h"
#include "text/UiText.h"
#include "ui/editors/MacroEventItems.h"

std::vector<BulletItem> BulletItemsFromRecord(const StMacro& bullet) {
    std::vector<BulletItem> items;
    for (int i = 0; i < kBulletSlotLimit; ++i) {
        const MacroEvent& e = bullet.events[i];
        // A slot with code 0 and no delay ends the list, but a slot with code 0 that has a delay
        // is still read.
        if (e.code == 0 && e.delay == 0) break;
        // A movement keeps X in the low byte of `down` and Y in the high byte, each as a signed
        // byte: down 0xFE03 gives X 3, Y -2.
        if (e.code == kBulletMoveCode)
            items.push_back(BulletMoveItem(int8_t(e.down & 0xFF), int8_t(e.down >> 8)));
        else if (e.amount == 1)
            items.push_back(BulletKeyItem(e.down ? kBulletPress : kBulletRelease, e.code));
        else
            items.push_back(BulletTimedItem(e.code, e.down));
        // The slot's delay becomes a separate row after its event.
        if (e.delay) items.push_back(BulletDelayItem(e.delay));
    }
    return items;
}

void BulletItemsToRecord(std::vector<BulletItem>& items, StMacro* bullet) {
    std::vector<BulletItem> tidy;
    tidy.reserve(items.size());
    for (const BulletItem& item : items) {
        if (item.kind == kBulletDelay) {
            if (tidy.empty()) continue; // nothing to wait after
            // Consecutive delays add up, because a slot holds only one delay: 30 ms then 20 ms
            // become a single 50 ms item.
            if (tidy.back().kind == kBulletDelay) {
                tidy.back().ms += item.ms;
                continue;
            }
        }
        tidy.push_back(item);
    }
    // The caller's list becomes the tidy one, so its indices match what is written.
    items.swap(tidy);
    MacroEvent events[kMacroEventSlots] = {};
    // Events past this limit are not written, although they stay in `items`.
    const int limit = MacroEventLimit();
    int count = 0;
    for (size_t i = 0; i < items.size() && count < limit; ++i) {
        const BulletItem& item = items[i];
        if (item.kind == kBulletDelay) continue;
        MacroEvent& e = events[count++];
        switch (item.kind) {
        case kBulletMove:
            e.code = kBulletMoveCode;
            // Each coordinate goes in as the bit pattern of a signed byte: X -1, Y 2 gives 0x02FF.
            e.down = uint16_t(uint8_t(int8_t(item.x)) | (uint8_t(int8_t(item.y)) << 8));
            break;
        case kBulletTimedKey:
            e.code = item.code;
            // The hold time is kept in `down`, cut to 16 bits.
            e.down = uint16_t(item.ms);
            break;
        default:
            e.code = item.code;
            // Amount 1 is how BulletItemsFromRecord tells a press or release from a timed key;
            // down is 1 for a press and 0 for a release.
            e.amount = 1;
            e.down = item.kind == kBulletPress ? 1 : 0;
            break;
        }
        if (i + 1 < items.size() && items[i + 1].kind == kBulletDelay) e.delay = items[i + 1].ms;
    }
    // Zeroing the whole array leaves every slot after the last event empty, so reading stops
    // there.
    std::memset(bullet->events, 0, sizeof bullet->events);
    for (int i = 0; i < count; ++i) bullet->events[i] = events[i];
}

int BulletWeight(const std::vector<BulletItem>& items) {
    int weight = 0;
    // A movement weighs 2, a timed key 1, and delays, presses and releases weigh nothing.
    for (const BulletItem& item : items) weight += item.kind == kBulletMove ? 2 : item.kind == kBulletTimedKey ? 1 : 0;
    return weight;
}

std::wstring BulletItemText(const BulletItem& item, uint8_t fireKey) {
    wchar_t text[96];
    switch (item.kind) {
    case kBulletMove:
        swprintf(text, 96, L"     X= %d,   Y= %d", item.x, item.y);
        return UiText.tc_bullet(1) + text;
    case kBulletDelay:
        swprintf(text, 96, L"%u ms", unsigned(item.ms));
        return text;
    case kBulletTimedKey:
        swprintf(text, 96, L"        %u ms", unsigned(item.ms));
        // A timed key on the fire key shows the fire caption instead of the key's name.
        return (item.code == fireKey ? UiText.tc_bullet(5) : EventCodeText(item.code, 0)) + text;
    default:
        return EventCodeText(item.code, 0);
    }
}

const wchar_t* BulletItemPicture(int kind) {
    switch (kind) {
    case kBulletMove: return L"MV_N.png";
    case kBulletDelay: return L"TM_N.png";
    case kBulletTimedKey: return L"fire.png";
    case kBulletPress: return L"DN_N.png";
    default: return L"UP_N.png";
    }
}
