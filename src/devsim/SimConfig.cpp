/*
 * Builds the SimConfig in layers. BuiltInSimConfig gives a full device set, ApplyProgramConfig
 * replaces it with the devices a program cfg.ini configures, and ApplySimulatorIni then overrides
 * single keys in each device section. LoadSimConfig picks the files from environment variables,
 * runs the layers in that order, and fills in the state folder and trace path. Paths pass through
 * FullPath, which falls back to the given text when the full path cannot be had within MAX_PATH
 * characters.
 */
#include "devsim/SimConfig.h"

#include <shlwapi.h>

#include "devsim/SimIni.h"
#include "devsim/SimText.h"

namespace {

// Vendor id of every built-in device, and the mouse's fallback vendor when a program cfg.ini is
// read.
constexpr uint16_t kDefaultVendor = 0x258A;
constexpr int kDefaultSensor = 0x3050;
// KbIC values. Only the second one moves the switch-key keyboard to the Keyboard2 slot; any other
// value counts as the first family.
constexpr int kFirstKeyboardFamily = 0x347, kSecondKeyboardFamily = 0x255;

std::wstring FullPath(const std::wstring& path) {
    wchar_t full[MAX_PATH];
    DWORD length = GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    return length && length < MAX_PATH ? full : path;
}

// Keeps the trailing separator so a file name can be appended directly; a path without any
// separator gives L"".
std::wstring FolderOf(const std::wstring& path) {
    size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"" : path.substr(0, slash + 1);
}

// An unset variable and a value of MAX_PATH characters or more both give L"".
std::wstring Environment(const wchar_t* name) {
    wchar_t value[MAX_PATH];
    DWORD length = GetEnvironmentVariableW(name, value, MAX_PATH);
    return length && length < MAX_PATH ? value : L"";
}

// A relative path counts from `folder`.
std::wstring ResolveBeside(const std::wstring& path, const std::wstring& folder) {
    return FullPath(PathIsRelativeW(path.c_str()) ? folder + path : path);
}

bool FileExists(const std::wstring& path) {
    DWORD attributes = GetFileAttributesW(path.c_str());
    // Directories count as missing.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Marks the device present and reads its identity. Keys missing from the section fall back to the
// given defaults, and values wider than 16 bits are cut by the cast.
void TakeIdentity(SimDeviceConfig& device, const SimIniSection& section, int defaultVendor, int defaultProduct) {
    device.present = true;
    device.vid = static_cast<uint16_t>(section.Int(L"VID", defaultVendor));
    device.pid = static_cast<uint16_t>(section.Int(L"PID", defaultProduct));
}

void TakeProduct(SimDeviceConfig& device, const SimIniSection& section) {
    // Cut to 29 characters; an empty or missing key leaves the earlier product string.
    std::wstring product = section.Text(L"USBString").substr(0, 29);
    if (!product.empty()) device.product = product;
}

void ApplyUnsigned(const SimIniSection& section, const wchar_t* key, int* target) {
    unsigned long value;
    // The target changes only when the key exists and parses, so callers preload it with the
    // current value.
    if (section.Has(key) && ParseUnsigned(section.Text(key), &value)) *target = static_cast<int>(value);
}

} // namespace

// Looks for the row whose second column equals the argument and returns that row's first column.
// For example, 0x3050 gives 2, which is how the built-in mouse gets its code. No match gives 0.
int SensorCodeForId(int sensorId) {
    static const int table[][2] = {{1, 0x5050},  {2, 0x3050},  {3, 0x9800},  {4, 0x3320},  {5, 0x3330},
                                   {6, 0x3360},  {7, 0x3610},  {8, 0x3212},  {9, 0x3310},  {11, 0x3325},
                                   {12, 0x7350}, {14, 0x3327}, {15, 0x3389}, {16, 0x3606}, {18, 0x3337}};
    for (const auto& entry : table)
        if (entry[1] == sensorId) return entry[0];
    return 0;
}

SimConfig BuiltInSimConfig() {
    SimConfig config;
    config.origin = L"built-in defaults";
    auto& mouse = config[SimDeviceKind::Mouse];
    // Fields go in declaration order: present, plugged, vid, pid, product, password, sensorCode.
    // The mouse password is four zero bytes.
    mouse = {true, true, kDefaultVendor, 0x1007, L"Tessel Mouse", SimBytes(4, 0), SensorCodeForId(kDefaultSensor)};
    auto& kb = config[SimDeviceKind::Keyboard];
    kb = {true, true, kDefaultVendor, 0x0016, L"Tessel Keyboard", SimBytes(6, 0)};
    auto& kb2 = config[SimDeviceKind::Keyboard2];
    // Keyboard2 is in the defaults but not present.
    kb2 = {false, true, kDefaultVendor, 0x0016, L"Tessel Keyboard"};
    auto& pad = config[SimDeviceKind::Pad];
    pad = {true, true, kDefaultVendor, 0x1010, L"Tessel Pad", SimBytes(2, 0)};
    auto& monitor = config[SimDeviceKind::Monitor];
    monitor = {true, true, kDefaultVendor, 0x0016, L"Tessel Keyboard"};
    monitor.switchKeys = {0x04, 0x05, 0x06};
    return config;
}

void ApplyProgramConfig(const std::wstring& file, SimConfig* config) {
    // Every device starts absent, so only the devices the file configures survive this step.
    for (auto& device : config->devices)
        device.present = false;
    config->origin = L"cfg.ini " + file;
    SimIniSection options(file, L"OPT"), mouseSection(file, L"MS"), keyboardSection(file, L"KB"),
        padSection(file, L"PAD");

    int mouseFamily = options.Int(L"MsFw", 0);
    if (mouseFamily) {
        auto& mouse = (*config)[SimDeviceKind::Mouse];
        // The low four bits of MsFw pick the default product id: 1 gives 0x1007, anything else
        // gives 0x28. A PID of 0 in the file also falls back to it.
        int defaultProduct = (mouseFamily & 0xF) == 1 ? 0x1007 : 0x28;
        TakeIdentity(mouse, mouseSection, kDefaultVendor, defaultProduct);
        if (mouse.pid == 0) mouse.pid = static_cast<uint16_t>(defaultProduct);
        TakeProduct(mouse, mouseSection);
        SimBytes password = ParseByteListText(mouseSection.Text(L"PSD"), 16, 16);
        // A parsed password of any length other than four bytes is replaced by four zero bytes.
        mouse.password = password.size() == 4 ? password : SimBytes(4, 0);
        mouse.sensorCode = SensorCodeForId(mouseSection.Int(L"Sensor", kDefaultSensor));
    }

    // The keyboard that carries the key-set switch keys: its consumer-control interface, and the key
    // matrix interface of the family KbIC names, with the identity of section KB.
    SimBytes switchKeys = ParseByteListText(mouseSection.Text(L"KeySwVk"), 16, 3);
    // Padding to three entries lets switchKeys[0] be read even when KeySwVk is empty or missing.
    switchKeys.resize(3, 0);
    bool keySwitch = mouseFamily && switchKeys[0] != 0;
    bool secondFamily = mouseSection.Int(L"KbIC", kFirstKeyboardFamily) == kSecondKeyboardFamily;
    auto& kb = (*config)[SimDeviceKind::Keyboard];
    // The main keyboard is configured when KbFw is 20, or when the switch keys sit on a
    // first-family keyboard. Its identity has no fallback, so a missing VID or PID gives 0.
    if (options.Int(L"KbFw", 0) == 20 || (keySwitch && !secondFamily)) {
        TakeIdentity(kb, keyboardSection, 0, 0);
        TakeProduct(kb, keyboardSection);
        kb.password = ParseByteListText(keyboardSection.Text(L"PSD"), 16, 6);
        kb.password.resize(6, 0);
    }
    if (keySwitch && secondFamily) {
        auto& kb2 = (*config)[SimDeviceKind::Keyboard2];
        TakeIdentity(kb2, keyboardSection, 0, 0);
        TakeProduct(kb2, keyboardSection);
    }
    if (keySwitch) {
        auto& monitor = (*config)[SimDeviceKind::Monitor];
        // The monitor keeps whatever identity it already had, such as the built-in vendor with PID
        // 0x0016, and only gains presence and the switch keys here.
        monitor.present = true;
        monitor.switchKeys = switchKeys;
        // The consumer-control interface of the same keyboard reports the same product string.
        if (kb.present && kb.vid == monitor.vid && kb.pid == monitor.pid) monitor.product = kb.product;
    }

    if (options.Int(L"PadFw", 0)) {
        auto& pad = (*config)[SimDeviceKind::Pad];
        TakeIdentity(pad, padSection, 0, 0);
        pad.password = ParseByteListText(padSection.Text(L"PSD"), 16, 2);
        pad.password.resize(2, 0);
    }
}

void ApplySimulatorIni(const std::wstring& file, SimConfig* config) {
    for (int i = 0; i < kSimDeviceKindCount; ++i) {
        SimIniSection section(file, SimDeviceName(static_cast<SimDeviceKind>(i)));
        SimDeviceConfig& device = config->devices[i];
        // The int temporaries let ApplyUnsigned update bool and 16-bit fields; a missing key
        // writes the current value back unchanged.
        int value = device.present;
        ApplyUnsigned(section, L"Present", &value);
        device.present = value != 0;
        value = device.plugged;
        ApplyUnsigned(section, L"Plugged", &value);
        device.plugged = value != 0;
        value = device.vid;
        ApplyUnsigned(section, L"VID", &value);
        device.vid = static_cast<uint16_t>(value);
        value = device.pid;
        ApplyUnsigned(section, L"PID", &value);
        device.pid = static_cast<uint16_t>(value);
        if (section.Has(L"Product")) device.product = section.Text(L"Product").substr(0, 126);
        // Unlike in the program cfg.ini, the parsed password is not padded to a fixed length.
        if (section.Has(L"Password")) device.password = ParseByteListText(section.Text(L"Password"), 16, 6);
        int sensorId = 0;
        ApplyUnsigned(section, L"Sensor", &sensorId);
        // SensorCode is applied after Sensor, so it wins when both are set. A Sensor id that is
        // not in the table sets the code to 0.
        if (sensorId) device.sensorCode = SensorCodeForId(sensorId);
        ApplyUnsigned(section, L"SensorCode", &device.sensorCode);
        ApplyUnsigned(section, L"Mode", &device.mode);
        ApplyUnsigned(section, L"Debounce", &device.debounce);
        if (section.Has(L"SwitchKeys")) {
            device.switchKeys = ParseByteListText(section.Text(L"SwitchKeys"), 16, 3);
            device.switchKeys.resize(3, 0);
        }
    }
}

SimConfig LoadSimConfig(const std::wstring& moduleFolder) {
    SimConfig config = BuiltInSimConfig();
    std::wstring simulatorIni = Environment(L"TESSEL_DEVSIM");
    if (!simulatorIni.empty()) simulatorIni = FullPath(simulatorIni);

    std::wstring programIni = moduleFolder + L"cfg.ini";
    if (!simulatorIni.empty()) {
        SimIniSection simulatorSection(simulatorIni, L"devsim");
        config.traceKeepOpen = simulatorSection.Int(L"TraceKeepOpen", 0) != 0;
        std::wstring namedIni = simulatorSection.Text(L"CfgIni");
        // CfgIni=none skips the program file, and a relative name is resolved against the
        // simulator INI's folder.
        if (namedIni == L"none")
            programIni.clear();
        else if (!namedIni.empty())
            programIni = ResolveBeside(namedIni, FolderOf(simulatorIni));
    }
    // The program file is read only when it exists as a file. The simulator INI is applied even
    // when it is missing, and the origin then says so.
    if (!programIni.empty() && FileExists(programIni)) ApplyProgramConfig(programIni, &config);
    if (!simulatorIni.empty()) {
        ApplySimulatorIni(simulatorIni, &config);
        config.origin += L", then " + simulatorIni + (FileExists(simulatorIni) ? L"" : L" (missing)");
    }

    std::wstring state = Environment(L"TESSEL_DEVSIM_STATE");
    // Without its own variable, the state folder is the simulator INI's folder if there is one,
    // else the module folder. A separator is added so that file names can be appended.
    if (state.empty()) state = simulatorIni.empty() ? moduleFolder : FolderOf(simulatorIni);
    state = FullPath(state);
    if (!state.empty() && state.back() != L'\\' && state.back() != L'/') state += L'\\';
    config.stateFolder = state;
    std::wstring trace = Environment(L"TESSEL_DEVSIM_TRACE");
    config.tracePath = trace.empty() ? L"" : FullPath(trace);
    return config;
}
