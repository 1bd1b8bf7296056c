#include "profile/ProfileFile.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/AtomicFile.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "profile/ProList.h"

static_assert(kProfileFileSize == kMaxProfiles * kProfileRecordSize);

namespace {

std::wstring UserFile(const wchar_t* name) {
    return std::wstring(UserDataDir) + name;
}

// Texts read from a file may fill their whole field; the rest of the program reads them as C strings.
void TerminateTexts(ProfileRecord* rec) {
    rec->soundFile[kProfileSoundChars - 1] = 0;
    rec->name[kProfileNameChars - 1] = 0;
}

} // namespace

int ReadProfileFile() {
    const std::wstring path = UserFile(L"pro.dct");
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        WriteLog(L"Open pro file err=%d", GetLastError());
        RemoveAllProfiles();
        return 0;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart != kProfileFileSize) {
        WriteLog(L"Profile has wrong size");
        CloseHandle(file);
        return 0;
    }
    std::vector<uint8_t> bytes(kProfileFileSize);
    DWORD got = 0;
    BOOL ok = ReadFile(file, bytes.data(), kProfileFileSize, &got, nullptr);
    CloseHandle(file);
    if (!ok || got != kProfileFileSize) return 0;

    RemoveAllProfiles();
    int count = 0;
    for (int slot = 0; slot < kMaxProfiles; ++slot) {
        ProfileRecord rec;
        memcpy(&rec, bytes.data() + size_t(slot) * kProfileRecordSize, kProfileRecordSize);
        if (!IsProfileRecord(rec)) continue;
        TerminateTexts(&rec);
        if (AddProfileCopy(rec)) ++count;
    }
    return count;
}

int SaveProfileFile() {
    std::vector<uint8_t> bytes(kProfileFileSize, 0);
    int slot = 0;
    for (MyListNode* node = g_ProList.m_List.m_pHead; node && slot < kMaxProfiles; node = node->pNext) {
        const ProfileRecord* rec = ProfileOf(node);
        if (rec->id == 0) continue;
        memcpy(bytes.data() + size_t(slot) * kProfileRecordSize, rec, kProfileRecordSize);
        ++slot;
    }
    const std::wstring path = UserFile(L"pro.dct");
    AtomicWriteResult result = WriteFileAtomically(path.c_str(), bytes.data(), bytes.size());
    if (result.stage == AtomicWriteStage::Create)
        WriteLog(L"Save pro: CreateFile err=%d", result.error);
    else if (!result.ok())
        WriteLog(L"Save pro: WriteFile err=%d", result.error);
    return 1;
}

uint32_t ReadCurrentId() {
    const std::wstring path = UserFile(L"curid.dct");
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 0;
    uint32_t id = 0;
    DWORD got = 0;
    BOOL ok = ReadFile(file, &id, sizeof id, &got, nullptr);
    CloseHandle(file);
    return ok && got == sizeof id ? id : 0;
}

void WriteCurrentId() {
    const ProfileRecord* current = g_ProList.m_pCurrent;
    if (!current) return;
    const std::wstring path = UserFile(L"curid.dct");
    uint32_t id = current->id;
    AtomicWriteResult result = WriteFileAtomically(path.c_str(), &id, sizeof id);
    if (!result.ok()) WriteLog(L"WriteCurrentId: %s, err=%d", path.c_str(), result.error);
}

void SaveProfileStore() {
    SaveProfileFile();
    WriteCurrentId();
}
