/*
 * Builds the keyboard's key matrix from a profile's keys and gestures. FillMatrix clears the
 * output and runs MatrixBuilder, which places keys, merges the two bar ends, places gestures over
 * them, and finally numbers the macro keys and stores their encoded macros. Throughout, m_owner
 * records which table entry last wrote each slot, so the macro pass only patches slots its key
 * still holds. PutKeySwitchKeys and MirrorBarKeys are later passes over a built matrix, and
 * DeviceBytes turns the codes into the bytes sent.
 */
#include "device/keyboard/KeyboardMatrix.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "device/keyboard/DevAlder.h"
#include "device/hid/HidDev.h"
#include "records/KeyInfo.h"
#include "records/StMacro.h"
#include "records/ProfileRecord.h"

namespace {

// A key with an Fn index carries this mark ORed with the index in its own slot instead of its
// code.
constexpr uint32_t kFnKeyMark = 0x2000000;
constexpr uint32_t kSwitchKeyBase = 0x4003000;
constexpr int kBarKeys[3] = {75, 79, 80};
constexpr int kNoOwner = -1;
// Table index layout used by m_owner and AssignMacros: 0 to kKbKeyCount - 1 are keys, the next
// kKbGestureCount are gestures.
constexpr int kTableKeys = kKbKeyCount + kKbGestureCount; // keys, then gestures

// The Fn-layer function of a key as a record of its own.
KeyInfo FnFunctionOf(const KeyInfo& key) {
    KeyInfo fn{};
    // Only the FnFunction bytes are copied to the front of a zeroed record; every other field
    // stays zero.
    memcpy(&fn, key.FnFunction, sizeof key.FnFunction);
    return fn;
}

class MatrixBuilder {
public:
    MatrixBuilder(CHidDev& model, const ProfileRecord& rec, KeyboardMatrix* out)
        : m_model(model), m_rec(rec), m_out(*out) {
        // kNoOwner marks a slot no key has written yet; the array covers all 256 codes, including
        // the Fn slots.
        std::fill(std::begin(m_owner), std::end(m_owner), kNoOwner);
    }

    void Build() {
        WriteLog(L"FillMatrix 0x%08X---------------------------------------",
                 static_cast<unsigned>(reinterpret_cast<uintptr_t>(&m_rec.kbKeyTable)));
        // The order matters: gestures come after the bar-end merge and overwrite any key at their
        // slot without an owner check, and macros come last because they need the final owners.
        PlaceKeys();
        ShareBarEnds();
        PlaceGestures();
        AssignMacros();
        WriteLog(L"Gest------");
        for (const KeyInfo& gesture : m_rec.kbGestures)
            if (gesture.MatrixInx >= 0 && gesture.MatrixInx < kKbMatrixKeys)
                WriteLog(L"Matrix[%d] = 0x%08x", gesture.MatrixInx, m_out.codes[gesture.MatrixInx]);
    }

private:
    void Put(int slot, uint32_t code, int owner) {
        m_out.codes[slot] = code;
        m_owner[slot] = owner;
    }

    void PlaceKeys() {
        // The configured key count is clamped so it never reads past the record's key table.
        int keys = std::clamp(gVar.kb.KeyCount, 0, kKbKeyCount);
        for (int k = 0; k < keys; ++k) {
            const KeyInfo& key = m_rec.kbKeys[k];
            if (key.FunID == 0) continue;
            uint32_t code = m_model.keyinfo_to_hardware_code(&key);
            if (code == kNoHardwareCode) {
                wchar_t text[96];
                swprintf(text, 96, L"Get Invaild keycode, key index=%d, MatrixInx=%d", k, key.MatrixInx);
                SystemMessageBox(nullptr, text, L"", MB_OK);
                continue;
            }
            int slot = key.MatrixInx;
            if (slot < 0 || slot >= kKbMatrixKeys) {
                WriteLog(L"Error: nMatrixInx=%d", slot);
                continue;
            }
            // A duplicate matrix index keeps the first key; later keys at that slot are logged and
            // dropped.
            if (m_owner[slot] != kNoOwner) {
                WriteLog(L"Error: Matrix[ %d ]=0x%x", slot, m_out.codes[slot]);
                continue;
            }
            if (key.FnIndex < 0) {
                Put(slot, code, k);
                continue;
            }
            int fn = key.FnIndex;
            // Fn indices of 48 or more would run past the Fn single and combination ranges, so
            // such keys are dropped.
            if (fn >= kKbFnSlots) {
                WriteLog(L"Error: FnIndex=%d", fn);
                continue;
            }
            KeyInfo fnFunction = FnFunctionOf(key);
            uint32_t fnCode = m_model.keyinfo_to_hardware_code(&fnFunction);
            // When the Fn-layer function has no code, the key is not placed at all, and its matrix
            // slot stays empty.
            if (fnCode == kNoHardwareCode) continue;
            // Example: Fn index 5 puts 0x2000005 in the key's slot, its own code in slot 137 and
            // its Fn-layer code in slot 185.
            Put(slot, kFnKeyMark | static_cast<uint32_t>(fn), k);
            Put(kKbFnSingleBase + fn, code, k);
            Put(kKbFnComboBase + fn, fnCode, k);
        }
    }

    // Slots 75 and 80 are the two ends of one key on some layouts: the one that is set serves both.
    void ShareBarEnds() {
        uint32_t& left = m_out.codes[75];
        uint32_t& right = m_out.codes[80];
        // This also returns when both ends are zero, so unset ends stay unset.
        if (left == right) return;
        // When both ends are set and differ, slot 80's code and owner win.
        if (right != 0) {
            Put(75, right, m_owner[80]);
        } else {
            Put(80, left, m_owner[75]);
        }
    }

