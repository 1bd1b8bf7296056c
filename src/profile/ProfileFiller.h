#pragma once
// What a device family gives a profile record: its part of a new record's defaults and (the mouse) where a
// mode's key sets sit. The device models implement it, so the profile code fills records and finds keys
// without knowing the devices.

#include "records/ProfileRecord.h"

struct KeyInfo;

class CProfileFiller {
public:
    virtual ~CProfileFiller() = default;
    // Writes the family's defaults into its part of a new record.
    virtual void FillDefaults(ProfileRecord* rec) = 0;
    // The 21-entry key set of a mouse mode (0-2, -1 current) and key mode (0-4, -1 current); else null.
    virtual KeyInfo* GetKeySet(ProfileRecord* rec, int mode, int keyMode) = 0;
    // The matrix index that tells the keyboard's keypad Enter from its main Enter (keyboard families).
    virtual int KeypadEnterMatrix() const = 0;
};

// Builds a new record in `rec`: all zero, magic and a fresh id, then each present filler writes its part
// (mouse, keyboard, pad; any may be null), then the name cut to 19 characters.
void BuildProfileRecord(ProfileRecord* rec, const wchar_t* name, CProfileFiller* mouse, CProfileFiller* keyboard,
                        CProfileFiller* pad);
