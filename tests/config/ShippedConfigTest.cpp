#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "ConfigFixture.h"
#include "app/Folders.h"
#include "config/GlobalVars.h"
#include "config/Options.h"
#include "config/SensorTable.h"
#include "config/ValueReaders.h"

using configtest::Joined;
using configtest::ResetConfigState;

namespace {

// The staged cfg.ini beside the test executable, read the way start-up reads it.
class ShippedConfig : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedProgramDir = ProgramDir;
        SetProgramDir(testsupport::ExecutableFolder());
        ASSERT_TRUE(testsupport::FileExists(ConfigFilePath())) << "stage_assets has not staged cfg.ini";
        ResetConfigState();
        const std::wstring file = ConfigFilePath();
        gVar.Debug = ReadIniInt(L"OPT", L"Debug", 0, file.c_str());
        gVar.MsFw = ReadIniInt(L"OPT", L"MsFw", 0, file.c_str());
        gVar.KbFw = ReadIniInt(L"OPT", L"KbFw", 0, file.c_str());
        gVar.PadFw = ReadIniInt(L"OPT", L"PadFw", 0, file.c_str());
        ReadPoint(L"ptMsMarkDlg", file.c_str(), &gVar.ptMsMarkDlg, 340, 63, L"OPT");
        ReadPoint(L"ptDpiDlg", file.c_str(), &gVar.ptDpiDlg, 743, 41, L"OPT");
        ReadMouseDescription();
        ReadKeyboardDescription();
        ReadPadDescription();
        PrepareMouseKeyList();
        ReadFnKeys();
        ReadGestureKeys();
    }
    void TearDown() override {
        SetProgramDir(m_savedProgramDir);
        ResetConfigState();
    }
    testsupport::MessageRecorder messages;

private:
    std::wstring m_savedProgramDir;
};

bool Inside(const RECT& inner, int width, int height) {
    return inner.left >= 0 && inner.top >= 0 && inner.right <= width && inner.bottom <= height &&
           inner.left < inner.right && inner.top < inner.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

RECT KeyRect(const KeyInfo& key) {
    RECT r;
    std::memcpy(&r, key.reserved0, sizeof r);
    return r;
}

} // namespace

TEST_F(ShippedConfig, ReadsWithoutAnyMessage) {
    EXPECT_TRUE(messages.messages.empty()) << Joined(messages);
    EXPECT_EQ(gVar.MsFw & 0xFF, 0x22);
    EXPECT_EQ(gVar.KbFw, 20);
    EXPECT_EQ(gVar.PadFw, 40);
}

TEST_F(ShippedConfig, WholeStartUpReadingShowsNoMessage) {
    messages.messages.clear();
    ReadOptions();
    ReadLanguageAndSkins();
    EXPECT_TRUE(messages.messages.empty()) << Joined(messages);
}

TEST_F(ShippedConfig, MouseDescription) {
    const MouseDescription& ms = gVar.ms;
    EXPECT_GE(gVar.MsFw & 0xFF, 16); // fire keys and gun presets
    EXPECT_LE(gVar.MsFw, 255);
    ASSERT_NE(pSensorCfg, nullptr);
    EXPECT_NE(FindSensor(pSensorCfg->Sensor), nullptr);
    EXPECT_EQ(pSensorCfg->nModeNum, 3);
    EXPECT_NE(ms.ShowLOD, 0);
    EXPECT_NE(pSensorCfg->ShowLOD, 0);
    EXPECT_NE(ms.ShowXY, 0);
    EXPECT_NE(ms.PSD[0] | ms.PSD[1] | ms.PSD[2] | ms.PSD[3], 0);
    // Every default level is a DPI value of the sensor.
    for (int i = 0; i < pSensorCfg->DM; ++i)
        EXPECT_NE(DpiToHwCode(pSensorCfg->Sensor, pSensorCfg->DPI[i]), 0) << i;
    // Each key has a mark, one matrix position in every mode, and the second mode carries a gun preset.
    const int keys = pSensorCfg->nKeyNum;
    EXPECT_EQ(pSensorCfg->nMarkNum, keys);
    std::set<int> matrix;
    bool gunPreset = false;
    for (int k = 0; k < keys; ++k) {
        // The mouse picture sits at ptMsMarkDlg, left of the DPI page tabs, inside the main window.
        EXPECT_TRUE(Inside(pSensorCfg->Mark[k], gVar.ptDpiDlg.x - gVar.ptMsMarkDlg.x, 650 - gVar.ptMsMarkDlg.y)) << k;
        for (int mode = 0; mode < 3; ++mode) {
            const KeyInfo& key = ms.MsKeyList[mode * kMouseKeys + k];
            EXPECT_NE(key.FunID, 0u) << mode << " " << k;
            EXPECT_EQ(key.MatrixInx, pSensorCfg->KeyTable[0][k].MatrixInx);
            if (mode == 1 && key.FunID == 0x080000C0) gunPreset = true;
        }
        EXPECT_GE(pSensorCfg->KeyTable[0][k].MatrixInx, 1);
        EXPECT_LE(pSensorCfg->KeyTable[0][k].MatrixInx, 20);
        matrix.insert(pSensorCfg->KeyTable[0][k].MatrixInx);
    }
    EXPECT_EQ(static_cast<int>(matrix.size()), keys);
    EXPECT_TRUE(gunPreset);
    EXPECT_EQ(ms.MsKeyList[0].FunID, 0x01000011u); // left click first
}

