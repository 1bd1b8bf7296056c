#pragma once
// kMsgKeyboardKeyClick in key mode: the key function picker for one keyboard key.

#include "ui/host/MainPage.h"

// The key function picker for keyboard key `keyIndex` (0 to 149) or gesture kGestureKeyIndex + g (g below
// the profile's 7) of the current profile, run modally (a click on a key of the keyboard colour page in key
// mode, or a gesture chosen on the keyboard lighting page); stores the choice and, with ApplyNow, writes
// the keyboard's keys (which carry the gestures).
void RunKeyboardKeyFunction(IPageHost& host, int keyIndex);
