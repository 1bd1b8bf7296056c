// Where the device set comes from (the program's cfg.ini, the simulator's INI, the environment) and the
// device memory that persists in the state folder.

#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "devsim/SimMouse.h"
#include "devsim/SimState.h"

using namespace simtest;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// Sets environment variables for one test and restores their absence afterwards.
class ScopedEnvironment {
public:
    // Only the name pointers are kept, so callers pass string literals that outlive the object.
    // The destructor removes each variable rather than restoring a value it had before.
    ScopedEnvironment(std::initializer_list<std::pair<const wchar_t*, std::wstring>> values) {
        for (const auto& [name, value] : values) {
            m_names.push_back(name);
            SetEnvironmentVariableW(name, value.c_str());
        }
    }
    ~ScopedEnvironment() {
        for (const wchar_t* name : m_names)
            SetEnvironmentVariableW(name, nullptr);
    }

private:
    std::vector<const wchar_t*> m_names;
};

// Numbers are decimal: KB VID 9610 is 0x258A, PID 22 is 0x16, PAD PID 4112 is 0x1010, Sensor 13152
// is 0x3360 and KbIC 597 is 0x255.
const char kProgramConfig[] =
    "[OPT]\r\nMsFw=17\r\nKbFw=20\r\nPadFw=40\r\n"
    "[MS]\r\nUSBString=Gamer Mouse\r\nPSD=a1,b2,c3,d4\r\nSensor=13152\r\nKeySwVk=70,71,72\r\nKbIC=597\r\n"
    "[KB]\r\nVID=9610\r\nPID=22\r\nUSBString=Gamer Board\r\nPSD=01,02,03\r\n"
    "[PAD]\r\nVID=9610\r\nPID=4112\r\nPSD=5a,a5\r\n";

} // namespace

// Only the cfg.ini is applied over the built-in set, with no simulator INI involved.
TEST(SimConfig, TakesTheDevicesOfTheProgramConfiguration) {
    TempFolder folder;
    WriteFileBytes(folder.file(L"cfg.ini"), kProgramConfig);
    SimConfig config = BuiltInSimConfig();
    ApplyProgramConfig(folder.file(L"cfg.ini"), &config);

    const auto& mouse = config[SimDeviceKind::Mouse];
    EXPECT_TRUE(mouse.present);
    EXPECT_EQ(mouse.vid, 0x258A); // the MS section's default vendor
    EXPECT_EQ(mouse.pid, 0x1007); // PID 0 with family low nibble 1
    EXPECT_EQ(mouse.product, L"Gamer Mouse");
    EXPECT_EQ(mouse.password, (SimBytes{0xA1, 0xB2, 0xC3, 0xD4}));
    EXPECT_EQ(mouse.sensorCode, 6); // sensor 0x3360
    const auto& kb = config[SimDeviceKind::Keyboard];
    EXPECT_TRUE(kb.present);
    EXPECT_EQ(kb.pid, 22);
    // A three-byte keyboard password is kept and widened with zeros to six bytes, unlike the mouse
    // case in the next test.
    EXPECT_EQ(kb.password, (SimBytes{1, 2, 3, 0, 0, 0}));
    // KbIC 0x255: the switch keys live on a keyboard of the second family with the KB identity.
    EXPECT_TRUE(config[SimDeviceKind::Keyboard2].present);
    EXPECT_EQ(config[SimDeviceKind::Keyboard2].pid, 22);
    EXPECT_TRUE(config[SimDeviceKind::Monitor].present);
    EXPECT_EQ(config[SimDeviceKind::Monitor].switchKeys, (SimBytes{0x70, 0x71, 0x72}));
    EXPECT_EQ(config[SimDeviceKind::Pad].pid, 0x1010);
    EXPECT_EQ(config[SimDeviceKind::Pad].password, (SimBytes{0x5A, 0xA5}));
}

