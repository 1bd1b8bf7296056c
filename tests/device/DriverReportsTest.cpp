// Report layouts and the retry rule of the drivers, against a scripted HID library.

#include <gtest/gtest.h>

#include <cstring>

#include "FakeHid.h"
#include "SimSession.h"
#include "app/FixedText.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/keyboard/DrvAlder.h"
#include "device/keyboard/DrvBirch.h"
#include "device/mouse/DrvCedar.h"
#include "device/pad/DrvPad.h"
#include "support/TestSupport.h"

using fakehid::Bytes;
using fakehid::FakeHid;

namespace {

// Builds an expected report from its leading bytes padded with zeros. For example, Report({5,
// 0x1A}, 6) is 05 1A 00 00 00 00.
Bytes Report(std::initializer_list<uint8_t> head, size_t length) {
    Bytes report(head);
    report.resize(length, 0);
    return report;
}

// A run of distinct bytes, seed + 7i wrapping at 256 (seed 1 gives 1, 8, 15, …), so a misplaced or
// shifted payload byte shows up.
Bytes Pattern(size_t length, uint8_t seed) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

// Drivers with their library replaced by the fake and the log captured.
struct FakeDevice : ::testing::Test {
    // Debug level 1 makes the drivers write the log lines that the tests look for with Logged.
    // TearDown sets it back to 0.
    void SetUp() override {
        devtest::ConfigureDevices();
        DebugLevel = 1;
    }
    void TearDown() override { DebugLevel = 0; }
    FakeHid fake;
    testsupport::SleepRecorder sleeps;
    testsupport::DebugOutputRecorder log;
};

// Two interfaces share one device ID: a 6-byte command report and a 520-byte data report. Their
// handles are opened on the fake and put into the driver directly, without FindDev.
struct FakeMouse : FakeDevice {
    void SetUp() override {
        FakeDevice::SetUp();
        cmd = fake.Add(L"VID_258a&PID_1007", 0xFF00, 0, 6);
        data = fake.Add(L"VID_258a&PID_1007", 0xFF00, 0, 520);
        ASSERT_TRUE(LoadHidLibrary(&drv.m_lib));
        drv.m_hCmd = fake.Open(cmd);
        drv.m_hData = fake.Open(data);
    }
    int cmd = 0, data = 0;
    CDrvCedar drv;
};

// Each entry in failures is the error code of one try, taken in order. A failed try is followed by
// a 200 ms sleep, even after the third. With {31, 1167} the third try succeeds, so the call makes
// three tries and sleeps twice. With three failures the call returns 0.
TEST_F(FakeMouse, EveryExchangeIsTriedThreeTimesWithSleepsAfterFailures) {
    struct Case {
        std::deque<DWORD> failures;
        int result;
        size_t tries;
        std::vector<DWORD> sleeps;
    };
    const Case cases[] = {
        {{}, 1, 1, {}},
        {{31}, 1, 2, {200}},
        {{31, 1167}, 1, 3, {200, 200}},
        {{31, 31, 1167}, 0, 3, {200, 200, 200}},
    };
    // Five command bytes go out behind report ID 5, filling the 6-byte command report.
    const uint8_t command[5] = {0x1A, 0, 0, 0, 0};
    for (const Case& c : cases) {
        fake.exchanges.clear();
        fake.failures = c.failures;
        sleeps.sleeps.clear();
        log.lines().clear();
        EXPECT_EQ(drv.SendCmd(command), c.result);
        if (!c.result) {
            // The caller sees the error of the last try, and the log names it.
            EXPECT_EQ(GetLastError(), 1167u);
            EXPECT_TRUE(devtest::Logged(L"SendCmd err=1167"));
        }
        EXPECT_EQ(fake.exchanges.size(), c.tries);
        EXPECT_EQ(sleeps.sleeps, c.sleeps);
        for (const auto& e : fake.exchanges)
            EXPECT_EQ(e.bytes, Report({5, 0x1A}, 6));
    }
}

TEST_F(FakeMouse, CommandReportsCarryCodeAndParameters) {
    const uint8_t getPassword[5] = {0x01, 0, 0, 0, 0};
    ASSERT_EQ(drv.SendCmd(getPassword), 1);
    ASSERT_EQ(drv.SetMode(2), 1);
    ASSERT_EQ(drv.SetDebounce(6), 1);
    auto sent = fake.On(cmd);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].bytes, Report({5, 0x01}, 6));
    // SetMode(2) goes out with parameter 3, and SetDebounce(6) uses code 0x1A with the value
    // unchanged. The log lists the five command bytes in hex, without the ID.
    EXPECT_EQ(sent[1].bytes, Report({5, 0x02, 3}, 6));
    EXPECT_EQ(sent[2].bytes, Report({5, 0x1A, 6}, 6));
    EXPECT_TRUE(devtest::Logged(L"SendCmd: 02,03,00,00,00"));
}

