#pragma once
// ApplySnapshot: everything one apply writes into a device, copied on the window thread when the apply was
// asked for. The device thread works on these copies only, so the window can go on editing the profile,
// switch or delete it, or take new values from the device while an apply runs.

#include <cstdint>
#include <vector>

#include "config/MouseDescription.h"
#include "records/ProfileRecord.h"
#include "records/StMacro.h"

struct ApplySnapshot {
    ProfileRecord profile{};
    // What the mouse reported last, per device mode: its DPI and lift-off levels (-1 unknown), its debounce.
    int curDpiLevel[kMouseModeCount] = {-1, -1, -1};
    int curLodLevel[kMouseModeCount] = {-1, -1, -1};
    int debounce = 5;
    // The current sensor and its description (hasSensorCfg false when no section describes it).
    uint32_t sensorId = 0;
    bool hasSensorCfg = false;
    SensorCfg sensorCfg{};
    // The device is rewritten from scratch (every mode), as after restoring the defaults.
    bool reset = false;
    // The macro and bullet records the profile's keys use.
    std::vector<StMacro> macros;
    std::vector<StMacro> bullets;

    // The record with this id, or null.
    const StMacro* Macro(uint32_t id) const { return Find(macros, id); }
    const StMacro* Bullet(uint32_t id) const { return Find(bullets, id); }
    const SensorCfg* Sensor() const { return hasSensorCfg ? &sensorCfg : nullptr; }

private:
    static const StMacro* Find(const std::vector<StMacro>& records, uint32_t id) {
        for (const StMacro& record : records)
            if (record.id == id) return &record;
        return nullptr;
    }
};
