// Many quick page edits with ApplyNow inside the real main window, with the mouse unplugged and plugged in
// on the way: nothing hangs or crashes, and a full apply afterwards leaves the mouse as the profile says.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "builders/RecordBuilders.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "device/hid/ApplyProgress.h"
#include "device/hid/MouseReported.h"
#include "records/ProfileRecord.h"
#include "ui/windows/TesselDlg.h"
#include "windows/WindowsTestSupport.h"

namespace windowstest {
namespace {

// One edit as a page makes it: the change in the current profile (or the mouse's debounce), then the
// request for the part it touches.
void RandomEdit(CTesselDlg& dlg, std::mt19937& random) {
    ProfileRecord& profile = *dlg.CurrentProfile();
    MouseMode& mode = profile.msModes[profile.msCurMode];
    switch (random() % 4) {
    case 0: {
        const int level = static_cast<int>(random() % 4);
        const uint32_t dpi = static_cast<uint32_t>(SensorDpiAt(gVar.ms.CurSensor, static_cast<int>(random() % 20)));
        mode.dpi[level].x = mode.dpi[level].y = dpi;
        dlg.RequestApply(kMouseDevice, kApplyGeneral);
        return;
    }
    case 1: {
        static constexpr uint32_t kRates[] = {0x125, 0x250, 0x500, 0x1000};
        mode.reportRate = kRates[random() % 4];
        dlg.RequestApply(kMouseDevice, kApplyGeneral);
        return;
    }
    case 2:
        g_nDebounce = 2 + static_cast<int>(random() % 7);
        dlg.RequestApply(kMouseDevice, kApplyDebounce);
        return;
    default: {
        KeyInfo& key = mode.keySets[mode.curKeyMode][2 + random() % 3];
        key = builders::MouseButtonKey(1 + random() % 5, key.MatrixInx);
        dlg.RequestApply(kMouseDevice, kApplyKeys);
        return;
    }
    }
}

TEST_F(MainWindowTest, TwoHundredQuickEditsWithApplyNowAndAReplugEndWithTheMouseAsTheProfileSays) {
    gVar.ApplyNow = 1;
    Run([&](CTesselDlg& dlg) {
        ASSERT_NE(dlg.CurrentProfile(), nullptr);
        ASSERT_TRUE(dlg.DevicePresent(kMouseDevice));
        std::mt19937 random(24);
        for (int edit = 0; edit < 200; ++edit) {
            if (edit == 70) ASSERT_TRUE(Sim(L"unplug mouse"));
            if (edit == 120) ASSERT_TRUE(Sim(L"plug mouse"));
            RandomEdit(dlg, random);
            PumpUntil([] { return false; }, 100);
        }
        ASSERT_TRUE(PumpUntil([&] { return dlg.DevicePresent(kMouseDevice); }, 15000)) << "the mouse was found again";
        ASSERT_TRUE(PumpUntil([&] { return dlg.Devices().ApplyThreadOf(kMouseDevice)->Idle(); }, 20000));
        // Every debounce request ran after the last search read the mouse's own value, or none came since.
        g_nDebounce = 6;
        dlg.RequestApply(kMouseDevice, kApplyDebounce);
        ASSERT_TRUE(PumpUntil([] { return SimulatedDebounce() == 6; }, 10000));

        // A full apply writes the profile's current mode: a second one finds nothing left to change.
        const std::wstring mode = std::to_wstring(dlg.CurrentProfile()->msCurMode + 1);
        Click(dlg, kIdApply);
        const auto general = SimDump(L"mouse", L"general" + mode), matrix = SimDump(L"mouse", L"matrix" + mode);
        ASSERT_FALSE(general.empty());
        Click(dlg, kIdApply);
        EXPECT_EQ(SimDump(L"mouse", L"general" + mode), general) << "the first full apply left the profile's bytes";
        EXPECT_EQ(SimDump(L"mouse", L"matrix" + mode), matrix);
    });
}

} // namespace
} // namespace windowstest
