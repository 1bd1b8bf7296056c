/*
 * Provides the windows suite's helpers: simulator commands and memory dumps, messages that stand
 * in for clicks and key presses on the main window, a timer-driven watch for this process's
 * windows, and the fixture that rebuilds start-up state and runs the main window modally. SetUp
 * sends the program's debug output into a line list guarded by a mutex, points the simulator at
 * the fixture's state folder and resets it, then repeats the start-up steps in order. TearDown
 * undoes these. Run starts the script from inside the dialog's own message loop once start-up has
 * finished, and schedules a forced close after 60 s.
 */
#include "windows/WindowsTestSupport.h"

#include "controls/ControlsTestSupport.h"

#include <map>
#include <memory>
#include <mutex>

#include "app/FixedText.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "app/UiFont.h"
#include "config/DeviceSections.h"
#include "config/GlobalVars.h"
#include "config/Options.h"
#include "config/SensorTable.h"
#include "devsim/DevSimControlApi.h"
#include "macro/MacroLibraryLoad.h"
#include "profile/ProList.h"
#include "text/UiText.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/windows/TesselDlg.h"
#include "ui/framework/MessagePump.h"

namespace windowstest {

namespace {

// The log as the program's threads write it (the window thread, apply threads, monitor threads).
std::mutex g_logLock;
std::vector<std::wstring> g_logLines;

void CaptureLog(const wchar_t* text) {
    std::lock_guard<std::mutex> guard(g_logLock);
    std::wstring line = text;
    // A line beginning with "QX  " loses those four characters, so tests compare lines without the
    // log's prefix.
    if (line.rfind(L"QX  ", 0) == 0) line.erase(0, 4);
    g_logLines.push_back(line);
}

} // namespace

bool PumpUntil(const std::function<bool()>& ready, DWORD timeoutMs) {
    return PumpMessagesUntil(ready, timeoutMs);
}

bool Sim(const std::wstring& command, std::wstring* reply) {
    return DevSimCommand(command, reply);
}

// Reads the number that follows "debounce " in the status reply, skipping its 9 characters; for
// example "... debounce 8 ..." gives 8. A failed command or an absent word gives -1.
int SimulatedDebounce() {
    std::wstring status;
    if (!Sim(L"status", &status)) return -1;
    size_t at = status.find(L"debounce ");
    return at == std::wstring::npos ? -1 : _wtoi(status.c_str() + at + 9);
}

std::vector<uint8_t> SimDump(const std::wstring& device, const std::wstring& block) {
    std::wstring reply;
    std::vector<uint8_t> bytes;
    if (!Sim(L"dump " + device + L" " + block, &reply)) return bytes;
    // The reply is read as two-digit hex pairs with whitespace skipped; for example "0A ff" gives
    // {0x0A, 0xFF}. The loop stops when fewer than two characters remain, so a lone trailing
    // character is ignored.
    for (size_t i = 0; i + 1 < reply.size();) {
        if (iswspace(reply[i])) {
            ++i;
            continue;
        }
        bytes.push_back(static_cast<uint8_t>(std::stoul(reply.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return bytes;
}

HTREEITEM DeviceItem(CTesselDlg& dlg, DeviceKind kind) {
    HTREEITEM found = nullptr;
    dlg.DeviceList().ForEachChild(
        nullptr,
        [&](HTREEITEM item, TreeItemRecord* record, const std::wstring&) {
            // The callback returns nonzero once the entry whose item data equals the kind has been
            // found.
            if (record->nData == static_cast<DWORD_PTR>(kind)) found = item;
            return found ? 1 : 0;
        },
        false);
    return found;
}

// What the device list does when an entry is clicked: select it, then tell the main window.
void ClickDevice(CTesselDlg& dlg, DeviceKind kind) {
    HTREEITEM item = DeviceItem(dlg, kind);
    ASSERT_NE(item, nullptr);
    dlg.DeviceList().SelectItem(item);
    SendMessageW(dlg.m_hWnd, kMsgTreeItemClick, kIdDeviceList, reinterpret_cast<LPARAM>(item));
}

void Click(CTesselDlg& dlg, UINT id) {
    HWND button = GetDlgItem(dlg.m_hWnd, static_cast<int>(id));
    ASSERT_NE(button, nullptr) << "control " << id;
    SendMessageW(dlg.m_hWnd, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

void PressKey(CTesselDlg& dlg, HWND target, UINT vk) {
    for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        // The key-up lParam sets the previous-state and transition bits and a repeat count of 1.
        // The key-down lParam carries only the repeat count.
        MSG msg{target, message, vk, message == WM_KEYUP ? LPARAM(0xC0000001) : LPARAM(1), GetTickCount(), {}};
        // A message taken by the window's own key handling or by the dialog manager goes no
        // further, as in the real loop.
        if (static_cast<CWnd&>(dlg).PreTranslateMessage(&msg)) continue;
        if (IsDialogMessageW(dlg.m_hWnd, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // Pumping for 20 ms lets messages posted by the key handling run before the caller checks the
    // result.
    PumpMessagesFor(20);
}

HWND FindOwnWindow(const wchar_t* title, const wchar_t* className) {
    HWND window = nullptr;
    // Walks every top-level window with a matching title and class. Only a visible one owned by
    // this process counts.
    while ((window = FindWindowExW(nullptr, window, className, title)) != nullptr) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId() && IsWindowVisible(window)) return window;
    }
    return nullptr;
}

namespace {
struct WatchState {
    std::wstring title;
    std::wstring className;
    std::function<void(HWND)> onFirstSight;
    bool seen = false;
};
// The timer callback receives only the timer id, so each watch's state lives in this map under
// that id.
std::map<UINT_PTR, WatchState>& Watches() {
    static std::map<UINT_PTR, WatchState> watches;
    return watches;
}
void CALLBACK CheckWatch(HWND, UINT, UINT_PTR id, DWORD) {
    auto found = Watches().find(id);
    // After the first sighting the callback returns at once, so onFirstSight runs at most once per
    // watch.
    if (found == Watches().end() || found->second.seen) return;
    WatchState& watch = found->second;
    HWND window = FindOwnWindow(watch.title.c_str(), watch.className.empty() ? nullptr : watch.className.c_str());
    if (!window) return;
    watch.seen = true;
    if (watch.onFirstSight) watch.onFirstSight(window);
}
} // namespace

WindowWatch::WindowWatch(const wchar_t* title, const wchar_t* className, std::function<void(HWND)> onFirstSight)
    : m_timer(SetTimer(nullptr, 0, 20, &CheckWatch)) {
    WatchState& watch = Watches()[m_timer];
    watch.title = title ? title : L"";
    watch.className = className ? className : L"";
    watch.onFirstSight = std::move(onFirstSight);
}

WindowWatch::~WindowWatch() {
    // The timer is killed before its entry is erased, so no further tick looks the entry up.
    KillTimer(nullptr, m_timer);
    Watches().erase(m_timer);
}

bool WindowWatch::seen() const {
    auto found = Watches().find(m_timer);
    return found != Watches().end() && found->second.seen;
}

void MainWindowTest::SetUp() {
    {
        std::lock_guard<std::mutex> guard(g_logLock);
        g_logLines.clear();
    }
    SetDebugOutput(&CaptureLog);
    SetEnvironmentVariableW(L"TESSEL_DEVSIM", nullptr);
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", simState.path().c_str());
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_TRACE", simState.file(L"trace.txt").c_str());
    // Every later step needs the simulator, so a failed reset ends the test here.
    ASSERT_TRUE(Sim(L"reset")) << "Hidbase.dll beside the tests must be the device simulator";

    // The start-up sequence of the program, with the shipped cfg.ini of the staged program folder.
    SetProgramDir(testsupport::ExecutableFolder());
    BuildSensorTable();
    ReadOptions();
    DebugLevel = 1; // the log goes to the debugger sink, which this suite captures
    InitLog();
    CopyText(UserDataDir, userData.path().c_str());
    LoadKeyTables();
    SetMacroLimits();
    ReadUserChoices();
    // A title of its own, so that windows of other test processes are never mistaken for ours.
    swprintf(gVar.pszTitle, 100, L"TesselWindows%lu", GetCurrentProcessId());
    swprintf(gVar.VersionLabel, 50, L"%ls %ls", UiText.tc_version.c_str(), gVar.Ver);
    LoadMenuLibrary();
    // UiFont outlives a single test, so the font is created only by the first test that needs it.
    if (!UiFont) CreateUiFont(gVar.FontName, gVar.FontSize, AllUiTexts());
}

void MainWindowTest::ReadUserChoices() {
    ReadLanguageAndSkins();
    const ListEntry* language = SelectedLanguage();
    // With no selected language, the English texts are loaded.
    std::wstring texts =
        std::wstring(ProgramDir) + L"Text\\" + (language ? language->folder : L"English") + L"\\text.xml";
    LoadUiTexts(texts.c_str());
    // As at start-up: the UI font gets a face that has the characters of the language.
    if (UiFont) ChooseUiFontFor(AllUiTexts());
}

void MainWindowTest::TearDown() {
    // The log sink is detached first, so writes during cleanup do not reach the captured lines.
    SetDebugOutput(nullptr);
    RemoveAllProfiles();
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_TRACE", nullptr);
    Sim(L"reset");
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", nullptr);
}

INT_PTR MainWindowTest::Run(const std::function<void(CTesselDlg&)>& script) {
    CTesselDlg dlg;
    bool finished = false;
    // The watchdog may fire long after this run: it only sees the window while the run lasts.
    auto running = std::make_shared<HWND>(nullptr);
    // The script starts once the device search at start has ended and the macro libraries are in.
    auto started = [&] {
        // With no window, started holds at once, so the script callback runs, skips the script and
        // still sets finished.
        if (!dlg.m_hWnd) return true;
        if (startBeforeSearchEnds) return IsWindowVisible(dlg.m_hWnd) != FALSE;
        return dlg.StartupDone() && !MacroLibrariesLoadingHere();
    };
    controlstest::AfterDelay(100, [&, started] {
        controlstest::When(started, [&] {
            *running = dlg.m_hWnd;
            if (dlg.m_hWnd) script(dlg);
            finished = true;
            // The close is posted rather than sent, so the script's own call stack unwinds before
            // the window ends.
            if (dlg.m_hWnd && !keepOpenAfterScript) PostMessageW(dlg.m_hWnd, WM_CLOSE, 0, 0);
        }, 20000);
    });
    controlstest::AfterDelay(60000, [running] {
        // The shared pointer is copied into the lambda, so a late firing after Run has returned
        // sees null and does nothing.
        if (!*running || !IsWindow(*running)) return;
        ADD_FAILURE() << "the main window was still open after 60 s";
        PostMessageW(*running, WM_CLOSE, 0, 0);
    });
    INT_PTR result = dlg.DoModal();
    *running = nullptr;
    // A window that ended during its initialisation never ran the script.
    if (!finished) PumpUntil([&] { return finished; }, 500);
    return result;
}

std::vector<std::wstring> MainWindowTest::LogLines() const {
    std::lock_guard<std::mutex> guard(g_logLock);
    return g_logLines;
}

bool MainWindowTest::Logged(const std::wstring& line) const {
    return LogIndex(line) >= 0;
}

int MainWindowTest::LogIndex(const std::wstring& start, int from) const {
    // Scanning a copy taken under the lock keeps the mutex free while log-writing threads go on.
    std::vector<std::wstring> lines = LogLines();
    // A negative from is treated as 0. A line matches when it begins with start.
    for (size_t i = static_cast<size_t>(from < 0 ? 0 : from); i < lines.size(); ++i)
        if (lines[i].rfind(start, 0) == 0) return static_cast<int>(i);
    return -1;
}

} // namespace windowstest
