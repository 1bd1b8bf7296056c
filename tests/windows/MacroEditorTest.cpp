// The macro editor driven through the main window's macro button: recording typed keys, inserting and
// changing events, the limits and their messages, the library commands and what they do to the files.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Clock.h"
#include "app/FixedText.h"
#include "config/GlobalVars.h"
#include "macro/MacroFile.h"
#include "macro/MacroLibrary.h"
#include "macro/MacroEvents.h"
#include "macro/MacroList.h"
#include "text/UiText.h"
#include "ui/controls/BoxScript.h"
#include "ui/controls/FileDialogs.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/controls/TreeCtrlEx.h"
#include "ui/editors/MacroDlg.h"
#include "ui/windows/TrayIcon.h"
#include "controls/ControlsTestSupport.h"
#include "windows/EditorTestSupport.h"

namespace windowstest {
namespace {

std::wstring MacFile(const testsupport::TempFolder& user, const std::wstring& name) {
    return user.path() + L"Mac\\" + name + L".mcf";
}

StMacro PutMacro(const testsupport::TempFolder& user, const wchar_t* name, std::vector<MacroEvent> events = {}) {
    StMacro macro{};
    NewMacro(&macro, name);
    for (size_t i = 0; i < events.size(); ++i) macro.events[i] = events[i];
    EXPECT_TRUE(WriteMacroFile(MacFile(user, name).c_str(), macro, false));
    return macro;
}

StMacro ReadBack(const std::wstring& path) {
    StMacro macro{};
    EXPECT_EQ(LoadMacroFile(path.c_str(), true, &macro), MacroReadResult::Ok) << "cannot read back the file";
    return macro;
}

MacroEvent Ev(uint8_t code, uint16_t down, uint32_t delay, uint8_t amount = 0) {
    MacroEvent e{};
    e.code = code;
    e.amount = amount;
    e.down = down;
    e.delay = delay;
    return e;
}

// Clicks an item of the editor's library list as the list does: select it, then tell the editor.
void ClickLibraryItem(CEditorDlgBase& editor, HTREEITEM item) {
    editor.m_lstLibrary.SelectItem(item);
    SendMessageW(editor.m_hWnd, kMsgTreeItemClick, CEditorDlgBase::kIdLibraryList, reinterpret_cast<LPARAM>(item));
}

void Choose(CEditorDlgBase& editor, uint32_t command) {
    SendMessageW(editor.m_hWnd, kMsgMenuChoice, command, 0);
}

INPUT Key(WORD vk, WORD scan, bool release, DWORD time) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = scan;
    input.ki.dwFlags = release ? KEYEVENTF_KEYUP : 0;
    input.ki.time = time;
    return input;
}

TEST_F(MainWindowTest, MacroEditorRecordsTypedKeysWithTheirDelays) {
    PutMacro(userData, L"Rec");
    std::vector<MacroItem> recorded;
    Run([&](CTesselDlg& dlg) {
        bool shown = WithEditor<CMacroDlg>(dlg, kIdMacro, [&](CMacroDlg& editor) {
            HTREEITEM item = editor.FindLibraryItem(L"Rec");
            ASSERT_NE(item, nullptr);
            ClickLibraryItem(editor, item);
            ClickChild(editor.m_hWnd, CMacroDlg::kIdRecord);
            ASSERT_TRUE(editor.IsRecording());
            SetForegroundWindow(editor.m_hWnd);
            SetFocus(editor.m_hWnd);
            // A held A repeats its press; Shift is the left one (scan code 0x2A).
            const DWORD t = GetTickCount();
            INPUT keys[] = {Key('A', 0x1E, false, t), Key('A', 0x1E, false, t + 40), Key('A', 0x1E, true, t + 130),
                            Key(VK_SHIFT, 0x2A, false, t + 200), Key('B', 0x30, false, t + 260),
                            Key('B', 0x30, true, t + 300), Key(VK_SHIFT, 0x2A, true, t + 350)};
            ASSERT_EQ(SendInput(7, keys, sizeof(INPUT)), 7u);
            controlstest::When([&] { return editor.Items().size() >= 11; }, [&] {
                recorded = editor.Items();
                ClickChild(editor.m_hWnd, CMacroDlg::kIdRecord); // stop: the macro is saved
                EXPECT_FALSE(editor.IsRecording());
                PostMessageW(editor.m_hWnd, WM_CLOSE, 0, 0);
            });
        }, false);
        EXPECT_TRUE(shown);
    });
    const std::vector<MacroItem> expected{{kItemPress, 'A'},  {kItemDelay, 130}, {kItemRelease, 'A'},
                                          {kItemDelay, 70},   {kItemPress, 16},  {kItemDelay, 60},
                                          {kItemPress, 'B'},  {kItemDelay, 40},  {kItemRelease, 'B'},
                                          {kItemDelay, 50},   {kItemRelease, 16}};
    EXPECT_EQ(recorded, expected);
    StMacro saved = ReadBack(MacFile(userData, L"Rec"));
    const MacroEvent want[] = {Ev('A', 1, 130), Ev('A', 0, 70), Ev(16, 1, 60), Ev('B', 1, 40), Ev('B', 0, 50), Ev(16, 0, 0)};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(saved.events[i].code, want[i].code) << "slot " << i;
        EXPECT_EQ(saved.events[i].down, want[i].down) << "slot " << i;
        EXPECT_EQ(saved.events[i].delay, want[i].delay) << "slot " << i;
    }
    EXPECT_TRUE(IsEndOfEvents(saved.events[6]));
    EXPECT_EQ(saved.flags, 0u);
}

