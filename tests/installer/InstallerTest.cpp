// The shipped packages as a user meets them: the installer run silently under the user's own rights,
// the installed program started (with the simulator dropped beside it), the uninstaller run silently;
// and the version resource and manifest inside Tessel.exe.

#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <string>
#include <vector>

#include "TesselVersion.h"
#include "support/TestSupport.h"

namespace {
// Two minutes for a silent install or uninstall to finish before RunToEnd gives up.
constexpr DWORD kWaitMs = 120000;
// The uninstall entry is read under HKEY_CURRENT_USER, matching the per-user installation.
constexpr wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tessel";

std::wstring ShellFolder(int csidl) {
    wchar_t path[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}

// The setup name macro is joined to the literal by string concatenation, so it must be a wide
// literal.
std::wstring SetupFile() { return testsupport::ExecutableFolder() + L"..\\package\\" TESSEL_SETUP_NAME; }
// Under the user's local application data, so no elevation is needed; the trailing backslash lets
// callers append file names.
std::wstring InstallFolder() { return ShellFolder(CSIDL_LOCAL_APPDATA) + L"\\Programs\\Tessel\\"; }
std::wstring UserDataFolder() { return ShellFolder(CSIDL_LOCAL_APPDATA) + L"\\Tessel\\"; }
std::wstring StartMenuShortcut() { return ShellFolder(CSIDL_PROGRAMS) + L"\\Tessel.lnk"; }

// Runs a program to its end; its exit code, or ~0 when it did not start or end in time.
DWORD RunToEnd(const std::wstring& exe, const std::wstring& arguments) {
    // CreateProcessW may write into its command line, so it gets the string's own writable buffer;
    // the program path is quoted so spaces survive.
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW si{sizeof si};
    PROCESS_INFORMATION pi{};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return ~0u;
    DWORD code = ~0u;
    // On a timeout the process is killed and ~0 is returned, since `code` is set only after a
    // completed wait.
    if (WaitForSingleObject(pi.hProcess, kWaitMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    return code;
}

std::wstring RegistryText(const wchar_t* value) {
    wchar_t text[512] = {};
    // The size is in bytes; a missing value, a non-string type or one too long for the buffer all
    // give an empty string.
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, kUninstallKey, value, RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return L"";
    return text;
}

bool UninstallEntryExists() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Waits until `done` holds (the uninstaller runs on from a copy of itself after its first process ends).
template <typename Condition> bool WaitFor(Condition done, DWORD waitMs = 60000) {
    // Polls every 100 ms and counts the pauses, not elapsed time; after the limit one more check
    // runs, so a condition met during the last pause still counts.
    for (DWORD waited = 0; waited < waitMs; waited += 100) {
        if (done()) return true;
        Sleep(100);
    }
    return done();
}

// The installed program, started from its folder, once its main window is up (null handles when it did not
// start or its window did not come up).
struct RunningCopy {
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    // A copy still running when the object goes is terminated so it holds no installed files open.
    ~RunningCopy() {
        if (process.hProcess && WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0)
            TerminateProcess(process.hProcess, 1);
        if (process.hProcess) CloseHandle(process.hProcess);
        if (process.hThread) CloseHandle(process.hThread);
    }
    // False without a process, so a copy that never started is never reported as ended.
    bool Ended(DWORD waitMs) const {
        return process.hProcess && WaitForSingleObject(process.hProcess, waitMs) == WAIT_OBJECT_0;
    }
};
void Start(const std::wstring& exe, const std::wstring& folder, RunningCopy* copy) {
    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW si{sizeof si};
    if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                        &copy->process))
        return;
    // Waits up to 30 seconds for the main window by its title, stopping early if the process exits
    // first; `window` then stays null.
    WaitFor(
        [&] {
            copy->window = FindWindowW(nullptr, L"Tessel");
            return copy->window || WaitForSingleObject(copy->process.hProcess, 0) == WAIT_OBJECT_0;
        },
        30000);
}

// The installed program, started from its folder; waits for its main window and closes it.
struct RunResult {
    bool windowCameUp = false;
    bool ended = false;
};
// Posts WM_CLOSE rather than killing the process, so `ended` reports whether the program shuts
// down by itself within 30 seconds.
RunResult StartAndClose(const std::wstring& exe, const std::wstring& folder) {
    RunResult result;
    RunningCopy copy;
    Start(exe, folder, &copy);
    result.windowCameUp = copy.window != nullptr;
    if (copy.window) PostMessageW(copy.window, WM_CLOSE, 0, 0);
    result.ended = copy.Ended(30000);
    return result;
}

// What a Start-menu shortcut points at.
std::wstring ShortcutTarget(const std::wstring& link) {
    std::wstring target;
    // COM is set up and torn down around each call; any failed step leaves the target empty.
    CoInitialize(nullptr);
    IShellLinkW* shell = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&shell)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(shell->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            wchar_t path[MAX_PATH] = {};
            if (SUCCEEDED(file->Load(link.c_str(), STGM_READ)) &&
                SUCCEEDED(shell->GetPath(path, MAX_PATH, nullptr, 0)))
                target = path;
            file->Release();
        }
        shell->Release();
    }
    CoUninitialize();
    return target;
}

