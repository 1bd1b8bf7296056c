#pragma once
// The mouse lighting effect table: the built-in sets and the LedOpt%d keys of section MS.

class IniSection;

// Fills gVar.ms.LedOpt with the built-in set that the mouse's traits and ShowReaction select.
void FillBuiltInMouseEffects();
// Reads LedOpt1 .. LedOpt15 of section MS over the built-in set.
void ReadMouseEffectKeys(const IniSection& ms);