TEST_F(MainWindowTest, MacroEditorInsertsChangesAndDeletesEvents) {
    PutMacro(userData, L"Edit", {Ev('X', 1, 0), Ev('X', 0, 0)});
    Run([&](CTesselDlg& dlg) {
        WithEditor<CMacroDlg>(dlg, kIdMacro, [&](CMacroDlg& editor) {
            ClickLibraryItem(editor, editor.FindLibraryItem(L"Edit"));
            ASSERT_EQ(editor.Items().size(), 2u);
            // A keystroke after the second event, with auto delay on: press, "50 ms", release.
            editor.SelectEvent(1);
            BoxAnswer key = BoxAnswer::Ok();
            key.key = 'K' << 8;
            {
                ScriptedBoxes boxes;
                boxes.Then(key);
                Choose(editor, InsertCommand(kInsertKeystroke));
            }
            std::vector<MacroItem> items = editor.Items();
            ASSERT_EQ(items.size(), 5u);
            EXPECT_EQ(items[2], (MacroItem{kItemPress, 'K'}));
            EXPECT_EQ(items[3], (MacroItem{kItemDelay, 50}));
            EXPECT_EQ(items[4], (MacroItem{kItemRelease, 'K'}));
            EXPECT_EQ(MacroItemText(items[3]), L"50 ms");

            // A delay typed above the longest is held to it; a lone Ctrl in the key box gives left Ctrl.
            BoxAnswer delay = BoxAnswer::Ok();
            delay.text = L"99999";
            BoxAnswer ctrl = BoxAnswer::Ok();
            ctrl.key = 0x01;
            {
                ScriptedBoxes boxes;
                boxes.Then(delay).Then(ctrl);
                editor.SelectEvent(0);
                Choose(editor, InsertCommand(kInsertDelay));
                editor.SelectEvent(0);
                Choose(editor, kCmdModifyEvent);
            }
            items = editor.Items();
            EXPECT_EQ(items[1], (MacroItem{kItemDelay, uint32_t(gVar.limits.nMaxDelay)}));
            EXPECT_EQ(items[0], (MacroItem{kItemPress, VK_LCONTROL}));

            // Delete key in the event list removes the selected event.
            editor.SelectEvent(1);
            SendMessageW(editor.m_hWnd, kMsgTreeDeleteKey, CEditorDlgBase::kIdEventList, 0);
            EXPECT_EQ(editor.Items().size(), 5u);
        });
    });
    // Saved at once (AutoSaveMacro): X was changed to left Ctrl, its delay removed, K inserted.
    StMacro saved = ReadBack(MacFile(userData, L"Edit"));
    EXPECT_EQ(saved.events[0].code, VK_LCONTROL);
    EXPECT_EQ(saved.events[0].delay, 0u);
    EXPECT_EQ(saved.events[1].code, 'X');
    EXPECT_EQ(saved.events[2].code, 'K');
    EXPECT_EQ(saved.events[2].delay, 50u);
    EXPECT_EQ(saved.events[3].code, 'K');
    EXPECT_TRUE(IsEndOfEvents(saved.events[4]));
}

