/*
 * Turns the first 20 keys of a key set into the mouse's key matrix, macro buffers and gun table in
 * one build. The build resets every slot to the empty code, translates keys into their slots,
 * numbers the gun slots and fills the gun table, then numbers macros and afterwards bullets,
 * writing each number into byte 1 of its key's slot. Two MacroNumbering maps hold the id-to-number
 * assignments for that build only.
 */
#include "device/mouse/MouseKeyMatrix.h"

#include "config/MouseTraits.h"
#include <cwchar>
#include <string>

#include "app/Log.h"
#include "app/SystemMessageBox.h"
#include "config/KeyNames.h"
#include "macro/KeyInfoLabel.h"
#include "device/hid/HidDev.h"
#include "records/KeyInfo.h"
#include "records/StMacro.h"

namespace {

// The low byte of a hardware code that marks a gun slot; its low nibble, 0 here, is replaced by
// the slot's gun number.
constexpr uint32_t kGunKindLowByte = 0x60; // gun presets and bullet macros
constexpr uint32_t kBulletBufferBit = 0x80;
constexpr int kBulletBufferBase = 10; // mice that keep bullets apart send them to 11, 12, ...
constexpr int kGunOptionEntry = 11;

bool IsGunKey(const KeyInfo& key) {
    uint8_t category = KeyCategoryOf(key.FunID);
    return category == kCatBullet || (category == kCatSpecial && KeyCodeOf(key.FunID) == kFunGunPreset);
}

bool IsGunOptionKey(const KeyInfo& key) {
    return KeyCategoryOf(key.FunID) == kCatSpecial && KeyCodeOf(key.FunID) == kFunGunOption;
}

// MatrixInx counts slots from 1, so 0 or anything above 20 places the key nowhere.
bool InMatrix(const KeyInfo& key) {
    return key.MatrixInx >= 1 && key.MatrixInx <= kMouseMatrixSlots;
}

// The macros of one kind that the key set uses, numbered in the order their keys come.
class MacroNumbering {
public:
    // Linear search by macro id; 0 means the id has no number yet, since numbers start at 1.
    int NumberOf(uint32_t id) const {
        for (const auto& [macroId, number] : m_numbers)
            if (macroId == id) return number;
        return 0;
    }
    int Count() const { return static_cast<int>(m_numbers.size()); }
    // Numbers run 1, 2, ... in the order of Add calls, and the number just given is returned: the
    // third distinct id gets 3.
    int Add(uint32_t id) {
        m_numbers.emplace_back(id, Count() + 1);
        return Count();
    }

private:
    std::vector<std::pair<uint32_t, int>> m_numbers;
};

class MouseKeyBuilder {
public:
    MouseKeyBuilder(CHidDev& model, const KeyInfo* keys, int modeIndex, int msFw, MouseKeyData* out)
        : m_model(model), m_keys(keys), m_mode(modeIndex), m_separateBullets(MouseTraitsOf(msFw).separateBulletBuffers), m_out(*out) {}

    // Gun numbering reads the low bytes TranslateKeys wrote, and bullets come after macros so that
    // BulletSlotNumber sees the final macro count.
    void Build() {
        for (uint32_t& slot : m_out.matrix)
            slot = kEmptyMouseSlot;
        TranslateKeys();
        NumberGunSlots();
        AssignMacros(kCatMacro);
        AssignMacros(kCatBullet);
        LogMatrix();
    }

private:
    // Key i is read from the key set but lands at its own MatrixInx, so when two keys name one
    // slot the later one wins. A key without a hardware code raises a message box and writes no
    // slot, yet still counts toward the gun flags.
    void TranslateKeys() {
        for (int i = 0; i < kMouseMatrixSlots; ++i) {
            const KeyInfo& key = m_keys[i];
            if (key.FunID == 0) continue;
            m_out.hasGunKeys = m_out.hasGunKeys || IsGunKey(key);
            m_out.hasGunOption = m_out.hasGunOption || IsGunOptionKey(key);
            uint32_t code = m_model.keyinfo_to_hardware_code(&key);
            if (code == kNoHardwareCode) {
                wchar_t text[256];
                swprintf(text, 256, L"Invalid key %d: FunID=0x%x, MacroID=0x%x, Name=%ls", i + 1, key.FunID, key.MacroID,
                         KeyInfoLabel(key).c_str());
                SystemMessageBox(nullptr, text, L"", MB_OK);
                continue;
            }
            if (!InMatrix(key)) continue;
            m_out.matrix[key.MatrixInx - 1] = code;
            m_slotKey[key.MatrixInx - 1] = &key;
        }
    }

    // Gun presets and bullet macros are numbered 1, 2, ... in slot order, in their code and in the gun
    // table, which takes each one's colour; the gun option key fills entry 11 with its parameter.
    void NumberGunSlots() {
        // Example: the third slot whose code ends in 0x60 becomes a code ending in 0x63, and its
        // key's GunColor goes to gun table entry 2.
        int gun = 0;
        for (int s = 0; s < kMouseMatrixSlots; ++s) {
            uint32_t& slot = m_out.matrix[s];
            if ((slot & 0xFF) != kGunKindLowByte) continue;
            ++gun;
            slot = (slot & ~0x0Fu) | (gun & 0x0F);
            if (gun <= kMouseGunEntries && m_slotKey[s]) PutGunEntry(gun - 1, m_slotKey[s]->GunColor);
        }
        // Runs after the gun loop, so entry 11 holds the option key's Param even when a twelfth
        // gun slot wrote there; with several option keys the last one counts.
        for (int i = 0; i < kMouseMatrixSlots; ++i)
            if (m_keys[i].FunID != 0 && IsGunOptionKey(m_keys[i])) PutGunEntry(kGunOptionEntry, m_keys[i].Param);
    }

