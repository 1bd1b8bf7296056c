// What is on each device: edits mark their device in the device list and the apply button until they are
// written; one press of Apply writes every present device with changes; each device's entry tells the
// profile last written to it. The window is driven through its controls' messages from the shipped
// configuration, and the simulated devices' memory is what counts. The account behind the marks is also
// checked on its own for the orders in which requests and ends can meet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/GlobalVars.h"
#include "device/hid/ApplyFlags.h"
#include "profile/ProList.h"
#include "records/ProfileRecord.h"
#include "text/TextFill.h"
#include "text/UiText.h"
#include "ui/commands/ProfileCommands.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/MenuLibrary.h"
#include "ui/framework/GdiHolders.h"
#include "ui/pages/mouse/LedMsCedarStd.h"
#include "ui/windows/TesselDlg.h"
#include "ui/windows/UnappliedChanges.h"
#include "windows/LightingTestSupport.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

// --- The account on its own ---

// One step of a history: an edit, a request the window made, or an end the window was told of.
struct Step {
    enum What { kEdit, kRequest, kWholeRequest, kEndedIdle, kEndedBusy, kFailedIdle, kFailedBusy } what;
    DWORD flags = 0;
};

TEST(UnappliedChangesAccount, MarksFollowEditsRequestsAndEnds) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        bool changed;
    };
    using S = Step;
    const Case cases[] = {
        {"nothing happened", {}, false},
        {"an edit not yet requested", {{S::kEdit, kApplyGeneral}}, true},
        {"requested, not yet ended", {{S::kEdit, kApplyGeneral}, {S::kRequest, kApplyGeneral}}, true},
        {"written", {{S::kEdit, kApplyGeneral}, {S::kRequest, kApplyGeneral}, {S::kEndedIdle}}, false},
        {"an end while the thread still has work keeps the mark",
         {{S::kEdit, kApplyGeneral}, {S::kRequest, kApplyGeneral}, {S::kEndedBusy}},
         true},
        {"an edit after the request is not in it",
         {{S::kEdit, kApplyGeneral}, {S::kRequest, kApplyGeneral}, {S::kEdit, kApplyKeys}, {S::kEndedIdle}},
         true},
        {"a request of other parts does not write the edit",
         {{S::kEdit, kApplyKeys}, {S::kRequest, kApplyGeneral}, {S::kEndedIdle}},
         true},
        {"a whole write covers every edit", {{S::kEdit, kApplyKeys}, {S::kWholeRequest}, {S::kEndedIdle}}, false},
        {"parts requested one by one add up",
         {{S::kEdit, kApplyKeys},
          {S::kEdit, kApplyGeneral},
          {S::kRequest, kApplyKeys},
          {S::kRequest, kApplyGeneral},
          {S::kEndedIdle}},
         false},
        {"a failed write (or an absent device) keeps the mark",
         {{S::kEdit, kApplyGeneral}, {S::kRequest, kApplyGeneral}, {S::kFailedIdle}},
         true},
        {"a failure marks even without an edit", {{S::kRequest, kApplyKeys}, {S::kFailedIdle}}, true},
        {"a later write that succeeds clears it",
         {{S::kEdit, kApplyGeneral},
          {S::kRequest, kApplyGeneral},
          {S::kFailedIdle},
          {S::kWholeRequest},
          {S::kEndedIdle}},
         false},
        // The second write ran before the window read the end of the first: the first end finds the thread
        // idle, the second end's failure still arrives after it.
        {"a failure told after an idle end sets the mark again",
         {{S::kEdit, kApplyGeneral},
          {S::kRequest, kApplyGeneral},
          {S::kEdit, kApplyGeneral},
          {S::kRequest, kApplyGeneral},
          {S::kEndedIdle},
          {S::kFailedIdle}},
         true},
        {"a failure followed by a success in one run of requests keeps the mark until the next run",
         {{S::kEdit, kApplyGeneral}, {S::kRequest, kApplyGeneral}, {S::kFailedBusy}, {S::kEndedIdle}},
         true},
    };
    for (const Case& c : cases) {
        CUnappliedChanges account;
        for (const Step& step : c.steps) {
            switch (step.what) {
            case Step::kEdit:
                account.Edited(kMouseDevice, step.flags);
                break;
            case Step::kRequest:
                account.Requested(kMouseDevice, step.flags);
                break;
            case Step::kWholeRequest:
                account.Requested(kMouseDevice, kApplyAllMouse, true, 7, L"Seven");
                break;
            case Step::kEndedIdle:
            case Step::kEndedBusy:
            case Step::kFailedIdle:
            case Step::kFailedBusy:
                account.ApplyEnded(kMouseDevice, step.what == Step::kEndedIdle || step.what == Step::kEndedBusy,
                                   step.what == Step::kEndedIdle || step.what == Step::kFailedIdle);
                break;
            }
        }
        const bool wholeWritten = account.HeldProfileId(kMouseDevice) != 0;
        EXPECT_EQ(account.Changed(kMouseDevice, wholeWritten ? 7 : 0), c.changed) << c.name;
        EXPECT_FALSE(account.Changed(kKeyboardDevice, 0)) << c.name << ": another device's account";
    }
}

