/*
 * Wraps each configuration test in its own state. The constructor saves the program folder and
 * points it at a fresh temporary folder holding cfg.ini. It then clears gVar, pSensorCfg and
 * g_KeyCfg, rebuilds the sensor table and sets the family codes. The destructor restores the saved
 * folder and clears everything again, so the next test starts from the same state.
 */
#include "ConfigFixture.h"

#include <cstring>

#include "app/Folders.h"
#include "config/GlobalVars.h"
#include "config/KeyConfigData.h"
#include "config/SensorTable.h"

namespace configtest {

void ResetConfigState() {
    ClearGlobalVars();
    pSensorCfg = nullptr;
    std::memset(&g_KeyCfg, 0, sizeof g_KeyCfg);
    BuildSensorTable();
}

// m_savedProgramDir is copied from ProgramDir before the body changes it, so the destructor can
// put it back.
ConfigFile::ConfigFile(const std::wstring& text, int msFw, int kbFw, int padFw) : m_savedProgramDir(ProgramDir) {
    m_path = m_folder.file(L"cfg.ini");
    testsupport::WriteFileText(m_path, text);
    // The readers take no path, so they find this cfg.ini through the program folder set here.
    SetProgramDir(m_folder.path());
    ResetConfigState();
    gVar.MsFw = msFw;
    gVar.KbFw = kbFw;
    gVar.PadFw = padFw;
}

ConfigFile::~ConfigFile() {
    SetProgramDir(m_savedProgramDir);
    ResetConfigState();
}

std::wstring QuietMouse(const std::wstring& msLines, const std::wstring& sensorLines) {
    // The given lines come first, so they win over the password line.
    return L"[MS]\r\n" + msLines + L"\r\nPSD=1,2,3,4\r\n[SENSOR_1]\r\nSensor=12368\r\n" + sensorLines + L"\r\n";
}

std::wstring Joined(const testsupport::MessageRecorder& recorder) {
    std::wstring all;
    // The separator goes only between entries; for example, two messages give "Error: a | Warning:
    // b".
    for (const auto& m : recorder.messages)
        all += (all.empty() ? L"" : L" | ") + m.caption + L": " + m.text;
    return all;
}

} // namespace configtest
