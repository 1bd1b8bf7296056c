#include "device/mouse/MouseMacroEncoder.h"

#include <algorithm>

#include "app/Log.h"
#include "device/hid/VkToHid.h"
#include "records/StMacro.h"

namespace {

constexpr int kHeaderBytes = 2;
constexpr int kEntryBytes = 3;
constexpr uint8_t kReleaseBit = 0x80;
constexpr uint8_t kBulletMove = 252;
// The last byte offsets at which one entry, or a pair of entries, may still start (506 bytes in all).
constexpr int kLastEntryStart = kMouseHdMacroBytes - kEntryBytes;
constexpr int kLastPairStart = kMouseHdMacroBytes - 2 * kEntryBytes;

uint8_t Negated(uint8_t amount) {
    return static_cast<uint8_t>(-static_cast<int>(amount));
}

// Appends 3-byte entries behind the 2-byte header and counts them.
class EntryWriter {
public:
    EntryWriter(uint8_t* out, int capacity) : m_out(out), m_capacity(std::min(capacity, kMouseHdMacroBytes)) {}

    // Whether `entries` more entries (1 or 2) fit.
    bool HasRoom(int entries) const {
        int lastStart = entries > 1 ? kLastPairStart : kLastEntryStart;
        return m_used <= lastStart && m_used + kEntryBytes * entries <= m_capacity;
    }

    // The delay travels as 12 bits: bits 8-11 beside the type, bits 0-7 in the second byte.
    void Add(uint8_t type, uint32_t delay, uint8_t value, bool release) {
        uint8_t* entry = m_out + m_used;
        entry[0] = static_cast<uint8_t>((type << 4) | ((delay >> 8) & 0x0F) | (release ? kReleaseBit : 0));
        entry[1] = static_cast<uint8_t>(delay & 0xFF);
        entry[2] = value;
        m_used += kEntryBytes;
        ++m_count;
    }

    // The delay byte of the last entry written, or null.
    uint8_t* LastDelayByte() { return m_count ? m_out + m_used - kEntryBytes + 1 : nullptr; }

    int Finish() {
        m_out[0] = static_cast<uint8_t>(m_count >> 8);
        m_out[1] = static_cast<uint8_t>(m_count & 0xFF);
        return m_used;
    }

    bool Usable() const { return m_out && m_capacity >= kHeaderBytes; }

private:
    uint8_t* m_out;
    int m_capacity;
    int m_used = kHeaderBytes;
    int m_count = 0;
};

// The entry of a wheel or movement code of an ordinary macro; false for other codes.
bool AmountEntry(const MacroEvent& e, uint8_t* type, uint8_t* value) {
    // clang-format off
    switch (e.code) {
    case kEvWheelUp: *type = kEntryWheel; *value = e.amount; return true;
    case kEvWheelDown: *type = kEntryWheel; *value = Negated(e.amount); return true;
    case kEvMoveDown: *type = kEntryMoveY; *value = e.amount; return true;
    case kEvMoveUp: *type = kEntryMoveY; *value = Negated(e.amount); return true;
    case kEvMoveRight: *type = kEntryMoveX; *value = e.amount; return true;
    case kEvMoveLeft: *type = kEntryMoveX; *value = Negated(e.amount); return true;
    default: return false;
    }
    // clang-format on
}

bool EndsList(const MacroEvent& e) {
    return e.code == 0 && e.delay == 0;
}

} // namespace

bool MouseKeyEntry(uint8_t code, uint8_t* type, uint8_t* value) {
    *type = kEntryModifier;
    // clang-format off
    switch (code) {
    case 16: case 160: case 161: *value = 0x02; return true;  // Shift
    case 17: case 162: case 163: *value = 0x01; return true;  // Ctrl
    case 18: case 164: case 165: *value = 0x04; return true;  // Alt
    case 91: case 92: *value = 0x08; return true;             // Windows keys
    default: break;
    }
    // clang-format on
    if (IsMouseButtonCode(code)) {
        *type = kEntryButton;
        *value = static_cast<uint8_t>(1u << (code - kEvLeftButton));
        return true;
    }
    *type = kEntryKey;
    *value = VkToHid(code);
    if (*value) return true;
    WriteLog(L"StMacro_To_HdMacro: get wrong hid");
    return false;
}

int EncodeMouseMacro(const StMacro& macro, uint8_t* out, int capacity) {
    EntryWriter writer(out, capacity);
    if (!writer.Usable()) return 0;
    for (const MacroEvent& e : macro.events) {
        if (EndsList(e) || !writer.HasRoom(1)) break;
        uint8_t type = 0, value = 0;
        bool release = false;
        if (!AmountEntry(e, &type, &value)) {
            // An unknown key still takes its place in the list, with value 0.
            if (!MouseKeyEntry(e.code, &type, &value)) value = 0;
            release = e.down == 0;
        }
        // The device treats a delay byte of 0 as no event, so the smallest delay sent is 1.
        uint32_t delay = (e.delay & 0xFF) ? e.delay : (e.delay | 1);
        writer.Add(type, delay, value, release);
    }
    return writer.Finish();
}

int EncodeMouseBullet(const StMacro& bullet, uint8_t* out, int capacity) {
    EntryWriter writer(out, capacity);
    if (!writer.Usable()) return 0;
    for (const MacroEvent& e : bullet.events) {
        if (EndsList(e)) break;
        // A movement carries X in the low byte of the down word and Y in the high byte; a wheel step
        // carries its amount in the low byte; a timed key carries its hold time in the whole word.
        uint8_t low = static_cast<uint8_t>(e.down & 0xFF);
        uint8_t high = static_cast<uint8_t>(e.down >> 8);
        if (e.code == kBulletMove) {
            if (!low && !high && !e.delay) continue;
            if (!writer.HasRoom(low && high ? 2 : 1)) break;
            if (low) writer.Add(kEntryMoveX, high ? 0 : e.delay, low, false);
            if (high) writer.Add(kEntryMoveY, e.delay, high, false);
            if (!low && !high) writer.Add(kEntryMoveX, e.delay, 0, false);
            continue;
        }
        if (e.code == kEvWheelUp || e.code == kEvWheelDown) {
            if (!low) continue;
            if (!writer.HasRoom(1)) break;
            writer.Add(kEntryWheel, e.delay, low, false);
            continue;
        }
        uint8_t type = 0, value = 0;
        if (!MouseKeyEntry(e.code, &type, &value)) continue;
        if (e.amount != 0 || e.down == 0) {
            // A press or a release (amount 1), or a key without hold time.
            if (!writer.HasRoom(1)) break;
            writer.Add(type, e.delay, value, e.amount != 0 && e.down == 0);
        } else {
            // A timed key: the press waits the hold time, the release the event's delay.
            if (!writer.HasRoom(2)) break;
            writer.Add(type, e.down, value, false);
            writer.Add(type, e.delay, value, true);
        }
    }
    if (uint8_t* lastDelay = writer.LastDelayByte(); lastDelay && *lastDelay == 0) *lastDelay = 1;
    return writer.Finish();
}