// The fake reply starts with ID 5. GetCmd copies the five bytes after the ID into the caller's
// buffer, and the log line shows the report from the ID on.
TEST_F(FakeMouse, ReplyIsTheReportBehindItsId) {
    fake.answer = [](int, uint8_t* report, int length) {
        const uint8_t reply[6] = {5, 0x01, 0x11, 0x22, 0x33, 0x44};
        memcpy(report, reply, length);
        return true;
    };
    uint8_t reply[5] = {};
    ASSERT_EQ(drv.GetCmd(reply), 1);
    EXPECT_EQ(Bytes(reply, reply + 5), Bytes({0x01, 0x11, 0x22, 0x33, 0x44}));
    EXPECT_TRUE(devtest::Logged(L"GetCmd 5 1 11 22 33"));
    // The request went out as report 5 of 6 bytes.
    EXPECT_EQ(fake.On(cmd).at(0).bytes.size(), 6u);
}

// Every block is one 520-byte report with ID 4, written on the data interface. Header bytes come
// first, and the payload starts at byte 8, or at byte 9 for a macro, whose index sits at byte 8.
TEST_F(FakeMouse, DataBlocksHaveTheirHeaderAndPayloadFromByte8) {
    Bytes general = Pattern(140, 1), matrix = Pattern(80, 2), macro = Pattern(510, 3), gun = Pattern(63, 4);
    ASSERT_EQ(drv.SetProfile(2, general.data(), 140), 1);
    ASSERT_EQ(drv.SetMatrix(3, matrix.data()), 1);
    ASSERT_EQ(drv.SetMacro(5, macro.data(), 510), 1);
    ASSERT_EQ(drv.SetGunData(gun.data(), 0x7E), 1);
    auto sent = fake.On(data);
    ASSERT_EQ(sent.size(), 4u);

    auto expect = [](std::initializer_list<uint8_t> head, const Bytes& payload, size_t at) {
        Bytes report = Report(head, 520);
        std::copy(payload.begin(), payload.end(), report.begin() + at);
        return report;
    };
    EXPECT_EQ(sent[0].bytes, expect({4, 0x21, 0, 0x7B}, general, 8));
    EXPECT_EQ(sent[1].bytes, expect({4, 0x32, 0, 0x50}, matrix, 8));
    Bytes macroReport = expect({4, 0x30, 2, 0, 0, 0, 0, 0, 5}, macro, 9);
    EXPECT_EQ(sent[2].bytes, macroReport);
    // The macro payload fills bytes 9 to 518 (9 + 510 = 519), so the last byte stays zero.
    EXPECT_EQ(macroReport[519], 0);
    Bytes gunReport = expect({4, 0x32, 0, 0x25}, gun, 8);
    // Byte 44 is 8 + 36: the gun table's byte 36, counted from where the payload begins.
    gunReport[44] = 0x7E; // the mode's gun-data flag replaces table byte 36
    EXPECT_EQ(sent[3].bytes, gunReport);
}

