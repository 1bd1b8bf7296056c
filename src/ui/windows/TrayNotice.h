#pragma once
// The first time the main window closes into the notification area, a balloon at the icon says that the
// program runs on there; lang.ini (the user's choices) remembers that it was said, so it is never said again.

class CTrayIcon;

void TellAboutTrayOnce(CTrayIcon& tray);
