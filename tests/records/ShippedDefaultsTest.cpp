// The default profile the shipped cfg.ini gives, checked against the default rules field by field.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/FixedText.h"
#include "app/Folders.h"
#include "app/Log.h"
#include "config/DeviceSections.h"
#include "config/GlobalVars.h"
#include "config/Options.h"
#include "config/SensorTable.h"
#include "device/hid/MouseReported.h"
#include "device/keyboard/DevAlder.h"
#include "device/mouse/DevCedar.h"
#include "device/pad/DevPad.h"
#include "records/ProfileRecord.h"
#include "records/RecordsTestSupport.h"
#include "support/TestSupport.h"

using namespace records;

namespace {

// SetUp builds one record from the staged cfg.ini through the full start path, and every test
// inspects that record.
class ShippedDefaults : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // SetProgramDir changes process-wide state, so the old folder is saved here and put back
        // in TearDown.
        m_savedProgramDir = ProgramDir;
        SetProgramDir(testsupport::ExecutableFolder());
        ASSERT_TRUE(testsupport::FileExists(testsupport::ExecutableFolder() + L"cfg.ini"))
            << "stage_assets has not staged cfg.ini";
        // The user folder points at a fresh temporary folder, so no saved user key table is read.
        CopyText(UserDataDir, m_user.path().c_str()); // no keycfg.kyg there
        testsupport::MessageRecorder quiet;
        BuildSensorTable();
        ReadOptions();
        LoadKeyTables();
        // Level 1 with InitLog routes log lines into log, so KeyboardPart can check that no group
        // key was reported.
        DebugLevel = 1; // the log is checked below
        WriteLog = nullptr;
        InitLog();
        BuildProfileRecord(&rec, L"Profile 1", &mouse, &keyboard, &pad);
        DebugLevel = 0;
    }
    void TearDown() override {
        SetProgramDir(m_savedProgramDir);
        RecordsTest::TearDown();
    }

    testsupport::DebugOutputRecorder log;
    CDevCedar mouse{0};
    CDevAlder keyboard{20};
    CDevPad pad{40};
    ProfileRecord rec;

private:
    std::wstring m_savedProgramDir;
    testsupport::TempFolder m_user;
};

} // namespace

TEST_F(ShippedDefaults, MousePart) {
    ASSERT_NE(pSensorCfg, nullptr);
    const SensorCfg& sensor = *pSensorCfg;
    EXPECT_EQ(rec.msCurMode, 0);
    EXPECT_EQ(rec.msSensorId, sensor.Sensor);
    // The shipped sensor section: six levels 800 to 12000, all on, 1000 Hz in every mode.
    EXPECT_EQ(sensor.DM, 6);
    EXPECT_EQ(rec.msModes[0].dpi[3].x, 3200u);
    EXPECT_EQ(rec.msModes[2].dpi[5].y, 12000u);
    EXPECT_EQ(rec.msModes[1].reportRate, 0x1000u);

    // Entries past MouseEffectCount are expected to keep level1 at 0.
    int effects = MouseEffectCount();
    ASSERT_GT(effects, 0);
    for (int m = 0; m < kMouseModeCount; ++m) {
        SCOPED_TRACE("mode " + std::to_string(m + 1));
        const MouseMode& block = rec.msModes[m];
        for (int s = 0; s < kMouseKeySetCount; ++s)
            EXPECT_EQ(memcmp(block.keySets[s], &gVar.ms.MsKeyList[m * kMouseKeys], sizeof(KeyInfo) * 21), 0);
        // Each key keeps the matrix index of the sensor's default key table.
        for (int k = 0; k < sensor.nKeyNum; ++k)
            EXPECT_EQ(block.keySets[0][k].MatrixInx, sensor.KeyTable[m][k].MatrixInx) << k;
        EXPECT_EQ(block.reportRate, uint32_t(sensor.DR[m]));
        for (int i = 0; i < kMouseDpiLevels; ++i) {
            bool configured = i < sensor.DM;
            EXPECT_EQ(block.dpi[i].x, configured ? uint32_t(sensor.DPI[i]) : 0u) << i;
            EXPECT_EQ(block.dpi[i].colour, configured ? sensor.DC[i] : 0u) << i;
            // off follows bit i of DpiMask for configured levels; for example, mask 48 turns off
            // levels 4 and 5. Levels past DM are always off.
            EXPECT_EQ(block.dpi[i].off, configured ? uint32_t((sensor.DpiMask >> i) & 1) : 1u) << i;
        }
        EXPECT_EQ(block.pointerSpeed, uint32_t(gVar.ms.MsMoveSpeed ? gVar.ms.MsMoveSpeed : 10));
        // Only the low byte of ShowLODBar is kept: 0x0203 gives 3.
        EXPECT_EQ(block.sensorHeight, uint8_t(gVar.ms.ShowLODBar));
        for (int e = 0; e < kMouseEffectCount; ++e) {
            const MsEffect& entry = block.effects[e];
            if (e >= effects) {
                EXPECT_EQ(entry.level1, 0u) << e;
                continue;
            }
            EXPECT_EQ(entry.level1, 2u) << e;
            EXPECT_EQ(entry.level2, 4u) << e;
            EXPECT_EQ(memcmp(entry.colours, gVar.ms.LedOpt[e].colours, sizeof(entry.colours)), 0) << e;
            // colourNum n gives a mask of the n lowest bits, so 7 gives 0x7F.
            EXPECT_EQ(entry.colourMask, (1u << gVar.ms.LedOpt[e].colourNum) - 1) << e;
        }
    }
    // Mode 3 repeats mode 1's lighting bytes.
    EXPECT_EQ(memcmp(&rec.msModes[2].curEffect, &rec.msModes[0].curEffect, kMouseLightingBytes), 0);
    EXPECT_EQ(g_nDebounce, 5);
}

