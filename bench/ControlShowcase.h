/*
 * Builds a gallery of skinned controls inside one dialog. Create runs OnInitDialog, which loads
 * the background picture and then creates every control on it. Buttons go through a local lambda
 * that derives three picture names from a stem and gives each button an id taken from the running
 * control count. Showcased wraps the buttons that must look hovered or pressed without a mouse.
 * Open checks the background only after Create returns, because OnInitDialog stops early and
 * creates nothing when that picture is missing.
 */
#pragma once
// A 1000 x 650 skinned window on the skin's "main_nr.png" with 40 controls in their states: push buttons
// (normal, hover, pressed, disabled), check boxes and radio buttons, drop-down buttons, horizontal and
// vertical sliders with scale marks, a device list with pictures and a macro tree with groups. The
// control gallery photographs it; the repaint benchmark times it.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "config/GlobalVars.h"
#include "ui/controls/ButtonLoaders.h"
#include "ui/controls/ComboBtn.h"
#include "ui/controls/SkinDialog.h"
#include "ui/controls/SkinPaths.h"
#include "ui/controls/SliderLoaders.h"
#include "ui/controls/TreeCtrlEx.h"
#include "ui/framework/resource.h"

// A control whose hover look can be shown without a mouse over it.
template <typename Button>
class Showcased : public Button {
public:
    void ShowHover() {
        // Sets the base's hover flag directly, with no mouse tracking, and invalidates so the next
        // paint uses the hover look.
        this->m_bHovering = true;
        this->Invalidate();
    }
    // BM_SETSTATE with TRUE is the standard Win32 request for a button's pushed highlight.
    void ShowPressed() { this->SendMessage(BM_SETSTATE, TRUE); }
};

class CControlShowcase : public CSkinDialog {
public:
    CControlShowcase() : CSkinDialog(IDD_POPUP) { m_dragVariant = DragVariant::None; }

