#include "ui/windows/TrayNotice.h"

#include "config/ValueReaders.h"
#include "text/UiText.h"
#include "ui/windows/TrayIcon.h"

namespace {
constexpr wchar_t kToldKey[] = L"TrayTold";
} // namespace

void TellAboutTrayOnce(CTrayIcon& tray) {
    const std::wstring choices = LangFilePath();
    if (ReadIniInt(L"OPT", kToldKey, 0, choices.c_str()) != 0) return;
    if (!tray.Exists()) return; // without an icon there is nothing to point at; tell the next time
    tray.ShowBalloon(UiText.tc_tray_told.c_str());
    WriteOption(kToldKey, choices.c_str(), 1);
}