TEST(UnappliedChangesAccount, TheHeldProfileIsTheLastWrittenWhole) {
    CUnappliedChanges account;
    EXPECT_EQ(account.HeldProfileId(kPadDevice), 0u);
    EXPECT_EQ(account.HeldProfileName(kPadDevice), L"");
    account.Requested(kPadDevice, kApplyAllOther, true, 3, L"Three");
    EXPECT_EQ(account.HeldProfileId(kPadDevice), 0u) << "not before the write ends";
    account.ApplyEnded(kPadDevice, true, true);
    EXPECT_EQ(account.HeldProfileId(kPadDevice), 3u);
    EXPECT_EQ(account.HeldProfileName(kPadDevice), L"Three");
    EXPECT_FALSE(account.Changed(kPadDevice, 3));
    EXPECT_TRUE(account.Changed(kPadDevice, 4)) << "another profile is shown: Apply would write it";

    // A whole write that fails leaves what was held before.
    account.Requested(kPadDevice, kApplyAllOther, true, 4, L"Four");
    account.ApplyEnded(kPadDevice, false, true);
    EXPECT_EQ(account.HeldProfileId(kPadDevice), 3u);
    EXPECT_TRUE(account.Changed(kPadDevice, 4));
}

// --- The real window ---

using MouseLedPage = CLedMsDlg_CedarStd;

