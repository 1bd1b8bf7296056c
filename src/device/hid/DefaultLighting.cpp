/*
 * Reads words 0 through entryWords, then checks that word 0 is a valid entry index.
 */
#include "device/hid/DefaultLighting.h"

int DefaultLightingIndex(const int32_t* record, int entryWords, int entryCount) {
    bool given = false;
    for (int i = 0; i <= entryWords; ++i)
        given = given || record[i] != 0;
    if (!given || record[0] < 0 || record[0] >= entryCount) return -1;
    return record[0];
}
