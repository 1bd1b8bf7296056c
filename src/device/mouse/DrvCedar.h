#pragma once
// CDrvCedar: the mouse driver. It speaks the mouse's report protocol over three interfaces of the same
// device: commands (report 5, 6 bytes, m_hCmd), data blocks (report 4, 520 bytes, m_hData) and button
// notifications (input report 7, 8 bytes, m_hNotify), which its notification thread reads from Init to Stop.
// The commands and data blocks are in DrvCedar.cpp, discovery in DrvCedarFindDev.cpp.

#include <windows.h>

#include <cstdint>

#include "device/hid/HidDrv.h"
#include "device/mouse/MouseNotifyThread.h"
#include "device/hid/SharedReadHandle.h"

inline constexpr int kCedarCmdBytes = 5;          // a command or reply: code and p1 to p4
inline constexpr int kCedarCmdReportBytes = 6;    // report id 5 and the five bytes
inline constexpr int kCedarDataReportBytes = 520; // report id 4 and 519 bytes
inline constexpr int kCedarDataBlockBytes = 519;  // what SendData sends and GetData fills
inline constexpr int kCedarDataReplyBytes = 500;  // what GetData takes from a reply (report bytes 8 to 507)
inline constexpr int kCedarMacroBytes = 510;      // encoded macro behind the buffer number
inline constexpr int kCedarGeneralBytes = 140;    // general data a SetProfile writes
inline constexpr int kCedarMatrixBytes = 80;      // 20 key codes of 4 bytes
inline constexpr int kCedarGunBytes = 63;         // 21 gun entries of 3 bytes
inline constexpr int kCedarCmdDelayMs = 40;

// Command codes (byte 1 of report 5).
inline constexpr uint8_t kCedarCmdPassword = 0x01;
inline constexpr uint8_t kCedarCmdMode = 0x02;
inline constexpr uint8_t kCedarCmdDebounce = 0x1A;

class CDrvCedar : public CHidDrv {
public:
    CDrvCedar() = default;
    ~CDrvCedar() override;

    int FindDev() override;
    HANDLE ReOpenHandle() override;
    // Loads the library, creates the two events and starts the notification thread posting to `window`.
    int Init(HWND window) override;
    // Stops the notification thread and waits for it to end, then closes its events and thread handle.
    int Stop() override;
    HANDLE GetMainHandle() override { return m_hCmd; }
    void ClearHandle() override;
    // Sends SetMode with p1 = index + 1; the result of SendCmd.
    int SetMode(int index) override;
    MouseFindings Findings() const override { return m_found; }

    // Command report on m_hCmd: logs "SendCmd: ..." and sends code and p1 to p4.
    int SendCmd(const uint8_t cmd[kCedarCmdBytes]);
    // Reads report 5 back; `out` gets its bytes 1 to 5.
    int GetCmd(uint8_t out[kCedarCmdBytes]);
    // Data report on m_hData: report id 4, then the 519 bytes of `block`.
    int SendData(const uint8_t block[kCedarDataBlockBytes]);
    // Reads report 4; `out` (519 bytes) is zeroed and gets report bytes 8 to 507 at its start.
    int GetData(uint8_t out[kCedarDataBlockBytes]);

    // The general data of mode 1 to 3: command 0x11/0x21/0x31, the command delay plus 40 ms, a data read;
    // `length` bytes (at most 519) are copied to `out`.
    int GetProfile(uint8_t* out, int mode, int length);
    // Writes general data (length code 0x7B) / the 20 key codes (0x50) of mode 1 to 3.
    int SetProfile(int mode, const uint8_t* data, int length);
    int SetMatrix(int mode, const uint8_t data[kCedarMatrixBytes]);
    // Writes macro buffer `number` (1 or more) with up to 510 bytes of encoded macro.
    int SetMacro(int number, const uint8_t* data, int length);
    // Writes the gun table; report byte 44 carries the mode's gun-data flag instead of table byte 36.
    int SetGunData(const uint8_t data[kCedarGunBytes], uint8_t gunDataFlag);

    // The device's current mode: 1 to 3, or 255 when the exchange failed or the answer is out of range.
    int GetCurMode();
    // The debounce value the device reports (reply byte 1), or 0 when the exchange failed.
    int GetDebounce();
    int SetDebounce(int value);

    // Members in their fixed order.
    HANDLE m_hReadEvent = nullptr; // completes the notification thread's reads
    HANDLE m_hStopEvent = nullptr; // stops the thread; also wakes it when m_hNotify is closed
    HANDLE m_hThread = nullptr;
    HWND m_hNotifyWnd = nullptr;
    volatile LONG m_bStop = 0;
    HANDLE m_hCmd = nullptr;
    HANDLE m_hData = nullptr;
    SharedReadHandle m_hNotify; // read by the notification thread
    int m_nCurMode = -1;        // -1 until read; 1 to 3, or 255 when unknown
    int m_nCmdDelay = kCedarCmdDelayMs;
    MouseFindings m_found;      // what the last FindDev read

private:
    // Sends a command and reads its reply after the command delay.
    int RequestReply(uint8_t code, uint8_t p1, uint8_t reply[kCedarCmdBytes]);
    // Builds data report bytes 1 to 519 (block code, sub-code, length code, payload from report byte 8 on).
    int SendBlock(uint8_t code, uint8_t subCode, uint8_t lengthCode, const uint8_t* payload, int payloadLength);
    // Discovery steps (DrvCedarFindDev.cpp).
    enum class SensorCheck { Accepted, Unknown, Unsupported, Mismatch };
    bool OpenInterfaces();
    bool PasswordAccepted();
    int ReadFirstGeneralData(uint8_t general[kCedarDataBlockBytes]);
    SensorCheck CheckSensor(const uint8_t general[kCedarDataBlockBytes], uint32_t* sensor);
    void ReadCurrentLevels(const uint8_t general[kCedarDataBlockBytes], uint32_t sensor);

    MouseNotifyParams m_notifyParams{};
};

// The general-data block code of mode 1 to 3 for the given kind (1 general data, 2 key matrix): 0x11,
// 0x21, 0x31 / 0x12, 0x22, 0x32.
inline uint8_t CedarBlockCode(int mode, int kind) {
    return static_cast<uint8_t>((mode << 4) | kind);
}
