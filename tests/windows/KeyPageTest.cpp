// The mouse key page inside the real main window under the simulator: each kind of assignment chosen
// from the function menu (and the dialog it needs) is labelled on its row, kept in the profile and, after
// the apply button, found in the simulated mouse's key matrix, macro buffer and gun table.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "app/Folders.h"
#include "builders/RecordBuilders.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/hid/HidDev.h"
#include "macro/KeyInfoLabel.h"
#include "macro/MacroFile.h"
#include "profile/ProList.h"
#include "profile/ProfileFile.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/BoxScript.h"
#include "ui/controls/ColourDialogRunner.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/TreeCtrlEx.h"
#include "ui/dialogs/ChijiDlg.h"
#include "ui/dialogs/FirekeyDlg.h"
#include "ui/dialogs/KeyFunPickDlg.h"
#include "ui/dialogs/MacroPickDlg.h"
#include "ui/pages/keyboard/LedKbAlderStd.h"
#include "ui/pages/mouse/KeyFunctionMenu.h"
#include "ui/pages/mouse/KeyPage.h"
#include "ui/windows/TesselDlg.h"
#include "controls/ControlsTestSupport.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kJumpId = 0x00123456;

CKeyMsDlg* KeyPage(CTesselDlg& dlg) {
    return dynamic_cast<CKeyMsDlg*>(dlg.PageAt(kSlotMouseKeys));
}

// What the menu library does when an entry is chosen: the choice goes to the page with the row as tag.
void ChooseFunction(CKeyMsDlg& page, int row, uint32_t id) {
    page.SendMessage(kMsgMenuChoice, id, row);
}

void Command(HWND dialog, UINT id) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

HTREEITEM NthRootItem(HWND tree, int n) {
    HTREEITEM item = TreeView_GetRoot(tree);
    for (int i = 0; item && i < n; ++i)
        item = TreeView_GetNextSibling(tree, item);
    return item;
}

Bytes Words(std::initializer_list<uint32_t> words) {
    Bytes bytes;
    for (uint32_t w : words)
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<uint8_t>(w >> (8 * b)));
    return bytes;
}

class KeyPageTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // One macro in the library: A pressed for 20 ms, released after 30 ms.
        StMacro jump = builders::MakeMacro(kJumpId, L"Jump", {builders::Ev('A', 1, 20), builders::Ev('A', 0, 30)});
        const std::wstring file = std::wstring(UserDataDir) + L"Mac\\Jump.mcf";
        CreateFoldersForFile(file.c_str());
        ASSERT_TRUE(WriteMacroFile(file.c_str(), jump, false));
    }
};

