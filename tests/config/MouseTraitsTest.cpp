// The traits of mouse type codes: each rule at the codes where it changes, and where two rules meet (a low
// nibble of 3 with a second byte, a low nibble of 2 above 255, the codes that keep a key set per mode).
#include <gtest/gtest.h>

#include "config/MouseDescription.h"
#include "config/MouseTraits.h"

namespace {

using L = MouseLightingFamily;
using P = MouseLightingPage;
using E = MouseEffectSet;

struct TraitsCase {
    int msFw;
    MouseTraits traits;
};

// lighting, page, effects, style values, red first effects, gun hardware, DpiSW, separate bullets, shared
// macro limit, key set per mode, movement option, default product id
const TraitsCase kCases[] = {
    {0x001, {L::A, P::Standard, E::C, true, false, false, false, false, true, false, false, kMouseFallbackPid1}},
    {0x002, {L::A, P::Standard, E::A, true, false, false, false, true, false, false, false, kMouseFallbackPid2}},
    {0x003, {L::T, P::Standard, E::B, true, false, false, false, false, false, false, true, kMouseFallbackPid2}},
    {0x011, {L::A, P::Standard, E::C, true, false, true, false, false, true, false, false, kMouseFallbackPid1}},
    {0x012, {L::A, P::Standard, E::A, true, false, true, false, true, false, true, false, kMouseFallbackPid2}},
    {0x013, {L::T, P::Standard, E::B, true, false, true, false, false, false, false, true, kMouseFallbackPid2}},
    {0x022, {L::A, P::Standard, E::A, true, false, true, false, true, false, false, false, kMouseFallbackPid2}},
    {0x112, {L::D, P::FiveEffects, E::C, true, true, true, true, true, false, true, false, kMouseFallbackPid2}},
    {0x212, {L::B, P::FiveEffects, E::C, false, true, true, true, true, false, true, false, kMouseFallbackPid2}},
    {0x213, {L::T, P::FiveEffects, E::B, false, true, true, true, false, false, false, false, kMouseFallbackPid2}},
    {0x303, {L::T, P::TwoZones, E::B, true, false, false, true, false, false, false, false, kMouseFallbackPid2}},
    {0x322, {L::C, P::TwoZones, E::D, true, false, true, true, true, false, false, false, kMouseFallbackPid2}},
    {0x401, {L::D, P::FiveEffects, E::C, true, false, false, true, false, true, false, false, kMouseFallbackPid1}},
};

} // namespace

TEST(MouseTraits, EachTypeCodeGivesItsRecord) {
    for (const TraitsCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "MsFw 0x" << std::hex << c.msFw);
        const MouseTraits t = MouseTraitsOf(c.msFw);
        EXPECT_EQ(t.lighting, c.traits.lighting);
        EXPECT_EQ(t.lightingPage, c.traits.lightingPage);
        EXPECT_EQ(t.effects, c.traits.effects);
        EXPECT_TRUE(t == c.traits);
    }
}
