#pragma once
// The file form of a macro (.mcf and .mcb alike): the 1480-byte StMacro enciphered with TEA, 185
// independent 8-byte blocks under one 128-bit key. Also reads the older byte-rotated form.

#include <cstddef>
#include <cstdint>

#include "records/StMacro.h"

// The cipher key of macro files. It is a setting: every installation uses the built-in default unless
// it is set, and files only read back under the key they were written with.
void SetMacroCipherKey(const uint32_t key[4]);
// Back to the built-in default key.
void ResetMacroCipherKey();
const uint32_t* MacroCipherKey();
// Start-up: the key the options gave (MacroKey), else the built-in one.
void UseConfiguredMacroKey();

// Enciphers a record into the 1480 bytes to store.
void EncodeMacroBlock(const StMacro& macro, uint8_t out[kMacroRecordSize]);
// Turns 1480 stored bytes into a record: the older rotated form when the bytes say so and it yields
// the magic and an id, otherwise TEA deciphering. The result is not validated.
void DecodeMacroBlock(const uint8_t in[kMacroRecordSize], StMacro* out);

// Allowed mouse buttons: bit 0 for code 240 up to bit 6 for code 246. Starts as left, right, middle;
// the macro editor sets it from the option MacroHasMsKey when it opens.
inline constexpr int kDefaultAllowedMouseButtons = 7;
extern int g_nAllowedMouseButtons;

// False when an event (up to the first zero code word) uses a mouse button outside the allowed mask.
bool IsMacroSupported(const StMacro& macro);
// The mouse buttons and wheel directions the macro's events use, one bit each as in g_nAllowedMouseButtons.
uint32_t MouseButtonsUsed(const StMacro& macro);

enum class MacroReadResult {
    Ok,
    Unreadable,  // the file cannot be opened or read
    TooShort,    // fewer than 1480 bytes
    BadMagic,    // not a macro after decoding
    Unsupported, // uses a mouse button that is not allowed
};

// Reads the contents of a macro file: decodes the first 1480 bytes (later bytes are ignored) and
// validates the record. `acceptPlain` also takes a record stored without enciphering (the library scan
// does). On Ok the name is terminated within its 40 units. `out` is left alone on refusal.
MacroReadResult ReadMacroBytes(const void* data, size_t size, bool acceptPlain, StMacro* out);
