// The bullet editor driven through the main window's bullet button: a new bullet with the new-bullet
// window's defaults, assigned to a mouse key and applied; editing events and values; locked bullets; the
// weight limit; bad files in the library.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "records/KeyInfo.h"
#include "macro/BulletMacro.h"
#include "macro/MacroFile.h"
#include "macro/MacroList.h"
#include "profile/ProList.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/BoxScript.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/editors/BulletDlg.h"
#include "ui/editors/NewBulletDlg.h"
#include "controls/ControlsTestSupport.h"
#include "windows/EditorTestSupport.h"

namespace windowstest {
namespace {

std::wstring BMacFile(const testsupport::TempFolder& user, const std::wstring& name) {
    return user.path() + L"BMac\\" + name + L".mcb";
}

StMacro ReadBullet(const std::wstring& path) {
    StMacro bullet{};
    std::string bytes = testsupport::ReadFileBytes(path);
    EXPECT_TRUE(DecodeLibraryBlock(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &bullet)) << "no bullet";
    return bullet;
}

void PutBullet(const testsupport::TempFolder& user, const NewBulletParams& params, bool locked = false) {
    StMacro bullet{};
    NewBullet(&bullet, params);
    ASSERT_TRUE(WriteMacroFile(BMacFile(user, params.name).c_str(), bullet, locked));
}

void ClickLibraryItem(CEditorDlgBase& editor, HTREEITEM item) {
    editor.m_lstLibrary.SelectItem(item);
    SendMessageW(editor.m_hWnd, kMsgTreeItemClick, CEditorDlgBase::kIdLibraryList, reinterpret_cast<LPARAM>(item));
}

std::vector<uint8_t> Hex(const char* text) {
    std::vector<uint8_t> bytes;
    for (const char* p = text; *p;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        bytes.push_back(uint8_t(std::stoul(std::string(p, 2), nullptr, 16)));
        p += 2;
    }
    return bytes;
}

TEST_F(MainWindowTest, BulletMadeInTheEditorReachesTheMouseFromBuffer11) {
    uint32_t bulletId = 0;
    std::vector<BulletItem> shown;
    Run([&](CTesselDlg& dlg) {
        bool opened = WithEditor<CBulletDlg>(dlg, kIdBullet, [&](CBulletDlg& editor) {
            // The new-bullet window's defaults: 5 shots, fire 20 ms, pause 20 ms, step 10, no continuous fire.
            editor.m_askNewBullet = [](HWND, std::wstring* name, NewBulletParams* params) {
                *name = L"Recoil";
                *params = NewBulletParams{};
                return true;
            };
            ClickChild(editor.m_hWnd, CBulletDlg::kIdNewBullet);
            ASSERT_NE(editor.ShownRecord(), nullptr);
            bulletId = editor.ShownRecord()->id;
            shown = editor.Items();
        });
        ASSERT_TRUE(opened);
        ASSERT_NE(FindBullet(bulletId), nullptr);

        // Assigned to the second key of the current key set (as the key function picker would store it).
        ProfileRecord* current = g_ProList.m_pCurrent;
        ASSERT_NE(current, nullptr);
        MouseMode& mode = current->msModes[current->msCurMode];
        KeyInfo& key = mode.keySets[mode.curKeyMode][1];
        key.FunID = MakeFunID(kCatBullet, 0);
        key.MacroID = bulletId;
        Click(dlg, kIdApply);
    });
    ASSERT_EQ(shown.size(), 20u);
    for (int shot = 0; shot < 5; ++shot) {
        EXPECT_EQ(shown[shot * 4], BulletTimedItem(kEvLeftButton, 20));
        EXPECT_EQ(shown[shot * 4 + 1], BulletDelayItem(10));
        EXPECT_EQ(shown[shot * 4 + 2], BulletMoveItem(0, 10));
        EXPECT_EQ(shown[shot * 4 + 3], BulletDelayItem(20));
    }
    // Written to BMac when the editor closed, under the same id.
    StMacro file = ReadBullet(BMacFile(userData, L"Recoil"));
    EXPECT_EQ(file.id, bulletId);
    EXPECT_EQ(file.autoDelay, uint32_t(kEvLeftButton));
    // The mouse keeps bullets apart from buffer 11 on: 15 entries, per shot press 20 ms, release 10 ms,
    // movement Y 10 with 20 ms.
    std::vector<uint8_t> buffer = SimDump(L"mouse", L"macro11");
    ASSERT_GE(buffer.size(), 47u);
    std::vector<uint8_t> expected = Hex("00 0f");
    for (int shot = 0; shot < 5; ++shot) {
        std::vector<uint8_t> one = Hex("10 14 01 90 0a 01 30 14 0a");
        expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 47), expected);
}

// A bullet clicked in the list as the mouse clicks it.
void ClickWithMouse(CEditorDlgBase& editor, HTREEITEM item) {
    RECT row{};
    TreeView_GetItemRect(editor.m_lstLibrary.m_hWnd, item, &row, TRUE);
    const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
    PostMessageW(editor.m_lstLibrary.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(editor.m_lstLibrary.m_hWnd, WM_LBUTTONUP, 0, at);
    controlstest::Pump(100);
}

// What the list marks selected is what the editor shows, also when it opens again: the bullet shown when
// it closed, with its events and its repeat setting.
TEST_F(MainWindowTest, BulletEditorOpenedAgainShowsTheSelectedBulletWhole) {
    for (auto [name, shots] : {std::pair{L"Alpha", 2}, std::pair{L"Bravo", 3}}) {
        NewBulletParams params;
        params.name = name;
        params.shots = shots;
        PutBullet(userData, params);
    }
    Run([&](CTesselDlg& dlg) {
        EXPECT_TRUE(WithEditor<CBulletDlg>(dlg, kIdBullet, [&](CBulletDlg& editor) {
            controlstest::Pump(100); // the window takes the focus, and its list with it
            EXPECT_EQ(editor.m_lstLibrary.GetSelectedItem(), editor.ShownItem());
            HTREEITEM bravo = editor.FindLibraryItem(L"Bravo");
            ClickWithMouse(editor, bravo);
            ASSERT_EQ(editor.ShownItem(), bravo);
            ClickChild(editor.m_hWnd, CEditorDlgBase::kIdRepeatFirst + 1);
            EXPECT_EQ(editor.RepeatTypeShown(), int(kRepeatThird));
        }));
        EXPECT_TRUE(WithEditor<CBulletDlg>(dlg, kIdBullet, [&](CBulletDlg& editor) {
            controlstest::Pump(100);
            HTREEITEM bravo = editor.FindLibraryItem(L"Bravo");
            EXPECT_EQ(editor.m_lstLibrary.GetSelectedItem(), bravo);
            EXPECT_EQ(editor.ShownItem(), bravo);
            EXPECT_EQ(editor.Items().size(), 12u); // three shots of four events
            EXPECT_EQ(editor.RepeatTypeShown(), int(kRepeatThird));
        }));
    });
}

TEST_F(MainWindowTest, BulletEditorEditsEventsAndValues) {
    NewBulletParams two;
    two.name = L"Two";
    two.shots = 2;
    PutBullet(userData, two);
    NewBulletParams locked;
    locked.name = L"Sealed";
    PutBullet(userData, locked, true);
    NewBulletParams heavy;
    heavy.name = L"Heavy";
    heavy.shots = kMaxBulletShots; // weight 3 a shot: 168
    PutBullet(userData, heavy);
    testsupport::WriteFileBytes(userData.path() + L"BMac\\Broken.mcb", std::string(700, '\x33'));
    Run([&](CTesselDlg& dlg) {
        WithEditor<CBulletDlg>(dlg, kIdBullet, [&](CBulletDlg& editor) {
            EXPECT_EQ(editor.FindLibraryItem(L"Broken"), nullptr);
            ScriptedBoxes boxes;
            ClickLibraryItem(editor, editor.FindLibraryItem(L"Two"));
            ASSERT_EQ(editor.Items().size(), 8u);
            // X of the movement: 200 is out of range and resets to 0; -5 is taken.
            editor.SelectEvent(2);
            ::SetWindowTextW(editor.m_hValue[0], L"200");
            EXPECT_EQ(editor.ValueText(0), L"0");
            ::SetWindowTextW(editor.m_hValue[0], L"-5");
            EXPECT_EQ(editor.Items()[2], BulletMoveItem(-5, 10));
            // Deleting the two events between three delays leaves one delay of their sum.
            editor.SelectEvent(2); // movement (0) between delay 10 and delay 20
            ClickChild(editor.m_hWnd, CBulletDlg::kIdDeleteEvent);
            editor.SelectEvent(2); // timed key of shot 2, between 30 and 10
            ClickChild(editor.m_hWnd, CBulletDlg::kIdDeleteEvent);
            const std::vector<BulletItem> expected{BulletTimedItem(kEvLeftButton, 20), BulletDelayItem(40),
                                                   BulletMoveItem(0, 10), BulletDelayItem(20)};
            EXPECT_EQ(editor.Items(), expected);
            // Add shot after the selection, then insert a movement from the two-value box.
            editor.SelectEvent(3);
            ClickChild(editor.m_hWnd, CBulletDlg::kIdAddShot);
            EXPECT_EQ(editor.Items().size(), 8u);
            BoxAnswer move = BoxAnswer::Ok();
            move.values[0] = 3;
            move.values[1] = 300;
            boxes.Then(move);
            SendMessageW(editor.m_hWnd, kMsgMenuChoice, InsertCommand(kInsertMovement), 0);
            EXPECT_EQ(editor.Items().back(), BulletMoveItem(3, 0));

            // A locked bullet shows one line and takes no edit.
            ClickLibraryItem(editor, editor.FindLibraryItem(L"Sealed"));
            EXPECT_TRUE(editor.ShowsLocked());
            EXPECT_EQ(editor.m_lstEvents.GetCount(), 1u);
            EXPECT_EQ(editor.m_lstEvents.GetItemText(editor.m_lstEvents.GetRootItem()), UiText.tc_macro_msg(34));
            ClickChild(editor.m_hWnd, CBulletDlg::kIdAddShot);
            EXPECT_TRUE(editor.Items().empty());

            // A bullet of weight 168 takes no more shots.
            ClickLibraryItem(editor, editor.FindLibraryItem(L"Heavy"));
            EXPECT_EQ(BulletWeight(editor.Items()), 168);
            ClickChild(editor.m_hWnd, CBulletDlg::kIdAddShot);
            EXPECT_TRUE(boxes.saw(UiText.tc_bullet(16)));
            EXPECT_EQ(BulletWeight(editor.Items()), 168);
        });
    });
    // Clicking in the bullet list wrote the edited bullet.
    StMacro two2 = ReadBullet(BMacFile(userData, L"Two"));
    EXPECT_EQ(two2.events[0].delay, 40u);
    EXPECT_EQ(two2.events[4].code, kBulletMoveCode);
    EXPECT_EQ(two2.events[4].down, 0x0003);
    EXPECT_EQ(ReadBullet(BMacFile(userData, L"Sealed")).lock, kMacroLocked);
}

} // namespace
} // namespace windowstest

