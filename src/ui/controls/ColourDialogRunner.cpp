#include "ui/controls/ColourDialogRunner.h"

#include <utility>

namespace {
ColourDialogRunner& Installed() {
    static ColourDialogRunner runner;
    return runner;
}
} // namespace

ColourDialogRunner SetColourDialogRunner(ColourDialogRunner runner) {
    return std::exchange(Installed(), std::move(runner));
}

bool RunColourDialog(HWND owner, ColourDialogKind kind, COLORREF* colour) {
    // A copy: the runner may install another one while its dialog runs.
    ColourDialogRunner runner = Installed();
    return runner && colour && runner(owner, kind, colour);
}
