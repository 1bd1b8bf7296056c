#include "app/LoopingSound.h"

#include <windows.h>

#include <mmsystem.h>

#include <mutex>

namespace {

using PlaySoundFn = BOOL(WINAPI*)(LPCWSTR, HMODULE, DWORD);

PlaySoundFn SoundFunction() {
    static std::once_flag once;
    static PlaySoundFn play = nullptr;
    std::call_once(once, [] {
        HMODULE library = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (library) play = reinterpret_cast<PlaySoundFn>(GetProcAddress(library, "PlaySoundW"));
    });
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
