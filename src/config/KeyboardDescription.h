#pragma once
// What cfg.ini says about the keyboard: section KB, its key list (KBKEY), the Fn layer (FN) and the
// gesture keys (GEST). Plain data, part of gVar (gVar.kb); filled once at start-up.

#include <windows.h>

#include <cstdint>

#include "records/KeyInfo.h"

constexpr int kKbKeyTableSize = 150; // records of the keyboard key table
constexpr int kKbProfileKeys = 132;  // records a new profile copies
constexpr int kGestureKeys = 10;     // GEST K1 .. K10 (profiles keep the first 7)
constexpr int kKbEffects = 18;       // LedOpt1 .. LedOpt18
constexpr int kKbEffectColours = 7;
constexpr int kMaxFnKeys = 64;     // FN keys accepted
constexpr int kFnPositions = 64;   // Fn positions FreeFnIndex hands out (0 to 63)
constexpr int kMaxFnPosition = 47; // a configured Fn position above this is stored as 47
constexpr int kGaoshouGroups = 10;
constexpr int kGaoshouGroupKeys = 150;
constexpr int kUnRectPoints = 24;  // UnRectKey: key number then up to 49 numbers of points
constexpr int kLedParamBytes = 40; // LEDParam: two values per effect

// One entry of the keyboard lighting effect table (LedOpt%d of section KB).
struct KbEffectOpt {
    int code;     // effect code
    int unused1;  // not filled from the configuration
    int flags[5]; // flags 1 to 5: which controls the lighting page shows
    COLORREF colours[kKbEffectColours];
    int unused2[4]; // not filled from the configuration
};

struct KeyboardDescription {
    // Section KB, in the order it is read.
    int VID;
    int PID;
    wchar_t USBString[30];
    int LedMask;
    int ShowGest;
    int ShowEffect;
    COLORREF ClrKeyOv;
    int SpeedNum;
    int BriNum;
    int FrameKey;
    uint8_t RespireType;
    uint8_t PaomaType;
    uint8_t MinLightEffectOFF;
    int KbLayout;
    int KbDrawType;
    uint8_t ColorfulEffect[4];
    uint8_t NeonSpeed[5];
    uint8_t Direct[3][3];          // Direct1 .. Direct3 of section OPT
    uint8_t PSD[6];                // device access value, up to six bytes
    int nPsdLen;                   // bytes given in PSD
    RECT rcKB;                     // keyboard picture area (left, top, right, bottom)
    int32_t DefLed[20];            // default lighting values of new profiles
    int UnRectKey;                 // matrix index of the key that is not a rectangle (when nUnRectPtNum > 0)
    POINT UnRectPt[kUnRectPoints]; // its outline, up to the first x of 0
    int nUnRectPtNum;              // points of the outline; 0: no such key
    uint8_t LedModeSelectOffset;
    uint8_t EffectBase;
    uint8_t EffectOffset;
    int EffectNum; // may be 18 or more after its warning: use KbEffectCount() to index
    uint8_t RGBIndex[3];
    uint8_t LEDParam[kLedParamBytes]; // two values per effect
    int nLEDParamNum;                 // values in LEDParam
    uint8_t DefCfg;
    uint8_t OurCfg;
    uint8_t ColorIndex;
    uint8_t GaoshouIndex;
    uint8_t StartGp;
    uint8_t GaoshouAddr;
    int GaoshouGroupNum; // at most 10
    uint8_t CustomGp[2]; // first and last group the user may edit
    COLORREF clrGaoshou;
    uint8_t GaoshouKey[kGaoshouGroups][kGaoshouGroupKeys]; // lighting positions of each game key group
    int GaoshouKeyNum[kGaoshouGroups];                     // keys of each group; 0 for groups not given
    KbEffectOpt LedOpt[kKbEffects];                        // LedOpt1 .. LedOpt18
    int MaxEftKeyIndex;

    // Section KBKEY: the keys in file order; FN fills their Fn layer (FnIndex, FnFunction).
    KeyInfo defKEY[kKbKeyTableSize];
    int KeyCount;
    // Section GEST.
    KeyInfo GestKey[kGestureKeys];
};

// Key indices as the keyboard's key function picker and message 1153 use them: 0 to 149 the key table,
// kGestureKeyIndex + g gesture g.
constexpr int kGestureKeyIndex = kKbKeyTableSize;
// The configured record of a key index (its factory default); null outside the key and gesture tables.
const KeyInfo* DefaultKeyRecord(int keyIndex);

// EffectNum bounded by the effect table (0 to 18).
int KbEffectCount();

// Reads section KB and then the key list. Returns what ReadKeyboardKeys returns (1).
int ReadKeyboardDescription();
// Reads section KBKEY of `file` into gVar.kb.defKEY / KeyCount. Returns 1.
int ReadKeyboardKeys(const wchar_t* file);
// With Debug on: reports every pair of keys with a function that share a matrix position.
void CheckKeyMatrix();
// Reads section FN into the Fn-layer fields of the key table.
void ReadFnKeys();
// Reads section GEST (only when ShowGest is set). Returns the number of keys tried (10), 0 when skipped.
int ReadGestureKeys();
// The smallest Fn position 0 to 63 no key of the key table uses yet, or -1.
int FreeFnIndex();
