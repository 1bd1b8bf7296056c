/*
 * Gives each device test a simulator whose device set, state and trace live in a temporary folder,
 * plus helpers to inspect what the simulator and the log recorded. The constructor merges the
 * caller's extra INI lines into the base set, writes the result, points the three TESSEL_DEVSIM
 * variables at the folder and then sends "reset"; the destructor clears the variables around a
 * second reset. The trace helpers reread the trace file on every call, so they see lines written
 * by other threads up to that moment. ConfigureDevices sets the program's globals to the same ids
 * and passwords, and MessageWindow pumps posted messages for the notification tests.
 */
#include "SimSession.h"

#include <cstring>

#include "app/FixedText.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/hid/HidDev.h"
#include "device/hid/MouseReported.h"
#include "devsim/DevSimControlApi.h"

namespace devtest {

namespace {
// Every line ends in \r\n and each header is unique text, because the merge below looks for
// section + "\r\n", "\r\n[" and "\r\n" + key + "=". "[kb]\r\n" does not match inside "[kb2]\r\n",
// so the two keyboard sections stay apart.
const wchar_t kBaseIni[] =
    L"[devsim]\r\nCfgIni=none\r\n"
    L"[mouse]\r\nPresent=1\r\nPlugged=1\r\nVID=0x258A\r\nPID=0x1007\r\nProduct=Tessel Mouse\r\n"
    L"Password=11,22,33,44\r\nSensor=0x3050\r\nMode=1\r\nDebounce=4\r\n"
    L"[kb]\r\nPresent=1\r\nPlugged=1\r\nVID=0x258A\r\nPID=0x0016\r\nProduct=Tessel Keyboard\r\n"
    L"[kbmon]\r\nPresent=1\r\nPlugged=1\r\nVID=0x258A\r\nPID=0x0016\r\nSwitchKeys=04,05,06\r\n"
    L"[kb2]\r\nPresent=1\r\nPlugged=1\r\nVID=0x258A\r\nPID=0x0020\r\nProduct=Tessel Keyboard\r\n"
    L"[pad]\r\nPresent=1\r\nPlugged=1\r\nVID=0x258A\r\nPID=0x1010\r\nProduct=Tessel Pad\r\nPassword=5a,a5\r\n";

// A final line without \n is kept, a trailing \r is dropped and empty lines are skipped, e.g. "1
// a\r\n\r\n2 b" gives {"1 a", "2 b"}.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
} // namespace

SimSession::SimSession(const std::wstring& extraIni) {
    // The profile-string reader takes the first value of a key, so the extra keys replace the base ones
    // in place (or join their section) rather than being appended.
    std::wstring ini = kBaseIni;
    // Holds the last header line seen. Keys before any header search for just "\r\n", which first
    // matches the end of "[devsim]", so they land in that section.
    std::wstring section;
    size_t start = 0;
    while (start < extraIni.size()) {
        size_t end = extraIni.find(L'\n', start);
        if (end == std::wstring::npos) end = extraIni.size();
        std::wstring line = extraIni.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        if (line.empty()) continue;
        if (line[0] == L'[') {
            section = line;
            continue;
        }
        // The key is the text before '='; a line without '=' uses the whole line as its key.
        std::wstring key = line.substr(0, line.find(L'='));
        // Example: "[mouse]\nPlugged=0\n" finds "[mouse]\r\n", sets sectionEnd to the start of
        // "[kb]", finds "\r\nPlugged=" before it and turns "Plugged=1" into "Plugged=0".
        size_t at = ini.find(section + L"\r\n");
        size_t next = ini.find(L"\r\n[", at + 1);
        // next + 2 skips the \r\n, so an inserted line becomes the section's last line; for the
        // last section it is the end of the text, which already ends in \r\n.
        size_t sectionEnd = next == std::wstring::npos ? ini.size() : next + 2;
        size_t keyAt = ini.find(L"\r\n" + key + L"=", at);
        // A key found past sectionEnd belongs to a later section (PID exists in every one), so it
        // is appended here instead of overwriting another device.
        if (keyAt != std::wstring::npos && keyAt < sectionEnd) {
            size_t lineEnd = ini.find(L"\r\n", keyAt + 2);
            // Replaces the whole "key=value" text between the two line ends, leaving both \r\n in
            // place.
            ini.replace(keyAt + 2, lineEnd - keyAt - 2, line);
        } else {
            ini.insert(sectionEnd, line + L"\r\n");
        }
    }
    testsupport::WriteFileText(folder.file(L"devsim.ini"), ini);
    SetEnvironmentVariableW(L"TESSEL_DEVSIM", folder.file(L"devsim.ini").c_str());
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", folder.path().c_str());
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_TRACE", folder.file(L"trace.txt").c_str());
    // Sent only after all three variables are set.
    Command(L"reset");
}

SimSession::~SimSession() {
    // The next session starts from its own configuration; this one's trace and state go with the folder.
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_TRACE", nullptr);
    Command(L"reset");
    SetEnvironmentVariableW(L"TESSEL_DEVSIM", nullptr);
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", nullptr);
}

bool SimSession::Command(const std::wstring& command, std::wstring* reply) {
    return DevSimCommand(command, reply);
}

// Each line is "<ms> <text>", e.g. "120 mouse cmd open ok" gives {120, "mouse cmd open ok"}. A
// line without a space gets empty text, and stoull throws if the line does not start with digits.
std::vector<SimSession::TimedLine> SimSession::TimedTrace() const {
    std::vector<TimedLine> out;
    for (const std::string& line : SplitLines(testsupport::ReadFileBytes(folder.file(L"trace.txt")))) {
        size_t space = line.find(' ');
        out.push_back({std::stoull(line.substr(0, space)), space == std::string::npos ? "" : line.substr(space + 1)});
    }
    return out;
}

std::vector<std::string> SimSession::Trace() const {
    std::vector<std::string> out;
    for (const TimedLine& line : TimedTrace())
        out.push_back(line.text);
    return out;
}

// Counts exact whole-line matches, reading the file afresh on each call.
size_t SimSession::TraceCount(const std::string& line) const {
    size_t count = 0;
    for (const std::string& traced : Trace())
        if (traced == line) ++count;
    return count;
}

// Polls up to 200 times, 10 ms apart. Once the count reaches the target it returns whether it is
// exactly equal, so too many lines fail at once instead of waiting out the time.
bool SimSession::WaitForTraceCount(const std::string& line, size_t count) const {
    for (int i = 0; i < 200; ++i) {
        if (TraceCount(line) >= count) return TraceCount(line) == count;
        Sleep(10);
    }
    return false;
}

void SimSession::ClearTrace() const {
    DeleteFileW(folder.file(L"trace.txt").c_str());
}

void ConfigureDevices(int levels, int modes) {
    ClearGlobalVars();
    BuildSensorTable();
    gVar.ms.VID = 0x258A;
    gVar.ms.PID = 0x1007;
    CopyText(gVar.ms.USBString, L"Tessel Mouse");
    const uint8_t mousePassword[4] = {0x11, 0x22, 0x33, 0x44};
    memcpy(gVar.ms.PSD, mousePassword, 4);
    gVar.ms.Sensor = 0x3050;
    gVar.ms.Sensors[0].Sensor = 0x3050;
    gVar.ms.Sensors[0].DM = levels;
    gVar.ms.Sensors[0].nModeNum = modes;
    set_cur_sensor(0x3050);
    gVar.ms.KeySwKbVID = 0x258A;
    gVar.ms.KeySwKbPID = 0x0016;
    gVar.kb.VID = 0x258A;
    gVar.kb.PID = 0x0016;
    CopyText(gVar.kb.USBString, L"Tessel Keyboard");
    gVar.pad.VID = 0x258A;
    gVar.pad.PID = 0x1010;
    gVar.pad.PSD[0] = 0x5A;
    gVar.pad.PSD[1] = 0xA5;
    // -1 marks the mode and the per-mode DPI and LOD levels as not yet reported by the device.
    g_nCurMode = -1;
    for (int i = 0; i < kMouseModeCount; ++i)
        g_nCurDpiLevel[i] = g_nCurLODLevel[i] = -1;
    g_nDebounce = 5;
}

std::vector<std::wstring> LogLines() {
    std::vector<std::wstring> out;
    for (const std::wstring& line : testsupport::DebugOutputRecorder::lines())
        out.push_back(line.rfind(L"QX  ", 0) == 0 ? line.substr(4) : line);
    return out;
}

bool Logged(const std::wstring& line) {
    for (const std::wstring& logged : LogLines())
        if (logged == line) return true;
    return false;
}

MessageWindow::MessageWindow() {
    // HWND_MESSAGE makes a message-only window: it is never shown and gets only messages sent or
    // posted to it.
    m_hwnd = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
}

MessageWindow::~MessageWindow() {
    if (m_hwnd) DestroyWindow(m_hwnd);
}

// Messages before the wanted one are removed, passed to onOther and dispatched, so they are not
// there for a later Wait. The unsigned subtraction of tick counts stays correct across a
// GetTickCount wrap. MsgWaitForMultipleObjects with no handles sleeps at most 10 ms, or less when
// a message arrives.
bool MessageWindow::Wait(UINT message, DWORD timeoutMs, WPARAM* wParam) {
    DWORD start = GetTickCount();
    MSG msg;
    for (;;) {
        while (PeekMessageW(&msg, m_hwnd, 0, 0, PM_REMOVE)) {
            if (msg.message == message) {
                if (wParam) *wParam = msg.wParam;
                return true;
            }
            if (onOther) onOther(msg);
            DispatchMessageW(&msg);
        }
        if (GetTickCount() - start >= timeoutMs) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

} // namespace devtest