TEST_F(KeyPageTest, EveryKindOfAssignmentReachesTheMouse) {
    ScriptedBoxes boxes;
    BoxAnswer combo = BoxAnswer::Ok();
    combo.key = 0x03 | ('A' << 8); // left Ctrl + left Shift + A
    boxes.Then(combo);
    Run([&](CTesselDlg& dlg) {
        CKeyMsDlg* page = KeyPage(dlg);
        ASSERT_NE(page, nullptr);
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        Click(dlg, kIdMode2); // the gun presets live in the second mode
        ASSERT_EQ(current->msCurMode, 1);

        ChooseFunction(*page, 1, 0x020000A1);
        EXPECT_EQ(page->Row(1).Caption(), L"Ctrl + Shift + A");

        {
            WindowWatch pick(kPopupTitle, nullptr, [](HWND box) {
                HWND list = GetDlgItem(box, CPickMacroDlg::kIdList);
                TreeView_SelectItem(list, NthRootItem(list, 0));
                Command(box, IDOK);
            });
            ChooseFunction(*page, 2, 0x05000000);
            EXPECT_TRUE(pick.seen());
        }
        EXPECT_EQ(page->Row(2).Caption(), UiText.tc_mac_def + L" - Jump");

        {
            WindowWatch fire(kPopupTitle, nullptr, [](HWND box) {
                SetDlgItemTextW(box, CFirekeyDlg::kIdFirst, L"30");
                SetDlgItemTextW(box, CFirekeyDlg::kIdSecond, L"2");
                SendMessageW(box, kMsgMenuChoice, 241, 0); // the right button from the button menu
                Command(box, IDOK);
            });
            ChooseFunction(*page, 3, 0x080000A4);
            EXPECT_TRUE(fire.seen());
        }
        EXPECT_EQ(page->Row(3).Caption(), UiText.tc_fire + L" - " + UiText.tc_menu);

        ChooseFunction(*page, 4, 0x080000A6 + 3 * 256); // the DPI lock entry of list position 3
        EXPECT_EQ(page->Row(4).Caption(), UiText.tc_snipe + L" - 1200");

        {
            WindowWatch gun(kPopupTitle, nullptr, [](HWND box) {
                HWND list = GetDlgItem(box, ChijiDlg::kIdGunList);
                HTREEITEM m16 = NthRootItem(list, 2);
                TreeView_SelectItem(list, m16);
                SendMessageW(box, kMsgTreeItemClick, ChijiDlg::kIdGunList, reinterpret_cast<LPARAM>(m16));
                Command(box, ChijiDlg::kIdSight + 1);
                SetDlgItemTextW(box, ChijiDlg::kIdRecoil, L"41");
                SetDlgItemTextW(box, ChijiDlg::kIdFireRate, L"25");
                Command(box, ChijiDlg::kIdSwitch + 1);
                Command(box, IDOK);
            });
            ChooseFunction(*page, 7, 0x0A0000C0);
            EXPECT_TRUE(gun.seen());
        }
        EXPECT_EQ(page->Row(7).Caption(), UiText.tc_chiji(14) + L" " + GunName(2) + L" + 4X");

        const KeyInfo* keys = dlg.Devices().Model(kMouseDevice)->GetKeySet(current, 1, -1);
        EXPECT_EQ(keys[1].FunID, 0x020000A1u);
        EXPECT_EQ(keys[2].MacroID, kJumpId);
        EXPECT_EQ(keys[3].Param, 0x00F11E02u);
        EXPECT_EQ(keys[4].Param, 4u);
        EXPECT_EQ(keys[7].FunID, 0x080000C0u);
        EXPECT_EQ(keys[7].Param, 0x19290012u);
        EXPECT_EQ(keys[7].GunColor, 0x00FF00u);
        EXPECT_EQ(current->msModes[1].gunDataFlag, 1);

        Click(dlg, kIdApply);
        const Bytes matrix = SimDump(L"mouse", L"matrix2");
        Bytes expected = Words({0x111, 0x00040321, 0x01010170, 0x021E0231, 0x442, 0x141, 0x850, 0x29191361, 0x650});
        for (int slot = 9; slot < 20; ++slot) {
            const Bytes empty = Words({0x150});
            expected.insert(expected.end(), empty.begin(), empty.end());
        }
        ASSERT_GE(matrix.size(), expected.size());
        EXPECT_EQ(Bytes(matrix.begin(), matrix.begin() + expected.size()), expected);

        const Bytes macro = SimDump(L"mouse", L"macro1");
        const Bytes encoded = {0x00, 0x02, 0x50, 0x14, 0x04, 0xD0, 0x1E, 0x04};
        ASSERT_GE(macro.size(), encoded.size());
        EXPECT_EQ(Bytes(macro.begin(), macro.begin() + encoded.size()), encoded);

        const Bytes gunTable = SimDump(L"mouse", L"gun");
        Bytes gunExpected(63, 0);
        gunExpected[1] = 0xFF;  // gun 1: green, red-green-blue
        gunExpected[36] = 0x01; // the gun-preset switch rides in the block's byte 36
        ASSERT_GE(gunTable.size(), gunExpected.size());
        EXPECT_EQ(Bytes(gunTable.begin(), gunTable.begin() + gunExpected.size()), gunExpected);
    });
    EXPECT_TRUE(systemBoxes.messages.empty());
}

// At start the page shows the profile's keys before the macro library has been read (it is read once the
// window has painted): a key holding a library macro keeps it, and its row is named once the macro is in.
TEST_F(KeyPageTest, AKeyHoldingALibraryMacroKeepsItWhileTheLibraryLoadsAtStart) {
    Run([&](CTesselDlg& dlg) {
        KeyInfo* keys = dlg.Model(kMouseDevice)->GetKeySet(g_ProList.m_pCurrent, -1, -1);
        ASSERT_NE(keys, nullptr);
        keys[2].FunID = 0x05000000;
        keys[2].MacroID = kJumpId;
        SaveProfileStore();
    });
    Run([&](CTesselDlg& dlg) {
        KeyInfo* keys = dlg.Model(kMouseDevice)->GetKeySet(g_ProList.m_pCurrent, -1, -1);
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys[2].FunID, 0x05000000u);
        EXPECT_EQ(keys[2].MacroID, kJumpId);
        EXPECT_EQ(KeyPage(dlg)->Row(2).Caption(), UiText.tc_mac_def + L" - Jump");
    });
}

