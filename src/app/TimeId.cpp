/*
 * Packs the local clock into a 24-bit id after a short sleep; MakeRecordId turns a zero result
 * into 1.
 */
#include "app/TimeId.h"

#include "app/Clock.h"

uint32_t MakeTimeId() {
    ClockSleep(20);
    SYSTEMTIME now{};
    ClockLocalTime(&now);
    return (uint32_t(now.wHour & 0xF) << 20) | (uint32_t(now.wMinute) << 14) | (uint32_t(now.wSecond) << 8) |
           uint32_t(now.wMilliseconds & 0xFF);
}

uint32_t MakeRecordId() {
    uint32_t id = MakeTimeId();
    return id != 0 ? id : 1;
}
