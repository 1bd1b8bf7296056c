#pragma once
// What the exchange commands share with the main window: the owner of their boxes and dialogs, and the
// open/save request of an exchange file kind.

#include <string>

#include "ui/commands/ProfileCommands.h"
#include "ui/controls/FileDialogs.h"

inline HWND ExchangeOwner() {
    return ProfileHooks().owner;
}

// The request for files of `extension` ("bkm", "kyg"): default extension ".bkm", filter "bkm(*.bkm)|*.bkm|",
// pattern "*.bkm".
inline FileDialogRequest ExchangeFileRequest(const std::wstring& extension) {
    FileDialogRequest request;
    request.owner = ExchangeOwner();
    request.defaultExt = L"." + extension;
    request.filter = extension + L"(*." + extension + L")|*." + extension + L"|";
    request.pattern = L"*." + extension;
    return request;
}
