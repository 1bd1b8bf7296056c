// The pad apply against the simulated pad, and the pad's general data worked out by hand.

#include <gtest/gtest.h>

#include "ApplyTestSupport.h"
#include "config/GlobalVars.h"
#include "device/hid/ApplyProgress.h"
#include "device/pad/DevPad.h"
#include "device/pad/DrvPad.h"
#include "device/pad/PadGeneralData.h"

namespace {

using applytest::Bytes;
using applytest::Hex;

class PadApply : public applytest::SimApplyTest {
protected:
    void SetUp() override {
        SimApplyTest::SetUp();
        gVar.PadFw = 40;
        StartSim();
        rec = applytest::NewProfile();
        model = std::make_unique<CDevPad>(40);
        ASSERT_TRUE(applytest::AttachDriver<CDrvPad>(*model));
        ClearSleeps();
    }

    // Every apply here uses the flags 0x8007.
    int Apply(HWND window = nullptr) { return applytest::ApplyNow(*model, rec.get(), window, kProgressMessage, 0x8007); }

    std::unique_ptr<ProfileRecord> rec;
    std::unique_ptr<CDevPad> model;
};

// The colours are always (1, 2, 3), (4, 5, 6) and (7, 8, 9). The mask picks which of them are
// sent.
PadEffect Entry(uint32_t level, uint32_t speed, uint32_t style, uint32_t mask) {
    PadEffect entry{};
    entry.level = level;
    entry.speed = speed;
    entry.style = style;
    entry.colours[0] = RGB(1, 2, 3);
    entry.colours[1] = RGB(4, 5, 6);
    entry.colours[2] = RGB(7, 8, 9);
    entry.colourMask = mask;
    return entry;
}

TEST_F(PadApply, EffectTenWithTheDefaultSpeedAndTwoOfThreeColours) {
    rec->padCurEffect = 10;
    rec->padEffects[10] = Entry(2, 256, 5, 0x05);
    devtest::MessageWindow window;

    ASSERT_EQ(Apply(window.hwnd()), 1);

    // Bytes 0 and 1 are the device's own. Byte 3's low nibble is level 2, byte 4 is 0, bytes 5 to
    // 10 carry colours 0 and 2 for mask 0x05, and the rest is zero.
    EXPECT_EQ(Dump(L"pad", L"general"),
              Hex("5a a5 00 42 00 01 02 03 07 08 09 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
    std::vector<WPARAM> progress;
    WPARAM position = 0;
    while (window.Wait(kProgressMessage, 0, &position))
        progress.push_back(position);
    EXPECT_EQ(progress, (std::vector<WPARAM>{20, 80, 100}));
    // Progress is reported at 20, 80 and 100, and the apply sleeps 20 ms and then 500 ms.
    EXPECT_EQ(Sleeps(), (std::vector<DWORD>{20, 500}));
}

struct GeneralCase {
    const char* what;
    int effect;
    PadEffect entry;
    const char* bytes2to7;
};

TEST(PadGeneralData, EffectSpeedAndFlag) {
    const GeneralCase cases[] = {
        {"effect 0, flagged style", 0, Entry(3, 32, 6, 0x01), "01 13 80 01 02 03"},
        {"effect 2, flagged style", 2, Entry(3, 80, 6, 0x01), "03 23 80 01 02 03"},
        {"effect 1 has no flag", 1, Entry(3, 112, 6, 0x01), "02 33 00 01 02 03"},
        {"effect 3 sends the colour count", 3, Entry(0x1F, 100, 5, 0x07), "04 4f 03 01 02 03"},
    };
    // Byte 2 is effect + 1. Byte 3's low nibble is the level cut to 4 bits, so 0x1F gives f. Byte
    // 4 is 0x80 for style 6 on effects 0 and 2, 0 on effect 1, and the colour count 3 on effect 3
    // with mask 0x07.
    for (const GeneralCase& c : cases) {
        auto rec = applytest::NewProfile();
        rec->padCurEffect = c.effect;
        rec->padEffects[c.effect] = c.entry;
        // Bytes 0 and 1 are preset so the check below shows FillPadGeneral leaves them alone.
        uint8_t general[kPadGeneralDataBytes] = {0x5A, 0xA5};
        ASSERT_TRUE(FillPadGeneral(general, *rec)) << c.what;
        EXPECT_EQ(Bytes(general + 2, general + 8), Hex(c.bytes2to7)) << c.what;
        EXPECT_EQ(Bytes(general, general + 2), Hex("5a a5")) << c.what;
    }
    auto rec = applytest::NewProfile();
    // Effect 11 is out of range, so FillPadGeneral returns false.
    rec->padCurEffect = 11;
    uint8_t general[kPadGeneralDataBytes] = {};
    EXPECT_FALSE(FillPadGeneral(general, *rec));
}

TEST_F(PadApply, PasswordMismatchWritesNothing) {
    // The configured password 12 34 differs from the device's 5a a5.
    gVar.pad.PSD[0] = 0x12;
    gVar.pad.PSD[1] = 0x34;
    sim->ClearTrace();
    EXPECT_EQ(Apply(), 0);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0].text, L"Pad Psd unmatch: dev=5aa5, cfg=1234");
    EXPECT_EQ(boxes.messages[0].caption, L"Error");
    EXPECT_EQ(boxes.messages[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    // Nothing in the trace is a general write.
    for (const std::string& line : sim->Trace())
        EXPECT_EQ(line.find("pad general set"), std::string::npos) << line;

    gVar.GoWithNoDev = 1; // carries on over the mismatch
    EXPECT_EQ(Apply(), 1);
    // The write goes through and byte 2 becomes 1.
    EXPECT_EQ(Dump(L"pad", L"general")[2], 1);
}

TEST_F(PadApply, OnlyThePadFamilyApplies) {
    // A family value of 0 fails before any exchange with the pad.
    gVar.PadFw = 0;
    sim->ClearTrace();
    EXPECT_EQ(Apply(), 0);
    EXPECT_TRUE(sim->Trace().empty());
}

TEST_F(PadApply, UnreadablePadFailsUnlessGoWithNoDev) {
    Command(L"unplug pad");
    EXPECT_EQ(Apply(), 0);
    EXPECT_TRUE(Logged(L"Get general data error, err=0x48f"));
    gVar.GoWithNoDev = 1;
    EXPECT_EQ(Apply(), 1);
    // Under GoWithNoDev the apply goes on to the write, which fails and is logged, and still
    // returns 1.
    EXPECT_TRUE(Logged(L"Set general data error, err=0x48f"));
}

} // namespace
