#pragma once
// UpdateMatrix of both keyboard families: the keys that switch the mouse's key set (KeySwVk, at the
// matrix slots KeySwVkMatrix) carry a switch code while the program watches them (state 1) and their
// plain key code otherwise. The matrix is read, the changed slots are rewritten, and the matrix is sent
// back only when something changed.

#include <cstdint>
#include <functional>

struct SwitchKeyMatrixFormat {
    int slots; // 4-byte codes in the matrix
    bool highByteFirst;
    uint32_t (*codeOf)(uint8_t vk, int state);
};

// For switch state `state` (1 on, else off): `read` fills and `send` writes `bytes` (4 x slots bytes).
// Logs "UpdateMatrix GetCommand Err." / "UpdateMatrix SendCommand." / "UpdateMatrix SendCommand Err.".
// Returns 1 (nothing to change, or sent), 0 on a failed read or send.
int UpdateSwitchKeyMatrix(const SwitchKeyMatrixFormat& format, int state, uint8_t* bytes,
                          const std::function<bool(uint8_t*)>& read, const std::function<bool(const uint8_t*)>& send);
