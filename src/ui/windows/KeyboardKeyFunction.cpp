// kMsgKeyboardKeyClick in key mode: the key function picker for one keyboard key, and storing what it chose.
#include <set>

#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/hid/ApplyFlags.h"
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

KeyInfo* KeyTable(ProfileRecord& rec) {
    return rec.kbKeys;
}

// The different macros the key table holds, leaving out key `except`.
std::set<uint32_t> KeyboardMacros(ProfileRecord& rec, int except) {
    std::set<uint32_t> ids;
    const KeyInfo* keys = KeyTable(rec);
    for (int i = 0; i < kKeyboardKeys; ++i)
        if (i != except && KeyCategoryOf(keys[i].FunID) == kCatMacro) ids.insert(keys[i].MacroID);
    return ids;
}

bool SameKeystroke(const KeyInfo& a, const KeyInfo& b) {
    return KeyCategoryOf(a.FunID) == kCatKeyboardKey && KeyCategoryOf(b.FunID) == kCatKeyboardKey &&
           a.Modifiers == b.Modifiers && a.Key1 == b.Key1 && a.Key2 == b.Key2;
}

} // namespace

void RunKeyboardKeyFunction(IPageHost& host, int keyIndex) {
    ProfileRecord* rec = host.CurrentProfile();
    if (!rec || keyIndex < 0 || keyIndex >= kKeyboardKeys) return;
    KeyInfo& key = KeyTable(*rec)[keyIndex];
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