// The colour `control` paints at `at` (its own client coordinates), drawn into a bitmap as it draws itself
// into the main window's picture.
COLORREF PaintedAt(CWnd& control, POINT at) {
    RECT client{};
    GetClientRect(control.m_hWnd, &client);
    ScopedWindowDc screen(nullptr);
    ScopedMemoryDc memory(screen.get());
    ScopedBitmap bitmap(CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
    ScopedSelection select(memory.get(), bitmap.get());
    if (!control.RenderInto(memory.get(), POINT{0, 0})) return CLR_INVALID;
    return GetPixel(memory.get(), at.x, at.y);
}

// Where the dot of the device list's entry of `kind` sits: at the right end of its row.
COLORREF DeviceDot(CTesselDlg& dlg, DeviceKind kind) {
    RECT row{};
    if (!dlg.DeviceList().GetItemRect(DeviceItem(dlg, kind), &row, false)) return CLR_INVALID;
    return PaintedAt(dlg.DeviceList(), POINT{row.right - 9, (row.top + row.bottom) / 2});
}

// What the entry of `kind` shows: the dot while the device has changes not yet written.
bool MarkShown(CTesselDlg& dlg, DeviceKind kind) {
    const bool selected = dlg.DeviceList().GetSelectedItem() == DeviceItem(dlg, kind);
    return DeviceDot(dlg, kind) == (selected ? gVar.LstBox_txt_clr_dn : MarkColour());
}

bool ApplyMarked(CTesselDlg& dlg) {
    CPngBtn* apply = dlg.Button(kIdApply);
    return apply && apply->IsMarked();
}

bool EveryThreadIdle(CTesselDlg& dlg) {
    for (DeviceKind kind : {kMouseDevice, kKeyboardDevice, kPadDevice}) {
        CApplyThread* thread = dlg.Devices().ApplyThreadOf(kind);
        if (thread && !thread->Idle()) return false;
    }
    return true;
}

// A breathing effect with a first colour of its own on the mouse's lighting page, as its controls report it.
void EditMouseLighting(CTesselDlg& dlg, COLORREF colour) {
    auto* page = dynamic_cast<MouseLedPage*>(dlg.PageAt(kSlotMouseLighting));
    ASSERT_NE(page, nullptr);
    ClickDevice(dlg, kMouseDevice);
    if (dlg.OpenTab() != kTabLighting) Click(dlg, MouseTabId(kTabLighting));
    ChooseEntry(page->EffectList(), 2);
    ChooseColour(*page, 0, colour);
}

// The static effect with a colour of its own on the keyboard's lighting page.
void EditKeyboardLighting(CTesselDlg& dlg, COLORREF colour) {
    ClickDevice(dlg, kKeyboardDevice);
    CLedKbDlg_AlderStd* page = KeyboardLighting(dlg);
    ASSERT_NE(page, nullptr);
    ChooseEntry(page->EffectList(), 4);
    ChooseColour(*page, 0, colour);
}

// Byte `at` of `bytes`, or -1 when there are not that many.
int ByteAt(const std::vector<uint8_t>& bytes, size_t at) {
    return at < bytes.size() ? bytes[at] : -1;
}

std::vector<uint8_t> MouseGeneral(const ProfileRecord& profile) {
    return SimDump(L"mouse", L"general" + std::to_wstring(profile.msCurMode + 1));
}

std::vector<uint8_t> KeyboardColourOfStatic(const ProfileRecord& profile) {
    const std::vector<uint8_t> table = SimDump(L"kb", L"colours");
    const size_t at = 4 * 21 + 3 * (profile.kbEffects[4].colourIndex % 7);
    if (table.size() < at + 3) return {};
    return std::vector<uint8_t>(table.begin() + at, table.begin() + at + 3);
}

TEST_F(MainWindowTest, OneApplyOnTheKeyboardPageWritesTheMouseLightingEditToo) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = dlg.CurrentProfile();
        ASSERT_NE(current, nullptr);
        ASSERT_TRUE(dlg.DevicePresent(kMouseDevice) && dlg.DevicePresent(kKeyboardDevice));
        for (DeviceKind kind : {kMouseDevice, kKeyboardDevice, kPadDevice}) {
            EXPECT_FALSE(MarkShown(dlg, kind)) << "a new user's devices start unmarked: " << kind;
            EXPECT_EQ(dlg.DeviceStateTip(kind), L"") << "nothing was written yet in this run";
        }
        EXPECT_FALSE(ApplyMarked(dlg));

        EditMouseLighting(dlg, RGB(0x10, 0x20, 0x30));
        EditKeyboardLighting(dlg, RGB(0x11, 0x22, 0x33));
        // The keyboard page is shown now; both devices carry the mark, the pad none.
        EXPECT_TRUE(MarkShown(dlg, kMouseDevice));
        EXPECT_TRUE(MarkShown(dlg, kKeyboardDevice));
        EXPECT_FALSE(MarkShown(dlg, kPadDevice));
        EXPECT_TRUE(ApplyMarked(dlg));
        EXPECT_NE(ByteAt(MouseGeneral(*current), 45), 3) << "without ApplyNow nothing is written before Apply";
        EXPECT_EQ(dlg.DeviceStateTip(kMouseDevice), UiText.tc_devstate(2));

        Click(dlg, kIdApply);
        ASSERT_TRUE(PumpUntil([&] { return EveryThreadIdle(dlg) && !ApplyMarked(dlg); }, 15000));
        const std::vector<uint8_t> general = MouseGeneral(*current);
        ASSERT_GE(general.size(), 57u);
        EXPECT_EQ(general[45], 3) << "the mouse holds the breathing effect";
        EXPECT_EQ(std::vector<uint8_t>(general.begin() + 54, general.begin() + 57),
                  (std::vector<uint8_t>{0x10, 0x20, 0x30}));
        EXPECT_EQ(ByteAt(SimDump(L"kb", L"profile"), 13), 4 + 1) << "the keyboard holds the static effect";
        EXPECT_EQ(KeyboardColourOfStatic(*current), (std::vector<uint8_t>{0x33, 0x22, 0x11}));

        for (DeviceKind kind : {kMouseDevice, kKeyboardDevice, kPadDevice})
            EXPECT_FALSE(MarkShown(dlg, kind)) << "no mark after the apply: " << kind;
        const std::wstring held = FillText(UiText.tc_devstate(1), {current->name});
        EXPECT_EQ(dlg.DeviceStateTip(kMouseDevice), held);
        EXPECT_EQ(dlg.DeviceStateTip(kKeyboardDevice), held);
        EXPECT_EQ(dlg.DeviceStateTip(kPadDevice), L"") << "the pad had nothing to write";
    });
}

