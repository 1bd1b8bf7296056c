// The simulated devices' firmware behaviour, without handles: what each report does to the memory and
// what comes back.

#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "devsim/SimKeyboard.h"
#include "devsim/SimKeyboard2.h"
#include "devsim/SimMonitor.h"
#include "devsim/SimMouse.h"
#include "devsim/SimPad.h"

using simtest::Report;

namespace {

// Every mouse test starts from this device; the tests below read back 11 22 33 44 as its password,
// and 2, 1 and 4 as its sensor code, starting mode and debounce value.
SimMouse MakeMouse() {
    return SimMouse({0x11, 0x22, 0x33, 0x44}, 2, 1, 4);
}

// Sends a command and fetches its reply as the program does (report 5, 6 bytes).
std::vector<uint8_t> MouseCommand(SimMouse& mouse, std::initializer_list<uint8_t> command) {
    // Report pads the command with zeros to the 6 bytes the command interface takes, so {5, 0x02}
    // goes out as 05 02 00 00 00 00.
    auto request = Report(command, 6);
    EXPECT_EQ(mouse.SetFeature(SimRole::Cmd, request.data(), 6), 0u);
    auto reply = Report({5}, 6);
    EXPECT_EQ(mouse.GetFeature(SimRole::Cmd, reply.data(), 6), 0u);
    return reply;
}

// Reads one general-data block in two exchanges: command 5 with the block code selects it on the
// command interface, then a 520-byte report 4 on the data interface fetches it. The next test
// shows that code 0x21 returns mode 2's block.
std::vector<uint8_t> MouseGeneral(SimMouse& mouse, uint8_t blockCode) {
    MouseCommand(mouse, {5, blockCode});
    auto reply = Report({4}, 520);
    EXPECT_EQ(mouse.GetFeature(SimRole::Data, reply.data(), 520), 0u);
    return reply;
}

} // namespace

