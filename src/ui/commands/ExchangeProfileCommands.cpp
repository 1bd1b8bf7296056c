// Export and import of a profile with its macros (.bkm).
#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>

#include "app/AtomicFile.h"
#include "app/FixedText.h"
#include "app/Folders.h"
#include "app/SafeFileName.h"
#include "config/GlobalVars.h"
#include "macro/MacroFile.h"
#include "macro/MacroLibrary.h"
#include "ui/commands/ExchangeCommands.h"
#include "ui/commands/ExchangeDialogs.h"
#include "ui/commands/ImportedMacroName.h"
#include "profile/ExchangeImage.h"
#include "profile/ProList.h"
#include "profile/ProfileLimits.h"
#include "profile/ProfileFile.h"
#include "ui/commands/ProfileCommands.h"
#include "text/UiText.h"
#include "ui/controls/MessageBoxes.h"

namespace {

// The file name without its folder and without its extension.
std::wstring FileTitleOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    size_t dot = name.rfind(L'.');
    return dot == std::wstring::npos ? name : name.substr(0, dot);
}

// Reads the whole .bkm file; false after telling the user what was wrong.
bool ReadProfileExchange(const std::wstring& path, ProfileExchangeImage* image) {
    // A name the system takes for a device (COM1.bkm) would open the device, whose read may never end.
    if (IsReservedDevicePath(path)) {
        ShowMessage(L"This is not a valid profile", ExchangeOwner());
        return false;
    }
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ShowMessage(L"Open profile failed", ExchangeOwner());
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file, &size) || size.QuadPart != kProfileExchangeSize) {
        CloseHandle(file);
        ShowMessage(L"Check profile failed.", ExchangeOwner());
        return false;
    }
    DWORD got = 0;
    BOOL ok = ReadFile(file, image, kProfileExchangeSize, &got, nullptr) && got == DWORD(kProfileExchangeSize);
    CloseHandle(file);
    if (!ok) {
        ShowMessage(L"Open profile failed.", ExchangeOwner());
        return false;
    }
    if (!IsProfileRecord(image->record)) {
        ShowMessage(L"This is not a valid profile", ExchangeOwner());
        return false;
    }
    image->record.soundFile[kProfileSoundChars - 1] = 0;
    image->record.name[kProfileNameChars - 1] = 0;
    HoldProfileToLimits(image->record, gVar.ms.CurSensor, path.c_str());
    return true;
}

// Takes one macro of an imported profile into the library folder named after the profile file: a new id
// for it and for the keys of `rec` that use it, or, when the user keeps an existing file of that name (or
// the macro cannot be stored), those keys back to their defaults.
void ImportProfileMacro(StMacro macro, uint8_t kind, const std::wstring& folderName, ProfileRecord* rec) {
    const bool bullet = kind == kCatBullet;
    const uint8_t keyKind = bullet ? kCatBullet : kCatMacro;
    const uint32_t oldId = macro.id;
    CProfileFiller* mouse = g_ProList.m_pMouse;
    std::wstring fileTitle;
    if (!TakeImportedMacroName(&macro, &fileTitle, ExchangeOwner())) {
        ResetMacroKeys(rec, mouse, keyKind, oldId);
        return;
    }
    const std::wstring path = std::wstring(UserDataDir) + (bullet ? L"BMac" : L"Mac") + L"\\" + folderName + L"\\" +
                              fileTitle + (bullet ? L".mcb" : L".mcf");
    bool take = true;
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        wchar_t question[300];
        swprintf(question, 300, L"%ls  %ls,  %ls", UiText.tc_macro_msg(8).c_str(), macro.name,
                 UiText.tc_macro_msg(35).c_str());
        take = AskYesNo(question, ExchangeOwner());
    }
    macro.id = NewUniqueMacroId();
    // Keys only ever point at a macro that is in the lists: one that cannot be stored is treated as declined.
    if (take && WriteMacroFile(path.c_str(), macro, macro.lock == kMacroLocked) &&
        AddLibraryCopy(bullet ? kBulletLibrary : kMacroLibrary, macro))
        RemapMacroKeys(rec, mouse, keyKind, oldId, macro.id);
    else
        ResetMacroKeys(rec, mouse, keyKind, oldId);
}

} // namespace

void ExportProfile() {
    const ProfileRecord* current = g_ProList.m_pCurrent;
    if (!current) return;
    FileDialogRequest request = ExchangeFileRequest(L"bkm");
    wchar_t defaultName[kProfileNameChars];
    CopyText(defaultName, (std::wstring(current->name) + L".bkm").c_str());
    request.defaultName = defaultName;
    request.pattern.clear();
    std::wstring path;
    if (!AskSaveFile(request, &path)) return;

    auto image = std::make_unique<ProfileExchangeImage>();
    BuildProfileExchange(*current, g_ProList.m_pMouse, image.get());
    if (!WriteFileAtomically(path.c_str(), image.get(), sizeof *image).ok())
        ShowMessage(L"Create profile failed.", ExchangeOwner());
}

void ImportProfile() {
    std::wstring path;
    if (!AskOpenFile(ExchangeFileRequest(L"bkm"), &path)) return;
    const std::wstring title = FileTitleOf(path);
    if (g_ProList.m_List.m_nCount >= kMaxProfiles) {
        ShowMessage(L"The number of profile has reached it's maximum", ExchangeOwner());
        return;
    }
    if (FindProfileByName(title.c_str())) {
        ShowMessage(UiText.tc_msg(20), ExchangeOwner());
        return;
    }
    auto image = std::make_unique<ProfileExchangeImage>();
    if (!ReadProfileExchange(path, image.get())) return;
    // The title names the library folder of the profile's macros; a file from the dialog always has a
    // usable one, but it is checked like every name that comes from outside.
    std::wstring folderName;
    if (MakeSafeFileName(title, &folderName) == FileNameCheck::Refused) {
        ShowMessage(L"This is not a valid profile", ExchangeOwner());
        return;
    }

    ProfileRecord* rec = &image->record;
    for (const auto& block : image->macroBlocks) {
        StMacro macro;
        uint8_t kind = 0;
        if (DecodeExchangeBlock(block, &macro, &kind)) ImportProfileMacro(macro, kind, folderName, rec);
    }
    rec->id = NewUniqueProfileId();
    CopyText(rec->name, title.c_str());
    ProfileRecord* added = AddProfileCopy(*rec);
    if (!added) return;
    g_ProList.m_pCurrent = added;
    SaveProfileStore();
    SelectProfile(added->id);
}