bool SamePath(std::wstring a, std::wstring b) {
    for (std::wstring* path : {&a, &b}) {
        wchar_t full[MAX_PATH] = {};
        // GetLongPathNameW expands short names and fails for a path that does not exist, leaving
        // it empty; a trailing backslash is then dropped so folders compare with or without one.
        GetLongPathNameW(path->c_str(), full, MAX_PATH);
        *path = full;
        if (!path->empty() && path->back() == L'\\') path->pop_back();
    }
    // An empty first path never matches, so two missing paths are not the same.
    return !a.empty() && _wcsicmp(a.c_str(), b.c_str()) == 0;
}

void DeleteTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    // `folder` must end in a backslash: the search pattern and each child path are made by
    // appending to it.
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                DeleteTree(folder + name + L"\\");
            else
                DeleteFileW((folder + name).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Errors along the way are ignored; the folder goes once it has been emptied.
    RemoveDirectoryW(folder.c_str());
}

// Leaves no installation of an earlier, interrupted run behind.
void RemoveEarlierInstallation() {
    std::wstring uninstaller = InstallFolder() + L"Uninstall.exe";
    if (testsupport::FileExists(uninstaller)) {
        // Silently uninstalls, then waits until the uninstaller file is gone before clearing what
        // remains.
        RunToEnd(uninstaller, L"/S");
        WaitFor([&] { return !testsupport::FileExists(uninstaller); });
    }
    // Anything the uninstaller left is removed too.
    DeleteTree(InstallFolder());
}
}  // namespace

// Installs, checks files, shortcut and uninstall entry, runs the program once with the simulator
// library, then uninstalls and checks that the program is gone while a file in the user data
// folder stays.
TEST(Installer, InstallsForTheUserRunsAndUninstallsKeepingTheUserData) {
    std::wstring setup = SetupFile();
    ASSERT_TRUE(testsupport::FileExists(setup)) << "build the target packages first";
    RemoveEarlierInstallation();

    ASSERT_EQ(RunToEnd(setup, L"/S"), 0u);
    std::wstring folder = InstallFolder();
    std::wstring program = folder + L"Tessel.exe";
    ASSERT_TRUE(testsupport::FileExists(program));
    for (const wchar_t* file : {L"Hidbase.dll", L"MenuEx.dll", L"cfg.ini", L"appfont.ttf", L"skins\\main_nr.png",
                                L"skins_light\\main_nr.png", L"Text\\Chinese\\text.xml", L"Uninstall.exe"})
        EXPECT_TRUE(testsupport::FileExists(folder + file)) << file;
    // The simulator executable must not be part of the package.
    EXPECT_FALSE(testsupport::FileExists(folder + L"devsim.exe"));

    std::wstring shortcut = StartMenuShortcut();
    ASSERT_TRUE(testsupport::FileExists(shortcut));
    // The shortcut must lead to the installed program, compared after normalising both paths.
    EXPECT_TRUE(SamePath(ShortcutTarget(shortcut), program)) << ShortcutTarget(shortcut);

    ASSERT_TRUE(UninstallEntryExists());
    EXPECT_EQ(RegistryText(L"DisplayName"), L"Tessel");
    EXPECT_EQ(RegistryText(L"DisplayVersion"), TESSEL_VERSION_WIDE);
    EXPECT_NE(RegistryText(L"UninstallString").find(L"Uninstall.exe"), std::wstring::npos);
    EXPECT_TRUE(SamePath(RegistryText(L"InstallLocation"), folder));

    // The simulator in place of the real HID library, as a tester drops it beside the program.
    ASSERT_TRUE(CopyFileW((testsupport::ExecutableFolder() + L"Hidbase.dll").c_str(),
                          (folder + L"Hidbase.dll").c_str(), FALSE));
    // The simulated devices keep their memory in a folder of the test's, not in the installed folder.
    testsupport::TempFolder simState;
    // Set in this process; CreateProcessW with no environment block passes it to the started
    // program, and it is cleared right after.
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", simState.path().c_str());
    RunResult run = StartAndClose(program, folder);
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", nullptr);
    EXPECT_TRUE(run.windowCameUp);
    EXPECT_TRUE(run.ended);

    // The program made its data folder; a macro of the user's stands for what is kept.
    std::wstring data = UserDataFolder();
    ASSERT_TRUE(testsupport::FileExists(data));
    CreateDirectoryW((data + L"Mac").c_str(), nullptr);
    std::wstring macro = data + L"Mac\\InstallerTestKept.mcf";
    // 1480 bytes of one repeated value; reading them back unchanged after the uninstall shows the
    // user data folder is kept.
    testsupport::WriteFileBytes(macro, std::string(1480, '\x5a'));

    ASSERT_EQ(RunToEnd(folder + L"Uninstall.exe", L"/S"), 0u);
    // The uninstaller goes on from a copy after its first process ends, so the folder's removal is
    // waited for.
    EXPECT_TRUE(WaitFor([&] { return !testsupport::FileExists(folder); })) << "the program folder stays";
    EXPECT_FALSE(testsupport::FileExists(program));
    EXPECT_FALSE(testsupport::FileExists(shortcut));
    EXPECT_FALSE(UninstallEntryExists());
    EXPECT_EQ(testsupport::ReadFileBytes(macro), std::string(1480, '\x5a'));
    // The kept macro is deleted so the next run starts without it.
    DeleteFileW(macro.c_str());
}

