#pragma once
// The profile's sound, played in a loop while the main window is shown (and previewed by the settings
// dialog). The sound library is loaded on the first call, not at process start: most users never set a
// sound, and under Wine every library loaded at start delays the first window.

// Plays a sound file asynchronously and in a loop, replacing any sound playing; false when it cannot.
bool PlayLoopingSound(const wchar_t* path);
// Stops any sound this program plays.
void StopLoopingSound();