TEST_F(ShippedDefaults, KeyboardPart) {
    EXPECT_EQ(memcmp(rec.kbKeys, gVar.kb.defKEY, sizeof(rec.kbKeys)), 0);
    EXPECT_EQ(memcmp(rec.kbGestures, gVar.kb.GestKey, sizeof(rec.kbGestures)), 0);

    // Thirteen effects from the LEDParam pairs; the first pair is 07,35: colourful, levels 4 and 6.
    ASSERT_EQ(KbEffectCount(), 13);
    EXPECT_EQ(rec.kbEffects[0].colourful, 1u);
    EXPECT_EQ(rec.kbEffects[0].level1, 4u);
    EXPECT_EQ(rec.kbEffects[0].level2, 6u);
    EXPECT_EQ(rec.kbEffects[0].direction, 1u);
    for (int i = 0; i < 13; ++i) {
        uint8_t first = gVar.kb.LEDParam[2 * i], second = gVar.kb.LEDParam[2 * i + 1];
        const KbEffect& entry = rec.kbEffects[i];
        EXPECT_EQ(entry.level1, uint32_t(second >> 4) + 1) << i;
        EXPECT_EQ(entry.level2, uint32_t(second & 0xF) + 1) << i;
        // The low nibble of the first byte marks colourful: for 07, 7 gives colourful 1.
        EXPECT_EQ(entry.colourful, (first & 0xF) == 7 ? 1u : 0u) << i;
        EXPECT_EQ(entry.colours[6], 0xFFFFFFu) << i;
    }
    EXPECT_EQ(rec.kbEffects[13].level1, 0u);

    // Every key of every game key group is a configured key and is lit in the group colour.
    int groups = gVar.kb.GaoshouGroupNum;
    ASSERT_EQ(groups, 5);
    for (int g = 0; g < kKbColourGroupFlags; ++g)
        EXPECT_EQ(rec.kbGroupFlags[g], g < groups ? 1 : 0) << g;
    for (int g = 0; g < groups; ++g) {
        int lit = 0;
        for (int i = 0; i < kKbColoursPerGroup; ++i)
            if (rec.kbKeyColours[g][i]) {
                ++lit;
                EXPECT_EQ(rec.kbKeyColours[g][i], gVar.kb.clrGaoshou);
            }
        // The number of lit slots must equal the group's key count, so each listed key lights its
        // own slot.
        EXPECT_EQ(lit, gVar.kb.GaoshouKeyNum[g]) << "group " << g + 1;
    }
    // No line names GaoshouKey, so every shipped group key matched a configured key.
    for (const std::wstring& line : log.lines())
        EXPECT_EQ(line.find(L"GaoshouKey"), std::wstring::npos) << line;
}

TEST_F(ShippedDefaults, PadPartAndHeader) {
    for (const PadEffect& entry : rec.padEffects) {
        EXPECT_EQ(entry.level, 2u);
        EXPECT_EQ(entry.speed, 256u);
        EXPECT_EQ(entry.colourMask, 0xFFFFu);
    }
    EXPECT_TRUE(IsProfileRecord(rec));
    EXPECT_EQ(std::wstring(rec.name), L"Profile 1");
}
