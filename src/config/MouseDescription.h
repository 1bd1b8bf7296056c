#pragma once
// What cfg.ini says about the mouse (section MS and the ten SENSOR_n sections) and the mouse key list
// the key page shows. Plain data, part of gVar (gVar.ms); filled once at start-up by ReadMouseDescription
// and PrepareMouseKeyList.

#include <windows.h>

#include <cstdint>

#include "records/KeyInfo.h"

constexpr int kSensorSections = 10;                         // SENSOR_1 .. SENSOR_10, section n in slot n - 1
constexpr int kMouseModes = 3;                              // device modes 1 to 3
constexpr int kMouseKeys = 21;                              // keys per mode
constexpr int kMouseKeyListSize = kMouseModes * kMouseKeys; // 63
constexpr int kDpiLevels = 10;
constexpr int kMouseEffects = 15; // LedOpt1 .. LedOpt15
constexpr int kMouseEffectColours = 8;
constexpr int kExKeys = 6; // ExKey1 .. ExKey6
constexpr int kGunKinds = 7;
constexpr int kGunValues = 21; // 7 gun kinds of 3 values
constexpr int kGunColours = 10;
constexpr int kPaletteEntries = 15;
constexpr int kSnipMenuBytes = 28;
constexpr int kLedParamWords = 20;

// One sensor description ("SENSOR_%d" section). A slot whose section is absent has Sensor 0.
struct SensorCfg {
    uint32_t Sensor;                           // sensor id; 0: section absent
    int DM;                                    // number of DPI levels
    int DEFLEVEL;                              // DPI level the mouse starts in, -1 none
    int DpiMask;                               // bit i: level i starts switched off
    int DPI[kDpiLevels];                       // default DPI levels
    COLORREF DC[kDpiLevels];                   // default DPI colours
    int DPIH;                                  // extra height of each DPI row (a row is 42 plus this)
    int nModeNum;                              // mode count 1, 2 or 3 (MDNUM 3, 6, 9)
    int nKeyNum;                               // key count 1 to 21 (half of KM)
    KeyInfo KeyTable[kMouseModes][kMouseKeys]; // default key table of each device mode
    int KEYY;                                  // y of the first key row
    int KEYH;                                  // extra key row height (a row is 25 plus this)
    int MOUSEX;                                // mouse picture position
    int MOUSEY;
    int DR[kMouseModes];   // default report rate of modes 1 to 3 (DR, DR_2, DR_3)
    int RATE[4];           // the four offered report rates (RATE1 .. RATE4), Hz as hex digits
    int KeyMask;           // bit i: key i cannot be reassigned
    RECT Mark[kMouseKeys]; // key marks on the mouse picture (Mark1 .. Mark21)
    int nMarkNum;          // number of Mark%d keys read before the first absent one
    int ShowLOD;           // lift-off switch of this sensor
};

// One entry of the mouse lighting effect table (LedOpt%d).
struct MouseEffectOpt {
    int offered;     // 1 when the effect exists for this model
    int code;        // number sent to the device
    int level1Shown; // first level slider shown
    int level2Shown; // second level slider shown
    int kindShown;   // pair of kind buttons shown
    int flagShown;   // flag switch shown
    int colourNum;   // colour buttons shown, 0 to 8
    COLORREF colours[kMouseEffectColours];
};

// One entry of the colour picker palette (PickColor).
struct PaletteEntry {
    COLORREF colour;
    int number;
};

// The mouse product ids searched after the configured one; a PID of 0 in the configuration means the first
// for mice whose type code (MsFw) has low nibble 1, the second for the others.
inline constexpr int kMouseFallbackPid1 = 0x1007;
inline constexpr int kMouseFallbackPid2 = 0x28;