// A macro index of 0, a macro longer than 510 bytes, profile numbers 0 and 4, and matrix 0 are all
// refused before anything is sent.
TEST_F(FakeMouse, OutOfRangeRequestsFailWithoutAnExchange) {
    Bytes block = Pattern(520, 0);
    uint8_t out[519];
    EXPECT_EQ(drv.SetMacro(0, block.data(), 510), 0);
    EXPECT_EQ(drv.SetMacro(1, block.data(), 511), 0);
    EXPECT_EQ(drv.GetProfile(out, 0, 519), 0);
    EXPECT_EQ(drv.GetProfile(out, 4, 519), 0);
    EXPECT_EQ(drv.SetProfile(4, block.data(), 140), 0);
    EXPECT_EQ(drv.SetMatrix(0, block.data()), 0);
    EXPECT_TRUE(fake.exchanges.empty());
}

// A profile read sends a request on the command interface, sleeps 80 ms, then reads the data
// report. The fake fills byte i with i, so out[i] should be i + 8.
TEST_F(FakeMouse, GeneralDataIsRequestedThenReadAfterTheDelay) {
    fake.answer = [](int, uint8_t* report, int length) {
        for (int i = 1; i < length; ++i)
            report[i] = static_cast<uint8_t>(i);
        return true;
    };
    uint8_t out[519];
    // The 0xEE prefill shows that the zero tail is actually written by the read and not left over
    // in the buffer.
    memset(out, 0xEE, sizeof out);
    ASSERT_EQ(drv.GetProfile(out, 3, 519), 1);
    ASSERT_EQ(fake.exchanges.size(), 2u);
    EXPECT_EQ(fake.exchanges[0].port, cmd);
    EXPECT_EQ(fake.exchanges[0].bytes, Report({5, 0x31}, 6));
    EXPECT_EQ(fake.exchanges[1].port, data);
    EXPECT_EQ(sleeps.sleeps, std::vector<DWORD>({80}));
    // Report bytes 8 to 507, then 19 zero bytes.
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ(out[i], static_cast<uint8_t>(i + 8)) << i;
    for (int i = 500; i < 519; ++i)
        ASSERT_EQ(out[i], 0) << i;
}

// After ClearHandle, every call fails at once: no exchange, no sleep and no retry. GetCurMode
// reports 255 in that case.
TEST_F(FakeMouse, MissingHandlesFailAtOnce) {
    drv.ClearHandle();
    EXPECT_TRUE(fake.AllClosed());
    uint8_t out[519];
    const uint8_t command[5] = {2, 0, 0, 0, 0};
    EXPECT_EQ(drv.GetData(out), 0);
    EXPECT_TRUE(devtest::Logged(L"GetData m_hData=0"));
    EXPECT_EQ(drv.SendCmd(command), 0);
    EXPECT_EQ(drv.GetCurMode(), 255);
    EXPECT_TRUE(fake.exchanges.empty());
    EXPECT_TRUE(sleeps.sleeps.empty());
}

// The keyboard has a 1032-byte data interface and a 6-byte command interface, both opened directly
// on the fake.
struct FakeKeyboard : FakeDevice {
    void SetUp() override {
        FakeDevice::SetUp();
        device = fake.Add(L"VID_258A&PID_0016", 0xFF00, 0, 1032);
        cmd = fake.Add(L"VID_258A&PID_0016", 0xFF00, 0, 6);
        ASSERT_TRUE(LoadHidLibrary(&drv.m_lib));
        drv.m_hDevice = fake.Open(device);
        drv.m_hCmd = fake.Open(cmd);
    }
    int device = 0, cmd = 0;
    CDrvAlder drv;
};

