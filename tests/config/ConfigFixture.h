#pragma once
// A cfg.ini of the test's own in a temporary program folder, with gVar, the sensor table and the
// loaded key configuration reset, and every message box recorded.

#include <string>

#include "support/TestSupport.h"

namespace configtest {

class ConfigFile {
public:
    // Writes `text` as cfg.ini (UTF-16LE) into a fresh program folder; clears gVar and sets the family codes.
    explicit ConfigFile(const std::wstring& text, int msFw = 0, int kbFw = 0, int padFw = 0);
    ~ConfigFile();
    ConfigFile(const ConfigFile&) = delete;
    ConfigFile& operator=(const ConfigFile&) = delete;

    const std::wstring& path() const { return m_path; }
    testsupport::MessageRecorder messages;

private:
    testsupport::TempFolder m_folder;
    std::wstring m_path;
    std::wstring m_savedProgramDir;
};

// Resets gVar, pSensorCfg, the sensor table and the key configuration file data.
void ResetConfigState();

// A minimal mouse section that reads without messages: a four-byte password and a sensor section for
// 0x3050 whose Sensor key is given by MS/Sensor.
std::wstring QuietMouse(const std::wstring& msLines = L"", const std::wstring& sensorLines = L"");

// The texts of the recorded messages, joined with " | " for readable failures.
std::wstring Joined(const testsupport::MessageRecorder& recorder);

} // namespace configtest