TEST_F(KeyPageTest, RefusedChoicesKeepTheRow) {
    ScriptedBoxes boxes;
    Run([&](CTesselDlg& dlg) {
        CKeyMsDlg* page = KeyPage(dlg);
        ASSERT_NE(page, nullptr);
        ProfileRecord* current = g_ProList.m_pCurrent;
        KeyInfo* keys = dlg.Devices().Model(kMouseDevice)->GetKeySet(current, -1, -1);
        const std::wstring leftClick = page->Row(0).Caption();

        // The only left click cannot go.
        ChooseFunction(*page, 0, 0x080000A2);
        EXPECT_TRUE(boxes.saw(UiText.tc_ms(12)));
        EXPECT_EQ(keys[0].FunID, 0x01000011u);
        EXPECT_EQ(page->Row(0).Caption(), leftClick);
        // Another row may be switched off.
        ChooseFunction(*page, 5, 0x080000A2);
        EXPECT_EQ(keys[5].FunID, 0x080000A2u);
        EXPECT_EQ(page->Row(5).Caption(), UiText.tc_key_off);

        // One key-snipe per key set; its colour comes from the colour panel.
        ColourDialogRunner previous = SetColourDialogRunner([](HWND, ColourDialogKind kind, COLORREF* colour) {
            EXPECT_EQ(kind, ColourDialogKind::Panel);
            *colour = RGB(0, 0, 255);
            return true;
        });
        ChooseFunction(*page, 3, 0x080000AF);
        SetColourDialogRunner(previous);
        EXPECT_EQ(keys[3].FunID, 0x080000AFu);
        EXPECT_EQ(keys[3].Param, RGB(0, 0, 255));
        ChooseFunction(*page, 4, 0x080000AF);
        EXPECT_TRUE(boxes.saw(UiText.tc_keysnipe2));
        EXPECT_NE(keys[4].FunID, 0x080000AFu);

        // A record without a label shows (and takes back) the key's default.
        keys[2].FunID = 0x05000000;
        keys[2].MacroID = 0xDEAD;
        page->LoadFromProfile();
        EXPECT_EQ(keys[2].FunID, 0x01000012u);
        EXPECT_EQ(page->Row(2).Caption(), UiText.tc_middle);
    });
}

// Every key the shipped mouse configures has its row on the key page, clear of the macro button below the
// rows; the ninth (behind the wheel) takes a function like the others.
TEST_F(KeyPageTest, EveryKeyOfTheShippedMouseHasARow) {
    Run([&](CTesselDlg& dlg) {
        CKeyMsDlg* page = KeyPage(dlg);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(pSensorCfg, nullptr);
        ASSERT_EQ(pSensorCfg->nKeyNum, 9);
        const RECT macro = dlg.Button(kIdMacro)->GetWindowRect();
        for (int row = 0; row < pSensorCfg->nKeyNum; ++row) {
            EXPECT_TRUE(IsWindowVisible(page->Row(row).m_hWnd)) << "row " << row;
            EXPECT_LE(page->Row(row).GetWindowRect().bottom, macro.top) << "row " << row;
        }
        SendMessageW(page->Row(8).m_hWnd, BM_CLICK, 0, 0);
        EXPECT_TRUE(PumpUntil([] { return FindOwnWindow(nullptr, L"TesselSkinnedMenu") != nullptr; }, 2000));
        CloseSkinnedMenu();
        ChooseFunction(*page, 8, 0x01000013);
        EXPECT_EQ(page->Row(8).Caption(), UiText.tc_menu);
    });
}

