#include "ui/controls/SkinPaths.h"

#include "app/Folders.h"
#include "app/Log.h"
#include "config/Options.h"

std::wstring GetSkinFolder() {
    wchar_t buffer[260] = {};
    SkinFolder(buffer);
    buffer[259] = 0;
    std::wstring folder = buffer;
    // A folder that did not fit is cut short and lacks its closing backslash: refuse it rather than read
    // pictures from a folder nobody chose.
    if (folder.empty() || folder.back() != L'\\') {
        WriteLog(L"Skin folder longer than 259 characters refused");
        return L"";
    }
    return folder;
}

std::wstring FixedSkinFolder() { return JoinSkinPath(ProgramDir, L"skins\\"); }

std::wstring JoinSkinPath(const std::wstring& folder, const wchar_t* name) {
    if (!name || folder.empty()) return L"";  // an empty folder is a refused one, never the current directory
    std::wstring path = folder + name;
    if (path.size() > 259) {
        WriteLog(L"Skin path longer than 259 characters refused: %ls", name);
        return L"";
    }
    return path;
}

SkinImagePtr LoadSkinImage(const wchar_t* name) { return SkinImage::Load(JoinSkinPath(GetSkinFolder(), name)); }

SkinImagePtr LoadFixedSkinImage(const wchar_t* name) {
    return SkinImage::Load(JoinSkinPath(FixedSkinFolder(), name));
}
