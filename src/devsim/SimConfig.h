#pragma once
// The simulator's configuration: which devices exist and are plugged in, their USB identities, product
// strings, passwords and sensor code, and where state and trace go.
//
// Sources, later ones winning key by key:
//   1. built-in defaults;
//   2. the program's cfg.ini (the one beside the simulator's DLL, or the file that [devsim] CfgIni of the
//      simulator's INI names; CfgIni=none skips it): the devices it configures, with their ids,
//      product strings and passwords, the mouse's sensor and the key-set switch keys;
//   3. the simulator's INI named by TESSEL_DEVSIM, sections [mouse] [kb] [kb2] [pad] [kbmon] with the keys
//      Present, Plugged, VID, PID, Product, Password (hex bytes), and for the mouse Sensor (a sensor id),
//      SensorCode (the reported code, wins over Sensor), Mode and Debounce (memory of a new device), for
//      kbmon SwitchKeys (three hex virtual-key codes).
// [devsim] TraceKeepOpen=1 keeps the trace file open between lines (see SimTrace).
// TESSEL_DEVSIM_STATE names the state folder (default: the folder of the TESSEL_DEVSIM file, else the
// DLL's folder); TESSEL_DEVSIM_TRACE names the trace file (default: none).

#include <string>

#include "devsim/SimTypes.h"

struct SimDeviceConfig {
    bool present = false;
    bool plugged = true;
    uint16_t vid = 0;
    uint16_t pid = 0;
    std::wstring product;
    SimBytes password;
    int sensorCode = 0;  // mouse
    int mode = 1;        // mouse
    int debounce = 4;    // mouse
    SimBytes switchKeys; // kbmon
};

struct SimConfig {
    SimDeviceConfig devices[kSimDeviceKindCount];
    std::wstring stateFolder;   // ends in a backslash
    std::wstring tracePath;     // empty: no trace
    bool traceKeepOpen = false; // [devsim] TraceKeepOpen=1: the trace file stays open between lines
    std::wstring origin;        // where the device set came from, for the status

    SimDeviceConfig& operator[](SimDeviceKind kind) { return devices[static_cast<int>(kind)]; }
    const SimDeviceConfig& operator[](SimDeviceKind kind) const { return devices[static_cast<int>(kind)]; }
};

SimConfig BuiltInSimConfig();
// Takes the device set of a program configuration file; devices it does not configure are absent.
void ApplyProgramConfig(const std::wstring& cfgIniPath, SimConfig* config);
// Applies the keys present in the simulator's INI file.
void ApplySimulatorIni(const std::wstring& iniPath, SimConfig* config);
// The whole configuration from the environment, with `moduleFolder` (ending in a backslash) as the
// folder of the DLL.
SimConfig LoadSimConfig(const std::wstring& moduleFolder);

// The code a mouse reports for a sensor id; 0 for an id it cannot report.
int SensorCodeForId(int sensorId);
