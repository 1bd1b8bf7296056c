#pragma once
// The byte images of the exchange files and the key walks they need: a profile file (.bkm) holds one
// ProfileRecord and up to 20 macros its keys use; a key-configuration file (.kyg, and keycfg.kyg) holds
// the first key set of each mouse mode and up to 15 macros (its image is KeyConfigFileImage). Each macro
// block is a StMacro in its enciphered file form, with the kind of the key that used it in byte 100.

#include <cstdint>
#include <functional>

#include "config/KeyConfigData.h"
#include "records/KeyInfo.h"
#include "records/StMacro.h"
#include "records/ProfileRecord.h"

class CProfileFiller;

inline constexpr int kProfileExchangeMacros = 20;
inline constexpr int kProfileExchangeSize = 85856;
inline constexpr int kKeyConfigFileSize = 27748;
inline constexpr int kKbMacroKeyRecords = 150; // the keyboard key table and the unused slots behind it

#pragma pack(push, 1)
struct ProfileExchangeImage {
    ProfileRecord record; // as in pro.dct
    uint8_t macroBlocks[kProfileExchangeMacros][kMacroRecordSize];
};
#pragma pack(pop)
static_assert(sizeof(ProfileExchangeImage) == kProfileExchangeSize);
static_assert(sizeof(KeyConfigFileImage) == kKeyConfigFileSize);
static_assert(kMacroBlockBytes == kMacroRecordSize);

// Where a key that can refer to a macro sits: a mouse key (mode 0-2, key set 0-4, key 0-20) or keyboard
// key record `index` (0-149).
struct MacroKeyPlace {
    bool mouse;
    int mode;
    int keySet;
    int index;
};
using MacroKeyVisitor = std::function<void(KeyInfo& key, const MacroKeyPlace& place)>;

// Visits, in the exchange order, the mouse keys of `rec` read through the mouse model (mode 1-3, key set
// 1-5, key 1-21; none without a model), then the 150 keyboard key records.
void ForEachMacroKey(ProfileRecord* rec, CProfileFiller* mouse, const MacroKeyVisitor& visit);

// True when `key` refers to a macro of `kind` (kCatMacro or kCatBullet) with `id`.
inline bool KeyUsesMacro(const KeyInfo& key, uint8_t kind, uint32_t id) {
    return KeyCategoryOf(key.FunID) == kind && key.MacroID == id;
}

// The .bkm image of `rec`: the record, then each macro and bullet macro its keys use, once each (at most
// 20; mouse keys through `mouse`, then keyboard keys, which carry macros only). Returns the macros stored.
int BuildProfileExchange(const ProfileRecord& rec, CProfileFiller* mouse, ProfileExchangeImage* out);

// The .kyg image of `rec`: the magic, the first key set of mouse modes 1-3, and for each key that uses an
// existing macro or bullet a copy of it under a new id (the key takes that id), while blocks are left.
// A macro on several keys is stored once per key. Returns the macros stored.
int BuildKeyConfigExchange(const ProfileRecord& rec, KeyConfigFileImage* out);

// Enciphers `macro` into a block with `kind` in byte 100 and the change bits cleared.
void EncodeExchangeBlock(const StMacro& macro, uint8_t kind, uint8_t block[kMacroRecordSize]);
// Deciphers a block; false for an all-zero block or one that is not a macro. On success the kind is taken
// out of byte 100 (which becomes 0), the change bits are cleared and the name is terminated.
bool DecodeExchangeBlock(const uint8_t block[kMacroRecordSize], StMacro* out, uint8_t* kind);

// Gives every key of `rec` that uses the macro (`kind`, `oldId`) the id `newId`.
void RemapMacroKeys(ProfileRecord* rec, CProfileFiller* mouse, uint8_t kind, uint32_t oldId, uint32_t newId);
// Sets every key of `rec` that uses the macro (`kind`, `oldId`) back to its default: a mouse key to the
// mouse key list's key of its mode and position, a keyboard key to the configured key of its position.
void ResetMacroKeys(ProfileRecord* rec, CProfileFiller* mouse, uint8_t kind, uint32_t oldId);