// Each write is a single report with ID 6 on the data interface. Byte 1 is the operation and byte
// 2 the address: 0xC8 for the key matrix, the caller's value for macros and LEDs, and 0xA8 for
// colours. Byte 4 is 0x40 except for the profile, and the payload starts at byte 8.
TEST_F(FakeKeyboard, WritesAreOneDataReportWithTheirOperationAndAddress) {
    Bytes profile = Pattern(136, 1), matrix = Pattern(1024, 2), macros = Pattern(1024, 3), leds = Pattern(792, 4);
    Bytes colours = Pattern(1003, 5);
    ASSERT_EQ(drv.SetProfile(profile.data()), 1);
    ASSERT_EQ(drv.SetKeyMatrix(matrix.data()), 1);
    ASSERT_EQ(drv.SetMacroData(0xD0, macros.data()), 1);
    ASSERT_EQ(drv.SetColorTable(colours.data(), 1003), 1);
    ASSERT_EQ(drv.SetLedMatrix(0xAC, leds.data()), 1);
    auto sent = fake.On(device);
    ASSERT_EQ(sent.size(), 5u);
    auto expect = [](std::initializer_list<uint8_t> head, const Bytes& payload) {
        Bytes report = Report(head, 1032);
        std::copy(payload.begin(), payload.end(), report.begin() + 8);
        return report;
    };
    EXPECT_EQ(sent[0].bytes, expect({6, 0x03, 0, 0, 0}, profile));
    EXPECT_EQ(sent[1].bytes, expect({6, 0x04, 0xC8, 0, 0x40}, matrix));
    EXPECT_EQ(sent[2].bytes, expect({6, 0x05, 0xD0, 0, 0x40}, macros));
    EXPECT_EQ(sent[3].bytes, expect({6, 0x08, 0xA8, 0, 0x40}, colours));
    EXPECT_EQ(sent[4].bytes, expect({6, 0x09, 0xAC, 0, 0x40}, leds));
    EXPECT_TRUE(fake.On(cmd).empty());
}

TEST_F(FakeKeyboard, PasswordGoesOutAsNineByteCommand) {
    const uint8_t password[4] = {0xA1, 0xA2, 0xA3, 0xA4};
    ASSERT_EQ(drv.SetPassword(password), 1);
    auto sent = fake.On(cmd);
    ASSERT_EQ(sent.size(), 1u);
    // The password report is nine bytes, longer than the 6-byte command report given to the fake:
    // ID, code 1, the four bytes, then three zeros.
    EXPECT_EQ(sent[0].bytes, Bytes({5, 0x01, 0xA1, 0xA2, 0xA3, 0xA4, 0, 0, 0}));
}

TEST_F(FakeKeyboard, ColourTableLongerThan1003BytesIsRefusedWithoutSending) {
    Bytes colours = Pattern(1004, 0);
    EXPECT_EQ(drv.SetColorTable(colours.data(), 1004), 0);
    EXPECT_TRUE(fake.exchanges.empty());
}

// A read first sends a request on the command interface with the read code in byte 1. After a 10
// ms sleep it reads the device report and copies from byte 8. The profile read fails unless byte 1
// of the reply echoes its own code, 0x83.
TEST_F(FakeKeyboard, ReadsRequestOnTheCommandInterfaceAndCheckOnlyTheProfileEcho) {
    uint8_t echo = 0x83;
    fake.answer = [&echo](int, uint8_t* report, int length) {
        for (int i = 2; i < length; ++i)
            report[i] = static_cast<uint8_t>(i);
        report[1] = echo;
        return true;
    };
    uint8_t profile[136];
    ASSERT_EQ(drv.GetProfile(profile), 1);
    for (int i = 0; i < 136; ++i)
        ASSERT_EQ(profile[i], static_cast<uint8_t>(i + 8));
    ASSERT_EQ(fake.exchanges.size(), 2u);
    EXPECT_EQ(fake.exchanges[0].port, cmd);
    EXPECT_EQ(fake.exchanges[0].bytes, Bytes({5, 0x83, 0, 0, 0, 0, 0}));
    EXPECT_EQ(fake.exchanges[1].port, device);
    EXPECT_EQ(sleeps.sleeps, std::vector<DWORD>({10}));

    // A reply that echoes another request is not a profile; the key matrix read checks nothing.
    echo = 0x84;
    EXPECT_EQ(drv.GetProfile(profile), 0);
    uint8_t matrix[1024];
    fake.exchanges.clear();
    ASSERT_EQ(drv.GetKeyMatrix(matrix), 1);
    // The key-matrix request adds the matrix address 0xC8 in byte 2.
    EXPECT_EQ(fake.exchanges[0].bytes, Bytes({5, 0x84, 0xC8, 0, 0, 0, 0}));
    for (int i = 0; i < 1024; ++i)
        ASSERT_EQ(matrix[i], static_cast<uint8_t>(i + 8));
}