// "DPI lock" without a level asks for the DPI and takes the sensor's nearest step; a cancel keeps the row.
TEST_F(KeyPageTest, DpiLockAsksForItsValue) {
    ScriptedBoxes boxes;
    BoxAnswer typed = BoxAnswer::Ok();
    typed.text = L"1300";
    boxes.Then(typed);
    Run([&](CTesselDlg& dlg) {
        CKeyMsDlg* page = KeyPage(dlg);
        ASSERT_NE(page, nullptr);
        KeyInfo* keys = dlg.Devices().Model(kMouseDevice)->GetKeySet(g_ProList.m_pCurrent, -1, -1);
        ChooseFunction(*page, 4, kAskDpiLockId);
        ASSERT_EQ(boxes.requests.size(), 1u);
        EXPECT_EQ(boxes.requests[0].kind, kBoxNumberEntry);
        EXPECT_EQ(boxes.requests[0].text.rfind(UiText.tc_snipe_ask, 0), 0u);
        EXPECT_EQ(keys[4].FunID, 0x080000A6u);
        EXPECT_EQ(keys[4].Param, 4u); // 1200, the fourth step of the shipped sensor
        EXPECT_EQ(page->Row(4).Caption(), UiText.tc_snipe + L" - 1200");

        const KeyInfo before = keys[5];
        ChooseFunction(*page, 5, kAskDpiLockId); // closed without a value
        EXPECT_EQ(keys[5].FunID, before.FunID);
    });
}

// Whatever a key holds by default can be chosen again from the menu, e.g. double click and mode switch.
TEST_F(KeyPageTest, EveryDefaultFunctionIsInTheMenu) {
    Run([&](CTesselDlg& dlg) {
        CKeyMsDlg* page = KeyPage(dlg);
        ASSERT_NE(page, nullptr);
        for (int mode = 0; mode < 3; ++mode) {
            const std::vector<MenuEntry> entries = BuildKeyFunctionMenu(mode);
            auto has = [&](uint32_t id) {
                for (const MenuEntry& entry : entries)
                    if (entry.id == id) return true;
                return false;
            };
            EXPECT_TRUE(has(0x01000016)) << "double click, mode " << mode;
            EXPECT_TRUE(has(0x080000AB)) << "mode switch, mode " << mode;
        }
        KeyInfo* keys = dlg.Devices().Model(kMouseDevice)->GetKeySet(g_ProList.m_pCurrent, -1, -1);
        ChooseFunction(*page, 3, 0x01000016);
        EXPECT_EQ(keys[3].FunID, 0x01000016u);
        EXPECT_EQ(page->Row(3).Caption(), UiText.tc_dclick);
    });
}

TEST_F(KeyPageTest, TheFunctionMenuOpensUnderTheRow) {
    Run([&](CTesselDlg& dlg) {
        CKeyMsDlg* page = KeyPage(dlg);
        ASSERT_NE(page, nullptr);
        SendMessageW(page->Row(2).m_hWnd, BM_CLICK, 0, 0);
        controlstest::Pump(100);
        HWND menu = FindWindowW(L"TesselSkinnedMenu", nullptr);
        ASSERT_NE(menu, nullptr);
        RECT placed{}, row = page->Row(2).GetWindowRect();
        GetWindowRect(menu, &placed);
        EXPECT_EQ(placed.left, row.left);
        EXPECT_EQ(placed.top, row.bottom);
        EXPECT_EQ(placed.right - placed.left, 178);
        CloseSkinnedMenu();
    });
}

