// The key function picker is a separate window that comes with its own work; until it exists in the
// program its function here does nothing.
#include "ui/windows/MainWindowPlugins.h"

void RunKeyboardKeyFunction(HWND, int) {}
