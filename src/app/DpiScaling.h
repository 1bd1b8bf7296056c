#pragma once
// How the skinned windows meet display scaling. The process is per-monitor aware (manifest), so system
// dialogs, boxes and the common file dialogs render crisply at any scale. The skinned windows are pixel
// pictures of one size with layouts in pixels: the thread that makes them asks the system to treat its
// windows as drawn for 100 % and to scale them up itself, GDI text re-rendered at the real resolution
// where the system can (Windows 10 1809 and later), plain stretching before that. Systems without
// per-thread awareness (Windows 7, 8.1) show the windows at their pixel size.

// Called on the user-interface thread before it creates the main window. Returns true when the system
// took the request.
bool KeepSkinnedWindowsAtStandardDpi();
