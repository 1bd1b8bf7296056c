// Control gallery: opens every skinned control in its states on the staged skins (dark, light, and with the
// debug frames), a drop-down menu with a sub-menu, and every kind of skinned box, and saves a screenshot of
// each as a PNG into the folder given on the command line (default: "gallery" beside the program).
// Run by scripts/gallery.sh under Xvfb.
#include <windows.h>

#include <gdiplus.h>
#include <shellapi.h>

#include <cstdio>
#include <functional>
#include <string>

#include "app/Folders.h"
#include "app/UiFont.h"
#include "config/Options.h"
#include "config/SensorTable.h"
#include "ControlShowcase.h"
#include "text/UiText.h"
#include "ui/controls/BoxScript.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/controls/MsgDlg.h"
#include "ui/controls/QueryDlg.h"
#include "ui/controls/TempDlg.h"
#include "ui/framework/GdiHolders.h"
#include "ui/framework/GdiplusSession.h"
#include "ui/framework/MessagePump.h"

namespace {

const CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

// Each name is appended straight to this path, so main makes sure it ends in a backslash.
std::wstring g_outFolder;
// Counts the pictures actually written; main exits with 1 when it is still zero.
int g_saved = 0;

void Pump(DWORD ms) {
    PumpMessagesFor(ms, 10);
}

// Saves the screen rectangle as <out folder>\<name>.png.
void SaveScreen(const RECT& area, const wchar_t* name) {
    // A rectangle with no area or with its sides swapped saves nothing and does not count.
    int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0) return;
    ScopedWindowDc screen(nullptr);
    ScopedMemoryDc memory(screen.get());
    ScopedBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    {
        // The braces end the selection before GDI+ wraps the bitmap, since a bitmap handed to
        // Gdiplus::Bitmap must not still be selected into a device context.
        ScopedSelection select(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
    }
    Gdiplus::Bitmap picture(bitmap.get(), nullptr);
    std::wstring path = g_outFolder + name + L".png";
    // kPngEncoder picks the encoder, so each file is written as PNG whatever the name.
    if (picture.Save(path.c_str(), &kPngEncoder, nullptr) == Gdiplus::Ok) {
        ++g_saved;
        std::printf("gallery: %ls\n", path.c_str());
    } else {
        std::printf("gallery: could not write %ls\n", path.c_str());
    }
}

void SaveWindow(HWND window, const wchar_t* name) {
    RECT area{};
    // GetWindowRect gives screen coordinates of the whole window with its frame, so the picture is
    // cut from the screen.
    GetWindowRect(window, &area);
    SaveScreen(area, name);
}

// Runs a modal box; once it shows, `prepare` acts on it, then the picture is taken and the box closed.
void ShootBox(const wchar_t* name, const std::function<INT_PTR()>& run,
              const std::function<void(HWND)>& prepare = nullptr) {
    struct Shot {
        const wchar_t* name;
        std::function<void(HWND)> prepare;
        int waited = 0;
    };
    // The timer callback is a lambda without captures, so it cannot capture the shot; it reaches
    // the shot through this static. The shot lives on this function's stack, and current is
    // cleared once run returns.
    static Shot* current = nullptr;
    Shot shot{name, prepare};
    current = &shot;
    // A thread timer with no window, firing every 100 ms inside the modal loop that run enters.
    SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
        HWND box = FindWindowW(L"#32770", kPopupTitle);
        if (!current || !box || !IsWindowVisible(box)) {
            // 50 ticks of 100 ms: after about five seconds without a visible box the timer stops.
            if (current && ++current->waited > 50) KillTimer(nullptr, id);  // the box never came: give up
            return;
        }
        // Stopped before prepare and Pump, so that pumping messages here cannot fire this callback
        // a second time for the same box.
        KillTimer(nullptr, id);
        if (current->prepare) current->prepare(box);
        Pump(300);
        SaveWindow(box, current->name);
        // Clicking the box's close button ends its modal loop, so run returns and the next shot
        // can start.
        SendMessageW(GetDlgItem(box, CSkinBox::kIdClose), BM_CLICK, 0, 0);
    });
    run();
    current = nullptr;
}

