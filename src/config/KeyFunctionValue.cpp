/*
 * Turns the K%d texts of the key sections into key functions. ParseKeyNumbers splits a text at
 * commas and converts each piece in the base for its position. WriteKeyFunction stores the
 * resulting type, code and parameter in a 40-byte function block. Modifier keys are found through
 * a fixed table and stored as a modifier bit plus a lone key code.
 */
#include "config/KeyFunctionValue.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "app/SystemMessageBox.h"

int ParseKeyNumbers(const wchar_t* text, const int* bases, int maxCount, uint32_t* out) {
    int count = 0;
    const wchar_t* p = text;
    while (p && *p && count < maxCount) {
        const wchar_t* end = wcschr(p, L',');
        size_t len = end ? static_cast<size_t>(end - p) : wcslen(p);
        if (len > 0) {
            std::wstring piece(p, len);
            wchar_t* stop = nullptr;
            unsigned long value = wcstoul(piece.c_str(), &stop, bases[count]);
            // wcstoul must consume the whole piece: for "A0,3z" in base 16 the second piece stops
            // at z, so the reading ends and returns 1.
            if (stop == piece.c_str() || *stop != 0) {
                ShowConfigError(L"Data parse error!");
                return count;
            }
            out[count++] = static_cast<uint32_t>(value);
        }
        if (!end) break;
        p = end + 1;
    }
    return count;
}

namespace {

struct ModifierKey {
    uint8_t vk;
    uint8_t bit;
    uint8_t storedVk; // the code kept as the lone modifier
};

// Left and generic Shift, Ctrl and Alt are stored under their generic codes; the others keep their own.
constexpr ModifierKey kModifierKeys[] = {
    {16, 0x02, 16}, {160, 0x02, 16}, {17, 0x01, 17},   {162, 0x01, 17},  {18, 0x04, 18},   {164, 0x04, 18},
    {91, 0x08, 91}, {92, 0x80, 92},  {161, 0x20, 161}, {163, 0x10, 163}, {165, 0x40, 165},
};

const ModifierKey* FindModifier(uint32_t vk) {
    for (const ModifierKey& m : kModifierKeys)
        if (m.vk == vk) return &m;
    return nullptr;
}

void PutU32(uint8_t* at, uint32_t value) {
    std::memcpy(at, &value, 4);
}

} // namespace

// An ordinary key gets the fixed word 0x020000A0 at offset 0, its modifier bits in byte 28 and its
// code in byte 29. A modifier key, for example 160, sets byte 28 to 0x02, byte 29 to 0 and byte 31
// to 16.
void WriteKeyFunction(uint8_t* base, uint32_t type, uint32_t code, uint32_t param, KeyFunctionSource source) {
    const bool keyList = source == KeyFunctionSource::KeyList;
    if (type == kCatKeyboardKey) {
        PutU32(base, 0x020000A0);
        if (const ModifierKey* m = FindModifier(code)) {
            base[29] = 0;
            base[28] = m->bit;
            base[31] = m->storedVk;
        } else {
            base[29] = static_cast<uint8_t>(code);
            base[28] = keyList ? static_cast<uint8_t>(param) : 0;
        }
        return;
    }
    // Other types put the type in the top byte: type 3 with code 0x1234 stores 0x03000034 from FN
    // or GEST and 0x03001234 from KBKEY.
    uint32_t storedCode = keyList ? (code & 0xFFFFFF) : (code & 0xFF);
    PutU32(base, (type << 24) + storedCode);
    // The parameter at offset 32 is written for every FN and GEST function, but for KBKEY only
    // when the type is kCatHardware.
    if (!keyList || type == kCatHardware) PutU32(base + 32, param);
}