// The cfg.ini has only MsFw and a three-byte mouse PSD. The mouse stays present with the built-in
// product, and every device the file does not configure is marked absent.
TEST(SimConfig, DevicesTheProgramDoesNotConfigureAreAbsent) {
    TempFolder folder;
    WriteFileBytes(folder.file(L"cfg.ini"), "[OPT]\r\nMsFw=2\r\n[MS]\r\nPSD=1,2,3\r\n");
    SimConfig config = BuiltInSimConfig();
    ApplyProgramConfig(folder.file(L"cfg.ini"), &config);
    EXPECT_TRUE(config[SimDeviceKind::Mouse].present);
    EXPECT_EQ(config[SimDeviceKind::Mouse].pid, 0x28);
    // A mouse password shorter than four bytes is replaced by four zero bytes instead of being
    // padded.
    EXPECT_EQ(config[SimDeviceKind::Mouse].password, SimBytes(4, 0)); // three bytes are no password
    EXPECT_EQ(config[SimDeviceKind::Mouse].product, L"Tessel Mouse");
    for (auto kind : {SimDeviceKind::Keyboard, SimDeviceKind::Keyboard2, SimDeviceKind::Pad, SimDeviceKind::Monitor})
        EXPECT_FALSE(config[kind].present) << SimDeviceName(kind);
}

// The INI named by TESSEL_DEVSIM overrides the cfg.ini keys it sets, while the cfg.ini beside the
// module still supplies the rest. The state folder defaults to the INI's folder and the trace file
// comes from TESSEL_DEVSIM_TRACE.
TEST(SimConfig, EnvironmentNamesTheIniStateAndTrace) {
    TempFolder modules, folder;
    WriteFileBytes(modules.file(L"cfg.ini"), kProgramConfig);
    WriteFileBytes(folder.file(L"devsim.ini"),
                   "[mouse]\r\nPlugged=0\r\nPID=0x28\r\nPassword=01,02,03,04\r\nSensorCode=7\r\nMode=2\r\n"
                   "[pad]\r\nPresent=0\r\n[kbmon]\r\nSwitchKeys=04,05,06\r\n");
    {
        ScopedEnvironment env(
            {{L"TESSEL_DEVSIM", folder.file(L"devsim.ini")}, {L"TESSEL_DEVSIM_TRACE", folder.file(L"trace.txt")}});
        SimConfig config = LoadSimConfig(modules.path());
        const auto& mouse = config[SimDeviceKind::Mouse];
        EXPECT_FALSE(mouse.plugged);
        EXPECT_EQ(mouse.pid, 0x28);
        EXPECT_EQ(mouse.product, L"Gamer Mouse"); // from the cfg.ini beside the module
        EXPECT_EQ(mouse.password, (SimBytes{1, 2, 3, 4}));
        EXPECT_EQ(mouse.sensorCode, 7);
        EXPECT_EQ(mouse.mode, 2);
        EXPECT_FALSE(config[SimDeviceKind::Pad].present);
        EXPECT_EQ(config[SimDeviceKind::Monitor].switchKeys, (SimBytes{4, 5, 6}));
        EXPECT_EQ(config.stateFolder, folder.path()); // beside the simulator's INI
        EXPECT_EQ(config.tracePath, folder.file(L"trace.txt"));
    }
    // The first ScopedEnvironment has ended, so TESSEL_DEVSIM_TRACE is unset here and tracePath
    // comes out empty. CfgIni=none skips the module's cfg.ini entirely.
    WriteFileBytes(folder.file(L"devsim.ini"), "[devsim]\r\nCfgIni=none\r\nTraceKeepOpen=1\r\n");
    ScopedEnvironment env(
        {{L"TESSEL_DEVSIM", folder.file(L"devsim.ini")}, {L"TESSEL_DEVSIM_STATE", folder.file(L"state")}});
    SimConfig config = LoadSimConfig(modules.path());
    EXPECT_EQ(config[SimDeviceKind::Mouse].product, L"Tessel Mouse"); // built-in
    EXPECT_TRUE(config[SimDeviceKind::Pad].present);
    // A folder named by TESSEL_DEVSIM_STATE comes back with a trailing backslash added.
    EXPECT_EQ(config.stateFolder, folder.file(L"state\\"));
    EXPECT_EQ(config.tracePath, L"");
    EXPECT_TRUE(config.traceKeepOpen);
}

