#pragma once
// The two in-memory macro lists: MacroList (ordinary macros) and BulletList (bullet macros). A list holds
// one entry per macro. What the lists and labels need (id, name, the mouse buttons its events use, how
// many events it has) is always in memory; the whole record, with its 171 event slots, is read from the
// macro's library file the first time something needs it (an apply, the editor, an export) and kept from
// then on. A record made in memory (a new macro, an import) is whole from the start. A whole record in a
// list is the master copy while the program runs.
//
// The lists belong to the window thread: it adds and removes entries. Reading a record in is guarded, so
// a device thread that still looks a macro up finds it whole too.

#include <cstdint>
#include <string>

#include "app/MyList.h"
#include "records/StMacro.h"

extern CMyList& MacroList;
extern CMyList& BulletList;

// What a list keeps of a macro whose record is not read in.
struct MacroSummary {
    uint32_t id = 0;
    uint32_t buttonsUsed = 0; // MouseButtonsUsed of its events
    uint16_t eventCount = 0;  // events before the end of its list
    uint8_t bufferId = 0;     // Macro_Buffer_ID
    wchar_t name[kMacroNameChars] = {};
};
MacroSummary SummarizeMacro(const StMacro& macro);

// The whole record of a list node, read from its file when this is its first use; never null. A file that
// no longer holds the macro gives, after a log line, a record of its id and name without events.
StMacro* MacroOf(const MyListNode* node);
// The summary of a list node (from its record when that is read in); reads no file.
MacroSummary MacroSummaryOf(const MyListNode* node);
// True when the node's whole record is in memory.
bool MacroRecordLoaded(const MyListNode* node);

// Copy a record into a new block at the end of the list; the copy, or null when there is no memory.
StMacro* AddMacroCopy(const StMacro& macro);
StMacro* AddBulletCopy(const StMacro& macro);
// Appends an entry for the macro stored in the file at `path`, whose record is read when first needed.
// False when there is no memory.
bool AddMacroFromFile(const MacroSummary& summary, const std::wstring& path);
bool AddBulletFromFile(const MacroSummary& summary, const std::wstring& path);
// The whole record of the first macro with this id (read in when needed), or null.
StMacro* FindMacro(uint32_t id);
StMacro* FindBullet(uint32_t id);
// The record of the first macro with this id when it is in memory (read in or made there), else null. Only
// such a record can carry unwritten changes.
StMacro* FindMacroInMemory(uint32_t id);
StMacro* FindBulletInMemory(uint32_t id);
// The summary of the first macro with this id, without reading any file; false when there is none.
bool FindMacroSummary(uint32_t id, MacroSummary* out);
bool FindBulletSummary(uint32_t id, MacroSummary* out);
// Removes (and frees) the first record whose id equals the id of `macro`.
void RemoveMacro(const StMacro& macro);
void RemoveBullet(const StMacro& macro);
// Removes (and frees) the first record with this id.
void RemoveMacroId(uint32_t id);
void RemoveBulletId(uint32_t id);
// A library folder was renamed from `from` to `to`: entries whose files lie below it read them there.
void MoveMacroFolder(const std::wstring& from, const std::wstring& to);

// The smallest buffer number 1-10 that no record of MacroList carries; -1 when all ten are taken.
int NextFreeBufferId();
// Sets the buffer number of every record of both lists back to 0 (the end of an apply).
void ResetMacroBufferIds();

// A new macro in `out`: magic, a fresh id, repeat type 0, auto delay on, repeat count 1, no events,
// the name cut to 39 characters.
void NewMacro(StMacro* out, const wchar_t* name);
