#pragma once
// kMsgKeyboardKeyClick in key mode: the key function picker for one keyboard key.

#include "ui/host/MainPage.h"

// The key function picker for keyboard key `keyIndex` (0 to 149) of the current profile, run modally (a
// click on a key of the keyboard colour page in key mode); stores the choice and, with ApplyNow, writes the
// keyboard's keys.
void RunKeyboardKeyFunction(IPageHost& host, int keyIndex);
