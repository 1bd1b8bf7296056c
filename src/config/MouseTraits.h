#pragma once
// What a mouse of a given type code (MsFw, option of cfg.ini) can do. Every rule that reads the bits of
// MsFw lives in MouseTraitsOf; the rest of the program asks the traits record. The record is computed from
// the code alone, so it is the same on every thread and follows MsFw wherever it is set.

// How the lighting bytes of a mode's general data are encoded.
enum class MouseLightingFamily { A, T, B, C, D };
// Which page the lighting tab shows: the standard page, the two-zone page or the five-effect page.
enum class MouseLightingPage { Standard, TwoZones, FiveEffects };
// Which built-in effect table fills the effects when the mouse section gives none (the sets differ in their
// effects and in how many colours each effect has).
enum class MouseEffectSet { A, B, C, D };

struct MouseTraits {
    MouseLightingFamily lighting;
    MouseLightingPage lightingPage;
    MouseEffectSet effects;
    bool effectStyleValues;     // the five-effect page sends its style values (not for second byte 2)
    bool redFirstEffects;       // the first five effects default to red with their own levels
    bool gunHardware;           // gun presets and fire keys, the gun table, the gun mode names
    bool dpiSwitchCodes;        // the mouse section carries DpiSW and DpiSW2
    bool separateBulletBuffers; // bullet macros go to buffers of their own
    bool sharedMacroLimit;      // macros and bullets share one limit per key set (13, of them 7 bullets)
    bool keySetPerMode;         // each mode keeps its current key set; macros offer wheel and movement
    bool macroMovementOption;   // macros offer wheel and movement when the mouse section asks for them
    int defaultPid;             // the product id when the configuration gives none

    bool operator==(const MouseTraits&) const = default;
};

// The traits of type code `msFw`.
MouseTraits MouseTraitsOf(int msFw);
// The traits of the configured mouse (gVar.MsFw).
MouseTraits ConfiguredMouseTraits();
