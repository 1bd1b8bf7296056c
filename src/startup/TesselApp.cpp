#include "startup/TesselApp.h"

#include <gdiplus.h>

#include <string>

#include "app/CommandLine.h"
#include "app/ConfigMessageBatch.h"
#include "app/DpiScaling.h"
#include "app/FixedText.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "app/UiFont.h"
#include "config/DeviceSections.h"
#include "config/GlobalVars.h"
#include "config/Options.h"
#include "config/SensorTable.h"
#include "macro/MacroCodec.h"
#include "profile/KeyConfigFile.h"
#include "startup/UserReport.h"
#include "text/TextFill.h"
#include "text/UiText.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/windows/CommandLineRequests.h"
#include "ui/windows/TesselDlg.h"

namespace {
constexpr wchar_t kDefaultMutexName[] = L"MUTEX_QX_COMBOCEDAR";
constexpr int kTrayHidden = 1;         // TrayIcon: a tray icon, and the window hidden at start
constexpr UINT kRequestWaitMs = 10000; // the running copy applies while it answers

// Step 16: lets the process see the real display resolution where the system offers it.
void MakeDpiAware() {
    HMODULE user32 = LoadLibraryW(L"User32.dll");
    if (!user32) return;
    using SetAwareFn = BOOL(WINAPI*)();
    auto setAware = reinterpret_cast<SetAwareFn>(GetProcAddress(user32, "SetProcessDPIAware"));
    if (setAware) setAware();
    FreeLibrary(user32);
}

std::wstring TextFilePath() {
    const ListEntry* language = SelectedLanguage();
    if (language) return std::wstring(ProgramDir) + L"Text\\" + language->folder + L"\\text.xml";
    return std::wstring(ProgramDir) + L"text.xml";
}

// The main window of the copy that holds the single-instance mutex. Two copies started together may
// find the other one between taking the mutex and making its window: this copy then waits for that
// window (a few seconds at most), so that the running copy is always asked to show itself.
HWND FindFirstCopyWindow() {
    constexpr int kLooks = 100;
    constexpr DWORD kLookMs = 50;
    if (!gVar.pszTitle[0]) return nullptr;
    for (int look = 0;; ++look) {
        if (HWND first = FindWindowW(nullptr, gVar.pszTitle)) return first;
        if (look == kLooks) return nullptr;
        Sleep(kLookMs);
    }
}

void BuildUserDataDir() {
    std::wstring base = GetShellFolder(ShellFolder::LocalAppData);
    _snwprintf(UserDataDir, 259, L"%ls\\%ls\\", base.c_str(), gVar.appdir);
    UserDataDir[259] = 0;
}
}  // namespace

bool CTesselApp::InitInstance() {
    Gdiplus::GdiplusStartupInput gdiplusInput;
    Gdiplus::GdiplusStartup(&m_gdiplusToken, &gdiplusInput, nullptr);
    m_bWindowCreated = false;

    if (!BuildProgramDir()) return false;
    BuildSensorTable();
    {
        ConfigMessageBatch configMessages;  // one box per kind of fault in the configuration
        ReadOptions();
        UseConfiguredMacroKey();

        BuildUserDataDir();
        CreateDirectoryW(UserDataDir, nullptr);  // one level: only the last folder is created

        if (gVar.MsFw) ReadKeyConfigFile(); // the user's mouse key sets of keycfg.kyg, when there is one
        LoadKeyTables();
        SetMacroLimits();
        ReadLanguageAndSkins();
    }

    LoadUiTexts(TextFilePath().c_str());
    CopyText(gVar.pszTitle, gVar.Title[0] ? gVar.Title : UiText.tc_title.c_str());

    SYSTEMTIME now;
    GetLocalTime(&now);
    WriteLog(L"--------------------------------------------------");
    WriteLog(L"Launch %04d-%d-%d:%dH, Ver=%s, Title=%s", now.wYear, now.wMonth, now.wDay, now.wHour, gVar.Ver,
             gVar.pszTitle);
    if (gVar.Ver[0])
        _snwprintf(gVar.VersionLabel, 49, L"%ls %ls", UiText.tc_version.c_str(), gVar.Ver);

    if (AnswerCommandLine()) return false;
    LoadMenuLibrary();  // the program runs on without it

    const std::wstring& mutexName = UiText.tc_mutex;
    m_hMutex = CreateMutexW(nullptr, FALSE, mutexName.empty() ? kDefaultMutexName : mutexName.c_str());
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        HandToRunningCopy();
        return false;
    }
    if (OsVersionCode() >= 5) MakeDpiAware();
    KeepSkinnedWindowsAtStandardDpi();

    m_bFontRegistered = CreateUiFont(gVar.FontName, gVar.FontSize, AllUiTexts());
    m_bWindowCreated = true;
    {
        CTesselDlg dlg;
        dlg.DoModal();
    }
    return false;
}

bool CTesselApp::AnswerCommandLine() {
    g_CommandLine = ParseCommandLine(m_commandLine.c_str());
    if (!g_CommandLine.ok()) {
        WriteLog(L"Command line refused: %s", m_commandLine.substr(0, 200).c_str());
        ReportToUser(CommandLineProblemText(g_CommandLine), ReportKind::Error);
        return true;
    }
    if (g_CommandLine.help) {
        ReportToUser(CommandLineHelpText(), ReportKind::Information);
        return true;
    }
    if (g_CommandLine.tray) gVar.TrayIcon = kTrayHidden;
    return false;
}

void CTesselApp::HandToRunningCopy() {
    HWND first = FindFirstCopyWindow();
    WriteLog(L"ALREADY_EXISTS, hWnd=%x", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(first)));
    if (!g_CommandLine.hasProfile) {
        // A start into the tray leaves the running copy where it is; a plain start brings it forward.
        if (first && !g_CommandLine.tray) PostMessageW(first, kMsgTrayNotify, 0, kTrayDoubleClick);
        return;
    }
    const std::wstring& name = g_CommandLine.profile;
    COPYDATASTRUCT request{};
    request.dwData = kProfileRequestTag;
    request.cbData = static_cast<DWORD>(name.size() * sizeof(wchar_t));
    request.lpData = const_cast<wchar_t*>(name.c_str());
    DWORD_PTR reply = kProfileRequestRefused;
    const bool answered = first && SendMessageTimeoutW(first, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&request),
                                                       SMTO_ABORTIFHUNG, kRequestWaitMs, &reply) != 0;
    WriteLog(L"Profile request to the running copy: %s, reply %d", name.c_str(),
             answered ? static_cast<int>(reply) : -1);
    if (answered && reply == kProfileRequestDone) return;
    if (answered && reply == kProfileRequestUnknown)
        ReportToUser(UnknownProfileText(name), ReportKind::Error);
    else
        ReportToUser(FillText(UiText.tc_follow(15), {UiText.tc_follow(26)}), ReportKind::Error);
}

int CTesselApp::ExitInstance() {
    if (m_gdiplusToken) Gdiplus::GdiplusShutdown(m_gdiplusToken);
    if (m_hMutex) CloseHandle(m_hMutex);
    if (m_bWindowCreated && gVar.FontName[0] && m_bFontRegistered) {
        std::wstring fontFile = std::wstring(ProgramDir) + L"appfont.ttf";
        RemoveFontResourceW(fontFile.c_str());
    }
    WriteLog(L"Driver exit");
    return 0;
}
