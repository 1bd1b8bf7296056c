// Section KBKEY: the keyboard's keys with their rectangles, functions, matrix and lighting positions.

#include <cstring>
#include <cwchar>

#include "app/SystemMessageBox.h"
#include "config/ConfigMessage.h"
#include "config/GlobalVars.h"
#include "config/IniSection.h"
#include "config/KeyFunctionValue.h"

namespace {

// Numbers 1-4 rectangle, 5-7 type, code, parameter (hexadecimal), 8 matrix and 9 lighting position.
constexpr int kKeyBases[9] = {10, 10, 10, 10, 16, 16, 16, 10, 10};
// The largest matrix or lighting position accepted; positions run from 0 to 149, one for each
// record of the 150-record key table.
constexpr uint32_t kMaxPosition = 149;

} // namespace

int ReadKeyboardKeys(const wchar_t* file) {
    const IniSection section(L"KBKEY", file);
    KeyboardDescription& kb = gVar.kb;
    kb.KeyCount = 0;
    // n walks the key names K1, K2, and so on. A rejected key uses up its name but not a slot: if
    // K3 is rejected, K4 lands in defKEY[2]. Reading stops when the table is full.
    for (int n = 1; kb.KeyCount < kKbKeyTableSize; ++n) {
        wchar_t name[16];
        swprintf(name, 16, L"K%d", n);
        wchar_t text[260];
        section.Text(name, text, 260);
        // The first absent or empty K%d ends the list, so keys listed after a gap are never read.
        if (!text[0]) break;
        uint32_t v[9] = {};
        ParseKeyNumbers(text, kKeyBases, 9, v);
        if (v[7] > kMaxPosition || v[8] > kMaxPosition) {
            ShowConfigWarning(L"Wrong matrix index value!");
            continue;
        }
        KeyInfo& key = kb.defKEY[kb.KeyCount++];
        key = KeyInfo{};
        const int32_t rect[4] = {static_cast<int32_t>(v[0]), static_cast<int32_t>(v[1]), static_cast<int32_t>(v[2]),
                                 static_cast<int32_t>(v[3])};
        // The key's rectangle (numbers 1 to 4) is kept in the record's reserved words.
        std::memcpy(key.reserved0, rect, sizeof rect);
        WriteKeyFunction(KeyFunctionAt(key, kNormalFunction), v[4], v[5], v[6], KeyFunctionSource::KeyList);
        key.MatrixInx = static_cast<int32_t>(v[7]);
        key.LedIndex = static_cast<int32_t>(v[8]);
    }
    if (gVar.Debug) CheckKeyMatrix();
    return 1;
}

void CheckKeyMatrix() {
    const KeyboardDescription& kb = gVar.kb;
    for (int i = 0; i < kb.KeyCount; ++i) {
        if (kb.defKEY[i].FunID == 0) continue;
        for (int j = 0; j < kb.KeyCount; ++j) {
            // Keys without a function are ignored on both sides. Each key reports only its first
            // partner, so a clashing pair shows up twice, once from each side, with indices into
            // defKEY rather than K numbers.
            if (j == i || kb.defKEY[j].FunID == 0 || kb.defKEY[j].MatrixInx != kb.defKEY[i].MatrixInx) continue;
            ShowConfigWarningF(L"Key%d and Key%d has the same matrix index", i, j);
            break;
        }
    }
}
