#include "profile/ProfileLoad.h"

#include <windows.h>

#include <memory>

#include "app/FixedText.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "profile/ProList.h"
#include "profile/ProfileFile.h"
#include "text/UiText.h"

namespace {

bool FileExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Appends a default profile named tc_proname + n; the sound path is set when the wave file exists.
void AddDefaultProfile(int n) {
    auto rec = std::make_unique<ProfileRecord>();
    std::wstring name = UiText.tc_proname + std::to_wstring(n);
    NewProfileRecord(name.c_str(), rec.get());
    const std::wstring sound = DefaultProfileSoundPath();
    if (FileExists(sound)) CopyText(rec->soundFile, sound.c_str());
    AddProfileCopy(*rec);
}

// ProfileNum default profiles, as far as the list has room: more than the store's limit could never be
// saved, and a huge number would keep the program building records without end.
void AddDefaultProfiles() {
    const int room = kMaxProfiles - g_ProList.m_List.m_nCount;
    const int wanted = gVar.ProfileNum;
    const int count = wanted < room ? wanted : room;
    if (wanted > count)
        WriteLog(L"ProfileNum=%d: only %d default profiles fit the %d profiles of the store", wanted, count,
                 kMaxProfiles);
    for (int n = 1; n <= count; ++n)
        AddDefaultProfile(n);
}

} // namespace

std::wstring DefaultProfileSoundPath() {
    return std::wstring(ProgramDir) + L"DrvSound.wav";
}

ProfileRecord* LoadProfiles() {
    RemoveAllProfiles();
    int count = ReadProfileFile();
    uint32_t cur = ReadCurrentId();
    if (cur == 0 || count == 0) AddDefaultProfiles();
    ProfileRecord* current = cur ? FindProfile(cur) : nullptr;
    g_ProList.m_pCurrent = current ? current : FirstProfile();
    return g_ProList.m_pCurrent;
}
