/*
 * Creates skinned slider controls: the track and optional fill pictures are composed over the
 * parent's backdrop, the thumb and fill are loaded from files, and the thumb's settings and range
 * are applied. The bar and DPI-bar loaders only choose file names in the current skin folder and
 * the direction. MakeEvenSlider then spreads the positions evenly along the track, optionally with
 * a table of values.
 */
#include "ui/controls/SliderLoaders.h"

#include <cwchar>

#include "app/SystemMessageBox.h"
#include "config/GlobalVars.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/SkinPaths.h"

namespace {

// A picture laid over the parent's piece under the track (or alone without a backdrop or when it does not
// fit the track).
SkinImagePtr OverBackdrop(const SkinImage* picture, const SliderLayout& layout) {
    if (!picture) return nullptr;
    // The track rectangle's size and top-left choose the backdrop piece under the picture; when
    // composing yields nothing the picture is cloned and used alone.
    int width = layout.rect.right - layout.rect.left;
    int height = layout.rect.bottom - layout.rect.top;
    SkinImagePtr composed =
        ComposeOnBackground(layout.backdrop, picture, RECT{0, 0, picture->Width(), picture->Height()},
                            POINT{layout.rect.left, layout.rect.top}, width, height);
    return composed ? std::move(composed) : picture->Clone();
}

int LoadFromSkinFolder(HWND parent, CPngSliderBar& slider, const SkinImage* track, const wchar_t* thumb,
                       const wchar_t* fill, const SliderLayout& layout, bool vertical) {
    std::wstring folder = GetSkinFolder();
    std::wstring thumbPath = JoinSkinPath(folder, thumb);
    // A fill name that JoinSkinPath refuses becomes an empty path, which LoadSkinSlider treats as
    // no fill at all.
    std::wstring fillPath = JoinSkinPath(folder, fill);
    return LoadSkinSlider(parent, slider, track, thumbPath.c_str(), fillPath.c_str(), layout, vertical);
}

} // namespace

int LoadSkinSlider(HWND parent, CPngSliderBar& slider, const SkinImage* track, const wchar_t* thumbPath,
                   const wchar_t* thumbOverPath, const SliderLayout& layout, bool vertical) {
    if (ImageWidth(track) == 0) {
        SystemMessageBox(parent, L"Slider img is null", L"Error", MB_OK);
        return 0;
    }
    // A null thumb path is loaded and reported as an empty string, so it ends in the "File not
    // exist" message.
    SkinImagePtr thumb = SkinImage::Load(thumbPath ? thumbPath : L"");
    if (!thumb) {
        wchar_t text[400];
        swprintf(text, 400, L"File not exist: %ls", thumbPath ? thumbPath : L"");
        SystemMessageBox(parent, text, L"Error", MB_OK);
        return 0;
    }
    // A missing or unreadable fill is not an error: the slider is then made with no fill picture.
    SkinImagePtr fill = thumbOverPath && *thumbOverPath ? SkinImage::Load(thumbOverPath) : nullptr;
    slider.m_thumb.m_bVertical = vertical;
    slider.m_thumb.m_bLive = layout.live;
    slider.m_thumb.m_nThumbOffset = layout.thumbOffset;
    slider.m_bFrameDebug = gVar.FrameDebug != 0;
    // For a slider whose window already exists, creation and composing are skipped, yet the thumb
    // settings above and the range below are still applied.
    if (!slider.m_hWnd && !slider.CreateTrack(parent, layout.rect, layout.id, OverBackdrop(track, layout),
                                              OverBackdrop(fill.get(), layout), thumb.get()))
        return 0;
    slider.m_thumb.SetRange(layout.minimum, layout.maximum);
    return 1;
}

int LoadBarSlider(HWND parent, CPngSliderBar& slider, const SkinImage* track, const SliderLayout& layout) {
    return LoadFromSkinFolder(parent, slider, track, L"bar.png", L"bar_ov.png", layout, false);
}

int LoadDpiBarSlider(HWND parent, CPngSliderBar& slider, const SkinImage* track, const SliderLayout& layout) {
    return LoadFromSkinFolder(parent, slider, track, L"mouse\\dpi-bar.png", L"mouse\\dpi-bar-ov.png", layout, true);
}

bool MakeEvenSlider(HWND parent, CPngSliderBar& slider, const SkinImage* track, const SliderLayout& layout,
                    bool vertical, const int* values) {
    const bool made = vertical ? LoadDpiBarSlider(parent, slider, track, layout) != 0
                               : LoadBarSlider(parent, slider, track, layout) != 0;
    if (!made) return false;
    // Positions are counted inclusively: minimum 0 and maximum 4 give 5 places.
    const int places = layout.maximum - layout.minimum + 1;
    if (values) slider.m_thumb.SetValueTable(places, values);
    // The places are computed from the track length and thumb size after creation, so they follow
    // the created control.
    slider.m_thumb.MakeEvenScale(slider.Length(), slider.m_thumb.ThumbSize(), places);
    return true;
}
