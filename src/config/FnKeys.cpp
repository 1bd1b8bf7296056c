// Section FN (the keys' functions on the Fn layer) and section GEST (the gesture keys).

#include <cwchar>
#include <string>

#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "config/IniSection.h"
#include "config/KeyFunctionValue.h"
#include "config/ValueReaders.h"

namespace {

// type, code, parameter (hexadecimal), then a decimal position.
constexpr int kBases[4] = {16, 16, 16, 10};
// A fourth number of 255, which is also its value when a text gives only three numbers, asks for
// the first free Fn position, chosen after all keys are read.
constexpr uint32_t kAutoFnPosition = 255;

// The value of key K<n>, at most 259 characters; empty when absent.
std::wstring KeyText(const IniSection& section, int n) {
    wchar_t name[16];
    swprintf(name, 16, L"K%d", n);
    return section.Text(name, 260);
}

} // namespace

// Scans positions upward from 0 and returns the first one that no defKEY entry's FnIndex holds, or
// -1 when all kFnPositions are taken.
int FreeFnIndex() {
    for (int position = 0; position < kFnPositions; ++position) {
        bool used = false;
        for (const KeyInfo& key : gVar.kb.defKEY)
            if (key.FnIndex == position) {
                used = true;
                break;
            }
        if (!used) return position;
    }
    return -1;
}

void ReadFnKeys() {
    const IniSection section(L"FN", ConfigFilePath().c_str());
    KeyboardDescription& kb = gVar.kb;
    // Clearing first means a key that FN does not list ends with FnIndex -1.
    for (KeyInfo& key : kb.defKEY)
        key.FnIndex = -1;

    int found = 0;
    for (int n = 1; n <= kKbKeyTableSize; ++n) {
        const std::wstring text = KeyText(section, n);
        if (text.empty()) continue;
        // Each value after kMaxFnKeys keys have been taken is skipped with its own warning.
        if (found >= kMaxFnKeys) {
            ShowConfigWarning(L"k>=64");
            continue;
        }
        uint32_t v[4] = {0, 0, 0, kAutoFnPosition};
        ParseKeyNumbers(text.c_str(), kBases, 4, v);
        ++found;
        uint32_t position = v[3];
        // An explicit position above kMaxFnPosition is lowered to kMaxFnPosition, while 255 passes
        // through to be resolved later.
        if (position != kAutoFnPosition && position > kMaxFnPosition) position = kMaxFnPosition;
        KeyInfo& key = kb.defKEY[n - 1];
        key.FnIndex = static_cast<int32_t>(position);
        WriteKeyFunction(KeyFunctionAt(key, kFnFunction), v[0], v[1], v[2], KeyFunctionSource::FnOrGesture);
    }

    // Automatic positions are resolved in table order only after every explicit position is set,
    // so they fill the gaps those leave, and each newly assigned key counts as used for the next.
    for (int i = 0; i < kKbKeyTableSize; ++i) {
        KeyInfo& key = kb.defKEY[i];
        if (key.FnIndex != static_cast<int32_t>(kAutoFnPosition)) continue;
        key.FnIndex = FreeFnIndex();
        // The key keeps -1 and only the log records it.
        if (key.FnIndex < 0) WriteLog(L"ERROR: Get wrong index for g_defKEY[%d]", i);
    }
}

// Returns 0 when ShowGest is off, otherwise kGestureKeys however many values the section held.
int ReadGestureKeys() {
    KeyboardDescription& kb = gVar.kb;
    if (!kb.ShowGest) return 0;
    const IniSection section(L"GEST", ConfigFilePath().c_str());
    // Every slot is reset, so gesture keys absent from GEST stay empty records.
    for (KeyInfo& key : kb.GestKey)
        key = KeyInfo{};
    for (int n = 1; n <= kGestureKeys; ++n) {
        const std::wstring text = KeyText(section, n);
        if (text.empty()) continue;
        // Unlike FN, a missing fourth number leaves MatrixInx at 0.
        uint32_t v[4] = {};
        ParseKeyNumbers(text.c_str(), kBases, 4, v);
        KeyInfo& key = kb.GestKey[n - 1];
        WriteKeyFunction(KeyFunctionAt(key, kNormalFunction), v[0], v[1], v[2], KeyFunctionSource::FnOrGesture);
        // For gesture keys the fourth number is the key's matrix index, not an Fn position.
        key.MatrixInx = static_cast<int32_t>(v[3]);
    }
    return kGestureKeys;
}
