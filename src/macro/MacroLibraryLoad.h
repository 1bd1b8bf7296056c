#pragma once
// Reading the macro libraries at start without holding up the window. A thread of its own reads OrgMac,
// then Mac and BMac through their indexes (ReadWholeLibrary), and hands over what it found in batches, in
// the order of the scan; the window thread adds them to MacroList and BulletList (TakeLoadedMacros), so the
// lists fill as the load goes. A look-up of a macro the lists do not know yet (FindMacro, FindBullet) on the
// window thread while the load runs waits for the load to end first, so an apply asked for meanwhile finds
// every macro. Labels (FindMacroSummary) do not wait: whoever shows them refreshes them as batches come.

#include <windows.h>

// Starts the load. Whenever a batch is ready and no earlier notice waits, `message` is posted to `window`
// (none when `window` is null; the caller then takes batches when it likes). False when the thread could
// not be started: the libraries have then been loaded on the calling thread. Must be called on the window
// thread, which owns the lists; a load already running is finished first.
// With `held` the thread reads nothing before ReleaseMacroLibraryLoad (or a finish): the load then does
// not compete with the window's first paint, while the lists already count as loading.
bool StartLoadingMacroLibraries(HWND window, UINT message, bool held = false);
void ReleaseMacroLibraryLoad();
// Adds the batches read so far to the lists (window thread). True while the load still runs.
bool TakeLoadedMacros();
// Waits for the load to end and adds the rest (window thread). Does nothing when no load runs.
void FinishLoadingMacroLibraries();
// A load started on the calling thread hands over the rest now (before the lists are changed or searched
// for a macro they may not know yet); nothing otherwise.
void SettleMacroLibraryLoad();
// Ends the load without adding what it has not handed over yet (the program ends; window thread).
void CancelLoadingMacroLibraries();
// True while a load started on the calling thread has not been finished and taken.
bool MacroLibrariesLoadingHere();
