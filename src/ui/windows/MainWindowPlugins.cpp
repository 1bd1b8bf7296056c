// The editors are separate windows that come with their own work; until one of them exists in the
// program its function here does nothing.
#include "ui/windows/MainWindowPlugins.h"

void RunMacroEditor(const MacroEditorLinks&) {}

void RunBulletEditor(const MacroEditorLinks&) {}