TEST_F(ShippedConfig, KeyboardDescription) {
    const KeyboardDescription& kb = gVar.kb;
    EXPECT_GE(kb.KeyCount, 100);
    const int width = kb.rcKB.right - kb.rcKB.left;
    const int height = kb.rcKB.bottom - kb.rcKB.top;
    EXPECT_LE(kb.rcKB.right, 1000);
    EXPECT_LE(kb.rcKB.bottom, 650);
    std::set<int> matrix, led, fnPositions;
    std::set<uint8_t> vks;
    for (int i = 0; i < kb.KeyCount; ++i) {
        SCOPED_TRACE(i);
        const KeyInfo& key = kb.defKEY[i];
        RECT r = KeyRect(key);
        EXPECT_TRUE(Inside(r, width, height));
        for (int j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(r, KeyRect(kb.defKEY[j]))) << j;
        EXPECT_TRUE(matrix.insert(key.MatrixInx).second);
        EXPECT_TRUE(led.insert(key.LedIndex).second);
        EXPECT_LE(key.MatrixInx, 131);
        EXPECT_LE(key.LedIndex, 131);
        EXPECT_EQ(KeyCategoryOf(key.FunID), kCatKeyboardKey);
        if (key.FnIndex >= 0) {
            EXPECT_LE(key.FnIndex, kMaxFnPosition);
            EXPECT_TRUE(fnPositions.insert(key.FnIndex).second);
        }
        vks.insert(key.Key1 ? key.Key1 : key.ModifierKey);
    }
    // The backslash alternatives and the extra key next to left Shift share mirrored matrix slots.
    for (int slot : {75, 79, 88})
        EXPECT_EQ(matrix.count(slot), 0u) << slot;
    EXPECT_GT(fnPositions.size(), 0u);
    // Enter on the main block and on the keypad sit where the keyboard expects them.
    int enters = 0;
    for (int i = 0; i < kb.KeyCount; ++i)
        if (kb.defKEY[i].Key1 == 13) {
            EXPECT_TRUE(kb.defKEY[i].MatrixInx == 81 || kb.defKEY[i].MatrixInx == 130);
            ++enters;
        }
    EXPECT_EQ(enters, 2);
    // Gestures use matrix positions of their own.
    ASSERT_NE(kb.ShowGest, 0);
    for (int g = 0; g < 7; ++g) {
        EXPECT_NE(kb.GestKey[g].FunID, 0u) << g;
        EXPECT_EQ(matrix.count(kb.GestKey[g].MatrixInx), 0u) << g;
    }
    // Game key groups name keys of the list.
    ASSERT_GT(kb.GaoshouGroupNum, 0);
    for (int g = 0; g < kb.GaoshouGroupNum; ++g) {
        EXPECT_GT(kb.GaoshouKeyNum[g], 0);
        for (int k = 0; k < kb.GaoshouKeyNum[g]; ++k) {
            uint8_t vk = kb.GaoshouKey[g][k];
            bool found = vks.count(vk) > 0;
            // Left Shift and Ctrl are kept under their generic codes in the key list.
            if (vk == 0xA0) found = vks.count(16) > 0;
            if (vk == 0xA2) found = vks.count(17) > 0;
            EXPECT_TRUE(found) << g << " " << k;
        }
    }
    EXPECT_EQ(kb.GaoshouIndex, kb.EffectNum);
}

TEST_F(ShippedConfig, DevicesAndKeySwitchKeysAgree) {
    const MouseDescription& ms = gVar.ms;
    const KeyboardDescription& kb = gVar.kb;
    EXPECT_NE(ms.PID, kb.PID);
    EXPECT_NE(kb.PID, gVar.pad.PID);
    EXPECT_NE(ms.PID, gVar.pad.PID);
    EXPECT_NE(gVar.pad.PSD[0], 0);
    EXPECT_NE(kb.nPsdLen, 0);
    // The key-set switch keys live on the configured keyboard at the matrix positions the mouse section names.
    ASSERT_NE(ms.KeySwVk[0], 0);
    EXPECT_EQ(ms.KeySwKbVID, kb.VID);
    EXPECT_EQ(ms.KeySwKbPID, kb.PID);
    for (int s = 0; s < 3; ++s) {
        bool found = false;
        for (int i = 0; i < kb.KeyCount; ++i)
            if (kb.defKEY[i].Key1 == ms.KeySwVk[s]) {
                EXPECT_EQ(kb.defKEY[i].MatrixInx, ms.KeySwVkMatrix[s]);
                found = true;
            }
        EXPECT_TRUE(found) << s;
    }
}
