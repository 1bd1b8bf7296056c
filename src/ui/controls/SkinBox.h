#pragma once
// CSkinBox: the shared look and behaviour of the program's own modal boxes (CMsgDlg, CQueryDlg,
// CTempDlg): "msg_nr.png" of the fixed skin folder as background and window shape (a missing picture
// closes the box at once with result 2, showing nothing), the pop-up title, centred over the parent, a
// close button at the top right, OK and Cancel at the bottom right, the box font ("MS Shell Dlg" 16
// semi-bold) with texts in the OPT colour Txt_clr, entry boxes grey on black. Enter acts as OK; Escape,
// Space and F1 do nothing (the close button closes).

#include <string>

#include "ui/controls/PngBtn.h"
#include "ui/controls/SkinDialog.h"

class CSkinBox : public CSkinDialog {
public:
    static constexpr UINT kIdClose = 1000;  // OK and Cancel use IDOK and IDCANCEL
    static constexpr UINT kIdEntry = 513;

    explicit CSkinBox(HWND parent);

    CPngBtn m_btnClose;
    CPngBtn m_btnOk;
    CPngBtn m_btnCancel;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose() override;
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
    bool PreTranslateMessage(MSG* msg) override;

    // May replace the loaded background by a taller one before the box is sized to it (a long text).
    virtual void FitBackground() {}
    // The box's own controls, after the background, size and the three buttons exist.
    virtual void SetUpControls() {}
    // Boxes without Cancel (CTempDlg) put OK at (W - 122, H - 42).
    virtual bool HasCancel() const { return true; }
    // Texts the box draws beside the UI texts (a message may name what the user typed): the box font must
    // have their characters too.
    virtual std::wstring OwnTexts() const { return {}; }
    // Key messages of the box and its children before the Enter/Escape rules; return true to swallow.
    virtual bool TakeKey(const MSG&) { return false; }

    // A bordered edit control as a child of the box.
    HWND CreateEntry(UINT id, const RECT& rect, DWORD extraStyle, const wchar_t* text = L"");
    std::wstring EntryText(UINT id) const;
    // Draws a text of the box font in the colour Txt_clr (transparent mode is set by the paint); `latin`: a
    // fixed Latin text (a key name) keeps the box font's own face, narrower than a face that covers Chinese.
    void DrawBoxText(HDC dc, const std::wstring& text, RECT rect, UINT format, bool latin = false) const;
    // Draws word-wrapped text centred vertically in `rect`, ending in an ellipsis when it does not fit.
    void DrawWrappedCentred(HDC dc, const std::wstring& text, RECT rect) const;
    int ClientWidth() const { return GetClientRect().right; }
    int ClientHeight() const { return GetClientRect().bottom; }

    ScopedFont m_font;
    ScopedFont m_latinFont; // the box font as asked, when m_font is a face that covers the language
    ScopedBrush m_entryBrush;
};

// Reads a decimal number from typed text (leading digits; empty or no digits gives 0; capped at INT_MAX).
int ReadTypedNumber(const std::wstring& text);
// True when the text is a whole number (digits only, at least one); its value is capped at INT_MAX, so a
// number too long for an int still reads as larger than any field's maximum.
bool ReadWholeNumber(const std::wstring& text, int* value);
