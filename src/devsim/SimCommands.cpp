/*
 * Turns one control line into a Simulator call. The line is split into words, and the verbs that
 * take no device (help, status, reset, trace clear, flush, sensor) are handled first. After that
 * the second word must name a device, and each remaining verb is matched together with its word
 * count and parsed numbers. A line that matches nothing, or whose arguments do not parse, gets the
 * problem followed by the help text and a false result. Otherwise the result is the Simulator
 * method's own success, and the reply holds its text.
 */
#include "devsim/SimCommands.h"

#include "devsim/SimText.h"
#include "devsim/Simulator.h"

// Has to be kept in step by hand with the verbs that RunSimCommand matches.
const wchar_t kSimCommandHelp[] =
    L"devices: mouse kb kb2 pad kbmon\n"
    L"  press mouse dpi|mode|rate        press a mouse button (input report 7)\n"
    L"  press kbmon <set 0-2>            press a key-set switch key (consumer report)\n"
    L"  input <device> <hex bytes>       send a raw input report to the device's readers\n"
    L"  unplug|plug <device>             take the device off the bus or bring it back\n"
    L"  fail <device> <count> <error>    fail the next feature exchanges with a system error code\n"
    L"  delay <device> <ms>              answer every feature exchange late (0 ends it)\n"
    L"  garbage <device> <count>         scramble the next replies and input reports\n"
    L"  short <device> <count>           cut the next replies and input reports short\n"
    L"  password <device> <hex bytes>    change the device's password\n"
    L"  sensor <code>                    change the sensor code the mouse reports\n"
    L"  product <device> <text>          change the USB product string\n"
    L"  factory <device>                 put the device's memory back to its factory state\n"
    L"  dump <device> <block>            print a memory block as hex\n"
    L"  poke <device> <block> <offset> <hex bytes>   change bytes of a memory block\n"
    L"  reset                            read the configuration and the state folder again\n"
    L"  flush                            write changed memory to the state folder now\n"
    L"  trace clear                      empty the trace file\n"
    L"  status                           plugged state, faults and memory of every device\n";

namespace {

// Always returns false, so a parse failure can be returned directly as the command's result.
bool Usage(std::wstring* reply, const std::wstring& problem) {
    *reply = problem + L"\n" + kSimCommandHelp;
    return false;
}

// The text after the first `words` words of the line.
std::wstring RestOfLine(const std::wstring& line, size_t words) {
    // Example: for L"product mouse My Mouse" with words 2, the loop stops at index 13 after
    // "mouse", the final skip lands on 14, and the result is L"My Mouse" with its inner space
    // kept. A line with fewer words gives L"".
    size_t at = 0;
    for (size_t w = 0; w < words; ++w) {
        at = line.find_first_not_of(L" \t", at);
        at = line.find_first_of(L" \t", at);
        if (at == std::wstring::npos) return L"";
    }
    at = line.find_first_not_of(L" \t", at);
    return at == std::wstring::npos ? L"" : line.substr(at);
}

} // namespace

bool RunSimCommand(Simulator& sim, const std::wstring& line, std::wstring* reply) {
    std::vector<std::wstring> words = SplitWords(line);
    if (words.empty()) return Usage(reply, L"no command");
    const std::wstring& verb = words[0];
    if (verb == L"help") {
        *reply = kSimCommandHelp;
        return true;
    }
    if (verb == L"status") {
        *reply = sim.Status();
        return true;
    }
    if (verb == L"reset") {
        sim.Reset();
        *reply = L"configuration and state read again";
        return true;
    }
    if (verb == L"trace" && words.size() == 2 && words[1] == L"clear") {
        sim.ClearTrace();
        *reply = L"trace emptied";
        return true;
    }
    if (verb == L"flush") {
        sim.FlushState();
        *reply = L"state written";
        return true;
    }
    if (verb == L"sensor") {
        unsigned long code = 0;
        // Only the parse is checked here; SetSensorCode refuses values outside 0 to 63.
        if (words.size() != 2 || !ParseUnsigned(words[1], &code)) return Usage(reply, L"sensor <code>");
        return sim.SetSensorCode(static_cast<int>(code), reply);
    }

    SimDeviceKind kind;
    if (words.size() < 2 || !SimDeviceKindFromName(words[1], &kind))
        return Usage(reply, words.size() < 2 ? verb + L": which device?" : L"unknown device " + words[1]);
    // Scratch values shared by the verb tests below. When a verb's word count or parse does not
    // match, the line falls through to the next test and finally to Usage.
    unsigned long number = 0, second = 0;
    SimBytes bytes;
    // A press with a missing or extra word ends at the final "cannot read" reply.
    if (verb == L"press" && words.size() == 3) return sim.Press(kind, words[2], reply);
    if (verb == L"input" && ParseHexBytes(words, 2, &bytes)) return sim.SendInput(kind, bytes, reply);
    if ((verb == L"unplug" || verb == L"plug") && words.size() == 2)
        return sim.SetPlugged(kind, verb == L"plug", reply);
    // The two numbers are the count of exchanges to fail and the system error code they fail with.
    // The lambdas capture the parsed numbers by reference, which works because ChangeFaults calls
    // them before it returns.
    if (verb == L"fail" && words.size() == 4 && ParseUnsigned(words[2], &number) && ParseUnsigned(words[3], &second))
        return sim.ChangeFaults(
            kind,
            [&](SimFaults& f) {
                f.failCount = static_cast<int>(number);
                f.failError = second;
            },
            reply);
    if (verb == L"delay" && words.size() == 3 && ParseUnsigned(words[2], &number))
        return sim.ChangeFaults(
            kind, [&](SimFaults& f) { f.delayMs = number; }, reply);
    if (verb == L"garbage" && words.size() == 3 && ParseUnsigned(words[2], &number))
        return sim.ChangeFaults(
            kind, [&](SimFaults& f) { f.garbageCount = static_cast<int>(number); }, reply);
    if (verb == L"short" && words.size() == 3 && ParseUnsigned(words[2], &number))
        return sim.ChangeFaults(
            kind, [&](SimFaults& f) { f.shortCount = static_cast<int>(number); }, reply);
    if (verb == L"password" && ParseHexBytes(words, 2, &bytes)) return sim.SetPassword(kind, bytes, reply);
    // The product text is cut from the raw line rather than taken from the split words, so spaces
    // inside it survive.
    if (verb == L"product" && words.size() >= 3) return sim.SetProduct(kind, RestOfLine(line, 2), reply);
    if (verb == L"factory" && words.size() == 2) return sim.FactoryReset(kind, reply);
    if (verb == L"dump" && words.size() == 3) return sim.Dump(kind, words[2], &bytes, reply);
    // The block is the third word, the offset the fourth, and the bytes start at the fifth; Poke
    // checks the offset and length against the block size.
    if (verb == L"poke" && words.size() >= 5 && ParseUnsigned(words[3], &number) && ParseHexBytes(words, 4, &bytes))
        return sim.Poke(kind, words[2], number, bytes, reply);
    return Usage(reply, L"cannot read: " + line);
}
