#pragma once
// Device models for the store tests: they mark the part of a record they fill, so a test can see which
// model filled what. The mouse keeps the real key-set look-up of the mouse model.

#include <cstring>

#include "device/mouse/DevCedar.h"
#include "device/hid/HidDev.h"
#include "records/ProfileRecord.h"

namespace storetest {

class MarkingMouse : public CDevCedar {
public:
    MarkingMouse() : CDevCedar(0) {}
    void FillDefaults(ProfileRecord* rec) override {
        ++fills;
        std::memset(reinterpret_cast<uint8_t*>(rec) + kMousePartBegin, 0, kMousePartEnd - kMousePartBegin);
        rec->msSensorId = 0x4D53; // "MS"
    }
    int fills = 0;
};

class MarkingKeyboard : public CHidDev {
public:
    MarkingKeyboard() : CHidDev(0) {}
    void FillDefaults(ProfileRecord* rec) override {
        ++fills;
        rec->kbCurEffect = 0x4B42; // "KB"
    }
    int fills = 0;
};

class MarkingPad : public CHidDev {
public:
    MarkingPad() : CHidDev(0) {}
    void FillDefaults(ProfileRecord* rec) override {
        ++fills;
        rec->padCurEffect = 0x5044; // "PD"
    }
    int fills = 0;
};

} // namespace storetest