    // Three bytes, low first: a value of 0x332211 goes out as 11, 22, 33, and entry 11 fills bytes
    // 33 to 35.
    void PutGunEntry(int entry, uint32_t value) {
        for (int b = 0; b < 3; ++b)
            m_out.gunTable[3 * entry + b] = static_cast<uint8_t>((value >> (8 * b)) & 0xFF);
    }

    // A macro used by several keys is encoded once, and each later key reuses its number. A key
    // outside the matrix gets neither buffer nor number. Once ten distinct macros of this kind are
    // numbered, a further new one empties its key's slot.
    void AssignMacros(uint8_t category) {
        bool bullet = category == kCatBullet;
        MacroNumbering& numbering = bullet ? m_bullets : m_macros;
        std::vector<MouseMacroBuffer>& buffers = bullet ? m_out.bullets : m_out.macros;
        for (int i = 0; i < kMouseMatrixSlots; ++i) {
            const KeyInfo& key = m_keys[i];
            if (key.FunID == 0 || KeyCategoryOf(key.FunID) != category) continue;
            const StMacro* macro = bullet ? m_model.ApplyingBullet(key.MacroID) : m_model.ApplyingMacro(key.MacroID);
            if (!macro) {
                WriteLog(L"Key[%d][%d] Set To Macro NULL", m_mode, i);
                continue;
            }
            int number = numbering.NumberOf(macro->id);
            WriteLog(L"Key[%d][%d] Set To Macro 0x%08x, Macro_Buffer_ID=%d", m_mode, i, macro->id, number);
            std::wstring name(macro->name, wcsnlen(macro->name, kMacroNameChars));
            WriteLog(L"Macro Name= %s", name.c_str());
            if (!InMatrix(key)) {
                SystemMessageBox(nullptr, L"Matrix inx warning", L"Warning", MB_OK);
                continue;
            }
            uint32_t& slot = m_out.matrix[key.MatrixInx - 1];
            if (number == 0) {
                if (numbering.Count() >= kMouseMacroRoom) {
                    WriteLog(L"Key[%d][%d]: no macro buffer left for 0x%08x, key left empty", m_mode, i, macro->id);
                    slot = kEmptyMouseSlot;
                    continue;
                }
                number = numbering.Add(macro->id);
                WriteLog(L"New Assign Buffer_ID= %d", number);
                MouseMacroBuffer& buffer = buffers.emplace_back();
                buffer.number = bullet ? BulletBufferNumber(number) : number;
                if (bullet) {
                    EncodeMouseBullet(*macro, buffer.data, kMouseMacroBufferBytes);
                    HexDump(buffer.data, kMouseHdMacroBytes, 16, L"Bullet HdData: ");
                } else {
                    EncodeMouseMacro(*macro, buffer.data, kMouseMacroBufferBytes);
                    HexDump(buffer.data, kMouseHdMacroBytes, 16, L"HdData: ");
                }
            }
            uint32_t slotNumber =
                bullet ? (BulletSlotNumber(number) | kBulletBufferBit) : static_cast<uint32_t>(number);
            // Only byte 1 of the slot code changes. Example with two macros in use: without
            // separate bullet buffers the first bullet gets 0x83 and buffer 3; with them, 0x81 and
            // buffer 11.
            slot = (slot & ~0xFF00u) | ((slotNumber & 0xFF) << 8);
            WriteLog(L"Matrix[%d][%d] = 0x%08x", m_mode, key.MatrixInx - 1, slot);
        }
    }

    int BulletSlotNumber(int bullet) const { return m_separateBullets ? bullet : m_macros.Count() + bullet; }
    int BulletBufferNumber(int bullet) const {
        return m_separateBullets ? kBulletBufferBase + bullet : m_macros.Count() + bullet;
    }

    void LogMatrix() const {
        WriteLog(L"-------KeyMode%d", 1);
        std::wstring line;
        wchar_t code[16];
        for (uint32_t slot : m_out.matrix) {
            swprintf(code, 16, L"%08x ", slot);
            line += code;
        }
        WriteLog(L"%s", line.c_str());
    }

    CHidDev& m_model;
    const KeyInfo* m_keys;
    int m_mode;
    bool m_separateBullets;
    MouseKeyData& m_out;
    // Per slot, the key whose code TranslateKeys wrote there, so gun numbering can take that key's
    // GunColor; null where no key wrote.
    const KeyInfo* m_slotKey[kMouseMatrixSlots] = {};
    MacroNumbering m_macros;
    MacroNumbering m_bullets;
};

} // namespace

void MouseKeyData::MatrixBytes(uint8_t out[kMouseMatrixBytes]) const {
    for (int s = 0; s < kMouseMatrixSlots; ++s)
        for (int b = 0; b < 4; ++b)
            out[4 * s + b] = static_cast<uint8_t>((matrix[s] >> (8 * b)) & 0xFF);
}

// Resets `out` first, so a null key set gives an all-zero matrix (not the empty code 0x150), no
// buffers and both gun flags false.
void BuildMouseKeyData(CHidDev& model, const KeyInfo* keySet, int modeIndex, int msFw, MouseKeyData* out) {
    *out = MouseKeyData{};
    if (!keySet) return;
    MouseKeyBuilder(model, keySet, modeIndex, msFw, out).Build();
}
