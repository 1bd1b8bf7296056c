// The dialogs of the mouse key page and the keyboard key picker run on their own (no main window), driven
// through their controls as a user would: their opening values, their typing rules and their refusals.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "app/Folders.h"
#include "config/GlobalVars.h"
#include "text/UiText.h"
#include "ui/controls/BoxScript.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/TreeCtrlEx.h"
#include "ui/dialogs/ChijiDlg.h"
#include "ui/dialogs/FirekeyDlg.h"
#include "ui/dialogs/KeyFunPickDlg.h"
#include "ui/dialogs/MacroPickDlg.h"
#include "controls/ControlsTestSupport.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

// Reads a control's text through a 64-character buffer, so longer text comes back cut short; the
// numbers these tests read fit easily.
std::wstring Text(HWND dialog, UINT id) {
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, static_cast<int>(id), text, 64);
    return text;
}

void Command(HWND dialog, UINT id) {
    // Sends the notification a clicked button sends its parent, with the control's handle, so the
    // dialog's handler runs as it would for a click.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Runs `dialog` modally; `act` runs once it shows. The dialog is closed afterwards if `act` left it open.
INT_PTR RunWith(CDialog& dialog, const std::function<void(HWND)>& act) {
    // The watch runs the callback on the window titled kPopupTitle once it appears, while DoModal
    // below is still blocking.
    WindowWatch watch(kPopupTitle, nullptr, [&](HWND window) {
        act(window);
        // `act` may already have ended the dialog (for example with IDOK); otherwise the posted
        // close makes DoModal return.
        if (IsWindow(window)) PostMessageW(window, WM_CLOSE, 0, 0);
    });
    return dialog.DoModal();
}

using KeyDialogsTest = MainWindowTest;

TEST_F(KeyDialogsTest, FireKeyDefaultsTypingAndTheLeastFirstValue) {
    {
        CFirekeyDlg dlg(nullptr, KeyInfo{});
        // With no changes, OK must end the dialog with IDOK and pack the default parameter.
        EXPECT_EQ(RunWith(dlg, [](HWND box) { Command(box, IDOK); }), IDOK);
        EXPECT_EQ(dlg.Parameter(), 0x00F03200u); // button 240, 50, 0
    }
    {
        CFirekeyDlg dlg(nullptr, KeyInfo{});
        std::wstring capped;
        RunWith(dlg, [&](HWND box) {
            // Typing 300 into the second field is capped to 255 while the dialog is open, which is
            // what `capped` records.
            SetDlgItemTextW(box, CFirekeyDlg::kIdSecond, L"300");
            capped = Text(box, CFirekeyDlg::kIdSecond);
            SetDlgItemTextW(box, CFirekeyDlg::kIdFirst, L"3");
            Command(box, IDOK);
        });
        EXPECT_EQ(capped, L"255");
        // The second value is 0xFF (255) and the first is packed as 5, not the typed 3, so 5 is
        // the least first value the dialog keeps.
        EXPECT_EQ(dlg.Parameter(), 0x00F005FFu);
    }
    {
        KeyInfo fire{};
        fire.FunID = 0x080000A4;
        // Read as bytes, 0x00F30A07 is button 0xF3 (243), first value 0x0A (10) and second value
        // 0x07 (7), which the fields and m_nButton must show.
        fire.Param = 0x00F30A07;
        CFirekeyDlg dlg(nullptr, fire);
        std::wstring first, second;
        RunWith(dlg, [&](HWND box) {
            first = Text(box, CFirekeyDlg::kIdFirst);
            second = Text(box, CFirekeyDlg::kIdSecond);
        });
        EXPECT_EQ(first, L"10");
        EXPECT_EQ(second, L"7");
        EXPECT_EQ(dlg.m_nButton, 243);
    }
}

TEST_F(KeyDialogsTest, GunPresetOpeningSightsAndBoxes) {
    ChijiDlg dlg(nullptr, KeyInfo{}, 0);
    std::wstring recoil, capped, raised;
    bool sightShownForM4 = false, sightShownForGun5 = true;
    RunWith(dlg, [&](HWND box) {
        recoil = Text(box, ChijiDlg::kIdRecoil);
        // Sight option kIdSight + 1 is expected to be visible for the gun the dialog opens with.
        sightShownForM4 = IsWindowVisible(GetDlgItem(box, ChijiDlg::kIdSight + 1)) != FALSE;
        HWND list = GetDlgItem(box, ChijiDlg::kIdGunList);
        HTREEITEM item = TreeView_GetRoot(list);
        // Steps from the root to the sixth item (index 5), which matches the expected m_result.gun
        // of 5.
        for (int i = 0; i < 5; ++i)
            item = TreeView_GetNextSibling(list, item);
        TreeView_SelectItem(list, item);
        // After selecting the item, this sends the tree-click message the dialog handles when a
        // gun is picked.
        SendMessageW(box, kMsgTreeItemClick, ChijiDlg::kIdGunList, reinterpret_cast<LPARAM>(item));
        sightShownForGun5 = IsWindowVisible(GetDlgItem(box, ChijiDlg::kIdSight + 1)) != FALSE;
        SetDlgItemTextW(box, ChijiDlg::kIdFireRate, L"300");
        capped = Text(box, ChijiDlg::kIdFireRate);
        // A recoil of 0 is raised to 1, so 1 is the field's lowest value.
        SetDlgItemTextW(box, ChijiDlg::kIdRecoil, L"0");
        raised = Text(box, ChijiDlg::kIdRecoil);
        Command(box, IDOK);
    });
    EXPECT_EQ(recoil, L"13"); // M4 with sight 0 and the shipped GunValue
    EXPECT_TRUE(sightShownForM4);
    EXPECT_FALSE(sightShownForGun5);
    EXPECT_EQ(capped, L"255");
    EXPECT_EQ(raised, L"1");
    EXPECT_EQ(dlg.m_result.gun, 5);
    EXPECT_EQ(dlg.m_result.fireRate, 255);
    EXPECT_EQ(dlg.m_result.recoil, 1);
}

// A number too long for an int (10,000 digits) becomes the field's maximum, like a smaller number past it.
TEST_F(KeyDialogsTest, NumbersTypedPastTheirRangeBecomeTheFieldsMaximum) {
    struct Case {
        bool fireKey;
        UINT id;
        const wchar_t* typed;
        const wchar_t* shown;
    };
    // Ten thousand nines overflow any integer type, so this checks the out-of-range path rather
    // than plain parsing.
    const std::wstring huge(10000, L'9');
    // 4294967296 is one past the largest 32-bit unsigned value and 2147483648 one past the largest
    // int; each must still show the field's maximum (255, or 127 for recoil).
    const Case cases[] = {
        {true, CFirekeyDlg::kIdFirst, huge.c_str(), L"255"},   {true, CFirekeyDlg::kIdSecond, huge.c_str(), L"255"},
        {true, CFirekeyDlg::kIdSecond, L"4294967296", L"255"}, {false, ChijiDlg::kIdRecoil, huge.c_str(), L"127"},
        {false, ChijiDlg::kIdFireRate, huge.c_str(), L"255"},  {false, ChijiDlg::kIdRecoil, L"2147483648", L"127"},
    };
    for (const Case& c : cases) {
        std::wstring shown;
        auto type = [&](HWND box) {
            SetDlgItemTextW(box, c.id, c.typed);
            shown = Text(box, c.id);
        };
        if (c.fireKey) {
            CFirekeyDlg dlg(nullptr, KeyInfo{});
            RunWith(dlg, type);
        } else {
            ChijiDlg dlg(nullptr, KeyInfo{}, 0);
            RunWith(dlg, type);
        }
        // The control id and typed length identify which case failed.
        EXPECT_EQ(shown, c.shown) << c.id << " " << std::wstring(c.typed).size();
    }
}

// With the gun dialog's picture and the buttons' pictures missing, the dialog says so in a box that has
// an OK button, and ends once it is answered: no window is left behind.
TEST_F(KeyDialogsTest, AMissingGunPictureGivesAnAnswerableBoxAndNoWindowBehind) {
    controlstest::SkinFolderFixture skin;
    // Only the message boxes' picture is present, so the gun dialog's own picture is missing and
    // it must report that in a box.
    skin.Solid(L"msg_nr.png", 500, 200, 0xFF303030); // the boxes' own picture only
    ChijiDlg dlg(nullptr, KeyInfo{}, 0);
    bool okShown = false;
    WindowWatch watch(kPopupTitle, nullptr, [&](HWND box) {
        okShown = IsWindowVisible(GetDlgItem(box, IDOK)) != FALSE;
        SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    });
    // The dialog ends with IDCANCEL once the box's OK is clicked.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(watch.seen());
    EXPECT_TRUE(okShown);
    // Gives the box up to 1000 ms to go away before checking that no popup is left.
    PumpUntil([] { return FindOwnWindow(kPopupTitle) == nullptr; }, 1000);
    EXPECT_EQ(FindOwnWindow(kPopupTitle), nullptr);
}

TEST_F(KeyDialogsTest, GunPresetPacking) {
    GunPreset preset;
    preset.gun = 2;
    preset.sight = 1;
    preset.recoil = 41;
    preset.fireRate = 25;
    // The expected word holds fire rate 0x19 (25) in the top byte, recoil 0x29 (41) next, then
    // 0x00, and sight 1 with gun 2 as 0x12 in the low byte.
    EXPECT_EQ(PackGunParameter(preset), 0x19290012u);
    GunPreset back;
    ASSERT_TRUE(UnpackGunPreset(GunPresetKey(preset), &back));
    EXPECT_EQ(back.gun, 2);
    EXPECT_EQ(back.sight, 1);
    EXPECT_EQ(back.recoil, 41);
    EXPECT_EQ(back.fireRate, 25);
    KeyInfo other{};
    // A key with another function id is not a gun preset, so unpacking must fail.
    other.FunID = 0x01000011;
    EXPECT_FALSE(UnpackGunPreset(other, &back));
}

TEST_F(KeyDialogsTest, RefusalsWithoutAChoice) {
    ScriptedBoxes boxes;
    {
        // The bullet tab without a bullet selected.
        ChijiDlg dlg(nullptr, KeyInfo{}, 0);
        RunWith(dlg, [](HWND box) {
            Command(box, ChijiDlg::kIdBulletTab);
            Command(box, IDOK);
        });
        EXPECT_TRUE(boxes.saw(UiText.tc_bullet(15)));
    }
    {
        // An empty library: OK has no macro to give.
        CPickMacroDlg dlg(nullptr);
        EXPECT_EQ(RunWith(dlg, [](HWND box) { Command(box, IDOK); }), IDCANCEL);
        // This refusal is expected among systemBoxes, not among the scripted boxes.
        EXPECT_TRUE(systemBoxes.saw(UiText.tc_macro_msg(1)));
    }
    {
        // The picker's macro group with nothing selected.
        CKeyFunPickDlg dlg(nullptr, 0, KeyInfo{}, true);
        EXPECT_EQ(RunWith(dlg,
                          [](HWND box) {
                              // The picker's macro group is kIdGroup + 1.
                              Command(box, CKeyFunPickDlg::kIdGroup + 1);
                              Command(box, IDOK);
                          }),
                  IDCANCEL);
        EXPECT_TRUE(boxes.saw(UiText.tc_kb(6)));
    }
}

TEST_F(KeyDialogsTest, PickerDefaultGroupKeepsTheKeysPlaces) {
    // Starts from key 1's default, then turns it into a macro key so that the default group must
    // undo both changes.
    KeyInfo macroKey = gVar.kb.defKEY[1];
    macroKey.FunID = 0x05000000;
    macroKey.MacroID = 0x77;
    CKeyFunPickDlg dlg(nullptr, 1, macroKey, true);
    ASSERT_EQ(RunWith(dlg,
                      [](HWND box) {
                          // kIdGroup + 3 chooses the default group.
                          Command(box, CKeyFunPickDlg::kIdGroup + 3);
                          Command(box, IDOK);
                      }),
              IDOK);
    EXPECT_EQ(dlg.m_keyInfo.FunID, gVar.kb.defKEY[1].FunID);
    // The default group gives back the default function and clears the macro id, but keeps the
    // key's matrix and Fn positions.
    EXPECT_EQ(dlg.m_keyInfo.MacroID, 0u);
    EXPECT_EQ(dlg.m_keyInfo.MatrixInx, gVar.kb.defKEY[1].MatrixInx);
    EXPECT_EQ(dlg.m_keyInfo.FnIndex, gVar.kb.defKEY[1].FnIndex);
}

} // namespace
} // namespace windowstest
