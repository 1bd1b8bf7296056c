/*
 * Reads and writes keycfg.kyg in the user data folder as one whole KeyConfigFileImage.
 */
#include "profile/KeyConfigFile.h"

#include <windows.h>

#include <memory>
#include <string>

#include "app/AtomicFile.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "profile/ExchangeImage.h"

namespace {

std::wstring KeptKeyConfigPath() {
    return std::wstring(UserDataDir) + L"keycfg.kyg";
}

} // namespace

void ReadKeyConfigFile() {
    g_KeyCfg.loaded = 0;
    const std::wstring path = KeptKeyConfigPath();
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    // The file is read into a heap buffer and copied into g_KeyCfg only after a full read. A short
    // or failed read leaves g_KeyCfg.file untouched and loaded at 0.
    auto image = std::make_unique<KeyConfigFileImage>();
    DWORD got = 0;
    BOOL ok = ReadFile(file, image.get(), kKeyConfigFileSize, &got, nullptr);
    CloseHandle(file);
    if (!ok || got != DWORD(kKeyConfigFileSize)) return;
    g_KeyCfg.file = *image;
    g_KeyCfg.loaded = 1;
}

void WriteKeyConfigFile(const KeyConfigFileImage& image) {
    const std::wstring path = KeptKeyConfigPath();
    // The whole image goes out in one WriteFileAtomically call. The caller learns nothing of a
    // failure.
    AtomicWriteResult result = WriteFileAtomically(path.c_str(), &image, sizeof image);
    if (!result.ok()) WriteLog(L"WriteKeyConfigFile: %s, err=%d", path.c_str(), result.error);
}
