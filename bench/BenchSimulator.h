#pragma once
// For the benchmarks that drive the device simulator (loaded as Hidbase.dll from the program folder): a
// temporary folder for its configuration, state and trace, and a reset of the simulator onto a device set.

#include <windows.h>

#include <cstring>
#include <string>

#include "app/FixedText.h"
#include "config/GlobalVars.h"
#include "config/SensorTable.h"
#include "devsim/DevSimControlApi.h"

class BenchFolder {
public:
    explicit BenchFolder(const wchar_t* name) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_path = std::wstring(temp) + L"tessel-bench-" + name + L"-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~BenchFolder() {
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW((m_path + L"*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do
                DeleteFileW((m_path + found.cFileName).c_str());
            while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(m_path.c_str());
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::wstring& path() const { return m_path; }

private:
    std::wstring m_path;
};

// Writes `ini` (the simulator's INI text) into the folder, points the simulator at it, its state at the
// folder and, when `tracePath` is not empty, its trace at that file, then resets it.
inline bool StartBenchSimulator(const BenchFolder& folder, const char* ini, const std::wstring& tracePath = L"") {
    std::wstring iniPath = folder.path() + L"devsim.ini";
    HANDLE file =
        CreateFileW(iniPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    WriteFile(file, ini, static_cast<DWORD>(strlen(ini)), &written, nullptr);
    CloseHandle(file);
    SetEnvironmentVariableW(L"TESSEL_DEVSIM", iniPath.c_str());
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_STATE", folder.path().c_str());
    SetEnvironmentVariableW(L"TESSEL_DEVSIM_TRACE", tracePath.empty() ? nullptr : tracePath.c_str());
    return DevSimCommand(L"reset");
}

// The simulator's mouse and keyboard that every benchmark uses; a benchmark appends its other devices.
#define BENCH_MOUSE_AND_KEYBOARD_INI                                                                       \
    "[devsim]\r\nCfgIni=none\r\n"                                                                          \
    "[mouse]\r\nPresent=1\r\nPlugged=1\r\nVID=0x258A\r\nPID=0x1007\r\nProduct=Tessel Mouse\r\n"          \
    "Password=11,22,33,44\r\nSensor=0x3050\r\nMode=1\r\nDebounce=4\r\n"                                    \
    "[kb]\r\nPresent=1\r\nPlugged=1\r\nVID=0x258A\r\nPID=0x0016\r\nProduct=Tessel Keyboard\r\n"

// Clears the options and describes that mouse (sensor 0x3050, three modes) and keyboard to the program.
inline void DescribeBenchMouseAndKeyboard() {
    ClearGlobalVars();
    BuildSensorTable();
    MouseDescription& ms = gVar.ms;
    ms.VID = 0x258A;
    ms.PID = 0x1007;
    CopyText(ms.USBString, L"Tessel Mouse");
    const uint8_t password[4] = {0x11, 0x22, 0x33, 0x44};
    memcpy(ms.PSD, password, sizeof password);
    ms.Sensor = 0x3050;
    ms.Sensors[0].Sensor = 0x3050;
    ms.Sensors[0].DM = 8;
    ms.Sensors[0].nModeNum = 3;
    set_cur_sensor(0x3050);
    gVar.kb.VID = 0x258A;
    gVar.kb.PID = 0x0016;
    CopyText(gVar.kb.USBString, L"Tessel Keyboard");
}
