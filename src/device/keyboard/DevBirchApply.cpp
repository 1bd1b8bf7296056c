// The second keyboard family serves only the mouse's own keyboard interface: it has no macros and no
// apply of its own (no apply thread serves it), only UpdateMatrix.

#include "device/keyboard/DevBirch.h"
#include "device/keyboard/DrvBirch.h"
#include "device/keyboard/SwitchKeyMatrix.h"
#include "device/hid/VkToHid.h"

namespace {

constexpr uint32_t kSwitchKeyMark = 0x300001;
constexpr int kBirchMatrixCodes = kBirchMatrixBytes / 4;

uint32_t BirchSwitchCode(uint8_t vk, int state) {
    return state == 1 ? (uint32_t(vk) << 24) | kSwitchKeyMark : uint32_t(VkToHid(vk)) << 16;
}

} // namespace

int CDevBirch::StMacro_To_HdMacro(const StMacro*, uint8_t*, int) {
    return 0;
}

int CDevBirch::Apply(ProfileRecord*, HWND, UINT, DWORD) {
    return 0;
}

int CDevBirch::UpdateMatrix(int state) {
    auto* drv = dynamic_cast<CDrvBirch*>(m_pDrv);
    if (!drv) return 0;
    static constexpr SwitchKeyMatrixFormat kFormat{kBirchMatrixCodes, false, BirchSwitchCode};
    uint8_t bytes[kBirchMatrixBytes];
    return UpdateSwitchKeyMatrix(
        kFormat, state, bytes, [drv](uint8_t* out) { return drv->GetCommand(out) != 0; },
        [drv](const uint8_t* data) { return drv->SendCommand(data) != 0; });
}
