/*
 * Looks up PlaySoundW once, on first use, and both starting and stopping the looped sound go
 * through that one cached pointer.
 */
#include "app/LoopingSound.h"

#include <windows.h>

#include <mmsystem.h>

#include "app/SystemLibrary.h"

namespace {

using PlaySoundFn = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);

PlaySoundFn SoundFunction() {
    // A static local, so the lookup runs once; a missing function stays null for good.
    static const PlaySoundFn play = SystemLibraryFunctionAs<PlaySoundFn>(L"winmm.dll", "PlaySoundW");
    return play;
}

}  // namespace

bool PlayLoopingSound(const wchar_t* path) {
    PlaySoundFn play = SoundFunction();
    return play && play(path, nullptr, SND_ASYNC | SND_LOOP | SND_FILENAME | SND_NODEFAULT);
}

void StopLoopingSound() {
    if (PlaySoundFn play = SoundFunction()) play(nullptr, nullptr, 0);
}