TEST_F(MainWindowTest, MacroEditorLimitsGiveTheirMessages) {
    PutMacro(userData, L"Full");
    PutMacro(userData, L"Count");
    gVar.AutoSaveMacro = 0; // changes stay in the window until the save button
    Run([&](CTesselDlg& dlg) {
        WithEditor<CMacroDlg>(dlg, kIdMacro, [&](CMacroDlg& editor) {
            ScriptedBoxes boxes;
            // The insert entries: keystroke, delay, then the mouse events the option allows.
            const int allowed = gVar.MacroHasMsKey;
            gVar.MacroHasMsKey = 7;
            EXPECT_EQ(editor.InsertCodes(), (std::vector<uint8_t>{kInsertKeystroke, kInsertDelay, kEvLeftButton,
                                                                   kEvRightButton, kEvMiddleButton}));
            gVar.MacroHasMsKey = allowed;

            // Nothing selected: recording and inserting ask for a macro first.
            ClickChild(editor.m_hWnd, CMacroDlg::kIdRecord);
            EXPECT_FALSE(editor.IsRecording());
            EXPECT_TRUE(boxes.saw(UiText.tc_macro_msg(1)));

            // Keystrokes go in until the device bytes per macro are reached; the next one is refused.
            ClickLibraryItem(editor, editor.FindLibraryItem(L"Full"));
            BoxAnswer key = BoxAnswer::Ok();
            key.key = 'Q' << 8;
            int inserted = 0;
            for (; inserted < 100 && !boxes.saw(UiText.tc_macro_msg(36)); ++inserted) {
                boxes.Then(key);
                Choose(editor, InsertCommand(kInsertKeystroke));
            }
            EXPECT_TRUE(boxes.saw(UiText.tc_macro_msg(36)));
            EXPECT_GE(MacroItemsDeviceBytes(editor.Items()), gVar.limits.nMacroUnits);
            EXPECT_LT(MacroItemsDeviceBytes(editor.Items()) - 6, gVar.limits.nMacroUnits);
            ASSERT_TRUE(editor.m_btnSave.IsWindowVisible());
            ClickChild(editor.m_hWnd, CMacroDlg::kIdSave);
            EXPECT_FALSE(editor.m_btnSave.IsWindowVisible());
            // The saved list holds at most the events per macro.
            int events = 0;
            for (const MacroItem& item : editor.Items()) events += item.kind != kItemDelay;
            EXPECT_EQ(events, MacroEventLimit());

            // Repeat count: 0 shows 1, above the largest shows the largest.
            ClickLibraryItem(editor, editor.FindLibraryItem(L"Count"));
            SetFocus(editor.m_hCount);
            SetWindowTextW(editor.m_hCount, L"0");
            EXPECT_EQ(editor.RepeatCountText(), L"1");
            SetWindowTextW(editor.m_hCount, L"300");
            EXPECT_EQ(editor.RepeatCountText(), std::to_wstring(gVar.limits.nMaxLoop));
            SetWindowTextW(editor.m_hCount, L"7");
            EXPECT_TRUE(editor.m_btnSave.IsWindowVisible());
            ClickChild(editor.m_hWnd, CMacroDlg::kIdSave);
            // Toggling auto delay shows the save button; another macro asks whether to save it, and
            // declining hides the button without writing.
            ClickChild(editor.m_hWnd, CMacroDlg::kIdAutoDelay);
            EXPECT_TRUE(editor.m_btnSave.IsWindowVisible());
            ClickLibraryItem(editor, editor.FindLibraryItem(L"Full"));
            EXPECT_TRUE(boxes.saw(UiText.tc_macro_msg(37)));
            EXPECT_FALSE(editor.m_btnSave.IsWindowVisible());
            EXPECT_EQ(ReadBack(MacFile(userData, L"Count")).autoDelay, 1u);
            // Accepting writes the edit before the other macro shows.
            ClickLibraryItem(editor, editor.FindLibraryItem(L"Count"));
            ClickChild(editor.m_hWnd, CMacroDlg::kIdAutoDelay);
            boxes.Then(BoxAnswer::Ok());
            ClickLibraryItem(editor, editor.FindLibraryItem(L"Full"));
            EXPECT_EQ(ReadBack(MacFile(userData, L"Count")).autoDelay, 0u);

            // While recording every other command is refused with its message.
            ClickLibraryItem(editor, editor.FindLibraryItem(L"Count"));
            ClickChild(editor.m_hWnd, CMacroDlg::kIdRecord);
            ASSERT_TRUE(editor.IsRecording());
            Choose(editor, kCmdNewMacro);
            EXPECT_TRUE(boxes.saw(UiText.tc_macro_msg(17)));
            ClickChild(editor.m_hWnd, CMacroDlg::kIdRecord);
            // Closed while the boxes still answer: the recording left edits, and closing asks about them.
            ClickChild(editor.m_hWnd, CEditorDlgBase::kIdClose);
        }, false);
    });
    EXPECT_EQ(ReadBack(MacFile(userData, L"Count")).repeatCount, 7);
}