// Writes the mode setting, a general block and a keyboard LED entry through three handles, then
// closes both handles and simulator. A fresh simulator on the same folder must read them back from
// the saved state files.
TEST(SimState, MemoryPersistsAcrossSimulators) {
    TempFolder folder;
    {
        TestSimulator sim(TestConfig(folder));
        HANDLE cmd = OpenMouse(*sim, AcceptFeature<6>);
        HANDLE data = OpenMouse(*sim, AcceptFeature<520>);
        auto setMode = Report({5, 0x02, 3}, 6);
        auto general = Report({4, 0x31, 0, 0x7B, 0, 0, 0, 0, 0x64, 0, 0x04, 0x11}, 520);
        ASSERT_TRUE(sim->SetFeature(cmd, setMode.data(), 6));
        ASSERT_TRUE(sim->SetFeature(data, general.data(), 520));
        auto led = Report({6, 0x09, 0xAC, 0, 0x40, 0, 0, 0, 0x42}, 1032);
        HANDLE kb = sim->Open(0xFF00, 1, L"VID_258A&PID_0016", AcceptFeature<1032>, 0, 0);
        ASSERT_TRUE(sim->SetFeature(kb, led.data(), 1032));
        // The handles are closed inside the scope, while the first simulator still exists.
        for (HANDLE h : {cmd, data, kb})
            CloseHandle(h);
    }
    EXPECT_TRUE(testsupport::FileExists(folder.file(L"devsim-mouse.state")));
    TestSimulator again(TestConfig(folder));
    SimBytes bytes;
    std::wstring message;
    ASSERT_TRUE(again->Dump(SimDeviceKind::Mouse, L"settings", &bytes, &message));
    EXPECT_EQ(bytes[0], 3);
    ASSERT_TRUE(again->Dump(SimDeviceKind::Mouse, L"general3", &bytes, &message));
    EXPECT_EQ(bytes[3], 0x11);
    EXPECT_EQ(bytes[1], 2); // the sensor code stays the device's
    ASSERT_TRUE(again->Dump(SimDeviceKind::Keyboard, L"led@ac", &bytes, &message));
    EXPECT_EQ(bytes[0], 0x42);
    // The status names the state it restored memory from.
    EXPECT_NE(again->Status().find(L"memory from "), std::wstring::npos);
}

// Each damaged image must be rejected and leave the target's memory untouched. A marker byte 0x77
// in block 1 at offset 3 shows that nothing was partly restored.
TEST(SimState, BrokenStateFilesAreIgnored) {
    SimMouse mouse({}, 2, 1, 4);
    SimBytes good = SerializeDeviceMemory(mouse);
    SimBytes otherKind = good;
    otherKind[8] = 3;
    SimBytes hugeBlock = good;
    hugeBlock[16 + 2 + 16 + 3] = 0x7F; // size of the first block ("settings") far beyond the file
    SimBytes trailing = good;
    // A single extra zero after an otherwise valid image must be enough to reject it.
    trailing.push_back(0);
    struct Case {
        const char* name;
        SimBytes data;
    };
    const Case cases[] = {
        {"empty", {}},
        {"wrong magic", SimBytes{'X', 'D', 'S', 'S', 1, 0, 0, 0}},
        {"truncated", SimBytes(good.begin(), good.begin() + good.size() / 2)},
        {"another device's file", otherKind},
        {"block size beyond the end", hugeBlock},
        {"bytes after the last block", trailing},
    };
    for (const auto& c : cases) {
        SimMouse target({}, 2, 1, 4);
        target.Blocks()[1].bytes[3] = 0x77;
        EXPECT_FALSE(RestoreDeviceMemory(c.data, &target)) << c.name;
        EXPECT_EQ(target.Blocks()[1].bytes[3], 0x77) << c.name;
    }
    SimMouse target({}, 2, 1, 4);
    // The undamaged image restores, so the failures above come from the damage alone.
    EXPECT_TRUE(RestoreDeviceMemory(good, &target));

    TempFolder folder;
    // A state file that does not restore is reported as ignored, and the mouse keeps its default
    // memory: general1 still starts with 0x64.
    WriteFileBytes(folder.file(L"devsim-mouse.state"), "TDSS broken");
    TestSimulator sim(TestConfig(folder));
    EXPECT_NE(sim->Status().find(L"is broken and was ignored"), std::wstring::npos);
    SimBytes bytes;
    std::wstring message;
    ASSERT_TRUE(sim->Dump(SimDeviceKind::Mouse, L"general1", &bytes, &message));
    EXPECT_EQ(bytes[0], 0x64);
}
