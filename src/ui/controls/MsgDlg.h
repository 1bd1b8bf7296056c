#pragma once
// CMsgDlg: the skinned box of five kinds: a message (1), a text entry (2), a number entry (3), a key entry
// (4) and a question (5). Kinds 3 and 4 are set up by their callers directly (set m_nKind, m_strMessage and
// the key flags, DoModal, then read m_nNumber or m_dwKey after IDOK); the other kinds have the functions
// of MessageBoxes.h.

#include <cstdint>
#include <string>

#include "ui/controls/KeyCapture.h"
#include "ui/controls/SkinBox.h"

enum MsgDlgKind : int {
    kMsgKindMessage = 1,
    kMsgKindText = 2,
    kMsgKindNumber = 3,
    kMsgKindKey = 4,
    kMsgKindQuestion = 5,
};

// The message that feeds a key-entry box a key by hand: wParam the virtual-key code, lParam 0 for a press or
// 128 for a release.
inline constexpr UINT kMsgCaptureKey = 1034;

class CMsgDlg : public CSkinBox {
public:
    explicit CMsgDlg(HWND parent = nullptr);

    // Runs the box (or asks the installed box handler); 1 for OK, 2 for close or cancel.
    INT_PTR DoModal() override;

    int m_nKind = -1;
    std::wstring m_strMessage;
    std::wstring m_strEntered;   // kind 2, after OK
    int m_nNumber = 0;           // kind 3, after OK; 0 after cancel
    uint32_t m_dwKey = 0;        // kind 4: modifier bits 0-7, key 1 in bits 8-15, key 2 in bits 16-23
    bool m_bSingleKey = false;   // kind 4: every press replaces the capture
    bool m_bModifierBoxes = false;  // kind 4: four check boxes supply the modifiers
    // Kind 2: a forbidden character is pointed out in the hint line but kept, so that the caller sees the
    // whole entry and refuses it with a message instead of taking a silently shortened name.
    bool m_bKeepWholeEntry = false;

    CPngBtn m_chkModifiers[4];   // Shift, Ctrl, Alt, Win
    static constexpr UINT kIdModifier = 520; // the four boxes' control ids, in that order

    // The text of the hint line under the entry box (tests read it).
    const std::wstring& Hint() const { return m_strHint; }

    // The rectangle the message or prompt is drawn in: taller than the picture's when the text needs it.
    RECT TextRect() const;

protected:
    void FitBackground() override;
    void SetUpControls() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool TakeKey(const MSG& msg) override;
    std::wstring OwnTexts() const override { return m_strMessage; }
    void PaintBuffer(HDC buffer, const RECT& client) override;
    void PaintScreen(HDC screen, const RECT& client) override;

private:
    bool HasEntry() const { return m_nKind >= kMsgKindText && m_nKind <= kMsgKindKey; }
    void OnEntryChanged();
    void CaptureKey(UINT code, bool release);
    // The entry field shows the captured combination with the ticked boxes' modifiers.
    void ShowCapture();
    void SetHint(const std::wstring& hint);
    RECT HintRect() const;
    INT_PTR AnswerFromScript();

    SkinImagePtr m_imgIcon;
    RECT m_rcEntry{};
    int m_nGrow = 0; // rows added to the picture (and the text rectangle) so that the whole text shows
    std::wstring m_strHint;
    bool m_bFiltering = false;
    KeyCapture m_capture;
    PressedModifierBoxes m_pressedBoxes;
};

// The characters a name typed into a text entry must not contain.
bool IsForbiddenNameCharacter(wchar_t c);
// The typing rule of the text entry: the first 49 characters, cut before the first forbidden character.
// Returns true (and the cut text) when something was cut.
bool CutAtForbiddenCharacter(const std::wstring& typed, std::wstring* kept);
// The modifier bit of each check box, in the order Shift, Ctrl, Alt, Win.
inline constexpr uint8_t kModifierBoxBits[4] = {0x02, 0x01, 0x04, 0x08};
// The bits of the ticked boxes among four modifier boxes in that order, and ticking exactly `bits` of them.
uint8_t TickedModifierBoxes(const CPngBtn (&boxes)[4]);
void TickModifierBoxes(CPngBtn (&boxes)[4], uint8_t bits);
