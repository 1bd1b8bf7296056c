/*
 * Carries out profile requests from this copy's --profile option and from a second copy's
 * WM_COPYDATA message. Both paths go through SwitchToNamed, which switches to the profile, applies
 * it and saves the store. It also builds the texts shown for command-line faults, for an unknown
 * profile and for help, from UiText entries.
 */
#include "ui/windows/CommandLineRequests.h"

#include "app/CommandLine.h"
#include "app/Log.h"
#include "profile/ProList.h"
#include "profile/ProfileFile.h"
#include "text/TextFill.h"
#include "text/UiText.h"
#include "ui/commands/ProfileSwitch.h"
#include "ui/controls/MessageBoxes.h"

namespace {

// Switches and keeps the choice: a profile asked for by name is the user's, remembered for the next start.
LRESULT SwitchToNamed(const std::wstring& name) {
    // An unknown name is only logged; the reply tells the caller.
    ProfileRecord* profile = ProfileNamed(name);
    if (!profile) {
        WriteLog(L"Command line: no profile named %s", name.c_str());
        return kProfileRequestUnknown;
    }
    // A failed switch is reported as unknown too, and nothing is saved.
    if (!SwitchAndApplyProfile(profile->id)) return kProfileRequestUnknown;
    SaveProfileStore();
    return kProfileRequestDone;
}

} // namespace

LRESULT OnProfileRequest(const COPYDATASTRUCT* data) {
    // A null request, a wrong tag or missing data is refused before any text is read.
    if (!data || data->dwData != kProfileRequestTag || !data->lpData) return kProfileRequestRefused;
    const size_t chars = data->cbData / sizeof(wchar_t);
    // The byte count must be whole wide characters, between 1 and kCommandLineNameMax. The name is
    // built from exactly that count, so no terminator is needed; for example, 10 bytes give 5
    // characters.
    if (data->cbData % sizeof(wchar_t) || chars == 0 || chars > kCommandLineNameMax) return kProfileRequestRefused;
    return SwitchToNamed(std::wstring(static_cast<const wchar_t*>(data->lpData), chars));
}

void RunStartupProfileRequest(HWND owner) {
    if (!g_CommandLine.hasProfile) return;
    // Any reply other than done shows the unknown-profile text over owner.
    if (SwitchToNamed(g_CommandLine.profile) != kProfileRequestDone)
        ShowMessage(UnknownProfileText(g_CommandLine.profile), owner);
}

std::wstring CommandLineProblemText(const CommandLineOptions& options) {
    std::wstring reason;
    switch (options.error) {
    case CommandLineError::None:
        return {};
    case CommandLineError::UnclosedQuote:
        reason = UiText.tc_follow(16);
        break;
    case CommandLineError::UnknownOption:
        reason = FillText(UiText.tc_follow(17), {options.detail});
        break;
    case CommandLineError::MissingName:
        reason = UiText.tc_follow(18);
        break;
    case CommandLineError::EmptyName:
        reason = UiText.tc_follow(19);
        break;
    case CommandLineError::NameTooLong:
        reason = UiText.tc_follow(20);
        break;
    case CommandLineError::RepeatedOption:
        reason = FillText(UiText.tc_follow(21), {options.detail});
        break;
    case CommandLineError::UnexpectedText:
        reason = FillText(UiText.tc_follow(22), {options.detail});
        break;
    }
    // Each reason is wrapped in the general fault text. CommandLineError::None returns an empty
    // string.
    return FillText(UiText.tc_follow(15), {reason});
}

std::wstring UnknownProfileText(const std::wstring& name) {
    return FillText(UiText.tc_follow(11), {name});
}

std::wstring CommandLineHelpText() {
    return UiText.tc_follow(25) + L": Tessel.exe [--profile \"<name>\"] [--tray] [--help]\r\n\r\n" +
           L"  --profile \"<name>\"   " + UiText.tc_follow(12) + L"\r\n" + L"  --tray               " +
           UiText.tc_follow(13) + L"\r\n" + L"  --help               " + UiText.tc_follow(14) + L"\r\n";
}
