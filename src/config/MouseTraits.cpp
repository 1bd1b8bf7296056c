/*
 * Decodes a mouse type code into a traits record. Three helpers split the code into its low
 * nibble, bits 4-7 and second byte. Three classifiers map these parts to the lighting family, the
 * lighting page and the effect set. MouseTraitsOf combines them with direct bit and value tests
 * into one value, and ConfiguredMouseTraits applies it to gVar.MsFw. No state is kept.
 */
#include "config/MouseTraits.h"

#include "config/GlobalVars.h"

namespace {

// The type code's parts: the low nibble, bits 4-7 and the second byte.
int LowNibble(int msFw) {
    return msFw & 0x0F;
}
bool AnyOfBits4To7(int msFw) {
    return (msFw & 0xF0) != 0;
}
int SecondByte(int msFw) {
    return (msFw >> 8) & 0xFF;
}

MouseLightingFamily LightingFamily(int msFw) {
    // Low nibble 3 is tested before the second byte, so 0x0203 is family T, not B.
    if (LowNibble(msFw) == 3) return MouseLightingFamily::T;
    switch (SecondByte(msFw)) {
    case 3:
        return MouseLightingFamily::C;
    case 0:
        return MouseLightingFamily::A;
    case 2:
        return MouseLightingFamily::B;
    default:
        return MouseLightingFamily::D;
    }
}

MouseLightingPage LightingPage(int msFw) {
    switch (SecondByte(msFw)) {
    case 0:
        return MouseLightingPage::Standard;
    case 3:
        return MouseLightingPage::TwoZones;
    default:
        return MouseLightingPage::FiveEffects;
    }
}

MouseEffectSet EffectSet(int msFw) {
    // Set A also needs the whole code below 256: 0x0002 gives A, while 0x0102 falls through to C.
    if (LowNibble(msFw) == 2 && msFw < 256) return MouseEffectSet::A;
    if (LowNibble(msFw) == 3) return MouseEffectSet::B;
    if (msFw >= 768 && msFw <= 1023) return MouseEffectSet::D;
    return MouseEffectSet::C;
}

} // namespace

MouseTraits MouseTraitsOf(int msFw) {
    MouseTraits t{};
    t.lighting = LightingFamily(msFw);
    t.lightingPage = LightingPage(msFw);
    t.effects = EffectSet(msFw);
    t.effectStyleValues = SecondByte(msFw) != 2;
    t.redFirstEffects = SecondByte(msFw) == 1 || SecondByte(msFw) == 2;
    t.gunHardware = AnyOfBits4To7(msFw);
    t.dpiSwitchCodes = msFw > 255;
    t.separateBulletBuffers = LowNibble(msFw) == 2;
    t.sharedMacroLimit = LowNibble(msFw) == 1;
    // Only three exact codes qualify: 0x12, 0x112 and 0x212, each with low nibble 2, bit 4 set and
    // second byte 0, 1 or 2.
    t.keySetPerMode = msFw == 18 || msFw == 274 || msFw == 530;
    t.macroMovementOption = msFw == 19 || msFw == 3;
    t.defaultPid = LowNibble(msFw) == 1 ? kMouseFallbackPid1 : kMouseFallbackPid2;
    return t;
}

MouseTraits ConfiguredMouseTraits() {
    return MouseTraitsOf(gVar.MsFw);
}
