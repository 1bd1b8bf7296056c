#pragma once
// The lighting bytes of a mouse mode's general data (bytes 45 to 120, the lighting-off byte 122), in the
// encoding of the mouse's lighting family (of its traits record).
// A and T send the bytes of the current effect's type (the configured effect code, 0 to 11); B and D
// know five effects of four kinds; C drives two zones from entries 0 and 1.

#include <cstdint>

#include "config/MouseTraits.h"

struct MouseMode;

// The byte the reset apply clears before the lighting is written: 114 for family T, else 122.
int LightingOffByte(MouseLightingFamily family);

// Writes the lighting of the mode's current effect into `general` (140 bytes). Reads the configured
// effect table, LedOffVal, ApplyAllLed, ShowReaction, ShowDpiColor and RGBIndex of gVar.ms. A current
// effect outside the effect entries leaves the lighting bytes as the device had them.
void EncodeMouseLighting(uint8_t* general, const MouseMode& block, MouseLightingFamily family);
