#pragma once
// The built-in table of sensor chips: the DPI values each supports with the device's code for each,
// plus the lookups over it and the current sensor. The table lives outside gVar: it is built before
// gVar is cleared, and SENSOR_n sections (DPISET, DPIHW, DPILK) may replace entries for the whole run.

#include <cstdint>

struct SensorCfg;

constexpr int kSensorTableSize = 15;
constexpr int kMaxSensorDpi = 250;

struct SensorTableEntry {
    uint32_t nSensor;                  // the chip's id, e.g. 0x3050
    int nCount;                        // DPI values in use, at most 250
    int32_t nDpi[kMaxSensorDpi];       // ascending
    uint8_t byHwCode[kMaxSensorDpi];   // device code of the DPI value at the same position
    uint8_t byLockCode[kMaxSensorDpi]; // DPI-lock code of the value at the same position
};

extern SensorTableEntry SensorTable[kSensorTableSize];

// The SensorCfg of gVar.ms.Sensors whose id is the current sensor, or null. Every user must test it.
extern SensorCfg* pSensorCfg;

// Fills SensorTable with the built-in sensors.
void BuildSensorTable();
// The entry of `id`, or null (also for id 0).
SensorTableEntry* FindSensor(uint32_t id);
// The DPI values and count of a sensor. Returns 1, or 0 (values null, count 0) when not in the table.
int SensorDpiList(uint32_t id, const int32_t** values, int* count);
// Hardware code of an exact DPI value; 0 when the sensor or the value is not listed.
uint8_t DpiToHwCode(uint32_t id, int dpi);
// DPI value at a position of the sensor's list; 0 when the sensor is unknown or the position is outside it.
int SensorDpiAt(uint32_t id, int position);
// Whether the sensor sets X and Y apart (the DPI page then offers a Y value with ShowXY).
bool SensorHasSeparateXY(uint32_t id);
// The position in the sensor's list of the DPI value nearest to `dpi` (the lower one of two equally near);
// -1 when the sensor is unknown or has no values.
int NearestDpiPosition(uint32_t id, int dpi);
// Built-in default DPI levels (10 slots, empty slots 0), or null when the sensor has none.
const int32_t* SensorDefaultLevels(uint32_t id);
// Sensor id for the code the mouse reports (low 6 bits of its status byte); 0 for an unknown code.
uint32_t GetSenosr(int code);
// Makes `id` the current sensor (gVar.ms.CurSensor) and points pSensorCfg at its description; shows
// "set_cur_sensor:  pSensorCfg=null for 0x%04x" when no sensor section describes it.
void set_cur_sensor(uint32_t id);
