// The mouse model's defaults for a new profile and its DPI defaults from a sensor description.

#include <algorithm>
#include <cstring>

#include "config/GlobalVars.h"
#include "config/MouseTraits.h"
#include "config/SensorTable.h"
#include "device/hid/DefaultLighting.h"
#include "device/hid/MouseReported.h"
#include "device/mouse/DevCedar.h"
#include "records/ProfileRecord.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr int kLightingRecordWords = 15; // the words of a mouse effect entry

// Key sets: every key mode of a mode starts with the configured default keys of that mode.
void FillKeySets(ProfileRecord* rec) {
    for (int mode = 0; mode < kMouseModeCount; ++mode)
        for (int set = 0; set < kMouseKeySetCount; ++set)
            memcpy(rec->msModes[mode].keySets[set], &gVar.ms.MsKeyList[mode * kMouseKeys],
                   sizeof(KeyInfo) * kMouseKeysPerSet);
}

void FillSystemValues(MouseMode& block) {
    block.wheelLines = 3;
    block.doubleClickTime = 550;
    block.pointerSpeed = gVar.ms.MsMoveSpeed ? gVar.ms.MsMoveSpeed : 10;
    block.pointerPrecision = 1;
    block.mouseTrails = 0;
    block.sensorHeight = uint8_t(gVar.ms.ShowLODBar);
}

// Lift-off levels: all of them on (whichever level the page shows selected can be edited), spread from
// 0.5 mm in steps of 0.2 mm up to the 2.0 mm the steps reach.
void FillLiftOff(MouseMode& block) {
    block.lodEnableMask = 0xFF;
    for (int i = 0; i < kMouseLodLevels; ++i)
        block.lodValues[i] = static_cast<uint8_t>(std::min(2 * i, 15));
}

// One entry per configured effect: levels 2 and 4, the configured colours, a mask bit per colour.
void FillEffects(MouseMode& block) {
    int count = std::min(MouseEffectCount(), kMouseEffectCount);
    for (int i = 0; i < count; ++i) {
        const MouseEffectOpt& opt = gVar.ms.LedOpt[i];
        MsEffect& entry = block.effects[i];
        entry.level1 = 2;
        entry.level2 = 4;
        entry.flag = 0;
        memcpy(entry.colours, opt.colours, sizeof(entry.colours));
        int colours = std::clamp(opt.colourNum, 0, kMsEffectColours);
        entry.colourMask = (1u << colours) - 1;
    }
    // Some models start their first five effects differently.
    if (ConfiguredMouseTraits().redFirstEffects) {
        static constexpr uint32_t kLevel1[5] = {0, 1, 1, 2, 0};
        static constexpr uint32_t kExtra[5] = {1, 1, 0x30403, 0x30403, 0};
        for (int i = 0; i < 5; ++i) {
            MsEffect& entry = block.effects[i];
            entry.level1 = kLevel1[i];
            entry.level2 = 3;
            entry.colours[0] = kRed;
            entry.extra = kExtra[i];
        }
    }
}

// A configured default lighting record (effect index, then the entry's 15 words) makes its effect
// current. The extra value (the last word) only counts when it has any of bits 8 to 15 set.
void ApplyLightingRecord(MouseMode& block, const int32_t* record, bool copyWord5ToReserved) {
    int index = DefaultLightingIndex(record, kLightingRecordWords, kMouseEffectCount);
    if (index < 0) return;
    block.curEffect = index;
    MsEffect& entry = block.effects[index];
    uint32_t words[kLightingRecordWords];
    memcpy(words, record + 1, sizeof(words));
    uint32_t extra = entry.extra;
    memcpy(&entry, words, sizeof(entry));
    entry.extra = (words[14] & 0xFF00) ? words[14] : extra;
    if (copyWord5ToReserved) entry.reserved = words[5];
}

} // namespace

void CDevCedar::FillDefaults(ProfileRecord* rec) {
    if (!rec) return;
    int32_t keptMode = gVar.ms.ShowOnlyModeString ? rec->msCurMode : 0;
    memset(reinterpret_cast<uint8_t*>(rec) + kMousePartBegin, 0, kMousePartEnd - kMousePartBegin);
    rec->msCurMode = keptMode;

    FillKeySets(rec);
    SetSensorDefaults(rec, gVar.ms.CurSensor);
    for (int mode = 0; mode < kMouseModeCount; ++mode) {
        MouseMode& block = rec->msModes[mode];
        block.reportRate = pSensorCfg ? pSensorCfg->DR[mode] : 0x500;
        FillSystemValues(block);
        FillLiftOff(block);
        FillEffects(block);
    }
    g_nDebounce = 5;

    ApplyLightingRecord(rec->msModes[0], gVar.ms.LedParam, false);
    ApplyLightingRecord(rec->msModes[1], gVar.ms.LedParam2, true);
    memcpy(&rec->msModes[2].curEffect, &rec->msModes[0].curEffect, kMouseLightingBytes);
}

void CDevCedar::SetSensorDefaults(ProfileRecord* rec, uint32_t sensorId) {
    if (!rec || sensorId == 0) return;
    const SensorCfg* sensor = nullptr;
    for (const SensorCfg& cfg : gVar.ms.Sensors)
        if (cfg.Sensor == sensorId) {
            sensor = &cfg;
            break;
        }
    if (!sensor) return;
    int levels = std::clamp(sensor->DM, 0, kMouseDpiLevels);
    for (MouseMode& block : rec->msModes) {
        block.separateXY = 0;
        for (DpiLevel& level : block.dpi)
            level.off = 1;
        for (int i = 0; i < levels; ++i) {
            block.dpi[i].x = block.dpi[i].y = sensor->DPI[i];
            block.dpi[i].colour = sensor->DC[i];
            block.dpi[i].off = (sensor->DpiMask >> i) & 1;
        }
    }
    rec->msSensorId = sensorId;
}
