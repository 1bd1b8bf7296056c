// kMsgKeyboardKeyClick in key mode: the key function picker for one keyboard key or gesture, and storing what
// it chose.
#include <set>

#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/hid/ApplyFlags.h"
#include "config/KeyboardDescription.h"
#include "macro/KeyInfoLabel.h"
#include "profile/ProList.h"
#include "records/ProfileRecord.h"
#include "text/UiText.h"
#include "ui/controls/MessageBoxes.h"
#include "ui/dialogs/KeyFunPickDlg.h"
#include "ui/host/MainPage.h"
#include "ui/windows/KeyboardKeyFunction.h"

namespace {

constexpr int kKeyboardKeys = 150; // the key table: the 132 keys and the 18 records behind them

static_assert(offsetof(ProfileRecord, kbUnusedKeys) == offsetof(ProfileRecord, kbKeys) + kKbKeyCount * sizeof(KeyInfo));

// The profile's record of a key index: the key table, then the gestures behind it; null outside both.
KeyInfo* KeyRecord(ProfileRecord& rec, int keyIndex) {
    if (keyIndex >= 0 && keyIndex < kKeyboardKeys) return &rec.kbKeys[keyIndex];
    const int gesture = keyIndex - kGestureKeyIndex;
    return gesture >= 0 && gesture < kKbGestureCount ? &rec.kbGestures[gesture] : nullptr;
}

// The different macros the keys and gestures hold, leaving out key index `except`: the keyboard plays
// them all from its macro buffers.
std::set<uint32_t> KeyboardMacros(ProfileRecord& rec, int except) {
    std::set<uint32_t> ids;
    for (int i = 0; i < kGestureKeyIndex + kKbGestureCount; ++i) {
        const KeyInfo* key = i == except ? nullptr : KeyRecord(rec, i);
        if (key && KeyCategoryOf(key->FunID) == kCatMacro) ids.insert(key->MacroID);
    }
    return ids;
}

bool SameKeystroke(const KeyInfo& a, const KeyInfo& b) {
    return KeyCategoryOf(a.FunID) == kCatKeyboardKey && KeyCategoryOf(b.FunID) == kCatKeyboardKey &&
           a.Modifiers == b.Modifiers && a.Key1 == b.Key1 && a.Key2 == b.Key2;
}

} // namespace

void RunKeyboardKeyFunction(IPageHost& host, int keyIndex) {
    ProfileRecord* rec = host.CurrentProfile();
    KeyInfo* record = rec ? KeyRecord(*rec, keyIndex) : nullptr;
    if (!record) return;
    KeyInfo& key = *record;
    CKeyFunPickDlg picker(host.Window(), keyIndex, key, gVar.ComboRec != 0);
    if (picker.DoModal() != IDOK) return;
    const KeyInfo& chosen = picker.m_keyInfo;
    if (KeyCategoryOf(chosen.FunID) == kCatMacro) {
        const std::set<uint32_t> used = KeyboardMacros(*rec, keyIndex);
        if (!used.count(chosen.MacroID) && static_cast<int>(used.size()) >= gVar.limits.nMaxMacros) {
            ShowMessage(UiText.tc_msg(26), host.Window());
            return;
        }
    }
    if (SameKeystroke(key, chosen)) return;
    TakeKeyFunction(key, chosen);
    WriteLog(L"Key[%d][%d] set to %s (funid=0x%08x)", static_cast<int>(rec->kbKeyTable), keyIndex,
             KeyInfoLabel(key).c_str(), key.FunID);
    if (CMainPage* colours = host.PageAt(kSlotKeyboardColour)) colours->Invalidate();
    host.RequestApply(kKeyboardDevice, kApplyKeys);
}
