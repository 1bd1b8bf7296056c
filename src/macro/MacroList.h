#pragma once
// The two in-memory macro lists: MacroList (ordinary macros) and BulletList (bullet macros). Both own
// their 1480-byte records; a record in a list is the master copy while the program runs.

#include <cstdint>

#include "app/MyList.h"
#include "records/StMacro.h"

extern CMyList& MacroList;
extern CMyList& BulletList;

inline StMacro* MacroOf(const MyListNode* node) {
    return static_cast<StMacro*>(node->pData);
}

// Copy a record into a new block at the end of the list; the copy, or null when there is no memory.
StMacro* AddMacroCopy(const StMacro& macro);
StMacro* AddBulletCopy(const StMacro& macro);
// The first record with this id, or null.
StMacro* FindMacro(uint32_t id);
StMacro* FindBullet(uint32_t id);
// Removes (and frees) the first record whose id equals the id of `macro`.
void RemoveMacro(const StMacro& macro);
void RemoveBullet(const StMacro& macro);

// The smallest buffer number 1-10 that no record of MacroList carries; -1 when all ten are taken.
int NextFreeBufferId();
// Sets the buffer number of every record of both lists back to 0 (the end of an apply).
void ResetMacroBufferIds();

// A new macro in `out`: magic, a fresh id, repeat type 0, auto delay on, repeat count 1, no events,
// the name cut to 39 characters.
void NewMacro(StMacro* out, const wchar_t* name);
