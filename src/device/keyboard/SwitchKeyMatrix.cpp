/*
 * Updates the matrix slots of up to three switch keys. It reads the whole matrix through the read
 * callback, decodes each slot in the format's byte order, and rewrites a slot only when its code
 * differs from format.codeOf for the state. It sends through the send callback only if a slot
 * changed.
 */
#include "device/keyboard/SwitchKeyMatrix.h"

#include "app/Clock.h"
#include "app/Log.h"
#include "config/GlobalVars.h"

namespace {

// Pause before the matrix is sent back.
constexpr DWORD kBeforeSendMs = 15;

// Inverse of WriteCode. Example: the bytes 12 34 56 78 read as 0x12345678 when the high byte is
// first, else as 0x78563412.
uint32_t ReadCode(const uint8_t* at, bool highByteFirst) {
    uint32_t code = 0;
    for (int b = 0; b < 4; ++b)
        code |= uint32_t(at[b]) << (8 * (highByteFirst ? 3 - b : b));
    return code;
}

void WriteCode(uint8_t* at, uint32_t code, bool highByteFirst) {
    for (int b = 0; b < 4; ++b)
        at[b] = static_cast<uint8_t>((code >> (8 * (highByteFirst ? 3 - b : b))) & 0xFF);
}

} // namespace

int UpdateSwitchKeyMatrix(const SwitchKeyMatrixFormat& format, int state, uint8_t* bytes,
                          const std::function<bool(uint8_t*)>& read, const std::function<bool(const uint8_t*)>& send) {
    if (!read(bytes)) {
        WriteLog(L"UpdateMatrix GetCommand Err.");
        return 0;
    }
    bool changed = false;
    for (int k = 0; k < 3; ++k) {
        uint8_t vk = gVar.ms.KeySwVk[k];
        int slot = gVar.ms.KeySwVkMatrix[k];
        // A zero virtual key marks an unused switch entry. Slots outside the format's matrix are
        // skipped.
        if (vk == 0 || slot >= format.slots) continue;
        uint32_t code = format.codeOf(vk, state);
        uint8_t* at = bytes + 4 * slot;
        if (ReadCode(at, format.highByteFirst) == code) continue;
        WriteCode(at, code, format.highByteFirst);
        changed = true;
    }
    // Nothing changed, so nothing is sent and the call still counts as a success.
    if (!changed) return 1;
    WriteLog(L"UpdateMatrix SendCommand.");
    ClockSleep(kBeforeSendMs);
    HexDump(bytes, 4 * format.slots, 16, nullptr);
    if (!send(bytes)) {
        WriteLog(L"UpdateMatrix SendCommand Err.");
        return 0;
    }
    return 1;
}
