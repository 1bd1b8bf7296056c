/*
 * Simulates the mouse's three HID interfaces over numbered memory blocks. Commands on the command
 * interface read or change the mode and debounce, return the password, or pick which mode's
 * general data the data interface reads back. Each command's answer waits in m_reply until the
 * next GetFeature on that interface. Data reports write general data, key matrices, the gun table
 * or a macro buffer, chosen by block code, sub-code and length code. Press edits the current
 * mode's general data or the mode and returns input report 7. Normalize re-applies the sensor code
 * and a valid mode after factory reset, sensor changes, general writes and restores.
 */
#include "devsim/SimMouse.h"

#include <algorithm>
#include <cstring>

#include "devsim/SimText.h"

namespace {
const std::vector<SimInterface> kInterfaces = {
    {SimRole::Cmd, 0xFF00, 1, 0, 0, 6},
    {SimRole::Data, 0xFF00, 1, 0, 0, 520},
    {SimRole::Notify, 0xFF00, 1, 8, 0, 0},
};

constexpr uint8_t kCommandReport = 5;
constexpr uint8_t kDataReport = 4;
constexpr uint8_t kNotifyReport = 7;
constexpr int kCommandLength = 6;
constexpr int kDataLength = 520;
constexpr int kPayload = 8; // first payload byte of a data report

constexpr uint8_t kGetPassword = 0x01;
constexpr uint8_t kModeCommand = 0x02;
constexpr uint8_t kDebounceCommand = 0x1A;
constexpr uint8_t kMacroBlock = 0x30;
constexpr uint8_t kGeneralLengthCode = 0x7B;
constexpr uint8_t kMatrixLengthCode = 0x50;
constexpr uint8_t kGunLengthCode = 0x25;
constexpr size_t kGeneralWritten = 140; // what a general-data write carries

// Input report 7, byte 3: which button the report answers.
constexpr uint8_t kDpiEvent = 1, kModeEvent = 2, kRateEvent = 3;

// Block code 0x11, 0x21, 0x31 (general data), 0x12, 0x22, 0x32 (key matrix): the mode in the high nibble.
int ModeOfBlockCode(uint8_t code) {
    int mode = code >> 4;
    // A result of 0 means the high nibble names no mode, and callers test the low nibble
    // themselves. For example 0x21 gives mode 2, and 0x40 gives 0.
    return mode >= 1 && mode <= kMouseModes ? mode : 0;
}
} // namespace

SimMouse::SimMouse(const SimBytes& password, int sensorCode, int factoryMode, int factoryDebounce)
    : SimDevice(SimDeviceKind::Mouse), m_password(password), m_sensorCode(sensorCode & 0x3F),
      m_factoryMode(factoryMode), m_factoryDebounce(factoryDebounce) {
    // Shorter passwords are zero-padded and longer ones cut to 4, so the password reply always
    // copies 4 bytes.
    m_password.resize(4, 0);
    // The order of these AddBlock calls defines the indices the private enum uses: settings 0,
    // general 1 to 3, matrices 4 to 6, gun 7, macros from 8. Adding or reordering blocks must keep
    // the two in step.
    AddBlock(L"settings", 2);
    for (int m = 1; m <= kMouseModes; ++m)
        AddBlock(Format(L"general%d", m), kMouseGeneralSize);
    for (int m = 1; m <= kMouseModes; ++m)
        AddBlock(Format(L"matrix%d", m), kMouseMatrixSize);
    AddBlock(L"gun", kMouseGunSize);
    for (int n = 1; n <= kMouseMacroBuffers; ++n)
        AddBlock(Format(L"macro%d", n), kMouseMacroSize);
    FactoryReset();
}

const std::vector<SimInterface>& SimMouse::Interfaces() const {
    return kInterfaces;
}

void SimMouse::FactoryReset() {
    for (auto& block : Blocks())
        std::fill(block.bytes.begin(), block.bytes.end(), 0);
    Block(kSettings)[0] = static_cast<uint8_t>(m_factoryMode);
    Block(kSettings)[1] = static_cast<uint8_t>(m_factoryDebounce);
    // Six DPI levels enabled (levels 6 and 7 off), 500 Hz, the current level differing per mode.
    static const uint8_t dpiCodes[8] = {2, 3, 5, 7, 9, 11, 0, 0};
    static const uint8_t colours[24] = {255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 255, 255, 255, 0, 255, 255, 255, 255};
    for (int m = 1; m <= kMouseModes; ++m) {
        SimBytes& general = Block(kGeneral + m - 1);
        general[0] = 0x64;
        general[2] = 3;
        // The position goes in the high nibble and six enabled levels in the low nibble. Mode 1
        // therefore starts at level 2, mode 2 at 3 and mode 3 at 4.
        general[3] = static_cast<uint8_t>(((m + 1) << 4) | 6);
        general[4] = 0xC0;
        std::memcpy(&general[5], dpiCodes, sizeof dpiCodes);
        // Only the first 18 of the 24 colour bytes are initialised; the remaining six stay zero.
        std::memcpy(&general[21], colours, sizeof colours);
        general[121] = 1;
    }
    // Normalize fills in the sensor code in byte 1 and turns a factory mode outside 1 to 3 into 1.
    Normalize();
    MarkChanged();
}