// Installing over a running copy, and uninstalling while one runs, first ends it through its own Exit (which
// saves the profiles) instead of replacing or removing files it holds open.
TEST(Installer, InstallerAndUninstallerEndARunningCopyFirst) {
    std::wstring setup = SetupFile();
    ASSERT_TRUE(testsupport::FileExists(setup)) << "build the target packages first";
    RemoveEarlierInstallation();
    ASSERT_EQ(RunToEnd(setup, L"/S"), 0u);
    const std::wstring folder = InstallFolder(), program = folder + L"Tessel.exe";
    const std::wstring profiles = UserDataFolder() + L"pro.dct";
    testsupport::TempFolder simState;
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", simState.path().c_str());
    // First a reinstall over the running copy, then an uninstall; each pass starts a fresh copy
    // with the simulator library in place.
    for (bool uninstall : {false, true}) {
        SCOPED_TRACE(uninstall ? "uninstaller" : "installer");
        // Recopied every pass: installing again puts the packaged library back.
        ASSERT_TRUE(CopyFileW((testsupport::ExecutableFolder() + L"Hidbase.dll").c_str(),
                              (folder + L"Hidbase.dll").c_str(), FALSE));
        // Deleted first, so finding the file afterwards shows the copy saved it on its way out.
        DeleteFileW(profiles.c_str());
        RunningCopy copy;
        Start(program, folder, &copy);
        ASSERT_NE(copy.window, nullptr);
        if (uninstall) {
            ASSERT_EQ(RunToEnd(folder + L"Uninstall.exe", L"/S"), 0u);
            EXPECT_TRUE(WaitFor([&] { return !testsupport::FileExists(folder); })) << "the program folder stays";
        } else {
            ASSERT_EQ(RunToEnd(setup, L"/S"), 0u);
            EXPECT_TRUE(testsupport::FileExists(program));
        }
        EXPECT_TRUE(copy.Ended(20000)) << "the running copy was left running";
        EXPECT_TRUE(testsupport::FileExists(profiles)) << "the copy ended through its own Exit";
    }
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", nullptr);
    // The last pass uninstalled, so no entry remains.
    EXPECT_FALSE(UninstallEntryExists());
}

namespace {
constexpr wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// A missing or unreadable value gives the marker "(none)", told apart from an empty value.
std::wstring RunEntry() {
    wchar_t text[512] = {};
    DWORD size = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, L"Tessel", RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return L"(none)";
    return text;
}
} // namespace

