#pragma once
// What the keys of one mouse key set turn into: the 20-slot key matrix, the macro buffers of the
// macros and bullet macros the keys use, and the gun table.
//
// Buffer numbers are handed out per build: ordinary macros get 1, 2, ... in key order (a macro used by
// several keys gets one number); bullet macros get the following numbers, or, on mice whose type code's
// low nibble is 2, slot numbers from 1 again with buffers 11, 12, ... Room is made for ten of each kind;
// a key whose macro finds no room left gets the empty code 0x150 and a log line.

#include <cstdint>
#include <vector>

#include "device/mouse/MouseMacroEncoder.h"

class CHidDev;
struct KeyInfo;

inline constexpr int kMouseMatrixSlots = 20;
inline constexpr int kMouseMatrixBytes = 4 * kMouseMatrixSlots;
inline constexpr int kMouseMacroRoom = 10; // buffers prepared per kind
inline constexpr int kMouseGunEntries = 21;
inline constexpr int kMouseGunTableBytes = 3 * kMouseGunEntries;
inline constexpr uint32_t kEmptyMouseSlot = 0x150; // the code of the "nothing" function

struct MouseMacroBuffer {
    int number = 0; // the buffer number SetMacro writes
    uint8_t data[kMouseMacroBufferBytes] = {};
};

struct MouseKeyData {
    uint32_t matrix[kMouseMatrixSlots] = {};
    std::vector<MouseMacroBuffer> macros;
    std::vector<MouseMacroBuffer> bullets;
    uint8_t gunTable[kMouseGunTableBytes] = {};
    bool hasGunKeys = false;   // a gun preset (8/192) or bullet macro (12) key
    bool hasGunOption = false; // a key with special function 175

    // The matrix as the device takes it: 20 codes of 4 bytes, low byte first.
    void MatrixBytes(uint8_t out[kMouseMatrixBytes]) const;
};

// Builds the key data from the first 20 keys of a key set, translating them with `model`. A key without
// a hardware code is reported in a system message box and leaves its slot as it was. `modeIndex` (0 to
// 2) names the mode in the log; `msFw` is the mouse type code.
void BuildMouseKeyData(CHidDev& model, const KeyInfo* keySet, int modeIndex, int msFw, MouseKeyData* out);