void ShootShowcase(const wchar_t* name, bool withMenu) {
    BuildMenuImagePaths();
    CControlShowcase showcase;
    // The showcase opens at the screen's top-left corner, which the fixed 1000 by 650 screenshots
    // below depend on.
    if (!showcase.Open(0, 0)) {
        std::printf("gallery: no main_nr.png in %ls\n", GetSkinFolder().c_str());
        return;
    }
    Pump(500);
    SaveWindow(showcase.m_hWnd, name);
    // The debug-frames pass and a program without the menu library stop after the window picture.
    if (!withMenu || !MenuLibraryInUse()) return;
    // A drop-down list open, and a menu with a sub-menu.
    CComboBtn& combo = showcase.FirstCombo();
    // A simulated press and release at (5, 5) on the first combo opens its drop-down list.
    combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    combo.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump(300);
    if (HWND menu = FindWindowW(L"TesselSkinnedMenu", nullptr)) SendMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    Pump(300);
    // The menu can reach past the window, so a fixed area of the screen is saved instead of the
    // window.
    SaveScreen(RECT{0, 0, 1000, 650}, (std::wstring(name) + L"-dropdown").c_str());
    CloseSkinnedMenu();
    // Entries 3 and 4 name entry 2 as their parent and form the sub-menu under Export; entry 5
    // shows how a long text is laid out.
    MenuEntry entries[6] = {};
    AddMenuEntry(entries, 0, kMenuTopLevel, 3, L"Add profile");
    AddMenuEntry(entries, 1, kMenuTopLevel, 4, L"Rename profile");
    AddMenuEntry(entries, 2, kMenuTopLevel, 5, L"Export");
    AddMenuEntry(entries, 3, 2, 51, L"Profile file (.bkm)");
    AddMenuEntry(entries, 4, 2, 52, L"Key configuration (.kyg)");
    AddMenuEntry(entries, 5, kMenuTopLevel, 7, L"A menu text that is longer than thirty-nine characters");
    OpenSkinnedMenu(showcase.m_hWnd, 0, 187, POINT{300, 420}, 2, entries, 6);
    Pump(200);
    if (HWND menu = FindWindowW(L"TesselSkinnedMenu", nullptr)) {
        // Export is the third top-level entry, and Right opens its sub-menu for the picture.
        for (UINT key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT}) SendMessageW(menu, WM_KEYDOWN, key, 0);
    }
    Pump(300);
    SaveScreen(RECT{0, 0, 1000, 650}, (std::wstring(name) + L"-menu").c_str());
    CloseSkinnedMenu();
}

void ShootBoxes() {
    ShootBox(L"box-message", [] { return ShowMessage(L"The profile was saved.", nullptr); });
    ShootBox(L"box-question", [] { return AskYesNoResult(L"Delete the profile \"Game 2\"?", nullptr); });
    ShootBox(
        L"box-text-entry",
        [] {
            wchar_t name[260] = L"";
            return static_cast<INT_PTR>(AskText(L"Name of the new profile", name, nullptr));
        },
        [](HWND box) {
            HWND entry = GetDlgItem(box, CSkinBox::kIdEntry);
            SetFocus(entry);
            SetWindowTextW(entry, L"Game.2");  // the full stop is refused: the hint shows
        });
    ShootBox(
        L"box-number-entry",
        [] {
            CMsgDlg box;
            box.m_nKind = kMsgKindNumber;
            box.m_strMessage = L"Delay in milliseconds";
            return box.DoModal();
        },
        [](HWND box) { SetDlgItemTextW(box, CSkinBox::kIdEntry, L"250"); });
    ShootBox(
        L"box-key-entry",
        [] {
            CMsgDlg box;
            box.m_nKind = kMsgKindKey;
            box.m_bModifierBoxes = true;
            box.m_strMessage = L"Press the key combination";
            return box.DoModal();
        },
        [](HWND box) {
            // Acts as if G were pressed, so the box shows a captured key.
            SendMessageW(box, kMsgCaptureKey, 'G', 0);
            // The modifier boxes are the buttons without an id, in the order Shift, Ctrl, Alt, Win: tick Ctrl.
            int found = 0;
            for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
                if (GetDlgCtrlID(child) != 0 || ++found != 2) continue;
                SendMessageW(child, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
                SendMessageW(child, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
            }
        });
    ShootBox(L"box-numbers", [] {
        const wchar_t* labels[] = {L"Horizontal", L"Vertical"};
        // A negative value shows how the number boxes draw a sign.
        int values[2] = {3, -12};
        return static_cast<INT_PTR>(AskNumbers(labels, values, 2, nullptr));
    });
    ShootBox(L"box-wheel", [] {
        CTempDlg box(nullptr, kTempKindWheel, L"Wheel");
        return box.DoModal();
    });
    ShootBox(L"box-movement", [] {
        CTempDlg box(nullptr, kTempKindMovement, L"Mouse movement");
        return box.DoModal();
    });
}

}  // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    GdiplusSession gdiplus;
    BuildProgramDir();
    // With no argument, pictures go to the gallery folder beside the program.
    g_outFolder = argc > 1 ? argv[1] : std::wstring(ProgramDir) + L"gallery";
    if (!g_outFolder.empty() && g_outFolder.back() != L'\\') g_outFolder += L'\\';
    CreateDirectoryW(g_outFolder.c_str(), nullptr);

    // The program's own start-up steps that the controls depend on: options, texts, font, menus.
    BuildSensorTable();
    // These steps run in the program's own start-up order, and the controls read their options,
    // texts and font while they are built.
    ReadOptions();
    LoadUiTexts((std::wstring(ProgramDir) + L"text.xml").c_str());
    CreateUiFont(gVar.FontName, gVar.FontSize);
    LoadMenuLibrary();

    ShootShowcase(L"controls-dark", true);
    // The frames are switched off again before the boxes, so only the controls-dark-frames
    // pictures show them.
    gVar.FrameDebug = 1;
    ShootShowcase(L"controls-dark-frames", false);
    gVar.FrameDebug = 0;
    ShootBoxes();
    // A single skin entry naming skins_light makes the last showcase use the light skin.
    gVar.nSkinCount = 1;
    gVar.nSkinIndex = 0;
    wcscpy(gVar.Skins[0].folder, L"skins_light");
    ShootShowcase(L"controls-light", true);

    std::printf("gallery: %d pictures in %ls\n", g_saved, g_outFolder.c_str());
    LocalFree(argv);
    // Success only needs one picture; a failed save is printed but does not stop the run.
    return g_saved > 0 ? 0 : 1;
}
