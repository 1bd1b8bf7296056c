#pragma once
// Bullet (recoil) macros: StMacro records whose byte 12 holds the fire key and whose event slots are
// movements (code 252, X and Y in bytes 2 and 3), timed keys (hold time in bytes 2-3), presses and releases
// (amount byte 1, bytes 2-3 one or zero).

#include <cstdint>

#include "records/StMacro.h"

inline constexpr uint8_t kBulletMoveCode = 252;
inline constexpr int kBulletSlotLimit = 170;
inline constexpr int kMaxBulletShots = 56;
inline constexpr int kMaxContinuousShots = 85;

struct NewBulletParams {
    int shots = 5;
    const wchar_t* name = L"Bullet";
    int fireTime = 20; // ms the fire button is held per shot
    int pause = 20;    // ms after each movement
    int step = 10;     // downward movement per shot
    bool continuous = false;
};

// A new bullet: magic, a fresh id, fire key 240, repeat type 0, count 1, the name (39 characters at most);
// then per shot a timed fire key (only the first shot with continuous fire, held 0 ms then) with a 10 ms
// delay and a movement (0, step) with the pause as its delay; at most 170 slots.
void NewBullet(StMacro* out, const NewBulletParams& params);