// With the save button in use, closing the editor over unsaved edits asks; saving writes them.
TEST_F(MainWindowTest, ClosingTheMacroEditorOverUnsavedEditsAsksToSaveThem) {
    PutMacro(userData, L"Edited");
    gVar.AutoSaveMacro = 0;
    Run([&](CTesselDlg& dlg) {
        WithEditor<CMacroDlg>(
            dlg, kIdMacro,
            [&](CMacroDlg& editor) {
                ScriptedBoxes boxes;
                ClickLibraryItem(editor, editor.FindLibraryItem(L"Edited"));
                ClickChild(editor.m_hWnd, CMacroDlg::kIdAutoDelay);
                boxes.Then(BoxAnswer::Ok());
                ClickChild(editor.m_hWnd, CEditorDlgBase::kIdClose);
                EXPECT_TRUE(boxes.saw(UiText.tc_macro_msg(37)));
            },
            false);
    });
    EXPECT_EQ(ReadBack(MacFile(userData, L"Edited")).autoDelay, 0u);
}

// A folder of macros, broken files among them, imported through the editor: every macro gets an id of its own,
// and the window does not pause for each of them (the clock's 20 ms wait for every new id held the window
// for seconds with a large folder, unanswering).
TEST_F(MainWindowTest, ImportingAFolderThroughTheEditorDoesNotPauseForEachMacro) {
    testsupport::TempFolder outside;
    const std::wstring pack = outside.path() + L"Pack";
    constexpr int kMacros = 40;
    for (int i = 0; i < kMacros; ++i) {
        StMacro macro{};
        NewMacro(&macro, (L"M" + std::to_wstring(i)).c_str());
        macro.id = 0x100; // all alike, as copies of one file would be
        ASSERT_TRUE(WriteMacroFile((pack + L"\\M" + std::to_wstring(i) + L".mcf").c_str(), macro, false));
    }
    testsupport::WriteFileBytes(pack + L"\\Broken.mcf", std::string(kMacroRecordSize, '\x11'));
    testsupport::WriteFileBytes(pack + L"\\Short.mcf", std::string(10, '\x11'));
    const DWORD windowThread = GetCurrentThreadId();
    std::atomic<bool> importing{false};
    std::atomic<int> windowPauses{0};
    SetSleepHook([&](DWORD ms) {
        if (importing && GetCurrentThreadId() == windowThread) ++windowPauses;
        Sleep(ms);
    });
    Run([&](CTesselDlg& dlg) {
        bool shown = WithEditor<CMacroDlg>(dlg, kIdMacro, [&](CMacroDlg& editor) {
            SetFileDialogHook([&](FileDialogKind, const FileDialogRequest&, std::wstring* path) {
                *path = pack;
                return true;
            });
            importing = true;
            Choose(editor, kCmdImportFolder);
            importing = false;
            SetFileDialogHook(nullptr);
            HTREEITEM folder = editor.FindLibraryItem(L"Pack");
            ASSERT_NE(folder, nullptr);
            for (int i = 0; i < kMacros; ++i)
                EXPECT_NE(editor.FindLibraryItem(L"M" + std::to_wstring(i), folder), nullptr) << i;
            EXPECT_EQ(editor.FindLibraryItem(L"Broken", folder), nullptr);
            std::set<uint32_t> ids;
            for (MyListNode* node = MacroList.m_pHead; node; node = node->pNext)
                ids.insert(MacroOf(node)->id);
            EXPECT_EQ(ids.size(), size_t(MacroList.m_nCount)) << "two macros share an id";
            EXPECT_EQ(ids.count(0x100), 0u);
        });
        EXPECT_TRUE(shown);
    });
    SetSleepHook(nullptr);
    EXPECT_LE(windowPauses.load(), 1);
}