TEST_F(MainWindowTest, WithApplyNowEveryEditIsWrittenAndNoMarkStays) {
    gVar.ApplyNow = 1;
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* current = dlg.CurrentProfile();
        ASSERT_NE(current, nullptr);
        EditMouseLighting(dlg, RGB(0x40, 0x50, 0x60));
        EditKeyboardLighting(dlg, RGB(0x44, 0x55, 0x66));
        ASSERT_TRUE(PumpUntil([&] { return EveryThreadIdle(dlg) && !ApplyMarked(dlg); }, 15000))
            << "the marks went once the writes ended";
        EXPECT_EQ(ByteAt(MouseGeneral(*current), 45), 3);
        EXPECT_EQ(KeyboardColourOfStatic(*current), (std::vector<uint8_t>{0x66, 0x55, 0x44}));
        for (DeviceKind kind : {kMouseDevice, kKeyboardDevice, kPadDevice})
            EXPECT_FALSE(MarkShown(dlg, kind)) << kind;
    });
}

TEST_F(MainWindowTest, AnAbsentDeviceKeepsItsMarkAndAnotherProfileIsMarkedUntilWritten) {
    Run([&](CTesselDlg& dlg) {
        ProfileRecord* first = dlg.CurrentProfile();
        ASSERT_NE(first, nullptr);
        EditMouseLighting(dlg, RGB(0x70, 0x80, 0x90));
        ASSERT_TRUE(Sim(L"unplug mouse"));
        ASSERT_TRUE(PumpUntil([&] { return !dlg.DevicePresent(kMouseDevice); }, 10000));
        EditKeyboardLighting(dlg, RGB(0x77, 0x88, 0x99));
        Click(dlg, kIdApply);
        ASSERT_TRUE(PumpUntil([&] { return EveryThreadIdle(dlg) && !MarkShown(dlg, kKeyboardDevice); }, 15000));
        EXPECT_TRUE(MarkShown(dlg, kMouseDevice)) << "the unplugged mouse was not written";
        EXPECT_TRUE(ApplyMarked(dlg));

        ASSERT_TRUE(Sim(L"plug mouse"));
        ASSERT_TRUE(PumpUntil([&] { return dlg.DevicePresent(kMouseDevice) && EveryThreadIdle(dlg); }, 15000));
        EXPECT_TRUE(MarkShown(dlg, kMouseDevice)) << "plugging in writes nothing";
        Click(dlg, kIdApply); // from the keyboard page: the mouse is the one with changes
        ASSERT_TRUE(PumpUntil([&] { return EveryThreadIdle(dlg) && !ApplyMarked(dlg); }, 15000));
        EXPECT_EQ(ByteAt(MouseGeneral(*first), 45), 3);

        // Another profile chosen from the profile menu is shown: the devices hold the first one until Apply
        // writes the other.
        const ProfileRecord* second = ProfileOf(g_ProList.m_List.m_pHead->pNext);
        ASSERT_NE(second, first);
        SendMessageW(dlg.m_hWnd, kMsgMenuChoice, second->id, kProfileMenuKind);
        ASSERT_EQ(dlg.CurrentProfile(), second);
        EXPECT_TRUE(MarkShown(dlg, kKeyboardDevice));
        EXPECT_EQ(dlg.DeviceStateTip(kKeyboardDevice),
                  FillText(UiText.tc_devstate(1), {first->name}) + L"\r\n" + UiText.tc_devstate(2));
    });
}

} // namespace
} // namespace windowstest