void SimMouse::Normalize() {
    for (int m = 1; m <= kMouseModes; ++m) {
        uint8_t& status = Block(kGeneral + m - 1)[1];
        // Bits 6 and 7 of the status byte are kept and bits 0 to 5 are replaced with the sensor
        // code. For example, 0xC5 with code 0x12 becomes 0xD2.
        status = static_cast<uint8_t>((status & 0xC0) | m_sensorCode);
    }
    uint8_t& mode = Block(kSettings)[0];
    if (mode < 1 || mode > kMouseModes) mode = 1;
}

void SimMouse::PowerOn() {
    // Only the command reply and the selected mode are reset; block memory survives a power cycle.
    std::memset(m_reply, 0, sizeof m_reply);
    m_selectedMode = 1;
}

void SimMouse::SetSensorCode(int code) {
    // The code is masked to 6 bits so it fits the bits Normalize writes.
    m_sensorCode = code & 0x3F;
    Normalize();
    MarkChanged();
}

bool SimMouse::SetPassword(const SimBytes& password, std::wstring* error) {
    if (password.size() != 4) {
        *error = L"the mouse password has 4 bytes";
        return false;
    }
    m_password = password;
    return true;
}

void SimMouse::SetReply(uint8_t code, uint8_t first, const uint8_t* more, int moreLength) {
    std::memset(m_reply, 0, sizeof m_reply);
    m_reply[0] = code;
    m_reply[1] = first;
    // Extra bytes start at byte 1 and overwrite first, so the password reply is the code followed
    // by the four password bytes. moreLength must be at most 4 to fit m_reply.
    if (more) std::memcpy(&m_reply[1], more, static_cast<size_t>(moreLength));
}

DWORD SimMouse::Command(const uint8_t* report) {
    uint8_t code = report[1], p1 = report[2];
    switch (code) {
    case kGetPassword:
        SetReply(code, 0, m_password.data(), 4);
        return 0;
    case kModeCommand:
        // A zero parameter reads the current mode; 1 to 3 sets it, and anything higher is
        // rejected.
        if (p1 == 0) {
            SetReply(code, static_cast<uint8_t>(mode()));
            return 0;
        }
        if (p1 > kMouseModes) return kSimDeviceRejected;
        Store(kSettings, 0, &p1, 1);
        SetReply(code, p1);
        return 0;
    case kDebounceCommand:
        // A zero parameter asks for the value; any other sets it.
        if (p1 != 0) Store(kSettings, 1, &p1, 1);
        SetReply(code, static_cast<uint8_t>(debounce()));
        return 0;
    default:
        // A block code with a mode and low nibble 1, such as 0x21, only selects mode 2 as the
        // general data the next data-interface read returns.
        if (ModeOfBlockCode(code) && (code & 0x0F) == 1) {
            m_selectedMode = ModeOfBlockCode(code);
            SetReply(code);
            return 0;
        }
        return kSimDeviceRejected;
    }
}

DWORD SimMouse::Data(const uint8_t* report) {
    uint8_t code = report[1], subCode = report[2], lengthCode = report[3];
    const uint8_t* payload = report + kPayload;
    int mode = ModeOfBlockCode(code);
    // Macro writes are checked first because 0x30 has mode 3 in its high nibble. Payload byte 0
    // holds the buffer number 1 to 32, and the 510 macro bytes follow it.
    if (code == kMacroBlock && subCode == 2) {
        int number = payload[0];
        if (number < 1 || number > kMouseMacroBuffers) return kSimDeviceRejected;
        Store(kMacro + number - 1, 0, payload + 1, kMouseMacroSize);
        return 0;
    }
    if (subCode != 0) return kSimDeviceRejected;
    if (mode && (code & 0x0F) == 1 && lengthCode == kGeneralLengthCode) {
        // Only the first 140 bytes of the 500-byte general block are written; the rest keep their
        // earlier values. Normalize then restores the sensor code in byte 1, whatever the host
        // sent.
        Store(kGeneral + mode - 1, 0, payload, kGeneralWritten);
        Normalize();
        return 0;
    }
    if (mode && (code & 0x0F) == 2 && lengthCode == kMatrixLengthCode) {
        Store(kMatrix + mode - 1, 0, payload, kMouseMatrixSize);
        return 0;
    }
    // 0x32 is also the mode-3 matrix code, so the length code tells them apart: 0x50 for the
    // matrix checked above, 0x25 for the gun table.
    if (code == 0x32 && lengthCode == kGunLengthCode) {
        Store(kGun, 0, payload, kMouseGunSize);
        return 0;
    }
    return kSimDeviceRejected;
}