    void PlaceGestures() {
        for (int g = 0; g < kKbGestureCount; ++g) {
            const KeyInfo& gesture = m_rec.kbGestures[g];
            if (gesture.FunID == 0) continue;
            uint32_t code = m_model.keyinfo_to_hardware_code(&gesture);
            if (code == kNoHardwareCode || gesture.MatrixInx < 0 || gesture.MatrixInx >= kKbMatrixKeys) continue;
            Put(gesture.MatrixInx, code, kKbKeyCount + g);
        }
    }

    // Maps a table index back to its key or gesture record.
    const KeyInfo& TableKey(int index) const {
        return index < kKbKeyCount ? m_rec.kbKeys[index] : m_rec.kbGestures[index - kKbKeyCount];
    }

    // Returns 0 for a macro without a number yet; numbers start at 1, so 0 never clashes.
    int NumberOf(uint32_t id) const {
        for (const auto& [macroId, number] : m_numbers)
            if (macroId == id) return number;
        return 0;
    }

    void AssignMacros() {
        for (int index = 0; index < kTableKeys; ++index) {
            const KeyInfo& key = TableKey(index);
            if (KeyCategoryOf(key.FunID) != kCatMacro) continue;
            const StMacro* macro = m_model.ApplyingMacro(key.MacroID);
            if (!macro) {
                WriteLog(L"Key[%d][%d] Set To Macro NULL", 0, index);
                continue;
            }
            int number = NumberOf(macro->id);
            std::wstring name(macro->name, wcsnlen(macro->name, kMacroNameChars));
            WriteLog(L"Key[%d][%d] Set To Macro %s(0x%08x), Macro_Buffer_ID=%d", 0, index, name.c_str(), macro->id,
                     number);
            if (key.MatrixInx < 0 || key.MatrixInx >= kKbMatrixKeys) {
                SystemMessageBox(nullptr, L"Matrix inx warning", L"Warning", MB_OK);
                continue;
            }
            // A key on the Fn layer had its own code put in its Fn single slot, so that is the
            // slot whose low byte carries the macro number. Gestures are never on the Fn layer.
            bool onFnLayer = index < kKbKeyCount && key.FnIndex >= 0 && key.FnIndex < kKbFnSlots;
            int slot = onFnLayer ? kKbFnSingleBase + key.FnIndex : key.MatrixInx;
            // A slot that another key won (duplicate matrix index) keeps that key's code.
            if (m_owner[slot] != index) continue;
            if (number == 0) {
                // Only ten distinct macros get buffers; a key using an eleventh macro has its slot
                // cleared and its owner reset.
                if (static_cast<int>(m_numbers.size()) >= kKbMacroRoom) {
                    WriteLog(L"Key[%d][%d]: no macro buffer left for 0x%08x, key left empty", 0, index, macro->id);
                    Put(slot, 0, kNoOwner);
                    continue;
                }
                // Numbers are handed out in first-use order, so macroCount always equals the
                // number of distinct macros stored.
                number = static_cast<int>(m_numbers.size()) + 1;
                m_numbers.emplace_back(macro->id, number);
                WriteLog(L"New Assign Buffer_ID= %d", number);
                // Example: buffer number 3 is encoded at offset 256. The buffer area has room for
                // two chunks of eight, which covers all ten numbers.
                EncodeKeyboardMacro(*macro, m_out.macros + (number - 1) * kKeyboardHdMacroBytes, kKeyboardHdMacroBytes);
                m_out.macroCount = number;
            }
            // Only the low byte is replaced. Example: number 3 sets the low byte to 2. A second
            // key using the same macro reuses the number without encoding it again.
            m_out.codes[slot] = (m_out.codes[slot] & ~0xFFu) | static_cast<uint32_t>(number - 1);
            WriteLog(L"Matrix[%d][%d] = 0x%08x", 0, slot, m_out.codes[slot]);
        }
    }

    CHidDev& m_model;
    const ProfileRecord& m_rec;
    KeyboardMatrix& m_out;
    int m_owner[kKbMatrixCodes];
    std::vector<std::pair<uint32_t, int>> m_numbers; // macro id, buffer number
};

} // namespace

void KeyboardMatrix::DeviceBytes(uint8_t out[kKbMatrixBytes]) const {
    // Example: the code 0x04003041 becomes the bytes 04 00 30 41.
    for (int s = 0; s < kKbMatrixCodes; ++s)
        for (int b = 0; b < 4; ++b)
            out[4 * s + b] = static_cast<uint8_t>((codes[s] >> (8 * (3 - b))) & 0xFF);
}

void FillMatrix(CHidDev& model, const ProfileRecord& rec, KeyboardMatrix* out) {
    *out = KeyboardMatrix{};
    MatrixBuilder(model, rec, out).Build();
}

void PutKeySwitchKeys(KeyboardMatrix* matrix) {
    // Each switch key overwrites whatever the builder put in that slot, macro codes included.
    // Example: virtual key 0x41 gives 0x4003041.
    for (uint8_t vk : gVar.ms.KeySwVk) {
        int index = FindConfiguredKeyByVk(vk);
        if (index < 0) continue;
        int slot = gVar.kb.defKEY[index].MatrixInx;
        if (slot >= 0 && slot < kKbMatrixKeys) matrix->codes[slot] = kSwitchKeyBase + vk;
    }
}

void MirrorBarKeys(KeyboardMatrix* matrix) {
    uint32_t* codes = matrix->codes;
    // When all three slots are zero, all three stay zero.
    uint32_t shared = codes[79] ? codes[79] : codes[75] ? codes[75] : codes[80];
    for (int slot : kBarKeys)
        codes[slot] = shared;
}
