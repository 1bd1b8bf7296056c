#include "profile/ProfileLimits.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "app/Log.h"
#include "config/SensorTable.h"
#include "profile/ProList.h"
#include "records/ProfileRecord.h"

namespace {

constexpr uint32_t kColourBits = 0xFFFFFF;
constexpr int kLevelMin = 1, kLevelMax = 16; // keyboard effect levels
constexpr int kColourIndexMax = 15;          // the index travels in four bits
constexpr int kMaxCustomGroup = 14;
constexpr int kPadEffectMax = kPadEffectCount - 1;
constexpr int kPointerSpeedMin = 1, kPointerSpeedMax = 20;
constexpr int kWheelLinesMin = 1, kWheelLinesMax = 10;
constexpr uint32_t kWheelOneScreen = 0xFFFFFFFF; // -1: one screen per wheel step
constexpr int kDoubleClickMin = 200, kDoubleClickMax = 830;
constexpr int kTrailsMax = 16;
constexpr int kLodStepMax = 15;

// Counts the values it changes and logs each kind of value once: the first change with the number of
// values of that kind changed. A damaged file may have thousands of values out of range (every key colour),
// and a log line each would keep the window thread writing the log file for seconds.
class Holder {
public:
    explicit Holder(const wchar_t* source) : m_source(source ? source : L"") {}

    template <typename T> void Range(T& value, long long low, long long high, const wchar_t* what) {
        const long long held = std::clamp(static_cast<long long>(value), low, high);
        if (held != static_cast<long long>(value)) Changed(what, static_cast<long long>(value), held);
        value = static_cast<T>(held);
    }
    // For a field a part filled without its device's model leaves 0: 0 stays, any other value is held.
    template <typename T> void RangeOrZero(T& value, long long low, long long high, const wchar_t* what) {
        if (value != 0) Range(value, low, high, what);
    }
    template <typename T> void Flag(T& value, const wchar_t* what) {
        if (value != 0 && value != 1) Changed(what, static_cast<long long>(value), 1);
        if (value != 0) value = 1;
    }
    void Colour(uint32_t& value, const wchar_t* what) {
        if (value & ~kColourBits) Changed(what, value, value & kColourBits);
        value &= kColourBits;
    }
    int changes() const { return m_nChanges; }
    void LogChanges() const {
        for (const Kind& kind : m_kinds)
            WriteLog(L"Profile %s: %s %lld held to %lld (%d of this kind held)", m_source, kind.what, kind.from,
                     kind.to, kind.count);
    }

private:
    struct Kind {
        const wchar_t* what;
        long long from, to; // the first change of this kind
        int count;
    };
    void Changed(const wchar_t* what, long long from, long long to) {
        ++m_nChanges;
        auto known = std::find_if(m_kinds.begin(), m_kinds.end(),
                                  [what](const Kind& kind) { return wcscmp(kind.what, what) == 0; });
        if (known != m_kinds.end())
            ++known->count;
        else
            m_kinds.push_back(Kind{what, from, to, 1});
    }
    const wchar_t* m_source;
    int m_nChanges = 0;
    std::vector<Kind> m_kinds;
};

void HoldDpi(Holder& hold, MouseMode& mode, uint32_t sensorId) {
    const int32_t* steps = nullptr;
    int count = 0;
    const bool listed = SensorDpiList(sensorId, &steps, &count) && count > 0;
    for (DpiLevel& level : mode.dpi) {
        // 0 marks a level without a value; any other value lies on the sensor's scale.
        if (listed) {
            if (level.x) hold.Range(level.x, steps[0], steps[count - 1], L"DPI X");
            if (level.y) hold.Range(level.y, steps[0], steps[count - 1], L"DPI Y");
        }
        hold.Colour(level.colour, L"DPI colour");
        hold.Flag(level.off, L"DPI off flag");
    }
    hold.Flag(mode.separateXY, L"separate X/Y");
}

void HoldMouseMode(Holder& hold, MouseMode& mode, uint32_t sensorId) {
    hold.Range(mode.curKeyMode, 0, kMouseKeySetCount - 1, L"key set");
    if (mode.wheelLines != kWheelOneScreen)
        hold.RangeOrZero(mode.wheelLines, kWheelLinesMin, kWheelLinesMax, L"wheel lines");
    hold.RangeOrZero(mode.doubleClickTime, kDoubleClickMin, kDoubleClickMax, L"double-click time");
    hold.RangeOrZero(mode.pointerSpeed, kPointerSpeedMin, kPointerSpeedMax, L"pointer speed");
    hold.Flag(mode.pointerPrecision, L"pointer precision");
    hold.Range(mode.mouseTrails, 0, kTrailsMax, L"mouse trails");
    HoldDpi(hold, mode, sensorId);
    for (MsEffect& effect : mode.effects)
        for (uint32_t& colour : effect.colours)
            hold.Colour(colour, L"mouse lighting colour");
    for (uint8_t& step : mode.lodValues)
        hold.Range(step, 0, kLodStepMax, L"lift-off step");
}

void HoldKeyboard(Holder& hold, ProfileRecord& rec) {
    hold.Range(rec.kbCurEffect, 0, kKbEffectCount - 1, L"keyboard effect");
    for (KbEffect& effect : rec.kbEffects) {
        hold.RangeOrZero(effect.level1, kLevelMin, kLevelMax, L"keyboard first level");
        hold.RangeOrZero(effect.level2, kLevelMin, kLevelMax, L"keyboard second level");
        hold.RangeOrZero(effect.direction, 1, 2, L"keyboard direction");
        hold.Flag(effect.colourful, L"keyboard colourful flag");
        hold.Range(effect.colourIndex, 0, kColourIndexMax, L"keyboard colour index");
        for (uint32_t& colour : effect.colours)
            hold.Colour(colour, L"keyboard lighting colour");
    }
    // The lighting page starts a group it does not know from group 0.
    if (rec.kbCustomGroup > kMaxCustomGroup) hold.Range(rec.kbCustomGroup, 0, 0, L"keyboard colour group");
    for (auto& group : rec.kbKeyColours)
        for (uint32_t& colour : group)
            hold.Colour(colour, L"key colour");
}

void HoldPad(Holder& hold, ProfileRecord& rec) {
    hold.Range(rec.padCurEffect, 0, kPadEffectMax, L"pad effect");
    for (PadEffect& effect : rec.padEffects)
        for (uint32_t& colour : effect.colours)
            hold.Colour(colour, L"pad lighting colour");
}

} // namespace

int HoldProfileToLimits(ProfileRecord& rec, uint32_t sensorId, const wchar_t* source) {
    Holder hold(source);
    if (!sensorId) sensorId = rec.msSensorId;
    hold.Range(rec.msCurMode, 0, kMouseModeCount - 1, L"mouse mode");
    for (MouseMode& mode : rec.msModes)
        HoldMouseMode(hold, mode, sensorId);
    HoldKeyboard(hold, rec);
    HoldPad(hold, rec);
    hold.LogChanges();
    return hold.changes();
}

int HoldEveryProfileToSensor(uint32_t sensorId) {
    int changes = 0;
    for (MyListNode* node = g_ProList.m_List.m_pHead; node; node = node->pNext)
        changes += HoldProfileToLimits(*ProfileOf(node), sensorId, L"the found sensor");
    return changes;
}
