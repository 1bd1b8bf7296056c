#pragma once
// Creating the skinned sliders from their pictures, with the messages every page relies on.

#include <windows.h>

#include "ui/controls/PngSlider.h"

struct SliderLayout {
    RECT rect{}; // the track in the parent's client area
    UINT id = 0; // reported in lParam of kMsgSliderSet/kMsgSliderChanging and the control id
    int minimum = 0;
    int maximum = 0;
    int thumbOffset = 0;                 // across the track: top (horizontal) or left (vertical)
    const SkinImage* backdrop = nullptr; // the parent's picture; the track and fill are composed over it
    bool live = false;                   // report kMsgSliderChanging while dragging
};

// Track picture (absent or width 0: "Slider img is null", caption "Error", 0), thumb file as a full path
// (missing: "File not exist: %s", caption "Error", 0), optional fill file (the thumb-over picture; an
// unreadable one is dropped). 1 when the slider was made.
int LoadSkinSlider(HWND parent, CPngSliderBar& slider, const SkinImage* track, const wchar_t* thumbPath,
                   const wchar_t* thumbOverPath, const SliderLayout& layout, bool vertical);
// Horizontal, thumb "bar.png" and fill "bar_ov.png" of the current skin folder.
int LoadBarSlider(HWND parent, CPngSliderBar& slider, const SkinImage* track, const SliderLayout& layout);
// Vertical, thumb "mouse\dpi-bar.png" and fill "mouse\dpi-bar-ov.png" of the current skin folder.
int LoadDpiBarSlider(HWND parent, CPngSliderBar& slider, const SkinImage* track, const SliderLayout& layout);
// A bar slider (LoadBarSlider, or LoadDpiBarSlider when `vertical`) whose maximum - minimum + 1 places stand
// evenly apart along the track; with `values` the places take them in order. False when it was not made.
bool MakeEvenSlider(HWND parent, CPngSliderBar& slider, const SkinImage* track, const SliderLayout& layout,
                    bool vertical = false, const int* values = nullptr);