namespace windowstest {
namespace {

// The new-bullet window's typing rules, typed into its real fields while it runs.
TEST_F(MainWindowTest, NewBulletWindowHoldsItsFieldsInRange) {
    CNewBulletDlg box(nullptr);
    std::wstring shots60, shots90, name, hint, cleanHint;
    bool continuousBox = false;
    controlstest::WhenBoxOpen([&] {
        HWND window = controlstest::FindBox();
        auto field = [&](UINT id) { return GetDlgItem(window, int(id)); };
        auto text = [&](UINT id) {
            wchar_t buffer[64] = {};
            GetWindowTextW(field(id), buffer, 64);
            return std::wstring(buffer);
        };
        SetWindowTextW(field(CNewBulletDlg::kIdShots), L"60");
        shots60 = text(CNewBulletDlg::kIdShots);
        continuousBox = box.m_chkContinuous.m_hWnd != nullptr;
        if (continuousBox) ClickChild(window, CNewBulletDlg::kIdContinuous);
        SetWindowTextW(field(CNewBulletDlg::kIdShots), L"90");
        shots90 = text(CNewBulletDlg::kIdShots);
        SetWindowTextW(field(CNewBulletDlg::kIdName), L"Spray.v2");
        name = text(CNewBulletDlg::kIdName);
        hint = box.Hint();
        SetWindowTextW(field(CNewBulletDlg::kIdName), L"Spray");
        cleanHint = box.Hint();
        SetWindowTextW(field(CNewBulletDlg::kIdFireTime), L"0");
        SetWindowTextW(field(CNewBulletDlg::kIdStep), L"-4");
        ClickChild(window, IDOK);
    });
    ASSERT_EQ(box.DoModal(), IDOK);
    EXPECT_EQ(shots60, L"56");
    EXPECT_EQ(shots90, continuousBox ? L"85" : L"56");
    EXPECT_EQ(name, L"Spray");
    EXPECT_EQ(hint, UiText.tc_tips2);
    EXPECT_EQ(cleanHint, L"");
    EXPECT_EQ(box.m_strName, L"Spray");
    EXPECT_EQ(box.m_params.fireTime, 10);
    EXPECT_EQ(box.m_params.step, 10);
    EXPECT_EQ(box.m_params.pause, 20);
}

} // namespace
} // namespace windowstest
