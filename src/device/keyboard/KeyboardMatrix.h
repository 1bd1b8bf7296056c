#pragma once
// The key matrix of the first keyboard family with its Fn layer and macros, built from the keyboard part
// of a profile: 256 codes (slots 0-131 the keys by matrix index, 132-179 the keys' own functions by Fn
// index, 180-227 their Fn-layer functions), and the macros the keys use in 128-byte slots.

#include <cstdint>

#include "device/keyboard/KeyboardMacroEncoder.h"

class CHidDev;
struct ProfileRecord;

inline constexpr int kKbMatrixCodes = 256;
inline constexpr int kKbMatrixBytes = 4 * kKbMatrixCodes;
inline constexpr int kKbMatrixKeys = 132;
inline constexpr int kKbFnSlots = 48;
inline constexpr int kKbFnSingleBase = 132;
inline constexpr int kKbFnComboBase = 180;
inline constexpr int kKbMacroRoom = 10; // buffer numbers 1 to 10
inline constexpr int kKbMacrosPerChunk = 8;
inline constexpr int kKbMacroChunkBytes = kKbMacrosPerChunk * kKeyboardHdMacroBytes;
inline constexpr int kKbMacroChunksMax = (kKbMacroRoom + kKbMacrosPerChunk - 1) / kKbMacrosPerChunk;
inline constexpr uint8_t kKbMacroAddress = 0xCC; // chunk c goes to 0xCC + 4c

struct KeyboardMatrix {
    uint32_t codes[kKbMatrixCodes] = {};
    uint8_t macros[kKbMacroChunksMax * kKbMacroChunkBytes] = {};
    int macroCount = 0;

    int MacroChunks() const { return (macroCount + kKbMacrosPerChunk - 1) / kKbMacrosPerChunk; }
    const uint8_t* MacroChunk(int chunk) const { return macros + chunk * kKbMacroChunkBytes; }
    // The codes as the device takes them: each high byte first.
    void DeviceBytes(uint8_t out[kKbMatrixBytes]) const;
};

// Translates the record's keys and gestures with `model` into `out`. A key without a code shows
// "Get Invaild keycode, key index=%d, MatrixInx=%d"; a duplicate matrix index keeps the first key; a key
// with an Fn index puts 0x2000000 | index in its slot, its code in the Fn single slot and its Fn-layer
// function in the Fn combination slot (nothing at all when the Fn-layer function has no code). Macro
// keys get buffer numbers 1, 2, ... (one per macro, at most ten; the code's low byte is the number
// minus 1) and their macro in the slot of that number.
void FillMatrix(CHidDev& model, const ProfileRecord& rec, KeyboardMatrix* out);

// The keys that switch the mouse's key set (KeySwVk): each goes into the slot of the configured key that
// carries its virtual key, as 0x4003000 + the virtual key.
void PutKeySwitchKeys(KeyboardMatrix* matrix);

// The bar keys 75, 79 and 80 carry one code: 79's when set, else 75's, else 80's.
void MirrorBarKeys(KeyboardMatrix* matrix);
