#pragma once
// Bringing the profile store in at the first show of the main window.

#include <string>

#include "records/ProfileRecord.h"

// Start-up load: pro.dct and curid.dct, then ProfileNum default profiles (named tc_proname + 1, 2, ...) when
// either gave nothing, as many as the store's 12 places leave room for; the record with the remembered id becomes current, else the first one. Nothing is
// written. Returns the current record (null when the list is empty).
ProfileRecord* LoadProfiles();
// The profile sound a new or restored profile starts with: DrvSound.wav in the program folder.
std::wstring DefaultProfileSoundPath();