    // Creates and shows the window at (x, y); false when the skin has no main picture.
    bool Open(int x, int y) {
        // Create has already run OnInitDialog by now, so a missing main picture is only seen here;
        // the window still exists when this returns false.
        if (!Create(nullptr) || !m_imgBackground) return false;
        SetWindowPos(m_hWnd, HWND_TOP, x, y, 1000, 650, SWP_SHOWWINDOW);
        ShapeByColour(gVar.clrMask, 0x0A0A0A);
        return true;
    }
    // Counts only controls whose window was created, so it is at most 40 (7+4+4+3+4+2+2+1+1+2+8+2)
    // and lower when skin pictures are missing.
    int ControlCount() const { return m_nControls; }
    CComboBtn& FirstCombo() { return m_combos[0]; }

protected:
    BOOL OnInitDialog() override {
        m_imgBackground = LoadSkinImage(L"main_nr.png");
        // Returning TRUE with no controls leaves the failure for Open to report.
        if (!m_imgBackground) return TRUE;
        MoveWindow(0, 0, 1000, 650, false);
        // A raw pointer owned by m_imgBackground, which outlives every control that is given it as
        // a backdrop.
        const SkinImage* bg = m_imgBackground.get();
        // Pictures "<stem>_<state>.png" for the normal, over and pressed states.
        auto button = [&](CPngBtn& b, const wchar_t* stem, const wchar_t* states, bool checkable,
                          const wchar_t* caption, int x, int y) {
            std::wstring names[3];
            // The states string holds three two-letter codes at offsets 0, 3 and 6; "check" with
            // "nr ov dn" gives check_nr.png, check_ov.png and check_dn.png, while "nr ov ov"
            // reuses the over picture for the pressed one.
            for (int i = 0; i < 3; ++i) names[i] = std::wstring(stem) + L"_" + std::wstring(states + 3 * i, 2) + L".png";
            const std::wstring &nr = names[0], &ov = names[1], &dn = names[2];
            POINT at{x, y};
            // The id is read before the count grows, so a button that fails leaves its id to the
            // next one, and sliders and trees also advance the count, which leaves gaps in the
            // button ids.
            LoadButtonFromSkin(m_hWnd, bg, &at, nr.c_str(), ov.c_str(), dn.c_str(), b, checkable, false, caption, x, y,
                               static_cast<UINT>(2000 + m_nControls));
            if (b.IsWindow()) ++m_nControls;
        };

        // Push buttons: normal, hover, pressed, disabled, and two more with captions.
        const wchar_t* pushCaptions[7] = {L"Normal", L"Hover", L"Pressed", L"Disabled", L"Apply", L"Restore", L"OK"};
        for (int i = 0; i < 7; ++i) button(m_push[i], L"button3", L"nr ov ov", false, pushCaptions[i], 40 + 100 * i, 60);
        // These state changes come after creation because each one needs the control's window.
        m_push[1].ShowHover();
        m_push[2].ShowPressed();
        m_push[3].EnableWindow(false);
        // Wide buttons: normal, hover, checked (check-box mode), disabled.
        const wchar_t* wideCaptions[4] = {L"Macro", L"Hover", L"Checked", L"Disabled"};
        for (int i = 0; i < 4; ++i) button(m_wide[i], L"btn", L"nr ov ov", i == 2, wideCaptions[i], 40 + 110 * i, 110);
        m_wide[1].ShowHover();
        m_wide[2].SetChecked(true);
        m_wide[3].EnableWindow(false);
        // Check boxes: off, hover, on, disabled and on; radio buttons: off, hover, on.
        for (int i = 0; i < 4; ++i) button(m_checks[i], L"check", L"nr ov dn", true, nullptr, 40 + 30 * i, 160);
        m_checks[1].ShowHover();
        m_checks[2].SetChecked(true);
        // Checked first and then disabled, to show the disabled-and-on look.
        m_checks[3].SetChecked(true);
        m_checks[3].EnableWindow(false);
        for (int i = 0; i < 3; ++i) button(m_radios[i], L"radio", L"nr ov dn", true, nullptr, 200 + 30 * i, 158);
        m_radios[1].ShowHover();
        m_radios[2].SetChecked(true);
        // Drop-down buttons with their lists.
        const wchar_t* stems[4] = {L"combo", L"combo", L"combo2", L"combo2"};
        for (int i = 0; i < 4; ++i) {
            // Places the combos at x = 40, 240, 440 and 600.
            int x = i < 2 ? 40 + 200 * i : 440 + 160 * (i - 2);
            button(m_combos[i], stems[i], L"nr ov ov", false, nullptr, x, 200);
            for (int item = 0; item < 6; ++item)
                m_combos[i].AddItem(item + 1, (L"Profile " + std::to_wstring(item + 1)).c_str());
            // Each combo gets a different preselected item, index 0 to 3.
            m_combos[i].SelectIndex(i);
        }
        m_combos[1].ShowHover();
        // Sliders: two horizontal with scale marks, two vertical DPI bars.
        SkinImagePtr track = LoadSkinImage(L"slider2.png");
        SkinImagePtr mark = LoadSkinImage(L"bar_dot.png");
        for (int i = 0; i < 2; ++i) {
            SliderLayout layout;
            // The 175 x 18 rectangle matches the scale built by MakeEvenScale below.
            layout.rect = RECT{40 + 220 * i, 260, 40 + 220 * i + 175, 278};
            layout.id = 148 + i;
            layout.minimum = 1;
            // Gives ranges of 1..3 and 1..4; the positions 2 and 3 set below fall inside them.
            layout.maximum = 3 + i;
            layout.backdrop = bg;
            if (LoadBarSlider(m_hWnd, m_sliders[i], track.get(), layout)) {
                m_sliders[i].m_thumb.MakeEvenScale(175, 18, layout.maximum);
                m_sliders[i].SetMark(mark.get(), POINT{0, 6});
                m_sliders[i].m_thumb.SetPos(2 + i, false);
                ++m_nControls;
            }
        }
        SkinImagePtr dpiTrack = LoadSkinImage(L"mouse\\slider.png");
        for (int i = 0; i < 2; ++i) {
            SliderLayout layout;
            // A 24 x 300 bar whose 300-pixel scale has 10 steps, matching the range 0..9; the
            // positions set below are 3 and 7.
            layout.rect = RECT{760 + 60 * i, 60, 760 + 60 * i + 24, 360};
            layout.id = 131 + i;
            layout.minimum = 0;
            layout.maximum = 9;
            layout.backdrop = bg;
            if (LoadDpiBarSlider(m_hWnd, m_dpiBars[i], dpiTrack.get(), layout)) {
                m_dpiBars[i].m_thumb.MakeEvenScale(300, 14, 10);
                m_dpiBars[i].SetMark(mark.get(), POINT{9, 0});
                m_dpiBars[i].m_thumb.SetPos(3 + 4 * i, false);
                ++m_nControls;
            }
        }
        // The device list with pictures, and a macro tree with groups.
        std::wstring folder = GetSkinFolder();
        if (m_devices.CreateTree(m_hWnd, RECT{40, 320, 240, 400}, 3001, bg, nullptr, nullptr)) {
            m_devices.m_nImageBox = 24;
            m_devices.AddItemFromFile(nullptr, L"Mouse", 1, JoinSkinPath(folder, L"ms.png").c_str(), false, true);
            m_devices.AddItemFromFile(nullptr, L"Keyboard", 2, JoinSkinPath(folder, L"kb.png").c_str(), false, false);
            m_devices.AddItemFromFile(nullptr, L"Mouse pad", 3, JoinSkinPath(folder, L"pad.png").c_str(), false, false);
            ++m_nControls;
        }
        std::wstring open = JoinSkinPath(folder, L"open.png"), close = JoinSkinPath(folder, L"close.png");
        TreeColours colours;
        // A zero colour in the options keeps the TreeColours default.
        colours.text = gVar.LstBox_txt_clr_nr ? gVar.LstBox_txt_clr_nr : colours.text;
        colours.selectedText = gVar.LstBox_txt_clr_dn ? gVar.LstBox_txt_clr_dn : colours.selectedText;
        if (m_macros.CreateTree(m_hWnd, RECT{36, 440, 266, 620}, 3002, bg, open.c_str(), close.c_str(), &colours)) {
            HTREEITEM games = m_macros.AddItem(nullptr, L"Games", 0, nullptr, true, false);
            m_macros.AddItem(games, L"Reload", 1, nullptr, false, false);
            m_macros.AddItem(games, L"Grenade throw", 2, nullptr, false, true);
            HTREEITEM office = m_macros.AddItem(nullptr, L"Office", 0, nullptr, true, false);
            m_macros.AddItem(office, L"Signature", 3, nullptr, false, false);
            m_macros.AddItem(nullptr, L"A macro with a rather long name that needs a tooltip", 4, nullptr, false, false);
            // Only "Games" is expanded, so the picture shows one open group and one closed group.
            m_macros.Expand(games, TVE_EXPAND);
            ++m_nControls;
        }
        // Caption buttons, small glyph buttons and tab headers.
        button(m_caption[0], L"min", L"nr ov ov", false, nullptr, 950, 12);
        button(m_caption[1], L"exit", L"nr ov ov", false, nullptr, 972, 12);
        struct Glyph {
            const wchar_t* stem;
            const wchar_t* states;
        } glyphs[8] = {{L"add", L"nr ov ov"}, {L"del", L"nr ov ov"}, {L"dot", L"nr ov ov"}, {L"lbtn", L"nr ov ov"},
                       {L"rbtn", L"nr ov ov"}, {L"up", L"nr dn dn"},   {L"down", L"nr dn dn"}, {L"cow", L"nr dn dn"}};
        for (int i = 0; i < 8; ++i)
            button(m_glyphs[i], glyphs[i].stem, glyphs[i].states, i >= 5, nullptr, 560 + 56 * (i % 4), 440 + 40 * (i / 4));
        // Checks the "up" glyph so the gallery shows one glyph in its checked state.
        m_glyphs[5].SetChecked(true);
        // Both tab headers are checkable so that one can appear selected.
        button(m_tabs[0], L"header", L"nr ov ov", true, L"DPI", 560, 520);
        button(m_tabs[1], L"header", L"nr ov ov", true, L"Lighting", 560, 550);
        m_tabs[0].SetChecked(true);
        return TRUE;
    }

private:
    // Only these arrays use Showcased, because only they call ShowHover or ShowPressed.
    Showcased<CPngBtn> m_push[7];
    Showcased<CPngBtn> m_wide[4];
    Showcased<CPngBtn> m_checks[4];
    Showcased<CPngBtn> m_radios[3];
    Showcased<CComboBtn> m_combos[4];
    CPngSliderBar m_sliders[2];
    CPngSliderBar m_dpiBars[2];
    CTreeCtrlImageEx m_devices;
    CTreeCtrlEx m_macros;
    CPngBtn m_caption[2];
    CPngBtn m_glyphs[8];
    CPngBtn m_tabs[2];
    // Besides counting the controls, this gives the offset from 2000 for the next button's id.
    int m_nControls = 0;
};
