// Profiles that follow the program in front, driven through the real window: the link made in the links
// dialog from the action menu, a test program's window coming to the front, and what reached the
// simulated mouse.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>

#include <commctrl.h>

#include "app/RunningPrograms.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/mouse/MouseGeneralData.h"
#include "profile/ProList.h"
#include "profile/ProgramLinks.h"
#include "records/ProfileRecord.h"
#include "ui/commands/ProfileCommands.h"
#include "ui/controls/FileDialogs.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/SkinDialog.h"
#include "ui/dialogs/ProgramLinksDlg.h"
#include "ui/windows/TesselDlg.h"
#include "controls/ControlsTestSupport.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

std::wstring FrontProgramPath() {
    return testsupport::ExecutableFolder() + L"FrontWindow.exe";
}

// Starts the stand-in game, whose window stays in front for `holdMs`; its process handle.
HANDLE StartFrontProgram(DWORD holdMs) {
    std::wstring command = L"\"" + FrontProgramPath() + L"\" " + std::to_wstring(holdMs);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return nullptr;
    CloseHandle(process.hThread);
    return process.hProcess;
}

bool Ended(HANDLE process) {
    return WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

// The DPI code of level 1 in the mouse's general block of the profile's current mode, on the device and
// as the profile has it.
int DeviceDpiCode(const ProfileRecord& profile) {
    std::vector<uint8_t> general = SimDump(L"mouse", L"general" + std::to_wstring(profile.msCurMode + 1));
    return general.size() > size_t(kGeneralDpiCodes) ? general[kGeneralDpiCodes] : -1;
}
int ProfileDpiCode(const ProfileRecord& profile) {
    return DpiToHwCode(gVar.ms.CurSensor, static_cast<int>(profile.msModes[profile.msCurMode].dpi[0].x));
}

void ChooseFromMenu(CTesselDlg& dlg, uint32_t id, int kind) {
    SendMessageW(dlg.m_hWnd, kMsgMenuChoice, id, kind);
}

void ClickIn(HWND dialog, UINT id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Links the current profile to the test program through the action menu's dialog: Add file, OK.
void LinkFrontProgramInDialog(CTesselDlg& dlg) {
    SetFileDialogHook([](FileDialogKind, const FileDialogRequest&, std::wstring* path) {
        *path = FrontProgramPath();
        return true;
    });
    bool seen = false;
    {
        WindowWatch links(kPopupTitle, L"#32770", [&](HWND window) {
            seen = true;
            ClickIn(window, CProgramLinksDlg::kIdAddFile);
            ClickIn(window, IDOK);
        });
        ChooseFromMenu(dlg, kActionLinkPrograms, kProfileActionMenuKind);
    }
    SetFileDialogHook(nullptr);
    EXPECT_TRUE(seen) << "the links dialog did not open";
}

int Switches(const std::vector<std::wstring>& lines) {
    int count = 0;
    for (const std::wstring& line : lines)
        count += line.find(L"Profile switch to") != std::wstring::npos;
    return count;
}

TEST_F(MainWindowTest, AProfileFollowsTheProgramInFrontAndComesBackWhenItLeaves) {
    Run([&](CTesselDlg& dlg) {
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
        ProfileRecord* earlier = FirstProfile();
        ASSERT_TRUE(earlier && g_ProList.m_List.m_pHead->pNext);
        ProfileRecord* game = ProfileOf(g_ProList.m_List.m_pHead->pNext);
        // The game's profile has another DPI on level 1, so the device shows which one it holds.
        MouseMode& mode = game->msModes[game->msCurMode];
        for (int position = 0; ProfileDpiCode(*game) == ProfileDpiCode(*earlier); ++position)
            mode.dpi[0].x = mode.dpi[0].y = static_cast<uint32_t>(SensorDpiAt(gVar.ms.CurSensor, position));
        ChooseFromMenu(dlg, game->id, kProfileMenuKind);
        LinkFrontProgramInDialog(dlg);
        EXPECT_EQ(g_ProgramLinks.ProgramsOf(game->id), std::vector<std::wstring>{FrontProgramPath()});
        ChooseFromMenu(dlg, earlier->id, kProfileMenuKind);
        Click(dlg, kIdApply); // the device starts with the earlier profile
        ASSERT_EQ(DeviceDpiCode(*earlier), ProfileDpiCode(*earlier));

        // A 100 ms flash to the front switches nothing.
        HANDLE flash = StartFrontProgram(100);
        ASSERT_TRUE(flash);
        EXPECT_TRUE(PumpUntil([&] { return Ended(flash); }, 5000));
        CloseHandle(flash);
        controlstest::Pump(700);
        EXPECT_EQ(g_ProList.m_pCurrent, earlier);
        EXPECT_EQ(Switches(LogLines()), 0);

        // The game in front: its profile is current and on the mouse.
        HANDLE front = StartFrontProgram(4000);
        ASSERT_TRUE(front);
        EXPECT_TRUE(PumpUntil(
            [&] { return g_ProList.m_pCurrent == game && DeviceDpiCode(*game) == ProfileDpiCode(*game); }, 3000))
            << "the linked profile did not reach the mouse";

        // Tessel's own window in front switches nothing.
        SetForegroundWindow(dlg.m_hWnd);
        controlstest::Pump(800);
        EXPECT_EQ(g_ProList.m_pCurrent, game);
        EXPECT_EQ(Switches(LogLines()), 1);

        // The game ends: the earlier profile is back on the mouse.
        EXPECT_TRUE(PumpUntil([&] { return Ended(front); }, 8000));
        CloseHandle(front);
        EXPECT_TRUE(PumpUntil(
            [&] { return g_ProList.m_pCurrent == earlier && DeviceDpiCode(*earlier) == ProfileDpiCode(*earlier); },
            3000))
            << "the earlier profile did not come back";
        EXPECT_EQ(Switches(LogLines()), 2);
    });
    g_ProgramLinks.Clear();
}

// Runs the links dialog from the action menu; `act` works on it, then OK (or Cancel) closes it.
void WithLinksDialog(CTesselDlg& dlg, const std::function<void(HWND)>& act, UINT closeWith) {
    bool seen = false;
    {
        WindowWatch links(kPopupTitle, L"#32770", [&](HWND window) {
            seen = true;
            act(window);
            ClickIn(window, closeWith);
        });
        ChooseFromMenu(dlg, kActionLinkPrograms, kProfileActionMenuKind);
    }
    EXPECT_TRUE(seen) << "the links dialog did not open";
}

TEST_F(MainWindowTest, TheLinksDialogAddsARunningProgramRemovesTheSelectedAndCancelKeepsTheLinks) {
    HANDLE running = StartFrontProgram(8000);
    ASSERT_TRUE(running);
    Run([&](CTesselDlg& dlg) {
        ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(dlg.m_hWnd) != FALSE; }, 3000));
        const uint32_t id = g_ProList.m_pCurrent->id;
        g_ProgramLinks.SetProgramsOf(id, {L"a.exe", L"b.exe"});
        ASSERT_TRUE(PumpUntil([&] {
            for (const RunningProgram& program : ProgramsWithWindows())
                if (ProgramFileName(program.path) == L"FrontWindow.exe") return true;
            return false;
        })) << "the test program's window is not listed";
        WithLinksDialog(
            dlg,
            [&](HWND window) {
                ClickIn(window, CProgramLinksDlg::kIdAddRunning); // opens the menu of running programs
                const std::vector<RunningProgram> listed = ProgramsWithWindows();
                for (size_t i = 0; i < listed.size(); ++i)
                    if (ProgramFileName(listed[i].path) == L"FrontWindow.exe")
                        SendMessageW(window, kMsgMenuChoice, i, CProgramLinksDlg::kRunningMenuTag);
                HWND list = GetDlgItem(window, CProgramLinksDlg::kIdList);
                TreeView_SelectItem(list, TreeView_GetRoot(list)); // a.exe
                ClickIn(window, CProgramLinksDlg::kIdRemove);
            },
            IDOK);
        EXPECT_EQ(g_ProgramLinks.ProgramsOf(id), (std::vector<std::wstring>{L"b.exe", L"FrontWindow.exe"}));

        SetFileDialogHook([](FileDialogKind, const FileDialogRequest&, std::wstring* path) {
            *path = L"C:\\Games\\other.exe";
            return true;
        });
        WithLinksDialog(
            dlg, [&](HWND window) { ClickIn(window, CProgramLinksDlg::kIdAddFile); }, IDCANCEL);
        SetFileDialogHook(nullptr);
        EXPECT_EQ(g_ProgramLinks.ProgramsOf(id), (std::vector<std::wstring>{L"b.exe", L"FrontWindow.exe"}));
    });
    g_ProgramLinks.Clear();
    TerminateProcess(running, 0);
    CloseHandle(running);
}

} // namespace
} // namespace windowstest
