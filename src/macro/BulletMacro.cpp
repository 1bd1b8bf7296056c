/*
 * Builds a new bullet macro record: the record is zeroed and its header set, then each shot gets a
 * fire event and a downward movement until the shots or the 170 slots run out. With continuous
 * fire only the first shot gets a fire event, so 5 shots take 6 slots instead of 10.
 */
#include "macro/BulletMacro.h"

#include <cstring>

#include "app/FixedText.h"
#include "app/TimeId.h"

void NewBullet(StMacro* out, const NewBulletParams& params) {
    std::memset(out, 0, sizeof *out);
    out->magic = kMacroMagic;
    out->id = MakeRecordId();
    out->autoDelay = kEvLeftButton; // the fire key
    out->repeatType = kRepeatCount;
    out->repeatCount = 1;
    CopyText(out->name, params.name ? params.name : L"");
    int slot = 0;
    for (int shot = 0; shot < params.shots && slot < kBulletSlotLimit; ++shot) {
        if (!params.continuous || shot == 0) {
            MacroEvent& fire = out->events[slot++];
            fire.code = kEvLeftButton;
            fire.down = uint16_t(params.continuous ? 0 : params.fireTime);
            fire.delay = 10;
        }
        if (slot >= kBulletSlotLimit) break;
        MacroEvent& move = out->events[slot++];
        move.code = kBulletMoveCode;
        // The step is stored as a signed byte in the high half of the word: a step of 10 gives
        // 0x0A00, and -3 gives 0xFD00.
        move.down = uint16_t(uint8_t(int8_t(params.step)) << 8); // X 0 in the low byte, Y in the high byte
        move.delay = uint32_t(params.pause);
    }
}
