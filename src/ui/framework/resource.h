#pragma once
// Dialog template ids. Every window is an empty template that the program sizes and paints itself.

#define IDD_MAIN_WINDOW 102  // the main window: a pop-up with a taskbar button
#define IDD_KEY_PAGE 103     // the mouse key page: a child page
#define IDD_CHILD_PAGE 104   // pages and pictures inside another window
#define IDD_POPUP 106        // pop-up dialogs (boxes, pickers, progress, colour dialogs)
