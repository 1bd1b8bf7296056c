// The keyboard apply of the first keyboard family: the password, the profile block with the colour
// table, the per-key colours, the key matrix with its macros; and UpdateMatrix for the mouse's own
// keyboard interface.

#include <algorithm>
#include <cstring>

#include "app/Clock.h"
#include "app/Log.h"
#include "config/GlobalVars.h"
#include "device/hid/ApplyProgress.h"
#include "device/hid/ApplySnapshot.h"
#include "device/keyboard/DevAlder.h"
#include "device/keyboard/DrvAlder.h"
#include "device/keyboard/KeyboardLighting.h"
#include "device/keyboard/KeyboardMatrix.h"
#include "device/keyboard/SwitchKeyMatrix.h"
#include "device/hid/VkToHid.h"
#include "records/ProfileRecord.h"

namespace {

// Pauses in milliseconds slept after each step of the apply. kAfterFinishMs is slept only when a
// progress window is present; kFinalMs is slept on every run.
constexpr DWORD kAfterPasswordMs = 20;
constexpr DWORD kProfileRewriteMs = 10;
constexpr DWORD kAfterColourTableMs = 40;
constexpr DWORD kAfterLedChunkMs = 15;
constexpr DWORD kAfterMacroChunkMs = 15;
constexpr DWORD kAfterKeyMatrixMs = 10;
constexpr DWORD kAfterProfileMs = 10;
constexpr DWORD kAfterFinishMs = 500;
constexpr DWORD kFinalMs = 20;
// Only sizes the logged dump of the password. The driver copies just four of these bytes into its
// report.
constexpr int kPasswordBytes = 6;
// Progress percentages: 20 is posted before the run and 40 after the general step. 100 is posted
// at the end, but only when a window was given.
constexpr int kProgressStart = 20;
constexpr int kProgressProfile = 40;
// Two colour groups share one LED chunk, and each chunk moves the device address on by 4. With
// GaoshouAddr 0x10, group 5 falls in chunk 2 at address 0x18.
constexpr int kGroupsPerChunk = 2;
// A state-1 switch key is sent as this base plus the virtual key.
constexpr uint32_t kSwitchKeyBase = 0x4003000;
constexpr int kDumpBytesPerLine = 16;
constexpr int kDebugFnSlots = 48;

// The password is sent only when at least one configured byte is non-zero.
bool HasPassword() {
    for (uint8_t byte : gVar.kb.PSD)
        if (byte) return true;
    return false;
}

// Runs one apply against a model, a driver and a record that are held by reference, so it must not
// outlive them. m_block is the profile block: WriteLighting reads and changes it, and Run writes
// it back last.
class KeyboardApply {
public:
    KeyboardApply(CDevAlder& model, CDrvAlder& drv, const ProfileRecord& rec, DWORD flags, bool reset)
        : m_model(model), m_drv(drv), m_rec(rec), m_flags(flags), m_reset(reset) {}

    // 1 when everything was written (or GoWithNoDev carried the apply over failures), else 0.
    int Run(const ApplyProgress& progress) {
        // The password goes out on every run, before any other write and whatever the flags.
        SendPassword();
        if ((m_flags & kApplyGeneral) && !WriteLighting()) return 0;
        if (m_flags & kApplyGeneral) progress.Post(kProgressProfile);
        // Per-key LED chunks are written only while the current effect is the per-key colour
        // effect. Otherwise the LED flag bits do nothing.
        if ((m_flags & (kApplyLedMatrix | kApplyLedGroup)) && IsPerKeyColourEffect(m_rec) && !WriteLedMatrix())
            return 0;
        if ((m_flags & kApplyKeys) && !WriteKeys()) return 0;
        // Without kApplyGeneral the profile block was never read or filled, so nothing is written
        // back.
        if (!(m_flags & kApplyGeneral)) return 1;
        if (DebugLevel) DumpProfileBlock(L"Cfg(Save-Global): ", L"Cfg(Save-Pro1): ");
        int result = 1;
        // A failed final write returns 0 unless CarryOnAfterFailure says to go on.
        if (!m_drv.SetProfile(m_block)) result = CarryOnAfterFailure(L"SetProfile error, err=0x%x") ? 1 : 0;
        ClockSleep(kAfterProfileMs);
        return result;
    }

private:
    void SendPassword() {
        if (HasPassword()) {
            HexDump(gVar.kb.PSD, kPasswordBytes, 0, L"Send Psd: ");
            // Only the first four bytes travel; a refused password is the device's business.
            if (!m_drv.SetPassword(gVar.kb.PSD)) LogLastError(L"SetPassword err=0x%x");
        }
        // Slept even when no password was sent.
        ClockSleep(kAfterPasswordMs);
    }