// These two drivers send the caller's bytes whole behind a one-byte report ID: 9 with 504 bytes,
// and 0x30 with 26. They read back everything after the ID, so matrixIn[0] is report byte 1 (0x81)
// and generalIn[25] is report byte 26.
TEST_F(FakeDevice, SecondKeyboardAndPadSendTheirWholeReport) {
    int matrixItf = fake.Add(L"VID_258A&PID_0016", 0xFF00, 0, 505);
    int padItf = fake.Add(L"VID_258a&PID_1010", 0xFF00, 0, 27);
    CDrvBirch birch;
    CDrvPad pad;
    ASSERT_TRUE(LoadHidLibrary(&birch.m_lib));
    ASSERT_TRUE(LoadHidLibrary(&pad.m_lib));
    birch.m_hMatrix = fake.Open(matrixItf);
    pad.m_hGeneral = fake.Open(padItf);
    fake.answer = [](int, uint8_t* report, int length) {
        for (int i = 1; i < length; ++i)
            report[i] = static_cast<uint8_t>(0x80 + i);
        return true;
    };

    Bytes matrix = Pattern(504, 9), general = Pattern(26, 3);
    ASSERT_EQ(birch.SendCommand(matrix.data()), 1);
    ASSERT_EQ(pad.SendCommand(general.data()), 1);
    Bytes birchReport = {9};
    birchReport.insert(birchReport.end(), matrix.begin(), matrix.end());
    Bytes padReport = {0x30};
    padReport.insert(padReport.end(), general.begin(), general.end());
    EXPECT_EQ(fake.On(matrixItf).at(0).bytes, birchReport);
    EXPECT_EQ(fake.On(padItf).at(0).bytes, padReport);

    uint8_t matrixIn[504], generalIn[26];
    ASSERT_EQ(birch.GetCommand(matrixIn), 1);
    ASSERT_EQ(pad.GetCommand(generalIn), 1);
    EXPECT_EQ(matrixIn[0], 0x81);
    EXPECT_EQ(generalIn[25], 0x80 + 26);
    EXPECT_EQ(fake.On(matrixItf).at(1).bytes.size(), 505u);
    EXPECT_EQ(fake.On(padItf).at(1).bytes.size(), 27u);

    // With these failures queued, both pad calls fail, and each logs the error code of its last
    // try.
    fake.failures = {31, 31, 31, 31, 31, 31};
    EXPECT_EQ(pad.GetCommand(generalIn), 0);
    EXPECT_EQ(pad.SendCommand(general.data()), 0);
    EXPECT_TRUE(devtest::Logged(L"GetCommand err=31"));
    EXPECT_TRUE(devtest::Logged(L"SendCommand err=31"));
}

