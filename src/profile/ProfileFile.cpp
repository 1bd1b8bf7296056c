#include "profile/ProfileFile.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/AtomicFile.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "app/SaveFailure.h"
#include "config/GlobalVars.h"
#include "profile/ProList.h"
#include "profile/ProfileLimits.h"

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

// What the user is told about a damaged pro.dct at the next chance; empty when there is nothing to tell.
std::wstring g_damagedNotice;

// Enough of a file to tell two copies of a damaged pro.dct apart (it cannot be longer than this and still
// hold more than the 12 records that are read from it).
constexpr DWORD kCompareBytes = 2 * kProfileFileSize;

// Up to `limit` bytes from the start of `path`, and the file's whole size; false when it cannot be read.
bool ReadHead(const std::wstring& path, DWORD limit, std::vector<uint8_t>* bytes, LONGLONG* size) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER whole{};
    bool ok = GetFileSizeEx(file, &whole) != 0;
    if (ok) {
        bytes->resize(static_cast<size_t>(whole.QuadPart < limit ? whole.QuadPart : limit));
        DWORD got = 0;
        ok = ReadFile(file, bytes->data(), static_cast<DWORD>(bytes->size()), &got, nullptr) && got == bytes->size();
        *size = whole.QuadPart;
    }
    CloseHandle(file);
    return ok;
}

// Keeps the damaged pro.dct beside it as pro.dct.damaged (or .damaged2 to .damaged9 when older copies are
// there) before the next save replaces it. Returns the kept copy's name, empty when the same file was kept
// before (the user has been told then) or no copy could be made.
std::wstring KeepDamagedFile(const std::wstring& path, const std::vector<uint8_t>& head, LONGLONG size) {
    for (int n = 1; n <= 9; ++n) {
        std::wstring keep = path + L".damaged" + (n > 1 ? std::to_wstring(n) : L"");
        if (CopyFileW(path.c_str(), keep.c_str(), TRUE)) return keep;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
        std::vector<uint8_t> keptHead;
        LONGLONG keptSize = 0;
        if (ReadHead(keep, kCompareBytes, &keptHead, &keptSize) && keptSize == size && keptHead == head) return {};
    }
    WriteLog(L"Profile: the damaged pro.dct could not be kept, err=%d", GetLastError());
    return {};
}

// Appends every whole record of `bytes` (at most 12) that is a profile; returns how many.
int AddProfilesFrom(const std::vector<uint8_t>& bytes) {
    RemoveAllProfiles();
    int count = 0;
    const size_t slots = bytes.size() / kProfileRecordSize;
    for (size_t slot = 0; slot < slots && slot < size_t(kMaxProfiles); ++slot) {
        ProfileRecord rec;
        memcpy(&rec, bytes.data() + slot * kProfileRecordSize, kProfileRecordSize);
        if (!IsProfileRecord(rec)) continue;
        TerminateTexts(&rec);
        HoldProfileToLimits(rec, gVar.ms.CurSensor, L"pro.dct");
        if (AddProfileCopy(rec)) ++count;
    }
    return count;
}

// A pro.dct of the wrong size: the whole records at its start are read, the file is kept under another
// name and the user is told once, so nothing they made is replaced without a word.
int ReadDamagedProfileFile(const std::wstring& path, HANDLE file, LONGLONG size) {
    std::vector<uint8_t> head;
    LONGLONG whole = 0;
    CloseHandle(file);
    if (size <= 0 || !ReadHead(path, kCompareBytes, &head, &whole)) return 0;
    const std::wstring kept = KeepDamagedFile(path, head, whole);
    head.resize(head.size() < size_t(kProfileFileSize) ? head.size() : size_t(kProfileFileSize));
    const int count = AddProfilesFrom(head);
    WriteLog(L"Profile: %d profiles read from the damaged pro.dct (%lld bytes), kept as %s", count, whole,
             kept.c_str());
    if (!kept.empty()) {
        const wchar_t* name = wcsrchr(kept.c_str(), L'\\');
        g_damagedNotice = L"The profile file pro.dct was damaged. " + std::to_wstring(count) +
                          L" profiles could be read from it; the damaged file was kept as " +
                          (name ? name + 1 : kept.c_str()) + L".";
    }
    return count;
}

} // namespace

std::wstring TakeDamagedProfileNotice() {
    std::wstring notice;
    notice.swap(g_damagedNotice);
    return notice;
}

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
    if (!GetFileSizeEx(file, &size)) {
        CloseHandle(file);
        return 0;
    }
    if (size.QuadPart != kProfileFileSize) {
        WriteLog(L"Profile has wrong size");
        return ReadDamagedProfileFile(path, file, size.QuadPart);
    }
    std::vector<uint8_t> bytes(kProfileFileSize);
    DWORD got = 0;
    BOOL ok = ReadFile(file, bytes.data(), kProfileFileSize, &got, nullptr);
    CloseHandle(file);
    if (!ok || got != kProfileFileSize) return 0;

    return AddProfilesFrom(bytes);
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
    // The profiles stay in memory and are written again at the next save point.
    if (!result.ok())
        ReportSaveFailure(L"The profiles", path, result.error);
    else
        ForgetSaveFailure();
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
    if (!result.ok()) {
        WriteLog(L"WriteCurrentId: %s, err=%d", path.c_str(), result.error);
        ReportSaveFailure(L"The choice of the current profile", path, result.error);
    }
}

void SaveProfileStore() {
    SaveProfileFile();
    WriteCurrentId();
}
