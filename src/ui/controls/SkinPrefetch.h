#pragma once
// The small pictures of a skin folder decoded ahead of use, on a thread of their own, while the program
// waits out its devices' mandated delays at start-up. SkinImage::Load then hands out a copy of a
// prefetched picture instead of decoding the file again (GDI+ takes over a millisecond per file under
// Wine, and the main window's controls load dozens of them, several more than once). Pictures not
// prefetched, or not yet, are decoded as usual, so nothing ever waits for the prefetch.

#include <string>

#include "ui/controls/SkinImage.h"

namespace skinprefetch {

// Starts decoding every PNG file of `folder` (ending in a backslash) whose header says it is at most
// `maxSide` pixels a side. A prefetch already running is finished first.
void Start(const std::wstring& folder, int maxSide);
// Stops the thread (after the picture in hand) and forgets every prefetched picture.
void Finish();
// A copy of the prefetched picture of `path`; nullptr when it was not prefetched (yet).
SkinImagePtr CopyOf(const std::wstring& path);

}  // namespace skinprefetch