DWORD SimMouse::SetFeature(SimRole role, const uint8_t* report, int length) {
    // Any other role or report, including anything sent to the notify interface, gets a framing
    // error.
    if (role == SimRole::Cmd && Framed(report, length, kCommandLength, kCommandReport)) return Command(report);
    if (role == SimRole::Data && Framed(report, length, kDataLength, kDataReport)) return Data(report);
    return kSimFramingError;
}

DWORD SimMouse::GetFeature(SimRole role, uint8_t* report, int length) {
    if (role == SimRole::Cmd && Framed(report, length, kCommandLength, kCommandReport)) {
        // This returns the reply left by the last command, or zeros after PowerOn.
        std::memcpy(report + 1, m_reply, sizeof m_reply);
        return 0;
    }
    if (role == SimRole::Data && Framed(report, length, kDataLength, kDataReport)) {
        std::memset(report + 1, 0, kDataLength - 1);
        // Byte 1 echoes the general block code of the selected mode, such as 0x21 for mode 2. That
        // mode's 500 bytes follow from byte 8, and the bytes in between stay zero.
        report[1] = static_cast<uint8_t>((m_selectedMode << 4) | 1);
        std::memcpy(report + kPayload, General(m_selectedMode).data(), kMouseGeneralSize);
        return 0;
    }
    return kSimFramingError;
}

// Input report 7: mode, DPI position (low nibble) with the count of enabled levels (high nibble), the
// event, 0, and the report-rate code.
SimBytes SimMouse::StateReport(uint8_t eventCode) const {
    const SimBytes& general = General(mode());
    // In the general data the position is in the high nibble and the count in the low one; the
    // report swaps them.
    uint8_t count = general[3] & 0x0F, position = general[3] >> 4;
    return {kNotifyReport,
            static_cast<uint8_t>(mode()),
            static_cast<uint8_t>((count << 4) | position),
            eventCode,
            0,
            static_cast<uint8_t>(general[2] & 0x0F),
            0,
            0};
}

bool SimMouse::Press(const std::wstring& button, SimBytes* report, std::wstring* error) {
    if (button == L"dpi") {
        SimBytes& general = Block(kGeneral + mode() - 1);
        int count = general[3] & 0x0F, position = general[3] >> 4;
        // The position steps to the next enabled level and wraps. With 6 levels, position 2
        // becomes 3 and 6 becomes 1; with no levels it stays.
        if (count) position = position % count + 1;
        general[3] = static_cast<uint8_t>((position << 4) | count);
        MarkChanged();
        *report = StateReport(kDpiEvent);
        return true;
    }
    if (button == L"mode") {
        // The mode cycles 1, 2, 3, then back to 1.
        uint8_t next = static_cast<uint8_t>(mode() % kMouseModes + 1);
        Store(kSettings, 0, &next, 1);
        *report = StateReport(kModeEvent);
        return true;
    }
    if (button == L"rate") {
        SimBytes& general = Block(kGeneral + mode() - 1);
        int rate = general[2] & 0x0F;
        // Rate codes 1 to 3 step up by one, and 4 or any other value goes back to 1, as in 3 to 4
        // to 1. The high nibble is kept.
        rate = rate >= 1 && rate <= 3 ? rate + 1 : 1;
        general[2] = static_cast<uint8_t>((general[2] & 0xF0) | rate);
        MarkChanged();
        *report = StateReport(kRateEvent);
        return true;
    }
    *error = L"the mouse buttons are dpi, mode and rate";
    return false;
}

std::wstring SimMouse::Summary() const {
    std::wstring text = Format(L"  mode %d, debounce %d, sensor code %d, password %ls\n", mode(), debounce(),
                               m_sensorCode, HexPairs(m_password).c_str());
    for (int m = 1; m <= kMouseModes; ++m) {
        const SimBytes& matrix = Block(kMatrix + m - 1);
        int codes = 0;
        // A matrix slot counts as a code when any of its four bytes is nonzero.
        for (size_t i = 0; i < kMouseMatrixSize; i += 4)
            if (matrix[i] | matrix[i + 1] | matrix[i + 2] | matrix[i + 3]) ++codes;
        text += Format(L"  mode %d: general %ls, matrix %d codes\n", m, HexPairs(General(m).data(), 8).c_str(), codes);
    }
    std::wstring macros;
    for (int n = 1; n <= kMouseMacroBuffers; ++n) {
        const SimBytes& macro = Block(kMacro + n - 1);
        // Only macro buffers with at least one nonzero byte are listed by number.
        if (std::any_of(macro.begin(), macro.end(), [](uint8_t b) { return b != 0; })) macros += Format(L" %d", n);
    }
    const SimBytes& gun = Block(kGun);
    bool gunSet = std::any_of(gun.begin(), gun.end(), [](uint8_t b) { return b != 0; });
    text += L"  macro buffers:" + (macros.empty() ? std::wstring(L" none") : macros) +
            (gunSet ? L"; gun table set\n" : L"; gun table empty\n");
    return text;
}
