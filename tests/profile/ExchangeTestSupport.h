#pragma once
// Records, macros and files for the exchange tests.

#include <windows.h>

#include <string>
#include <vector>

#include "app/FixedText.h"
#include "config/GlobalVars.h"
#include "records/KeyInfo.h"
#include "macro/MacroList.h"
#include "profile/ExchangeImage.h"
#include "profile/ProList.h"

namespace storetest {

inline StMacro MakeMacro(const wchar_t* name, uint32_t id) {
    StMacro macro;
    NewMacro(&macro, name);
    macro.id = id;
    macro.events[0] = MacroEvent{65, 0, 1, 30};
    macro.events[1] = MacroEvent{65, 0, 0, 0};
    return macro;
}

inline KeyInfo MacroKey(uint8_t kind, uint32_t id) {
    KeyInfo key{};
    key.FunID = MakeFunID(kind, 1);
    key.MacroID = id;
    return key;
}

// Configured defaults that name their place: mouse key list entry i has function code 100 + i, keyboard
// key i code 300 + i.
inline void FillConfiguredKeys() {
    for (int i = 0; i < int(std::size(gVar.ms.MsKeyList)); ++i)
        gVar.ms.MsKeyList[i].FunID = MakeFunID(kCatMouseButton, 100 + i);
    for (int i = 0; i < int(std::size(gVar.kb.defKEY)); ++i)
        gVar.kb.defKEY[i].FunID = MakeFunID(kCatKeyboardKey, 300 + i);
}

inline ProfileRecord EmptyProfile(const wchar_t* name, uint32_t id) {
    ProfileRecord rec{};
    rec.magic = kProfileMagic;
    rec.id = id;
    CopyText(rec.name, name);
    return rec;
}

// Every file below `folder` (ending in a backslash), as paths relative to it.
inline void ListFiles(const std::wstring& folder, const std::wstring& relative, std::vector<std::wstring>* out) {
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + relative + L"*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(folder, relative + name + L"\\", out);
        else
            out->push_back(relative + name);
    } while (FindNextFileW(find, &found));
    FindClose(find);
}

inline std::vector<std::wstring> FilesBelow(const std::wstring& folder) {
    std::vector<std::wstring> files;
    ListFiles(folder, L"", &files);
    return files;
}

} // namespace storetest