// Exit (the tray menu's; the installer asks through it too) while the macro editor is open ends the program
// within a few seconds and asks nothing: a recording stops, and it or an edit waiting for the save button is
// saved, as the close question's Yes would. The boxes are the real windows here, so a question would wait.
TEST_F(MainWindowTest, ExitWithTheMacroEditorOpenEndsAtOnceAndKeepsItsEdits) {
    gVar.AutoSaveMacro = 0;
    for (bool recording : {false, true}) {
        SCOPED_TRACE(recording ? "recording" : "an option changed");
        PutMacro(userData, L"Edited");
        DWORD exitAt = 0, ended = 0;
        // Acts as a user who answers whatever is left open after 15 s, so that a failing run still ends.
        auto stillRunning = std::make_shared<bool>(true);
        auto leftWaiting = std::make_shared<bool>(false);
        controlstest::AfterDelay(15000, [stillRunning, leftWaiting] {
            if (!*stillRunning) return;
            *leftWaiting = true;
            ScriptedBoxes answers; // what closing asks now is answered at once
            for (HWND popup = nullptr; (popup = FindOwnWindow(kPopupTitle)) != nullptr;) {
                if (auto* editor = dynamic_cast<CMacroDlg*>(CWnd::FromHandle(popup)); editor && editor->IsRecording())
                    editor->ToggleRecording();
                SendMessageW(popup, WM_CLOSE, 0, 0);
                if (IsWindowVisible(popup)) ShowWindow(popup, SW_HIDE);
            }
        });
        Run([&](CTesselDlg& dlg) {
            keepOpenAfterScript = true;
            auto exit = [&] {
                exitAt = GetTickCount();
                SendMessageW(dlg.m_hWnd, WM_COMMAND, kTrayCmdExit, 0);
            };
            bool shown = WithEditor<CMacroDlg>(
                dlg, kIdMacro,
                [&](CMacroDlg& editor) {
                    ClickLibraryItem(editor, editor.FindLibraryItem(L"Edited"));
                    if (!recording) {
                        ClickChild(editor.m_hWnd, CMacroDlg::kIdAutoDelay); // on to off, not saved yet
                        controlstest::AfterDelay(50, exit);
                        return;
                    }
                    ClickChild(editor.m_hWnd, CMacroDlg::kIdRecord);
                    SetForegroundWindow(editor.m_hWnd);
                    SetFocus(editor.m_hWnd);
                    const DWORD t = GetTickCount();
                    INPUT keys[] = {Key('A', 0x1E, false, t), Key('A', 0x1E, true, t + 60)};
                    ASSERT_EQ(SendInput(2, keys, sizeof(INPUT)), 2u);
                    controlstest::When([&] { return editor.Items().size() >= 2; }, exit);
                },
                false);
            EXPECT_TRUE(shown);
        });
        ended = GetTickCount();
        *stillRunning = false;
        EXPECT_FALSE(*leftWaiting) << "a window was left waiting for an answer";
        EXPECT_LT(ended - exitAt, 8000u);
        const StMacro saved = ReadBack(MacFile(userData, L"Edited"));
        if (recording)
            EXPECT_EQ(saved.events[0].code, 'A');
        else
            EXPECT_EQ(saved.autoDelay, 0u);
    }
}

// A click of the mouse on the empty part of a list, sent to the list as the mouse would (below its last item).
void ClickEmptySpace(CTreeCtrlEx& list, UINT down, UINT up) {
    RECT client{};
    GetClientRect(list.m_hWnd, &client);
    const LPARAM at = MAKELPARAM(client.right / 2, client.bottom - 5);
    PostMessageW(list.m_hWnd, down, 0, at);
    PostMessageW(list.m_hWnd, up, 0, at);
    controlstest::Pump(50);
}

// Opens the context menu of `list` on its empty part and clicks the menu's first entry as the mouse would;
// false when no menu opened.
bool ChooseFirstEntryOnEmptySpace(CTreeCtrlEx& list) {
    ClickEmptySpace(list, WM_RBUTTONDOWN, WM_RBUTTONUP);
    HWND menu = nullptr;
    if (!PumpUntil([&] { return (menu = FindOwnWindow(nullptr, L"TesselSkinnedMenu")) != nullptr; }, 2000))
        return false;
    PostMessageW(menu, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 10));
    PostMessageW(menu, WM_LBUTTONUP, 0, MAKELPARAM(20, 10));
    return PumpUntil([] { return FindOwnWindow(nullptr, L"TesselSkinnedMenu") == nullptr; }, 2000);
}

