#pragma once
// CKBColorDlg: the keyboard picture with one area per key of the configured key table. In key mode (1) it
// marks the keys whose assignment differs from their default and a click on a key asks the main window
// for the key's function (kMsgKeyboardKeyClick). In colour mode (2) it shows each key's colour; clicks
// (kMsgKeyboardKeyClick, through the main window to the keyboard lighting page) and rubber-band selections
// (kMsgKeyboardKeysBanded) paint keys, and it runs the preview of the keyboard lighting effect while it
// can be seen.

#include <cstdint>
#include <vector>

#include "ui/host/PageMessages.h"
#include "ui/pages/common/PreviewPicture.h"
#include "ui/pages/keyboard/KeyOutline.h"
#include "ui/pages/keyboard/KeyboardPreview.h"

class CKBColorDlg : public CPreviewPicture {
public:
    static constexpr int kEntries = 150;
    static constexpr int kKeyMode = 1, kColourMode = 2;

    struct KeyEntry {
        COLORREF colour = 0;
        int alpha = 200;
        int mark = 0;
        int code = 0;
        RECT rect{};
    };

    explicit CKBColorDlg(IPageHost& host);

    void LoadFromProfile() override;
    void LoadSkin(const SkinImage* mainBackground) override;

    void SetKeyMark(int index, int value);
    void SetKeyColour(int index, COLORREF value);
    int FindKeyByCode(int code) const;
    // Gives key `index` a polygon outline (painted and hit instead of its rectangle); an index outside the
    // entries or fewer than three corners leave no outline key.
    void SetOutline(int index, const POINT* corners, int count);
    int OutlineKey() const { return m_nOutlineKey; }
    // Starts the preview of `block` (code 0: no preview; the key colours stay clear).
    void SetPreviewEffect(const KbPreviewBlock& block);
    void StopPreview();
    void KeyReaction(int code);
    // A key-reactive preview runs where the user sees it: real key presses go to KeyReaction.
    bool TakesKeyPresses() const override;
    void KeyPress(UINT vk) override { KeyReaction(static_cast<int>(vk)); }
    void SetMode(int mode);
    // Rubber-band selection allowed (the per-key colour effect with an editable group).
    void AllowSelection(bool allow) { m_bSelectionAllowed = allow; }

    int Mode() const { return m_nMode; }
    int KeyCount() const { return m_nKeys; }
    const KeyEntry& Entry(int index) const { return m_keys[index]; }
    const std::vector<int16_t>& SelectedKeys() const { return m_selected; }
    int SelectedKey() const { return m_nSelectedKey; }
    // The picture as last composed (what the next paint copies).
    const SkinImage* Frame() const { return m_imgFrame.get(); }
    // The key under a point of the page; -1 none.
    int HitTest(POINT point) const;
    void NextFrame() override;

protected:
    BOOL OnInitDialog() override;
    void OnPaint() override;
    // Frames in colour mode only: key mode shows the keys' marks on a clear picture.
    bool FramesWanted() const override;
    int FrameInterval() const override;
    void OnTimer(UINT_PTR id) override;
    void OnMouseMove(UINT flags, POINT point) override;
    void OnLButtonDown(UINT flags, POINT point) override;
    void OnLButtonUp(UINT flags, POINT point) override;
    void OnMouseLeave() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void BuildEntries();
    void LoadPictures(const SkinImage* mainBackground);
    // Draws the picture and the keys into the frame.
    void Compose();
    void ApplyPreviewColours();

    // The two key styles, for one key (its outline when it is the outline key).
    void FillKey(uint32_t* px, int width, int height, int index, int inset, COLORREF colour, int alpha) const;
    void FrameKey(uint32_t* px, int width, int height, int index, int inset, int shrink, COLORREF colour,
                  int alpha) const;

    KeyEntry m_keys[kEntries];
    int m_nKeys = 0;
    int m_nOutlineKey = -1;
    CKeyOutline m_outline;
    SkinImagePtr m_imgBase;  // backdrop and keyboard picture as the keys are drawn over them
    SkinImagePtr m_imgFrame; // what is painted
    int m_nMode = kColourMode;
    int m_nHover = -1;
    int m_nSelectedKey = -1;
    bool m_bSelectionAllowed = false;
    bool m_bSelecting = false;
    bool m_bMoved = false;
    bool m_bTracking = false;
    POINT m_ptStart{};
    RECT m_rcBand{};
    std::vector<int16_t> m_selected = std::vector<int16_t>(kEntries, -1);
    CKeyboardPreview m_preview;
    std::vector<int> m_previewKeys; // entry of each key given to the preview
};
