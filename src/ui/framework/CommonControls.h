#pragma once
// The common controls library (tree-view, tooltips) is loaded when the program first needs it, not by
// the loader at process start: under Wine loading it costs some 45 ms before the program's first line
// runs. The main window starts loading it on a thread of its own while it waits for its devices.

// Loads the library and registers the classes the framework uses; waits for a load already under way.
// Safe to call repeatedly and from any thread. False when the library could not be loaded.
bool EnsureCommonControls();
// Starts EnsureCommonControls on a thread of its own and returns at once.
void PreloadCommonControls();