// A new user's first macro, with the shipped configuration and an empty library: the editor shows its New
// and Delete buttons, and a right click on the empty part of either list opens a menu that makes a macro
// (the event list of a shown macro offers what can be inserted into it).
TEST_F(MainWindowTest, AFirstMacroIsMadeFromTheEmptyPartOfEitherList) {
    auto typed = [](const wchar_t* text) {
        BoxAnswer answer = BoxAnswer::Ok();
        answer.text = text;
        return answer;
    };
    BoxAnswer key = BoxAnswer::Ok();
    key.key = 'K' << 8;
    ScriptedBoxes boxes;
    boxes.Then(typed(L"First")).Then(typed(L"Second")).Then(key);
    Run([&](CTesselDlg& dlg) {
        EXPECT_TRUE(WithEditor<CMacroDlg>(dlg, kIdMacro, [&](CMacroDlg& editor) {
            for (UINT id : {CMacroDlg::kIdOpNew, CMacroDlg::kIdOpDelete}) {
                HWND button = GetDlgItem(editor.m_hWnd, int(id));
                EXPECT_TRUE(button && IsWindowVisible(button)) << "operation button " << id;
            }
            ASSERT_EQ(TreeView_GetCount(editor.m_lstLibrary.m_hWnd), 0u);

            ASSERT_TRUE(ChooseFirstEntryOnEmptySpace(editor.m_lstLibrary));
            HTREEITEM first = editor.FindLibraryItem(L"First");
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(editor.ShownItem(), first);

            // A left click beside the items shows no macro; the event list then offers a new macro.
            ClickEmptySpace(editor.m_lstLibrary, WM_LBUTTONDOWN, WM_LBUTTONUP);
            EXPECT_EQ(editor.ShownItem(), nullptr);
            EXPECT_EQ(editor.m_lstLibrary.GetSelectedItem(), nullptr);
            ASSERT_TRUE(ChooseFirstEntryOnEmptySpace(editor.m_lstEvents));
            HTREEITEM second = editor.FindLibraryItem(L"Second");
            ASSERT_NE(second, nullptr);
            EXPECT_EQ(editor.ShownItem(), second);

            // With Second shown, the first entry inserts a keystroke: a press and a release.
            ASSERT_TRUE(ChooseFirstEntryOnEmptySpace(editor.m_lstEvents));
            ASSERT_GE(editor.Items().size(), 2u);
            EXPECT_EQ(editor.Items()[0].value, uint32_t('K'));
        }));
    });
    EXPECT_EQ(boxes.requests.size(), 3u);
    EXPECT_TRUE(testsupport::FileExists(MacFile(userData, L"First")));
    StMacro second = ReadBack(MacFile(userData, L"Second"));
    EXPECT_EQ(second.events[0].code, 'K');
    EXPECT_EQ(second.events[0].down, 1);
}