struct MouseDescription {
    // Section MS, in the order it is read.
    int VID;
    int PID;
    wchar_t USBString[30];
    int Pop;
    int LedMask;
    int ShowEffect;
    int DpiRGB;
    int ShowDpiColor;
    int ShowDpiCheck;
    int ShowUsbRate;
    int AlwaysHideUsbRate;
    int ShowXY;
    int LedOffVal;
    int RgbSW;
    int ShowReportSw;
    int HideDpiSw;
    int ShowLOD;
    int ShowMovingItemForDogwood;
    int ShowLODBar;
    int ShowReaction;
    int ShowOneStream;
    int ShowPUBGMenu;
    int ShowLED;  // raw value; see ShowLed1/ShowLed2
    int ShowLed1; // first lighting switch (ShowLED 255: 1, else bits 0-7)
    int ShowLed2; // second lighting switch (ShowLED 255: 0, else bits 8-15)
    int AutoSw;
    int PopByte1;
    int ShowOnlyModeString;
    int ApplyMode;
    int SyncModeAfterApply;
    int DpiJump;
    int ShowKeySnip;
    int ShowSys;
    int MsMoveSpeed; // 0 in the file means 10
    int LOD;         // bits 0-7 levels, 8-15 starting level, 16-23 extra row height
    int ApplyAllLed;
    uint8_t RGBIndex[3]; // order in which red, green and blue are sent
    int ShootSpeed;
    unsigned ShootFudu;
    COLORREF clrEffectTail[7];
    uint8_t KeySwVk[3];       // virtual keys of the keyboard keys that switch the mouse key mode
    uint8_t KeySwVkMatrix[3]; // their keyboard matrix positions
    int KbIC;                 // family of that keyboard: 0x347 first family, 0x255 second
    int KeySwKbVID;           // VID/PID of section KB, read only when KeySwVk[0] is set
    int KeySwKbPID;
    COLORREF clrChijiBkg;
    COLORREF clrDpiMark;
    int ShowEx;                           // three switch bytes for the extra key functions
    int ExKey[kExKeys];                   // ExKey1 .. ExKey6
    MouseEffectOpt LedOpt[kMouseEffects]; // LedOpt1 .. LedOpt15
    int32_t LedParam[kLedParamWords];
    int32_t LedParam2[kLedParamWords];
    uint8_t DpiSW[3]; // only when MsFw > 255
    uint8_t DpiSW2[3];
    uint8_t SnipMenu[kSnipMenuBytes]; // [0] DPI lock on, [1] menu entries (<= 15), then the entries
    uint8_t PSD[4];                   // device access value; all 0 when not exactly four bytes were given
    PaletteEntry PickColor[kPaletteEntries];
    int nPickColorNum;
    COLORREF GunColor[kGunColours];
    uint8_t GunValue[kGunValues];
    int32_t ShowUsbRateForPUBG[4];
    uint32_t Sensor; // sensor id to start with

    // Derived while reading the sensor sections.
    uint32_t CustomKeyValue; // program-wide default of special function 173 (last K%d_%d that set it)

    SensorCfg Sensors[kSensorSections]; // SENSOR_1 .. SENSOR_10
    uint32_t CurSensor;                 // the sensor in use; pSensorCfg describes it

    // The mouse key list of the key page: modes 1, 2, 3 with 21 keys each. Words 4-19 of each record
    // hold the key's row rectangle on the key page (see PrepareMouseKeyList).
    KeyInfo MsKeyList[kMouseKeyListSize];
};

// Number of leading effects of gVar.ms.LedOpt that are offered.
int MouseEffectCount();

// Reads section MS, the ten sensor sections and the colour picker palette, then selects the sensor MS/Sensor
// names. Returns 1.
int ReadMouseDescription();
// Reads one sensor section into `out`. Returns 1 when read to its end, 0 when absent or stopped.
int ReadSensorSection(const wchar_t* section, const wchar_t* file, SensorCfg* out);
// Reads K1_mode .. K21_mode of one device mode (1 to 3) into 21 records. Returns how many keys had four numbers.
int ReadMouseKeyTable(const wchar_t* section, int mode, const wchar_t* file, KeyInfo* out);
// Builds gVar.ms.MsKeyList from keycfg.kyg (when loaded) or the current sensor's default key tables.
void PrepareMouseKeyList();
// The row rectangle PrepareMouseKeyList stores in a key list record (words 4-19).
RECT MouseKeyRowRect(const KeyInfo& key);