// The device's two password bytes come back in reply bytes 1 and 2. They are compared only when
// both configured bytes are nonzero. On a mismatch, FindDev returns 0 and keeps no main handle,
// and a warning box shows the device bytes and then the configured bytes in hex; the same text
// goes to the log.
TEST_F(FakeDevice, PadPasswordIsCheckedOnlyWhenBothConfiguredBytesAreSet) {
    struct Case {
        uint8_t configured[2];
        uint8_t device[2];
        int result;
        const wchar_t* message;
    };
    const Case cases[] = {
        {{0x5A, 0xA5}, {0x5A, 0xA5}, 1, nullptr}, {{0x5A, 0xA5}, {0x5A, 0xA6}, 0, L"Pad Pd Error: 5aa6, 5aa5"},
        {{0x5A, 0x00}, {0x11, 0x22}, 1, nullptr}, {{0x00, 0xA5}, {0x11, 0x22}, 1, nullptr},
        {{0x00, 0x00}, {0x11, 0x22}, 1, nullptr},
    };
    // The pad interface only has to exist so that FindDev can find the device; its index is not
    // needed here.
    int padItf = fake.Add(L"VID_258a&PID_1010", 0xFF00, 0, 27);
    (void)padItf;
    for (const Case& c : cases) {
        testsupport::MessageRecorder boxes;
        gVar.pad.PSD[0] = c.configured[0];
        gVar.pad.PSD[1] = c.configured[1];
        fake.answer = [&c](int, uint8_t* report, int) {
            report[1] = c.device[0];
            report[2] = c.device[1];
            return true;
        };
        CDrvPad pad;
        ASSERT_EQ(pad.Init(nullptr), 1);
        EXPECT_EQ(pad.FindDev(), c.result);
        EXPECT_EQ(pad.GetMainHandle() != nullptr, c.result == 1);
        if (c.message) {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0].text, c.message);
            EXPECT_EQ(boxes.messages[0].caption, L"Warning");
            EXPECT_TRUE(devtest::Logged(c.message));
        } else {
            EXPECT_TRUE(boxes.messages.empty());
        }
    }
    // Every handle the drivers opened has been closed, including those from failed password
    // checks.
    EXPECT_TRUE(fake.AllClosed());
}

// The product string is read and compared, ignoring case, only when the check is switched on and a
// configured string is set. Only in that case does the "Usb String=…, Our Str=…" line appear in
// the log, and only a mismatch there fails FindDev.
TEST_F(FakeDevice, KeyboardProductStringIsComparedWithoutCaseOnlyWhenConfigured) {
    fake.Add(L"VID_258A&PID_0016", 0xFF00, 0, 1032);
    fake.Add(L"VID_258A&PID_0016", 0xFF00, 0, 6);
    struct Case {
        bool check;
        const wchar_t* configured;
        const wchar_t* device;
        int result;
        bool read;
    };
    const Case cases[] = {
        {true, L"Tessel Keyboard", L"TESSEL keyboard", 1, true},
        {true, L"Tessel Keyboard", L"Other Keyboard", 0, true},
        {true, L"", L"Other Keyboard", 1, false},
        {false, L"Tessel Keyboard", L"Other Keyboard", 1, false},
    };
    for (const Case& c : cases) {
        log.lines().clear();
        CopyText(gVar.kb.USBString, c.configured);
        fake.product = c.device;
        CDrvAlder keyboard;
        keyboard.SetProductStringCheck(c.check);
        ASSERT_EQ(keyboard.Init(nullptr), 1);
        EXPECT_EQ(keyboard.FindDev(), c.result) << c.device;
        EXPECT_TRUE(devtest::Logged(L"FindDev: looking for VID_258A&PID_0016"));
        std::wstring compared = std::wstring(L"Usb String=") + c.device + L", Our Str=" + c.configured;
        EXPECT_EQ(devtest::Logged(compared), c.read) << c.device;
        // FindDev keeps both handles exactly when it succeeds.
        EXPECT_EQ(keyboard.m_hDevice != nullptr && keyboard.m_hCmd != nullptr, c.result == 1);
    }
    EXPECT_TRUE(fake.AllClosed());
}

} // namespace
