// Export and import of the mouse key configuration (.kyg) and the kept copy keycfg.kyg.
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <memory>
#include <string>

#include "app/AtomicFile.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "config/MouseDescription.h"
#include "device/hid/HidDev.h"
#include "macro/MacroFile.h"
#include "macro/MacroLibrary.h"
#include "profile/KeyConfigFile.h"
#include "ui/commands/ExchangeCommands.h"
#include "ui/commands/ExchangeDialogs.h"
#include "ui/commands/ImportedMacroName.h"
#include "profile/ExchangeImage.h"
#include "profile/ProList.h"
#include "profile/ProfileFile.h"
#include "ui/commands/ProfileCommands.h"
#include "ui/controls/MessageBoxes.h"

namespace {

// Reads a .kyg file the user picked; false after telling the user what was wrong. A file shorter than a
// key configuration is refused as unreadable: its missing key sets would silently clear the mouse keys.
bool ReadKeyConfigExchange(const std::wstring& path, KeyConfigFileImage* image) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        ShowMessage(L"Open keycfg failed", ExchangeOwner());
        return false;
    }
    memset(image, 0, sizeof *image);
    DWORD got = 0;
    BOOL ok = ReadFile(file, image, kKeyConfigFileSize, &got, nullptr) && got == DWORD(kKeyConfigFileSize);
    CloseHandle(file);
    if (!ok) {
        ShowMessage(L"Read keycfg failed.", ExchangeOwner());
        return false;
    }
    if (image->magic != kKeyCfgMagic) {
        ShowMessage(L"This is not a valid keycfg", ExchangeOwner());
        return false;
    }
    return true;
}

// The OrgMac file for a macro of a key configuration. A configuration holds one copy of a macro per key,
// all with the same name but each with its own id; a file of that name that holds another id therefore
// stays, and the copy goes to a file whose name also carries its id, so that every key finds its macro
// again at the next start. A file with the same id is the same macro and is replaced.
std::wstring OrgMacroPath(const std::wstring& fileTitle, const StMacro& macro, const wchar_t* extension) {
    const std::wstring folder = OrgMacroFolder() + L"\\";
    std::wstring path = folder + fileTitle + extension;
    StMacro existing;
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ||
        (ReadLibraryFile(path, &existing) && existing.id == macro.id))
        return path;
    wchar_t suffix[16];
    swprintf(suffix, 16, L"_%08X", macro.id);
    return folder + fileTitle + suffix + extension;
}

// Stores the macros of a key configuration in OrgMac (loaded at every start) and adds them to the lists.
void ImportKeyConfigMacros(const KeyConfigFileImage& image) {
    for (const auto& block : image.macroBlocks) {
        StMacro macro;
        uint8_t kind = 0;
        if (!DecodeExchangeBlock(block, &macro, &kind)) continue;
        if (kind != kCatMacro && kind != kCatBullet) continue;
        std::wstring fileTitle;
        if (!TakeImportedMacroName(&macro, &fileTitle, ExchangeOwner())) continue;
        const bool bullet = kind == kCatBullet;
        const std::wstring path = OrgMacroPath(fileTitle, macro, bullet ? L".mcb" : L".mcf");
        if (WriteMacroFile(path.c_str(), macro, macro.lock == kMacroLocked))
            AddLibraryCopy(bullet ? kBulletLibrary : kMacroLibrary, macro);
    }
}

} // namespace

void ExportKeyConfig() {
    const ProfileRecord* current = g_ProList.m_pCurrent;
    if (!current) return;
    FileDialogRequest request = ExchangeFileRequest(L"kyg");
    request.defaultName = L"keycfg.kyg";
    request.pattern.clear();
    std::wstring path;
    if (!AskSaveFile(request, &path)) return;
    auto image = std::make_unique<KeyConfigFileImage>();
    BuildKeyConfigExchange(*current, image.get());
    if (!WriteFileAtomically(path.c_str(), image.get(), sizeof *image).ok())
        ShowMessage(L"Create keycfg failed.", ExchangeOwner());
}

void ImportKeyConfig() {
    const ProfileWindowHooks& hooks = ProfileHooks();
    ProfileRecord* current = g_ProList.m_pCurrent;
    if (!current || !hooks.mousePageShown || !hooks.mousePageShown()) return;
    std::wstring path;
    if (!AskOpenFile(ExchangeFileRequest(L"kyg"), &path)) return;
    auto image = std::make_unique<KeyConfigFileImage>();
    if (!ReadKeyConfigExchange(path, image.get())) return;

    ImportKeyConfigMacros(*image);
    WriteKeyConfigFile(*image);
    // The mouse key list takes the key sets at once, as start-up would from keycfg.kyg.
    g_KeyCfg.file = *image;
    g_KeyCfg.loaded = 1;
    PrepareMouseKeyList();

    if (g_ProList.m_pMouse) g_ProList.m_pMouse->FillDefaults(current);
    SaveProfileFile();
    if (hooks.refreshPages) hooks.refreshPages();
}
