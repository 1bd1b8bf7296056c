#pragma once
// Default lighting records of the configuration (MS LedParam/LedParam2, KB DefLed, PAD LedParam): word 0
// is the index of the effect to make current, the following words are that effect entry's words.

#include <cstdint>

// The effect index of a configured record, or -1 when the configuration gives none (all of its
// 1 + entryWords words are 0) or the index names no entry of a table of `entryCount`.
int DefaultLightingIndex(const int32_t* record, int entryWords, int entryCount);
