// The control commands and the control pipe that carries them.

#include <gtest/gtest.h>

#include "SimTestSupport.h"
#include "devsim/SimCommands.h"
#include "devsim/SimControl.h"

using namespace simtest;
using testsupport::TempFolder;

// The steps run in order against one simulator, so each depends on the ones before: status reports
// the unplug, the poke changes the first byte of general1 from 64 to 65, which the next dump
// shows, and factory brings back 64. Replies are checked only for the given substring.
TEST(SimCommands, DriveTheSimulator) {
    TempFolder folder;
    TestSimulator sim(TestConfig(folder));
    struct Step {
        const wchar_t* command;
        bool ok;
        const wchar_t* replyContains;
    };
    const Step steps[] = {
        {L"press mouse dpi", true, L"mouse sent 07 01 63 01 00 03 00 00 to 0 handle(s)"},
        {L"press mouse wheel", false, L"dpi, mode and rate"},
        {L"press kbmon 1", true, L"kbmon sent 02 05 30"},
        {L"input mouse 07,02,13,00,00,04", true, L"07 02 13 00 00 04"},
        {L"input mouse 07 2g", false, L"devices:"},
        {L"unplug mouse", true, L"mouse unplugged (VID_258A&PID_1007)"},
        {L"status", true, L"mouse: unplugged"},
        {L"plug mouse", true, L"mouse plugged in"},
        {L"fail mouse 2 1167", true, L"next 2 exchanges fail with 1167"},
        {L"fail mouse x 31", false, L"cannot read"},
        {L"delay pad 0", true, L"pad faults: none"},
        {L"garbage kb 3", true, L"next 3 replies garbage"},
        {L"short kb2 1", true, L"next 1 replies short"},
        {L"password pad 12 34", true, L"pad password 12 34"},
        {L"password pad 12", false, L"2 bytes"},
        {L"sensor 0x0b", true, L"sensor code 11"},
        {L"dump mouse general1", true, L"64 0b 03 36 c0"},
        {L"product kb Big  Board 2", true, L"\"Big  Board 2\""},
        {L"poke mouse general1 0 65", true, L"1 bytes at 0"},
        {L"dump mouse general1", true, L"65 0b"},
        {L"poke mouse general1 499 01 02", false, L"500 bytes long"},
        {L"dump mouse nothing", false, L"blocks: settings general1"},
        {L"factory mouse", true, L"factory state"},
        {L"dump mouse general1", true, L"64 0b"},
        {L"press toaster dpi", false, L"unknown device toaster"},
        {L"frobnicate", false, L"which device?"},
        {L"", false, L"no command"},
    };
    for (const auto& step : steps) {
        std::wstring reply;
        // On failure the command and its full reply are printed, so the failing step is visible in
        // the loop.
        EXPECT_EQ(RunSimCommand(*sim, step.command, &reply), step.ok) << step.command << ": " << reply;
        EXPECT_NE(reply.find(step.replyContains), std::wstring::npos) << step.command << ": " << reply;
    }
    EXPECT_EQ(sim.announced.size(), 2u);
}

// With traceKeepOpen the trace file already holds each line right after the call, with the
// simulator still running. "trace clear" empties it, and later lines start the file afresh.
TEST(SimCommands, KeptOpenTraceIsReadAtOnceAndEmptiedByCommand) {
    TempFolder folder;
    SimConfig config = TestConfig(folder);
    config.traceKeepOpen = true;
    TestSimulator sim(config);
    HANDLE cmd = OpenMouse(*sim, AcceptFeature<6>);
    // Padded to six bytes, as the traced "05 02 00 00 00 00" shows.
    auto request = Report({5, 0x02}, 6);
    ASSERT_TRUE(sim->SetFeature(cmd, request.data(), 6));
    std::wstring trace = folder.file(L"trace.txt");
    EXPECT_EQ(TraceLines(trace), (std::vector<std::string>{"mouse cmd open ok", "mouse cmd set ok 05 02 00 00 00 00"}));
    std::wstring reply;
    ASSERT_TRUE(RunSimCommand(*sim, L"trace clear", &reply));
    EXPECT_TRUE(TraceLines(trace).empty());
    ASSERT_TRUE(sim->SetFeature(cmd, request.data(), 6));
    EXPECT_EQ(TraceLines(trace), (std::vector<std::string>{"mouse cmd set ok 05 02 00 00 00 00"}));
    CloseHandle(cmd);
}

TEST(SimCommands, PipeCarriesCommandsAndReplies) {
    // The process id in the pipe name keeps parallel test runs from sharing a server.
    std::wstring name = L"\\\\.\\pipe\\tessel-devsim-pipetest-" + std::to_wstring(GetCurrentProcessId());
    std::vector<std::wstring> received;
    {
        // The handler records every command. It refuses "bad" and answers anything else with 70000
        // characters, so the reply has to cross the pipe in more than one buffer.
        SimControlServer server(name, [&](const std::wstring& command, std::wstring* reply) {
            received.push_back(command);
            *reply = command == L"bad" ? L"refused" : std::wstring(70000, L'x');
            return command != L"bad";
        });
        ASSERT_TRUE(server.Start());
        // A second server on a name already served must fail to start.
        SimControlServer second(name, nullptr);
        EXPECT_FALSE(second.Start()); // one simulator per name

        bool succeeded = false;
        std::wstring reply;
        // The return value says whether the exchange over the pipe worked; succeeded carries the
        // handler's own result.
        ASSERT_TRUE(SendSimCommand(name, L"status", &succeeded, &reply));
        EXPECT_TRUE(succeeded);
        EXPECT_EQ(reply.size(), 70000u); // longer than one pipe buffer
        ASSERT_TRUE(SendSimCommand(name, L"bad", &succeeded, &reply));
        EXPECT_FALSE(succeeded);
        EXPECT_EQ(reply, L"refused");
    }
    // Checked after the server's scope has ended, so the handler can no longer run and received is
    // complete.
    EXPECT_EQ(received, (std::vector<std::wstring>{L"status", L"bad"}));
    bool succeeded;
    std::wstring reply;
    // With no server left on the name, the send itself fails.
    EXPECT_FALSE(SendSimCommand(name, L"status", &succeeded, &reply));
}