// Each case starts a fresh mouse so no change carries over, sends its setup commands without
// reading their replies, then checks one query's reply: byte 1 echoes the command code and the
// value follows from byte 2.
TEST(SimMouseProtocol, CommandsAnswerInByteOneOnward) {
    struct Case {
        const char* name;
        std::vector<std::vector<uint8_t>> before; // commands sent first
        std::initializer_list<uint8_t> request;
        std::vector<uint8_t> reply;
    };
    // A zero third byte queries and a non-zero one sets: {5, 0x02, 3} switches to mode 3, and the
    // later {5, 0x02} reads 3. The general-data request is only acknowledged here; its block comes
    // through the data interface, as in MouseGeneral.
    const Case cases[] = {
        {"password", {}, {5, 0x01}, {5, 0x01, 0x11, 0x22, 0x33, 0x44}},
        {"mode of a new device", {}, {5, 0x02}, {5, 0x02, 1, 0, 0, 0}},
        {"mode after SetMode 3", {{5, 0x02, 3}}, {5, 0x02}, {5, 0x02, 3, 0, 0, 0}},
        {"debounce", {}, {5, 0x1A}, {5, 0x1A, 4, 0, 0, 0}},
        {"debounce after SetDebounce 7", {{5, 0x1A, 7}}, {5, 0x1A}, {5, 0x1A, 7, 0, 0, 0}},
        {"general data request echoes its code", {}, {5, 0x21}, {5, 0x21, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SimMouse mouse = MakeMouse();
        for (const auto& command : c.before) {
            auto request = command;
            request.resize(6);
            ASSERT_EQ(mouse.SetFeature(SimRole::Cmd, request.data(), 6), 0u) << c.name;
        }
        EXPECT_EQ(MouseCommand(mouse, c.request), c.reply) << c.name;
    }
}

// Each case sends one bad feature report and expects its error, with the device memory unchanged.
// A wrong report id, length or interface gives ERROR_INVALID_PARAMETER; a well-formed report the
// device does not take gives ERROR_GEN_FAILURE.
TEST(SimMouseProtocol, RefusesWhatItDoesNotUnderstand) {
    struct Case {
        const char* name;
        SimRole role;
        std::vector<uint8_t> report;
        DWORD error;
    };
    // Mode 4 is refused both as a command and as general data with code 0x41, and data reports
    // must be exactly 520 bytes. Byte 8 of a macro write is the buffer number: 0 and 33 are
    // refused here, while 11 is accepted in a later test.
    const Case cases[] = {
        {"command with report id 4", SimRole::Cmd, Report({4, 0x01}, 6), ERROR_INVALID_PARAMETER},
        {"command of 7 bytes", SimRole::Cmd, Report({5, 0x01}, 7), ERROR_INVALID_PARAMETER},
        {"unknown command", SimRole::Cmd, Report({5, 0x77}, 6), ERROR_GEN_FAILURE},
        {"mode 4", SimRole::Cmd, Report({5, 0x02, 4}, 6), ERROR_GEN_FAILURE},
        {"data report of 519 bytes", SimRole::Data, Report({4, 0x11, 0, 0x7B}, 519), ERROR_INVALID_PARAMETER},
        {"general data with the matrix length code", SimRole::Data, Report({4, 0x11, 0, 0x50}, 520), ERROR_GEN_FAILURE},
        {"general data of mode 4", SimRole::Data, Report({4, 0x41, 0, 0x7B}, 520), ERROR_GEN_FAILURE},
        {"macro buffer 0", SimRole::Data, Report({4, 0x30, 2, 0, 0, 0, 0, 0, 0}, 520), ERROR_GEN_FAILURE},
        {"macro buffer 33", SimRole::Data, Report({4, 0x30, 2, 0, 0, 0, 0, 0, 33}, 520), ERROR_GEN_FAILURE},
        {"feature report on the notification interface", SimRole::Notify, Report({7}, 8), ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        SimMouse mouse = MakeMouse();
        // The first call takes whatever change building the device left, so the later one answers
        // only for the refused report.
        mouse.TakeChanged();
        auto report = c.report;
        EXPECT_EQ(mouse.SetFeature(c.role, report.data(), static_cast<int>(report.size())), c.error) << c.name;
        EXPECT_FALSE(mouse.TakeChanged()) << c.name;
    }
}

TEST(SimMouseProtocol, GeneralDataOfEachModeWithTheSensorCodeAndTheDeviceBytesKept) {
    SimMouse mouse = MakeMouse();
    auto reply = MouseGeneral(mouse, 0x21);
    EXPECT_EQ(reply[1], 0x21);
    // Block bytes start at reply byte 8, so this is byte 0 of mode 2's block and byte 9 is block
    // byte 1.
    EXPECT_EQ(reply[8], 0x64);
    EXPECT_EQ(reply[9], 2);     // sensor code
    EXPECT_EQ(reply[11], 0x36); // mode 2 starts at the third of six levels
    EXPECT_EQ(std::vector<uint8_t>(reply.begin() + 508, reply.end()), std::vector<uint8_t>(12, 0));

    // A write carries 140 bytes; byte 1's sensor bits stay the device's, bytes 140 on stay as they were.
    mouse.Blocks()[2].bytes[300] = 0xEE;
    auto write = Report({4, 0x21, 0, 0x7B}, 520);
    for (int i = 0; i < 140; ++i)
        write[8 + i] = static_cast<uint8_t>(i + 1);
    // Block byte 1 keeps only the top two bits of the written 0xC5, that is 0xC0, and combines
    // them with the device's sensor code 2, giving the 0xC2 checked below.
    write[9] = 0xC5;
    ASSERT_EQ(mouse.SetFeature(SimRole::Data, write.data(), 520), 0u);
    const SimBytes& general = mouse.General(2);
    EXPECT_EQ(general[0], 1);
    EXPECT_EQ(general[1], 0xC2); // bits 6 and 7 as written, the sensor bits the device's
    EXPECT_EQ(general[139], 140);
    // Byte 300 lies past the 140 bytes written, so the 0xEE set through Blocks()[2], which
    // General(2) shows to be mode 2's block, survives.
    EXPECT_EQ(general[300], 0xEE);
    EXPECT_EQ(mouse.General(1)[0], 0x64);
}

// Block code 0x32 routes a write by byte 3: 0x50 goes to matrix3 and 0x25 to the gun table, each
// with its payload from byte 8. Block code 0x30 writes the macro buffer named in byte 8, with data
// from byte 9, so report byte 10 becomes macro11 byte 1. matrix1 stays zero.
TEST(SimMouseProtocol, MatrixGunTableAndMacrosLandInTheirBlocks) {
    SimMouse mouse = MakeMouse();
    auto matrix = Report({4, 0x32, 0, 0x50, 0, 0, 0, 0, 0xAB}, 520);
    auto gun = Report({4, 0x32, 0, 0x25, 0, 0, 0, 0, 0xCD}, 520);
    auto macro = Report({4, 0x30, 2, 0, 0, 0, 0, 0, 11, 0x00, 0x02}, 520);
    ASSERT_EQ(mouse.SetFeature(SimRole::Data, matrix.data(), 520), 0u);
    ASSERT_EQ(mouse.SetFeature(SimRole::Data, gun.data(), 520), 0u);
    ASSERT_EQ(mouse.SetFeature(SimRole::Data, macro.data(), 520), 0u);
    EXPECT_EQ(mouse.FindBlock(L"matrix3")->bytes[0], 0xAB);
    EXPECT_EQ(mouse.FindBlock(L"gun")->bytes[0], 0xCD);
    EXPECT_EQ(mouse.FindBlock(L"macro11")->bytes[1], 0x02);
    EXPECT_EQ(mouse.FindBlock(L"macro11")->bytes.size(), 510u);
    EXPECT_EQ(mouse.FindBlock(L"matrix1")->bytes[0], 0);
}

TEST(SimMouseProtocol, ButtonsChangeTheStateAndReportIt) {
    SimMouse mouse = MakeMouse();
    SimBytes report;
    std::wstring error;
    // Mode 1 starts at position 2 of 6 enabled levels, 500 Hz (rate code 3).
    ASSERT_TRUE(mouse.Press(L"dpi", &report, &error));
    // The report carries 7, the mode in byte 1, the level in byte 2 and the rate code in byte 5;
    // 0x63 and the block's 0x36 both stand for level 3, one past mode 1's starting level 2.
    EXPECT_EQ(report, (SimBytes{7, 1, 0x63, 1, 0, 3, 0, 0}));
    EXPECT_EQ(mouse.General(1)[3], 0x36);
    // Four more presses walk through levels 4, 5 and 6 and then wrap to 1, giving 0x61.
    for (int i = 0; i < 4; ++i)
        mouse.Press(L"dpi", &report, &error);
    EXPECT_EQ(report[2], 0x61); // wrapped round to the first level
    ASSERT_TRUE(mouse.Press(L"mode", &report, &error));
    EXPECT_EQ(report, (SimBytes{7, 2, 0x63, 2, 0, 3, 0, 0}));
    // A rate press raises the rate code from 3 to 4; the next one wraps round to 1.
    ASSERT_TRUE(mouse.Press(L"rate", &report, &error));
    EXPECT_EQ(report, (SimBytes{7, 2, 0x63, 3, 0, 4, 0, 0}));
    mouse.Press(L"rate", &report, &error);
    EXPECT_EQ(report[5], 1);
    mouse.Press(L"mode", &report, &error);
    mouse.Press(L"mode", &report, &error);
    EXPECT_EQ(report[1], 1); // after mode 3 comes mode 1
    EXPECT_FALSE(mouse.Press(L"wheel", &report, &error));
}

// The request's four bytes from byte 2 are compared with the device password's first four, so the
// six-byte password's last two are not checked, and an empty password accepts any request. A
// 9-byte request passes and a 10-byte one is refused.
TEST(SimKeyboardProtocol, PasswordCheck) {
    struct Case {
        const char* name;
        SimBytes devicePassword;
        std::vector<uint8_t> request;
        DWORD error;
    };
    const Case cases[] = {
        {"first four bytes match", {1, 2, 3, 4, 5, 6}, Report({5, 1, 1, 2, 3, 4}, 9), 0},
        {"one byte differs", {1, 2, 3, 4, 5, 6}, Report({5, 1, 1, 2, 3, 9}, 9), ERROR_GEN_FAILURE},
        {"a device without password takes any", {}, Report({5, 1, 9, 9, 9, 9}, 9), 0},
        {"request of 10 bytes", {}, Report({5, 1}, 10), ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        SimKeyboard kb(c.devicePassword);
        auto request = c.request;
        EXPECT_EQ(kb.SetFeature(SimRole::Cmd, request.data(), static_cast<int>(request.size())), c.error) << c.name;
    }
}

// A get on the data interface fails until a read request has been set on the command interface.
// Operation 0x83 returns the 136-byte profile from reply byte 8; 0x84 at address 0xC8 returns the
// key matrix, which fills all 1024 bytes after the header. Byte 1 echoes the operation.
TEST(SimKeyboardProtocol, ReadRequestsAreAnsweredOnTheDataInterface) {
    SimKeyboard kb({});
    auto reply = Report({6}, 1032);
    EXPECT_EQ(kb.GetFeature(SimRole::Device, reply.data(), 1032), static_cast<DWORD>(ERROR_GEN_FAILURE));

    auto request = Report({5, 0x83}, 7);
    ASSERT_EQ(kb.SetFeature(SimRole::Cmd, request.data(), 7), 0u);
    ASSERT_EQ(kb.GetFeature(SimRole::Device, reply.data(), 1032), 0u);
    EXPECT_EQ(reply[1], 0x83);
    EXPECT_EQ(SimBytes(reply.begin() + 8, reply.begin() + 8 + 136), kb.FindBlock(L"profile")->bytes);
    EXPECT_EQ(reply[8 + 70], 0x5A);

    request = Report({5, 0x84, 0xC8}, 7);
    ASSERT_EQ(kb.SetFeature(SimRole::Cmd, request.data(), 7), 0u);
    ASSERT_EQ(kb.GetFeature(SimRole::Device, reply.data(), 1032), 0u);
    EXPECT_EQ(reply[1], 0x84);
    EXPECT_EQ(SimBytes(reply.begin() + 8, reply.end()), kb.FindBlock(L"matrix")->bytes);
}

// Device writes choose their block by the operation in byte 1 and the address in byte 2, and
// payload byte 8 lands in block byte 0. The key matrix is written only at address 0xC8, macro
// chunks only at their own start addresses, and LED chunks are named after the address they were
// written to.
TEST(SimKeyboardProtocol, BlockWritesByOperationAndAddress) {
    struct Case {
        const char* name;
        uint8_t operation, address;
        const wchar_t* block; // null: refused
    };
    const Case cases[] = {
        {"profile", 0x03, 0x00, L"profile"},          {"key matrix", 0x04, 0xC8, L"matrix"},
        {"third macro chunk", 0x05, 0xD4, L"macro3"}, {"colour table", 0x08, 0xA8, L"colours"},
        {"LED chunk", 0x09, 0xB0, L"led@b0"},         {"macro between chunks", 0x05, 0xCD, nullptr},
        {"macro past the area", 0x05, 0xDC, nullptr}, {"matrix elsewhere", 0x04, 0x00, nullptr},
        {"unknown operation", 0x07, 0x00, nullptr},
    };
    for (const auto& c : cases) {
        SimKeyboard kb({});
        auto write = Report({6, c.operation, c.address, 0, 0x40, 0, 0, 0, 0x99}, 1032);
        DWORD error = kb.SetFeature(SimRole::Device, write.data(), 1032);
        if (!c.block) {
            EXPECT_EQ(error, static_cast<DWORD>(ERROR_GEN_FAILURE)) << c.name;
            continue;
        }
        ASSERT_EQ(error, 0u) << c.name;
        ASSERT_TRUE(kb.FindBlock(c.block)) << c.name;
        EXPECT_EQ(kb.FindBlock(c.block)->bytes[0], 0x99) << c.name;
    }
}

// LED chunks are kept one per address, here 0x10 to 0x1F. Once 16 exist, a known address can still
// be rewritten, but a new one such as 0x40 is refused.
TEST(SimKeyboardProtocol, KeepsAtMostSixteenLedChunks) {
    SimKeyboard kb({});
    auto write = Report({6, 0x09}, 1032);
    for (int i = 0; i < 16; ++i) {
        write[2] = static_cast<uint8_t>(0x10 + i);
        ASSERT_EQ(kb.SetFeature(SimRole::Device, write.data(), 1032), 0u);
    }
    write[2] = 0x10;
    EXPECT_EQ(kb.SetFeature(SimRole::Device, write.data(), 1032), 0u); // rewriting a known one
    write[2] = 0x40;
    EXPECT_EQ(kb.SetFeature(SimRole::Device, write.data(), 1032), static_cast<DWORD>(ERROR_GEN_FAILURE));
}

// The second keyboard family exchanges its whole matrix as one 505-byte report 9, and a write is
// read back byte for byte. Slot 0 starts at byte 1 with its lowest byte first, so bits 16 to 23
// sit in byte 3. A 504-byte write is refused.
TEST(SimKeyboard2Protocol, ReadsAndWritesTheWholeMatrix) {
    SimKeyboard2 kb2;
    auto reply = Report({9}, 505);
    ASSERT_EQ(kb2.GetFeature(SimRole::Matrix, reply.data(), 505), 0u);
    EXPECT_EQ(reply[1 + 2], 4); // slot 0 holds a key code in bits 16 to 23
    auto write = Report({9, 0x01, 0x00, 0x30, 0x05}, 505);
    ASSERT_EQ(kb2.SetFeature(SimRole::Matrix, write.data(), 505), 0u);
    ASSERT_EQ(kb2.GetFeature(SimRole::Matrix, reply.data(), 505), 0u);
    EXPECT_EQ(reply, write);
    EXPECT_EQ(kb2.SetFeature(SimRole::Matrix, write.data(), 504), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// Report 0x30 carries the device password in bytes 1 and 2. A write that repeats it is stored
// whole and read back identical; zeroing byte 1 makes the write fail with ERROR_GEN_FAILURE.
TEST(SimPadProtocol, GeneralDataCarriesThePasswordWhichWritesMustKeep) {
    SimPad pad({0x5A, 0xA5});
    auto reply = Report({0x30}, 27);
    ASSERT_EQ(pad.GetFeature(SimRole::General, reply.data(), 27), 0u);
    EXPECT_EQ(reply[1], 0x5A);
    EXPECT_EQ(reply[2], 0xA5);
    auto write = Report({0x30, 0x5A, 0xA5, 0, 0x40, 2, 1, 2, 3}, 27);
    ASSERT_EQ(pad.SetFeature(SimRole::General, write.data(), 27), 0u);
    ASSERT_EQ(pad.GetFeature(SimRole::General, reply.data(), 27), 0u);
    EXPECT_EQ(reply, write);
    write[1] = 0x00;
    EXPECT_EQ(pad.SetFeature(SimRole::General, write.data(), 27), static_cast<DWORD>(ERROR_GEN_FAILURE));
}

// This monitor has switch codes 4, 5 and 6. Key 1 sends report 2 with the second code, 5, so keys
// count from 0 and key 3 is past the end.
TEST(SimMonitorProtocol, SwitchKeysSendConsumerReports) {
    SimMonitor monitor({0x04, 0x05, 0x06});
    SimBytes report;
    std::wstring error;
    ASSERT_TRUE(monitor.Press(L"1", &report, &error));
    EXPECT_EQ(report, (SimBytes{0x02, 0x05, 0x30}));
    EXPECT_FALSE(monitor.Press(L"3", &report, &error));
}