TEST_F(MainWindowTest, MacroEditorLibraryCommandsChangeTheFiles) {
    PutMacro(userData, L"Old", {Ev('Z', 1, 5), Ev('Z', 0, 0)});
    testsupport::TempFolder outside;
    const std::wstring exported = outside.file(L"Copy.mcf");
    Run([&](CTesselDlg& dlg) {
        WithEditor<CMacroDlg>(dlg, kIdMacro, [&](CMacroDlg& editor) {
            ScriptedBoxes boxes;
            BoxAnswer name = BoxAnswer::Ok();
            name.text = L"Fresh";
            boxes.Then(name);
            Choose(editor, kCmdNewMacro);
            EXPECT_NE(editor.FindLibraryItem(L"Fresh"), nullptr);
            EXPECT_TRUE(testsupport::FileExists(MacFile(userData, L"Fresh")));

            // Rename Old to New, export a copy, delete Fresh.
            ClickLibraryItem(editor, editor.FindLibraryItem(L"Old"));
            BoxAnswer renamed = BoxAnswer::Ok();
            renamed.text = L"New";
            boxes.Then(renamed);
            Choose(editor, kCmdRename);
            SetFileDialogHook([&](FileDialogKind, const FileDialogRequest& request, std::wstring* path) {
                EXPECT_EQ(request.defaultName, L"New.mcf");
                *path = exported;
                return true;
            });
            Choose(editor, kCmdExport);
            ClickLibraryItem(editor, editor.FindLibraryItem(L"Fresh"));
            boxes.Then(BoxAnswer::Ok());
            Choose(editor, kCmdDelete);
            EXPECT_EQ(editor.FindLibraryItem(L"Fresh"), nullptr);

            // The exported copy comes back in under its own name with a new id.
            const std::wstring copy = outside.file(L"Again.mcf");
            CopyFileW(exported.c_str(), copy.c_str(), FALSE);
            SetFileDialogHook([&](FileDialogKind, const FileDialogRequest&, std::wstring* path) {
                *path = copy;
                return true;
            });
            editor.m_lstLibrary.SelectItem(nullptr);
            Choose(editor, kCmdImport);
            EXPECT_NE(editor.FindLibraryItem(L"Again"), nullptr);
            SetFileDialogHook(nullptr);
        });
    });
    EXPECT_FALSE(testsupport::FileExists(MacFile(userData, L"Old")));
    EXPECT_FALSE(testsupport::FileExists(MacFile(userData, L"Fresh")));
    StMacro renamed = ReadBack(MacFile(userData, L"New"));
    EXPECT_STREQ(renamed.name, L"New");
    EXPECT_EQ(renamed.events[0].code, 'Z');
    StMacro copy = ReadBack(exported);
    EXPECT_EQ(copy.id, renamed.id);
    StMacro again = ReadBack(MacFile(userData, L"Again"));
    EXPECT_STREQ(again.name, L"Again");
    EXPECT_NE(again.id, renamed.id);
    EXPECT_EQ(again.events[0].code, 'Z');
}

TEST_F(MainWindowTest, MacroEditorPassesOverBadAndForeignFiles) {
    PutMacro(userData, L"Good");
    const std::wstring mac = userData.path() + L"Mac\\";
    testsupport::WriteFileBytes(mac + L"Short.mcf", std::string(100, 'x'));
    testsupport::WriteFileBytes(mac + L"Noise.mcf", std::string(1480, '\x5a'));
    testsupport::WriteFileBytes(mac + L"Empty.mcf", "");
    testsupport::WriteFileBytes(mac + L"Picture.mcf", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(3000, '\0'));
    StMacro bullet{};
    NewMacro(&bullet, L"Shots");
    bullet.events[0] = Ev(252, 0x0A00, 20); // a bullet's movement slot
    WriteMacroFile((mac + L"Shots.mcb").c_str(), bullet, false);
    testsupport::TempFolder outside;
    testsupport::WriteFileBytes(outside.file(L"Broken.mcf"), std::string(1480, '\x11'));
    testsupport::WriteFileBytes(outside.file(L"Tiny.mcf"), std::string(10, '\x11'));
    Run([&](CTesselDlg& dlg) {
        bool shown = WithEditor<CMacroDlg>(dlg, kIdMacro, [&](CMacroDlg& editor) {
            EXPECT_NE(editor.FindLibraryItem(L"Good"), nullptr);
            for (const wchar_t* bad : {L"Short", L"Noise", L"Empty", L"Picture", L"Shots"})
                EXPECT_EQ(editor.FindLibraryItem(bad), nullptr) << bad;
            ScriptedBoxes boxes;
            std::wstring next = outside.file(L"Broken.mcf");
            SetFileDialogHook([&](FileDialogKind, const FileDialogRequest&, std::wstring* path) {
                *path = next;
                return true;
            });
            Choose(editor, kCmdImport);
            next = outside.file(L"Tiny.mcf");
            Choose(editor, kCmdImport);
            SetFileDialogHook(nullptr);
            ASSERT_EQ(boxes.requests.size(), 2u);
            EXPECT_EQ(boxes.requests[0].text, L"This is not a valid macro file.");
            EXPECT_EQ(boxes.requests[1].text.rfind(L"Read macro file failed.", 0), 0u);
            EXPECT_EQ(editor.FindLibraryItem(L"Broken"), nullptr);
        });
        EXPECT_TRUE(shown);
    });
    // The files that are not macros stay as they were.
    EXPECT_EQ(testsupport::ReadFileBytes(mac + L"Short.mcf"), std::string(100, 'x'));
    EXPECT_EQ(testsupport::ReadFileBytes(mac + L"Noise.mcf"), std::string(1480, '\x5a'));
}

} // namespace
} // namespace windowstest
