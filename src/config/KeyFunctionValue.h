#pragma once
// The K%d values of sections KBKEY, FN and GEST: comma-separated numbers whose base depends on their
// position, and the key function they describe, written into a KeyInfo.

#include <cstdint>

#include "records/KeyInfo.h"

// Reads up to `maxCount` numbers of `text`, number i in `bases[i]`. Empty pieces are skipped. A piece with
// anything after its number shows "Data parse error!" and ends the reading. Returns the numbers taken.
int ParseKeyNumbers(const wchar_t* text, const int* bases, int maxCount, uint32_t* out);

// Which section a function comes from: KBKEY keeps the whole 24-bit code, puts the parameter into the
// modifier byte of an ordinary key and stores a parameter only for type 9; FN and GEST keep the code's low
// byte, leave the modifier byte of an ordinary key 0 and always store the parameter.
enum class KeyFunctionSource { KeyList, FnOrGesture };

// Writes type/code/parameter as a key function into the 40 bytes at `base` (offset 0 for the normal
// function, 40 for the Fn-layer function of a KeyInfo).
void WriteKeyFunction(uint8_t* base, uint32_t type, uint32_t code, uint32_t param, KeyFunctionSource source);

// The record's bytes from `offset` on (0: normal function, 40: Fn-layer function).
inline uint8_t* KeyFunctionAt(KeyInfo& key, int offset) {
    return reinterpret_cast<uint8_t*>(&key) + offset;
}
constexpr int kNormalFunction = 0;
constexpr int kFnFunction = 40;
