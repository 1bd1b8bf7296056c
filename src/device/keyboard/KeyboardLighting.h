#pragma once
// The keyboard's lighting data of the first keyboard family: the profile block's profile area (current
// effect, colour group and a byte pair per effect), the colour table (21 bytes per effect) and the LED
// matrix chunks of the per-key colour effect (two colour groups of three 132-byte planes).

#include <cstdint>

struct ProfileRecord;

inline constexpr int kKbProfileBlockBytes = 136;
inline constexpr int kKbProfileAreaStart = 8;
inline constexpr int kKbProfileAreaBytes = 64;
inline constexpr int kKbColourTableEntryBytes = 21;
inline constexpr int kKbLedKeys = 132;
inline constexpr int kKbLedGroupBytes = 3 * kKbLedKeys;
inline constexpr int kKbLedChunkBytes = 2 * kKbLedGroupBytes;

// The number of effect entries the keyboard uses ("EffectNum", at most 17).
int KeyboardEffectsUsed();

// Whether the record's current effect is the per-key colour effect ("GaoshouIndex").
bool IsPerKeyColourEffect(const ProfileRecord& rec);

// Sets byte 0 ("OurCfg", or "DefCfg" on a reset apply), the profile area and the closing 0x5A, 0xA5 of
// a profile block read from the device; the other bytes keep the device's values.
void FillKeyboardProfileBlock(uint8_t block[kKbProfileBlockBytes], const ProfileRecord& rec, bool reset);

// The two bytes of effect `index`: colour index (7 for a colourful effect) with the direction value of
// the "Direct%d" entry of the current effect; then both levels minus 1.
void KeyboardEffectPair(const ProfileRecord& rec, int index, uint8_t out[2]);

// The colour table: each used effect's seven colours in the order "RGBIndex" gives. Returns its length.
int BuildKeyboardColourTable(const ProfileRecord& rec, uint8_t* out, int capacity);

// One LED matrix chunk: colour groups `firstGroup` and firstGroup + 1, each three planes (bits 16-23,
// 8-15, 0-7 of the colour) indexed by the keys' lighting indices. Lighting indices 35, 57 and 100 share
// one colour.
void FillLedChunk(const ProfileRecord& rec, int firstGroup, uint8_t chunk[kKbLedChunkBytes]);
