/*
 * Builds a new profile record the same way through device objects: zero the block, set the magic
 * and a fresh id, let each present device fill its defaults, then copy the name.
 */
#include "profile/ProfileRecord.h"

#include <cstring>
#include <initializer_list>

#include "app/FixedText.h"
#include "app/TimeId.h"
#include "device/HidDev.h"

void BuildProfileRecord(ProfileRecord* rec, const wchar_t* name, CHidDev* mouse, CHidDev* keyboard, CHidDev* pad) {
    if (!rec) return;
    memset(rec, 0, sizeof(*rec));
    rec->magic = kProfileMagic;
    rec->id = MakeRecordId();
    for (CHidDev* model : {mouse, keyboard, pad})
        if (model) model->FillDefaults(rec);
    CopyText(rec->name, name);
}
