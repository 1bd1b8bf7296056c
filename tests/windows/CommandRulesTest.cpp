// The rules behind some of the main window's commands: which web links are opened, which macros the
// editors must keep, where key messages go, and when the gun-preset check refuses an apply.
#include <gtest/gtest.h>

#include <memory>

#include "records/ProfileRecord.h"
#include "ui/windows/GunPresetCheck.h"
#include "ui/windows/KeyRouting.h"
#include "ui/windows/MacroUse.h"
#include "ui/windows/WebLink.h"

namespace {

// Only an http or https scheme, in any letter case, followed by a host is opened. An empty host, a
// leading space, a look-alike scheme, a bare program or path, file and script links, and text with
// an embedded CR LF are all refused.
TEST(WebLinks, OnlyWebAddressesAreOpened) {
    struct Case {
        const wchar_t* text;
        bool opened;
    } cases[] = {
        {L"http://example.com/", true},
        {L"https://example.com/support?x=1", true},
        {L"HTTPS://EXAMPLE.COM", true},
        {L"", false},
        {L"https://", false},
        {L"calc.exe", false},
        {L"C:\\Windows\\System32\\cmd.exe", false},
        {L"file:///C:/Windows/System32/cmd.exe", false},
        {L"javascript:alert(1)", false},
        {L" https://example.com", false},
        {L"httpx://example.com", false},
        {L"https://example.com/\r\nfoo", false},
    };
    // Each case's text goes into the failure message, so a failing row names itself.
    for (const Case& c : cases)
        EXPECT_EQ(IsWebAddress(c.text), c.opened) << std::wstring(c.text).c_str();
}

// Each test gets its own new ProfileRecord, so assignments made in one test never reach another.
class MacroUseTest : public ::testing::Test {
protected:
    std::unique_ptr<ProfileRecord> rec = std::make_unique<ProfileRecord>();
    // FunID carries only the category, with sub-index 0; MacroID names the macro that the key
    // runs.
    static void Assign(KeyInfo& key, uint8_t category, uint32_t macroId) {
        key.FunID = MakeFunID(category, 0);
        key.MacroID = macroId;
    }
};

// Mode 2, key set 4, key 20 and mode 0, key set 1, key 3 lie far apart, so a match in both shows
// that every mode and key set is searched. Both the id and the kind must match: 77 is not found as
// a bullet, and 88 is not found as a macro.
TEST_F(MacroUseTest, AnyMouseKeySetOfAnyModeKeepsTheMacro) {
    Assign(rec->msModes[2].keySets[4][20], kCatMacro, 77);
    Assign(rec->msModes[0].keySets[1][3], kCatBullet, 88);
    EXPECT_TRUE(KeysUseMacro(*rec, 77, MacroKind::Macro, false));
    EXPECT_FALSE(KeysUseMacro(*rec, 77, MacroKind::Bullet, false)); // the id belongs to a macro, not a bullet
    EXPECT_TRUE(KeysUseMacro(*rec, 88, MacroKind::Bullet, false));
    EXPECT_FALSE(KeysUseMacro(*rec, 88, MacroKind::Macro, true));
    EXPECT_FALSE(KeysUseMacro(*rec, 99, MacroKind::Macro, true));
}

// Keyboard keys, both kbKeys and kbUnusedKeys, count only when the last argument says a keyboard
// is present. A bullet id on a keyboard key is never reported.
TEST_F(MacroUseTest, KeyboardKeysCountOnlyForMacrosWithAKeyboard) {
    Assign(rec->kbKeys[131], kCatMacro, 5);
    Assign(rec->kbUnusedKeys[17], kCatMacro, 6); // the last of the 150 keyboard records
    Assign(rec->kbKeys[0], kCatBullet, 7);
    EXPECT_TRUE(KeysUseMacro(*rec, 5, MacroKind::Macro, true));
    EXPECT_TRUE(KeysUseMacro(*rec, 6, MacroKind::Macro, true));
    EXPECT_FALSE(KeysUseMacro(*rec, 5, MacroKind::Macro, false)); // no keyboard configured
    EXPECT_FALSE(KeysUseMacro(*rec, 7, MacroKind::Bullet, true)); // bullets live on mouse keys only
}

// While recording, every key message goes to the recorder, even with the preview on. With only the
// preview on, presses go to the key reaction and releases are swallowed. With both off, Escape,
// Enter, Space and F1 are swallowed and other keys pass. Non-key messages such as WM_CHAR always
// pass.
TEST(KeyRouting, KeysGoToTheRecorderThePreviewOrNowhere) {
    // Bit 24 of a key message's lParam is the extended-key flag, and bits 16 to 23 hold the scan
    // code: 0x36 is right Shift and 0x2A is left Shift.
    const LPARAM extended = LPARAM(1) << 24;
    const LPARAM rightShift = LPARAM(0x36) << 16;
    const LPARAM leftShift = LPARAM(0x2A) << 16;
    struct Case {
        const char* name;
        UINT message;
        WPARAM vk;
        LPARAM data;
        bool recording, preview;
        KeyRoute route;
        UINT routedVk;
        // 0x80 for a release (WM_KEYUP or WM_SYSKEYUP) and 0 for a press, as the recording cases
        // expect.
        BYTE release;
    } cases[] = {
        {"recorder: a press", WM_KEYDOWN, 'A', 0, true, false, KeyRoute::Recorder, 'A', 0},
        {"recorder: a release", WM_SYSKEYUP, 'A', 0, true, true, KeyRoute::Recorder, 'A', 0x80},
        {"recorder: right Control", WM_KEYDOWN, VK_CONTROL, extended, true, false, KeyRoute::Recorder, VK_RCONTROL, 0},
        {"recorder: right Alt", WM_SYSKEYDOWN, VK_MENU, extended, true, false, KeyRoute::Recorder, VK_RMENU, 0},
        {"recorder: right Shift", WM_KEYUP, VK_SHIFT, rightShift, true, false, KeyRoute::Recorder, VK_RSHIFT, 0x80},
        {"recorder: left Shift", WM_KEYDOWN, VK_SHIFT, leftShift, true, false, KeyRoute::Recorder, VK_SHIFT, 0},
        {"recorder: Enter stays Enter", WM_KEYDOWN, VK_RETURN, extended, true, false, KeyRoute::Recorder, VK_RETURN, 0},
        {"preview: a press", WM_KEYDOWN, 'Q', 0, false, true, KeyRoute::KeyReaction, 'Q', 0},
        {"preview: keypad Enter", WM_KEYDOWN, VK_RETURN, extended, false, true, KeyRoute::KeyReaction, kVkKeypadEnter,
         0},
        {"preview: a release is swallowed", WM_KEYUP, 'Q', 0, false, true, KeyRoute::Swallow, 'Q', 0},
        {"idle: Escape", WM_KEYDOWN, VK_ESCAPE, 0, false, false, KeyRoute::Swallow, 0, 0},
        {"idle: Enter", WM_KEYUP, VK_RETURN, 0, false, false, KeyRoute::Swallow, 0, 0},
        {"idle: Space", WM_KEYDOWN, VK_SPACE, 0, false, false, KeyRoute::Swallow, 0, 0},
        {"idle: F1", WM_SYSKEYDOWN, VK_F1, 0, false, false, KeyRoute::Swallow, 0, 0},
        {"idle: a letter", WM_KEYDOWN, 'A', 0, false, false, KeyRoute::Pass, 0, 0},
        {"not a key message", WM_CHAR, VK_ESCAPE, 0, true, true, KeyRoute::Pass, 0, 0},
    };
    // The recorder turns extended Control and Alt into their right-hand keys and tells the Shifts
    // apart by scan code, but it keeps an extended Enter as VK_RETURN. The preview instead turns
    // an extended Enter into kVkKeypadEnter.
    for (const Case& c : cases) {
        RoutedKey routed = RouteMainWindowKey(c.message, c.vk, c.data, c.recording, c.preview);
        EXPECT_EQ(routed.route, c.route) << c.name;
        // The key and the release flag carry meaning only for routes that deliver a key, so they
        // are not checked for Swallow or Pass.
        if (c.route == KeyRoute::Recorder || c.route == KeyRoute::KeyReaction) {
            EXPECT_EQ(routed.vk, c.routedVk) << c.name;
            EXPECT_EQ(routed.releaseFlag, c.release) << c.name;
        }
    }
}

// An apply is refused only when a gun-preset key has no switch key anywhere in the table; the
// position of either key does not matter. A switch key on its own is accepted, as are empty FunIDs
// of 0.
TEST(GunPresetCheck, PresetsNeedTheirSwitchKey) {
    const uint32_t other = MakeFunID(kCatMouseButton, 1);
    struct Case {
        const char* name;
        uint32_t keys[3];
        bool complete;
    } cases[] = {
        {"no gun preset", {other, other, other}, true},
        {"preset and switch", {kGunPresetFunction, other, kGunPresetSwitchFunction}, true},
        {"switch alone", {kGunPresetSwitchFunction, 0, 0}, true},
        {"preset without switch", {other, kGunPresetFunction, kGunPresetFunction}, false},
    };
    for (const Case& c : cases) {
        // Only FunID is set; every other field stays zero.
        KeyInfo keys[3] = {};
        for (int i = 0; i < 3; ++i)
            keys[i].FunID = c.keys[i];
        EXPECT_EQ(GunPresetKeysComplete(keys, 3), c.complete) << c.name;
    }
}

} // namespace
