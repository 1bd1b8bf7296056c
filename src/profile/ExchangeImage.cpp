/*
 * Builds and reads the macro blocks of the exchange files, and walks the keys of a ProfileRecord
 * that may refer to macros. ForEachMacroKey is the one walk: mouse keys through the mouse model,
 * then the keyboard records as one 150-record run. Profile export, remapping and resetting all go
 * through it and so visit keys in the same order. Key-configuration export instead copies each
 * mouse mode's first key set into its image and renames each macro it stores.
 */
#include "profile/ExchangeImage.h"

#include <cstring>
#include <set>
#include <utility>

#include "app/TimeId.h"
#include "config/GlobalVars.h"
#include "profile/ProfileFiller.h"
#include "macro/MacroCodec.h"
#include "macro/MacroList.h"

// The keyboard key table and its 18 unused slots form one run of 150 records in the record.
static_assert(offsetof(ProfileRecord, kbUnusedKeys) == offsetof(ProfileRecord, kbKeys) + kKbKeyCount * sizeof(KeyInfo));
static_assert(kKbKeyCount + sizeof(ProfileRecord::kbUnusedKeys) / sizeof(KeyInfo) == kKbMacroKeyRecords);

namespace {

// The static_asserts above make the keyboard keys and the unused slots one run, so indexes up to
// 149 may reach past kbKeys into kbUnusedKeys.
KeyInfo* KeyboardKeyRecords(ProfileRecord* rec) {
    return reinterpret_cast<KeyInfo*>(reinterpret_cast<uint8_t*>(rec) + offsetof(ProfileRecord, kbKeys));
}

const StMacro* FindMacroOfKind(uint8_t kind, uint32_t id) {
    if (kind == kCatMacro) return FindMacro(id);
    if (kind == kCatBullet) return FindBullet(id);
    return nullptr;
}

} // namespace

void ForEachMacroKey(ProfileRecord* rec, CProfileFiller* mouse, const MacroKeyVisitor& visit) {
    if (!rec) return;
    if (mouse)
        for (int mode = 0; mode < kMouseModeCount; ++mode)
            for (int set = 0; set < kMouseKeySetCount; ++set) {
                KeyInfo* keys = mouse->GetKeySet(rec, mode, set);
                if (!keys) continue;
                for (int i = 0; i < kMouseKeysPerSet; ++i)
                    visit(keys[i], MacroKeyPlace{true, mode, set, i});
            }
    KeyInfo* keys = KeyboardKeyRecords(rec);
    for (int i = 0; i < kKbMacroKeyRecords; ++i)
        visit(keys[i], MacroKeyPlace{false, 0, 0, i});
}

void EncodeExchangeBlock(const StMacro& macro, uint8_t kind, uint8_t block[kMacroRecordSize]) {
    // Works on a copy, so the caller's macro keeps its change bits and kind byte.
    StMacro copy = macro;
    copy.flags &= ~kMacroDirtyFlags;
    copy.Macro_Buffer_ID = kind;
    EncodeMacroBlock(copy, block);
}

bool DecodeExchangeBlock(const uint8_t block[kMacroRecordSize], StMacro* out, uint8_t* kind) {
    bool empty = true;
    // An all-zero block marks an unused slot and is not deciphered.
    for (int i = 0; i < kMacroRecordSize && empty; ++i)
        empty = block[i] == 0;
    if (empty) return false;
    StMacro macro;
    DecodeMacroBlock(block, &macro);
    if (macro.magic != kMacroMagic) return false;
    if (kind) *kind = macro.Macro_Buffer_ID;
    macro.Macro_Buffer_ID = 0;
    macro.flags &= ~kMacroDirtyFlags;
    macro.name[kMacroNameChars - 1] = 0;
    *out = macro;
    return true;
}

int BuildProfileExchange(const ProfileRecord& rec, CProfileFiller* mouse, ProfileExchangeImage* out) {
    memset(out, 0, sizeof *out);
    memcpy(&out->record, &rec, sizeof rec);
    // Keys are read from a working copy: the model hands out key sets of a record it may write to.
    ProfileRecord scratch;
    memcpy(&scratch, &rec, sizeof rec);
    // Each (kind, id) pair is stored once, so a macro used on several keys takes one block.
    // Bullets are carried only from mouse keys.
    std::set<std::pair<uint8_t, uint32_t>> stored;
    int count = 0;
    ForEachMacroKey(&scratch, mouse, [&](KeyInfo& key, const MacroKeyPlace& place) {
        uint8_t kind = KeyCategoryOf(key.FunID);
        bool carried = kind == kCatMacro || (place.mouse && kind == kCatBullet);
        // Once 20 blocks are taken, the walk goes on but stores nothing more.
        if (!carried || count >= kProfileExchangeMacros) return;
        const StMacro* macro = FindMacroOfKind(kind, key.MacroID);
        // A key whose macro no longer exists stores nothing and does not mark its pair as stored.
        if (!macro || !stored.insert({kind, key.MacroID}).second) return;
        EncodeExchangeBlock(*macro, kind, out->macroBlocks[count++]);
    });
    return count;
}

int BuildKeyConfigExchange(const ProfileRecord& rec, KeyConfigFileImage* out) {
    memset(out, 0, sizeof *out);
    out->magic = kKeyCfgMagic;
    for (int mode = 0; mode < kMouseModeCount; ++mode)
        memcpy(out->keySets[mode], rec.msModes[mode].keySets[0], sizeof out->keySets[mode]);
    int count = 0;
    // Each key gets its own copy under a fresh id, and the key in the image (not in `rec`) is
    // pointed at that copy.
    for (int mode = 0; mode < kMouseModeCount; ++mode)
        for (KeyInfo& key : out->keySets[mode]) {
            // Returns as soon as the blocks are full, so later keys keep their old ids.
            if (count >= kKeyCfgMacroBlocks) return count;
            uint8_t kind = KeyCategoryOf(key.FunID);
            const StMacro* macro = FindMacroOfKind(kind, key.MacroID);
            if (!macro) continue;
            StMacro copy = *macro;
            copy.id = MakeRecordId();
            key.MacroID = copy.id;
            EncodeExchangeBlock(copy, kind, out->macroBlocks[count++]);
        }
    return count;
}

void RemapMacroKeys(ProfileRecord* rec, CProfileFiller* mouse, uint8_t kind, uint32_t oldId, uint32_t newId) {
    ForEachMacroKey(rec, mouse, [&](KeyInfo& key, const MacroKeyPlace&) {
        if (KeyUsesMacro(key, kind, oldId)) key.MacroID = newId;
    });
}

void ResetMacroKeys(ProfileRecord* rec, CProfileFiller* mouse, uint8_t kind, uint32_t oldId) {
    ForEachMacroKey(rec, mouse, [&](KeyInfo& key, const MacroKeyPlace& place) {
        if (!KeyUsesMacro(key, kind, oldId)) return;
        // A mouse key's default is read at mode * kMouseKeysPerSet + index of the mouse key list,
        // whatever its key set. Keyboard records past kKbKeyCount become empty.
        if (place.mouse)
            key = gVar.ms.MsKeyList[place.mode * kMouseKeysPerSet + place.index];
        else if (place.index < kKbKeyCount)
            key = gVar.kb.defKEY[place.index]; // new records copy the first 132 configured keys
        else
            key = KeyInfo{};
    });
}
