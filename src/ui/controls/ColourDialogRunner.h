#pragma once
// How a colour button opens its modal colour dialog. The two colour dialogs (the RGB panel and the palette
// dialog) live in ui/dialogs, above the controls, so they register themselves here once at start
// (InstallColourDialogs in ui/dialogs/ColourDialogs.h). A test may install a runner of its own that answers
// as a user would, so no window opens.

#include <windows.h>

#include <functional>

enum class ColourDialogKind {
    Panel,   // the RGB panel: swatches, spectrum and red, green and blue boxes
    Palette, // the palette dialog: the configured palette as a row of colour buttons
};

// Runs the dialog of `kind` modally over `owner`, starting from `*colour`. True when it ended with OK; the
// chosen colour is then in `*colour` (a COLORREF, red in the low byte). False leaves `*colour` alone.
using ColourDialogRunner = std::function<bool(HWND owner, ColourDialogKind kind, COLORREF* colour)>;

// Installs the runner (an empty one removes it); returns the runner it replaces.
ColourDialogRunner SetColourDialogRunner(ColourDialogRunner runner);
// Runs the installed runner; false when none is installed.
bool RunColourDialog(HWND owner, ColourDialogKind kind, COLORREF* colour);
