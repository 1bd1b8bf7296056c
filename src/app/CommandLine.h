#pragma once
// The program's command line: --profile "<name>" (switch to that profile and apply it), --tray (start
// hidden in the tray) and --help. The text is split as the system's C runtime splits it (quotes group,
// backslashes before a quote escape it); anything the program does not know is refused with a reason, so
// a mistyped shortcut or script changes nothing.

#include <string>
#include <vector>

// The longest profile name the store keeps (the rest of a longer one would be cut off); a longer name
// can name no profile and is refused as such.
inline constexpr size_t kCommandLineNameMax = 19;

enum class CommandLineError {
    None,
    UnclosedQuote,  // a quote opened and never closed
    UnknownOption,  // detail: the option
    MissingName,    // --profile without a name after it
    EmptyName,      // --profile ""
    NameTooLong,    // detail: the name cut to its first 40 characters
    RepeatedOption, // detail: the option
    UnexpectedText, // a word that is no option, detail: the word
};

struct CommandLineOptions {
    bool help = false;
    bool tray = false;
    bool hasProfile = false;
    std::wstring profile;
    CommandLineError error = CommandLineError::None;
    std::wstring detail; // what the error is about (shown to the user)
    bool ok() const { return error == CommandLineError::None; }
    // Nothing asked for: the plain start.
    bool plain() const { return ok() && !help && !tray && !hasProfile; }
};

// Splits the command line after the program's name (as WinMain receives it) into words. False when a
// quote is left open.
bool SplitCommandLine(const wchar_t* text, std::vector<std::wstring>* words);
// Reads the options from the command line after the program's name.
CommandLineOptions ParseCommandLine(const wchar_t* text);

// The options this copy of the program was started with (set once at start-up).
extern CommandLineOptions g_CommandLine;

// A second copy started with --profile hands the name to the running copy by WM_COPYDATA: dwData is this
// tag, the data the name in UTF-16 without its terminating zero. The running copy answers with a reply.
inline constexpr unsigned long long kProfileRequestTag = 0x54534C50;
enum ProfileRequestReply : long long {
    kProfileRequestRefused = 0, // not a request this program understands
    kProfileRequestDone = 1,    // switched and applied
    kProfileRequestUnknown = 2, // no profile has that name; nothing changed
};
