#pragma once
// The small pictures of a skin folder decoded ahead of use, on a thread of their own, while the program
// waits out its devices' mandated delays at start-up. SkinImage::Load then hands out a copy of a
// prefetched picture instead of decoding the file again (GDI+ takes over a millisecond per file under
// Wine, and the main window's controls load dozens of them, several more than once). Pictures not
// prefetched, or not yet, are decoded as usual, so nothing ever waits for the prefetch.
//
// Once the window stands, the same thread goes on with the backdrops of the windows opened later (the
// editors, the picker, the message boxes: tens of milliseconds each to decode), and everything stays
// decoded until the skin changes, so those windows open without decoding a picture.

#include <string>
#include <vector>

#include "ui/controls/SkinImage.h"

namespace skinprefetch {

// Starts decoding every PNG file of `folder` (ending in a backslash) whose header says it is at most
// `maxSide` pixels a side. A prefetch already running is finished first.
void Start(const std::wstring& folder, int maxSide);
// Lets the prefetch run on and then decode `later` (full paths) as well; all of it is kept. The thread
// runs below normal priority, since nothing waits for it.
void Settle(const std::vector<std::wstring>& later);
// Stops the thread (after the picture in hand) and forgets every prefetched picture.
void Finish();
// Waits until the thread has decoded everything it was given (benchmarks and tests).
void Wait();

// The program's use: StartSkin while the main window starts (the current skin's buttons, headers, icons
// and the notice, not the big pictures); SettleSkin once it stands (the backdrops and pictures of the
// editors, the picker and the message boxes).
void StartSkin();
void SettleSkin();
// A copy of the prefetched picture of `path`; nullptr when it was not prefetched (yet).
SkinImagePtr CopyOf(const std::wstring& path);

}  // namespace skinprefetch