// A keyboard key clicked in key mode: a keystroke on Esc (no Fn position) and a media function on F1,
// whose Fn position 0 moves its own function into the Fn layer's slots.
TEST_F(KeyPageTest, KeyboardKeysTakeTheirPickedFunction) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        ClickDevice(dlg, kKeyboardDevice);
        Command(dlg.PageAt(kSlotKeyboardLighting)->m_hWnd, CLedKbDlg_AlderStd::kIdKeyMode); // key clicks pick functions
        {
            WindowWatch picker(kPopupTitle, nullptr, [](HWND box) {
                Command(box, CKeyFunPickDlg::kIdGroup + 0);
                // With the shipped ComboRec the boxes Shift and Ctrl give the modifiers.
                for (UINT id : {CKeyFunPickDlg::kIdModifier + 0, CKeyFunPickDlg::kIdModifier + 1})
                    SendMessageW(GetDlgItem(box, id), BM_CLICK, 0, 0);
                PostMessageW(box, WM_KEYDOWN, 'A', 0);
                PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            });
            SendMessageW(dlg.m_hWnd, kMsgKeyboardKeyClick, 0, 0);
            EXPECT_TRUE(picker.seen());
        }
        EXPECT_EQ(current->kbKeys[0].FunID, 0x02000000u);
        EXPECT_EQ(current->kbKeys[0].Modifiers, 0x03);
        EXPECT_EQ(current->kbKeys[0].Key1, 'A');
        EXPECT_EQ(current->kbKeys[0].MatrixInx, 0);
        {
            WindowWatch picker(kPopupTitle, nullptr, [](HWND box) {
                Command(box, CKeyFunPickDlg::kIdGroup + 2);
                SendMessageW(GetDlgItem(box, CKeyFunPickDlg::kIdMedia), kMsgMenuChoice, 0x04000026, 0);
                Command(box, IDOK);
            });
            SendMessageW(dlg.m_hWnd, kMsgKeyboardKeyClick, 1, 0);
            EXPECT_TRUE(picker.seen());
        }
        EXPECT_EQ(current->kbKeys[1].FunID, 0x04000026u);
        EXPECT_EQ(current->kbKeys[1].FnIndex, 0);
        EXPECT_TRUE(Logged(L"Key[0][1] set to " + UiText.tc_vol_up + L" (funid=0x04000026)"));

        Click(dlg, kIdApply);
        const Bytes matrix = SimDump(L"kb", L"matrix");
        ASSERT_EQ(matrix.size(), 1024u);
        auto slot = [&](int n) { return Bytes(matrix.begin() + 4 * n, matrix.begin() + 4 * n + 4); };
        EXPECT_EQ(slot(0), (Bytes{0x00, 0x00, 0x03, 0x04}));   // Ctrl + Shift + A
        EXPECT_EQ(slot(6), (Bytes{0x02, 0x00, 0x00, 0x00}));   // F1 goes to Fn position 0
        EXPECT_EQ(slot(132), (Bytes{0x04, 0x00, 0x00, 0xE9})); // its own function: volume up
        EXPECT_EQ(slot(180), (Bytes{0x04, 0x00, 0x01, 0x83})); // its Fn function stays: media select
    });
}

// The gestures have no key on the picture: key mode offers them in the lighting page's gesture list, and a
// chosen gesture takes its picked function into the profile's gesture table and the keyboard's matrix.
TEST_F(KeyPageTest, GesturesTakeTheirPickedFunctionThroughTheGestureList) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        ClickDevice(dlg, kKeyboardDevice);
        auto* page = dynamic_cast<CLedKbDlg_AlderStd*>(dlg.PageAt(kSlotKeyboardLighting));
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->GestureList().IsWindowVisible()) << "colour mode shows the effect list there";
        Command(page->m_hWnd, CLedKbDlg_AlderStd::kIdKeyMode);
        EXPECT_TRUE(page->GestureList().IsWindowVisible());
        EXPECT_EQ(page->GestureList().Items().m_nCount, kKbGestureCount); // the shipped GEST K1 to K7
        EXPECT_EQ(page->GestureList().Caption(), UiText.tc_gestures);
        const int matrix = current->kbGestures[1].MatrixInx;
        {
            WindowWatch picker(kPopupTitle, nullptr, [](HWND box) {
                Command(box, CKeyFunPickDlg::kIdGroup + 2);
                SendMessageW(GetDlgItem(box, CKeyFunPickDlg::kIdMedia), kMsgMenuChoice, 0x04000026, 0);
                Command(box, IDOK);
            });
            SendMessageW(page->GestureList().m_hWnd, kMsgMenuChoice, 1, 0); // "Gesture 2"
            EXPECT_TRUE(PumpUntil([&] { return picker.seen(); }, 3000));
            controlstest::Pump(100);
        }
        EXPECT_EQ(page->GestureList().Caption(), UiText.tc_gestures);
        EXPECT_EQ(current->kbGestures[1].FunID, 0x04000026u);
        EXPECT_EQ(current->kbGestures[1].MatrixInx, matrix) << "the gesture keeps its place";
        EXPECT_TRUE(Logged(L"Key[0][" + std::to_wstring(kGestureKeyIndex + 1) + L"] set to " + UiText.tc_vol_up +
                           L" (funid=0x04000026)"));

        Click(dlg, kIdApply);
        const Bytes codes = SimDump(L"kb", L"matrix");
        ASSERT_EQ(codes.size(), 1024u);
        ASSERT_GE(matrix, 0);
        ASSERT_LT(matrix, 132);
        EXPECT_EQ(Bytes(codes.begin() + 4 * matrix, codes.begin() + 4 * matrix + 4), (Bytes{0x04, 0x00, 0x00, 0xE9}));
    });
}

} // namespace
} // namespace windowstest
