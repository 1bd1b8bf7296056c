/*
 * Builds a new profile record from nothing: the block is zeroed, then stamped with the magic and a
 * fresh id, then each present filler adds its defaults in the order mouse, keyboard, pad, and the
 * name is copied last so no filler's write to it survives.
 */
#include "profile/ProfileFiller.h"

#include <cstring>
#include <initializer_list>

#include "app/FixedText.h"
#include "app/TimeId.h"

void BuildProfileRecord(ProfileRecord* rec, const wchar_t* name, CProfileFiller* mouse, CProfileFiller* keyboard,
                        CProfileFiller* pad) {
    if (!rec) return;
    memset(rec, 0, sizeof(*rec));
    rec->magic = kProfileMagic;
    rec->id = MakeRecordId();
    for (CProfileFiller* model : {mouse, keyboard, pad})
        if (model) model->FillDefaults(rec);
    CopyText(rec->name, name);
}