    void DumpProfileBlock(const wchar_t* globalLabel, const wchar_t* profileLabel) const {
        HexDump(m_block, kKbProfileAreaStart, 0, globalLabel);
        HexDump(m_block + kKbProfileAreaStart, kKbProfileAreaBytes, 0, profileLabel);
    }

    // The profile block is read and written back with bytes 13 and 14 cleared before it is changed;
    // the changed block goes out last.
    bool WriteLighting() {
        // A failed read ends the step unless carrying on is allowed. In that case the block keeps
        // its zero-initialised content.
        if (!m_drv.GetProfile(m_block) && !CarryOnAfterFailure(L"GetProfile error, err=0x%x")) return false;
        if (DebugLevel) DumpProfileBlock(L"Cfg(Load-Global): ", L"Cfg(Load-Pro1): ");
        ClockSleep(kProfileRewriteMs);
        // Bytes 13 and 14 are cleared and the block is written back before
        // FillKeyboardProfileBlock changes it. A failure of this interim write is only logged.
        m_block[13] = m_block[14] = 0;
        if (!m_drv.SetProfile(m_block)) LogLastError(L"SetProfile error, err=0x%x");
        ClockSleep(kProfileRewriteMs);
        FillKeyboardProfileBlock(m_block, m_rec, m_reset);
        // For the per-key colour effect no colour table is sent, because its colours travel in the
        // LED chunks.
        if (IsPerKeyColourEffect(m_rec)) return true;
        uint8_t table[kAlderColorTableMaxBytes] = {};
        // The length is a whole number of entries, so the dump shows one effect per line.
        int length = BuildKeyboardColourTable(m_rec, table, kAlderColorTableMaxBytes);
        HexDump(table, length, kKbColourTableEntryBytes, L"rgbTab: ");
        if (!m_drv.SetColorTable(table, length) && !CarryOnAfterFailure(L"SetProfile error, err=0x%x")) return false;
        ClockSleep(kAfterColourTableMs);
        return true;
    }

    // Colour groups go in chunks of two, from GaoshouAddr on; with kApplyLedGroup only the chunk of the
    // current group.
    bool WriteLedMatrix() {
        int firstChunk = 0, chunks = 0;
        if (m_flags & kApplyLedGroup) {
            int group = m_rec.kbCustomGroup;
            // A group number beyond the slots is logged and skipped, and the step still counts as
            // a success.
            if (group >= kKbColourGroupSlots) {
                WriteLog(L"Get wrong nCurGameGroup value");
                return true;
            }
            // Only the chunk holding the current group is written; for example, group 3 gives
            // chunk 1.
            firstChunk = group / kGroupsPerChunk;
            chunks = 1;
        } else {
            // An out-of-range group count is clamped, and the count is rounded up to whole chunks:
            // 5 groups need (5+1)/2 = 3 chunks.
            int groups = std::clamp(gVar.kb.GaoshouGroupNum, 0, kKbColourGroupSlots);
            chunks = (groups + kGroupsPerChunk - 1) / kGroupsPerChunk;
        }
        for (int chunk = firstChunk; chunk < firstChunk + chunks; ++chunk) {
            uint8_t address = static_cast<uint8_t>(gVar.kb.GaoshouAddr + 4 * chunk);
            uint8_t data[kKbLedChunkBytes];
            // Fills groups 2*chunk and 2*chunk+1 into one buffer.
            FillLedChunk(m_rec, kGroupsPerChunk * chunk, data);
            if (DebugLevel) {
                WriteLog(L"ColorGroup[%d]: Addr=%x", kGroupsPerChunk * chunk, address);
                HexDump(data, kKbLedChunkBytes, kKbLedKeys, nullptr);
            }
            if (!m_drv.SetLedMatrix(address, data) && !CarryOn(L"SetLedMatrix(0x%X), err=0x%x", address)) return false;
            ClockSleep(kAfterLedChunkMs);
        }
        return true;
    }