TEST(Installer, StartWithWindowsIsOffUnlessChosenAndTheUninstallerRemovesIt) {
    std::wstring setup = SetupFile();
    ASSERT_TRUE(testsupport::FileExists(setup)) << "build the target packages first";
    RemoveEarlierInstallation();
    const std::wstring uninstaller = InstallFolder() + L"Uninstall.exe";

    ASSERT_EQ(RunToEnd(setup, L"/S"), 0u);
    EXPECT_EQ(RunEntry(), L"(none)") << "the check box is off by default";
    ASSERT_EQ(RunToEnd(uninstaller, L"/S"), 0u);
    // The next install must not begin while the uninstaller's copy is still running.
    ASSERT_TRUE(WaitFor([&] { return !testsupport::FileExists(uninstaller); }));

    ASSERT_EQ(RunToEnd(setup, L"/S /STARTWITHWINDOWS=1"), 0u);
    const std::wstring entry = RunEntry();
    // The entry is the quoted program path followed by --tray.
    EXPECT_EQ(entry.substr(0, 1), L"\"");
    EXPECT_NE(entry.find(L"Tessel.exe\" --tray"), std::wstring::npos) << entry;
    // The path is the text between the first quote and the next: find gives the closing quote's
    // index, and one is subtracted for the opening quote.
    EXPECT_TRUE(SamePath(entry.substr(1, entry.find(L'"', 1) - 1), InstallFolder() + L"Tessel.exe")) << entry;
    ASSERT_EQ(RunToEnd(uninstaller, L"/S"), 0u);
    // Waits for the Run entry to go, since the uninstaller finishes from its copy.
    EXPECT_TRUE(WaitFor([&] { return RunEntry() == L"(none)"; })) << "the uninstaller left the Run entry";
    // Then waits for the uninstaller to remove itself, leaving nothing for the next test.
    WaitFor([&] { return !testsupport::FileExists(uninstaller); });
}

namespace {
std::wstring VersionString(const std::vector<char>& info, const wchar_t* name) {
    void* value = nullptr;
    UINT length = 0;
    // Reads only the string table block named in the path; strings stored under another block give
    // empty results.
    std::wstring path = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || !length) return L"";
    return static_cast<const wchar_t*>(value);
}

std::string ManifestOf(const std::wstring& exe) {
    // Loaded as a data file and resource image, so none of the program's code runs.
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return "";
    std::string text;
    // Resource type 24 is the manifest type and id 1 the manifest the loader uses for an
    // executable; a missing module or resource gives an empty string, which fails every later
    // search.
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        DWORD size = SizeofResource(module, found);
        if (HGLOBAL loaded = LoadResource(module, found))
            text.assign(static_cast<const char*>(LockResource(loaded)), size);
    }
    FreeLibrary(module);
    return text;
}
}  // namespace

TEST(ShippedProgram, CarriesTheProjectVersionAndItsManifest) {
    std::wstring exe = testsupport::ExecutableFolder() + L"Tessel.exe";
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Major and minor fill the two halves of the high word, patch the top of the low word, with
    // the fourth part 0: version 2.5.1 would give 0x00020005 and 0x00010000.
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD(TESSEL_VERSION_MAJOR << 16 | TESSEL_VERSION_MINOR));
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD(TESSEL_VERSION_PATCH << 16));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(VersionString(info, L"ProductName"), L"Tessel");
    EXPECT_EQ(VersionString(info, L"ProductVersion"), TESSEL_VERSION_WIDE);
    // The file version string carries the fourth part as .0, matching the zero in the fixed field.
    EXPECT_EQ(VersionString(info, L"FileVersion"), TESSEL_VERSION_WIDE L".0");
    EXPECT_FALSE(VersionString(info, L"FileDescription").empty());
    EXPECT_NE(VersionString(info, L"LegalCopyright").find(L"Copyright"), std::wstring::npos);

    std::string manifest = ManifestOf(exe);
    // The manifest must ask for per-monitor DPI awareness, run at the caller's level, use common
    // controls 6, name the listed systems and carry the project version with a fourth part of 0.
    for (const char* part : {"PerMonitorV2", "true/pm", "asInvoker", "Microsoft.Windows.Common-Controls",
                             "version=\"6.0.0.0\"",
                             "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",    // Windows 7
                             "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",    // Windows 10 and 11
                             "version=\"" TESSEL_VERSION_TEXT ".0\""})
        EXPECT_NE(manifest.find(part), std::string::npos) << part;

    // The main window's version text is the staged cfg.ini's Ver.
    wchar_t ver[16] = {};
    GetPrivateProfileStringW(L"OPT", L"Ver", L"", ver, 16, (testsupport::ExecutableFolder() + L"cfg.ini").c_str());
    EXPECT_STREQ(ver, TESSEL_VERSION_WIDE);
}