    bool WriteKeys() {
        KeyboardMatrix matrix;
        // The matrix is filled from the record first. Its macro chunks go out before the key
        // matrix, one chunk every 4 addresses from kKbMacroAddress.
        FillMatrix(m_model, m_rec, &matrix);
        for (int chunk = 0; chunk < matrix.MacroChunks(); ++chunk) {
            uint8_t address = static_cast<uint8_t>(kKbMacroAddress + 4 * chunk);
            WriteLog(L"Macro(0x%X):", address);
            HexDump(matrix.MacroChunk(chunk), kKbMacroChunkBytes, kDumpBytesPerLine, nullptr);
            if (!m_drv.SetMacroData(address, matrix.MacroChunk(chunk)) &&
                !CarryOn(L"SetMacroData(%x) error, err=0x%x", address))
                return false;
            ClockSleep(kAfterMacroChunkMs);
        }
        PutKeySwitchKeys(&matrix);
        // The dump is taken before MirrorBarKeys runs, so it shows the matrix without that step.
        if (DebugLevel) LogMatrix(matrix);
        MirrorBarKeys(&matrix);
        const uint32_t* codes = matrix.codes;
        WriteLog(L"Matrix[79]=0x%08x(|), Matrix[88]=0x%08x(<>)", codes[79], codes[88]);
        WriteLog(L"Matrix[%d]=0x%08x, Matrix[%d]=0x%08x", 81, codes[81], 130, codes[130]);
        WriteLog(L"LCtrl=0x%08x, LWin=0x%08x, LAlt=0x%08x, LShift=0x%08x", codes[5], codes[11], codes[17], codes[4]);
        uint8_t bytes[kKbMatrixBytes];
        // The codes are converted into the byte layout sent in one SetKeyMatrix report.
        matrix.DeviceBytes(bytes);
        if (!m_drv.SetKeyMatrix(bytes) && !CarryOnAfterFailure(L"SetKeyMatrix error, err=0x%x")) return false;
        ClockSleep(kAfterKeyMatrixMs);
        return true;
    }

    // Dumps the whole key matrix and the first 48 codes of each Fn area.
    static void LogMatrix(const KeyboardMatrix& matrix) {
        WriteLog(L"Key Matrix----------------------------");
        HexDump(matrix.codes, 4 * kKbMatrixKeys, kDumpBytesPerLine, nullptr);
        WriteLog(L"Fn Matrix (Single key func)----------------------------");
        HexDump(matrix.codes + kKbFnSingleBase, 4 * kDebugFnSlots, kDumpBytesPerLine, nullptr);
        WriteLog(L"Fn Matrix (Fn Combo key func)----------------------------");
        HexDump(matrix.codes + kKbFnComboBase, 4 * kDebugFnSlots, kDumpBytesPerLine, nullptr);
    }

    // A failed block write at `address`: logged with the address and the error.
    static bool CarryOn(const wchar_t* format, uint8_t address) {
        // The error is read first, before WriteLog can change it. The apply goes on only when
        // GoWithNoDev is set.
        DWORD error = GetLastError();
        WriteLog(format, address, error);
        return gVar.GoWithNoDev != 0;
    }

    CDevAlder& m_model;
    CDrvAlder& m_drv;
    const ProfileRecord& m_rec;
    DWORD m_flags;
    bool m_reset;
    // Zero-initialised. It stays zero if the read fails and the run carries on.
    uint8_t m_block[kKbProfileBlockBytes] = {};
};

// In state 1, vk 0x41 gives 0x4003041; any other state gives the HID usage of vk.
uint32_t AlderSwitchCode(uint8_t vk, int state) {
    return state == 1 ? kSwitchKeyBase + vk : VkToHid(vk);
}

} // namespace

// A null macro encodes to 0 bytes.
int CDevAlder::StMacro_To_HdMacro(const StMacro* macro, uint8_t* out, int capacity) {
    return macro ? EncodeKeyboardMacro(*macro, out, capacity) : 0;
}

int CDevAlder::Apply(ProfileRecord* rec, HWND hWnd, UINT msg, DWORD flags) {
    // Nothing is applied without a record with a non-zero id and an apply in progress; the running
    // apply also supplies the reset flag.
    if (!rec || rec->id == 0 || !Applying()) return 0;
    auto* drv = dynamic_cast<CDrvAlder*>(m_pDrv);
    // With any other driver type the call returns 0 before any progress is posted.
    if (!drv) return 0;
    ApplyProgress progress(hWnd, msg, L"ApplySetting: hWnd=0");
    progress.Post(kProgressStart);
    int result = KeyboardApply(*this, *drv, *rec, flags, Applying()->reset).Run(progress);
    if (progress.window()) {
        progress.Post(100);
        ClockSleep(kAfterFinishMs);
    }
    ClockSleep(kFinalMs);
    return result;
}

// Reads, changes and writes back the key matrix through UpdateSwitchKeyMatrix. GetKeyMatrix and
// SetKeyMatrix are passed in as lambdas, and the codes are built by AlderSwitchCode.
int CDevAlder::UpdateMatrix(int state) {
    auto* drv = dynamic_cast<CDrvAlder*>(m_pDrv);
    if (!drv) return 0;
    static constexpr SwitchKeyMatrixFormat kFormat{kKbMatrixCodes, true, AlderSwitchCode};
    uint8_t bytes[kAlderKeyMatrixBytes];
    return UpdateSwitchKeyMatrix(
        kFormat, state, bytes, [drv](uint8_t* out) { return drv->GetKeyMatrix(out) != 0; },
        [drv](const uint8_t* data) { return drv->SetKeyMatrix(data) != 0; });
}
