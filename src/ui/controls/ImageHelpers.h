#pragma once
// Bitmap helpers shared by the skinned windows: cutting, composing and tinting pictures, the window shape
// taken from a picture, and the byte map of a mask file.

#include <windows.h>

#include <cstdint>
#include <vector>

#include "ui/controls/SkinImage.h"

// A copy of the rectangle of `image`, or nullptr when the copy fails (no image, rectangle outside it).
SkinImagePtr CropImage(const SkinImage* image, int x, int y, int width, int height);

// A new width x height picture: the background's rectangle starting at backgroundPoint drawn at 0,0 (when a
// background is given), the overlay's rectangle drawn over it. nullptr when a background is given and the
// overlay rectangle is larger than width x height.
SkinImagePtr ComposeOnBackground(const SkinImage* background, const SkinImage* overlay, const RECT& overlayRect,
                                 POINT backgroundPoint, int width, int height);

// A new picture of the rectangle's size: the background's rectangle (when given), then, when a colour is
// given, the whole filled with that colour (COLORREF, red in the low byte) at `alpha`.
SkinImagePtr MakeTintedPiece(const SkinImage* background, const COLORREF* colour, uint8_t alpha, const RECT& rect);

// A copy of `image` made `extra` rows taller: row `row` is repeated `extra` times where it stands, so a
// picture with a plain band there (a box's body) grows without stretching its edges. nullptr when `row` is
// outside the image or the new picture cannot be made.
SkinImagePtr GrowAtRow(const SkinImage& image, int row, int extra);

// An opaque width x height picture of `fill` with a one-pixel frame of `frame` (both 0xRRGGBB): the
// stand-in for a button picture the skin lacks.
SkinImagePtr PlainFramedImage(int width, int height, uint32_t fill, uint32_t frame);

// The window region of the pixels of `dib` (any bitmap handle) that are not of the transparent colour:
// a pixel is transparent when each of its red, green and blue lies within [key - tolerance, key + tolerance]
// (capped at 255). Colours are 0xRRGGBB here (red in the HIGH byte, unlike COLORREF). nullptr when the
// bitmap cannot be read or no pixel remains.
HRGN RegionFromImage(HBITMAP dib, uint32_t transparentRgb, uint32_t toleranceRgb);
// The same for a picture, first flattened over an opaque background of the transparent colour.
HRGN WindowShapeFromImage(const SkinImage& image, uint32_t transparentRgb, uint32_t toleranceRgb);
// 0xRRGGBB of a COLORREF (e.g. the OPT option clrMask) for the two above.
inline uint32_t RgbFromColorRef(COLORREF colour) {
    return (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

// Fills `rect` of `dc` with a colour 0xAARRGGBB blended over what is there.
void FillRectArgb(HDC dc, const RECT& rect, uint32_t argb);

// A round mark (the "not yet written" dot of the device list and the apply button): a disc of `diameter`
// pixels centred on (cx, cy), its edge smoothed, of `colour` (a COLORREF).
void DrawMarkDot(HDC dc, int cx, int cy, int diameter, COLORREF colour);
// The colour of such a mark: the skins' accent (the pressed text colour) lightened a third of the way to
// white, so that it stands out at 3:1 from the light skin's button faces as well as from the dark lists.
COLORREF MarkColour();

// 0xAARRGGBB of a COLORREF at `alpha`.
inline uint32_t ArgbOf(COLORREF colour, BYTE alpha) {
    return (uint32_t(alpha) << 24) | (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) |
           GetBValue(colour);
}
// The opacity of the list backgrounds over a window's picture.
inline constexpr BYTE kListOpacity = 200;
// A copy of a window's picture with `list`'s rectangle darkened by the OPT list background colour at
// kListOpacity: a skinned list at that rectangle cuts its backdrop from it.
SkinImagePtr ListBackground(const SkinImage& background, const RECT& list);

// The alpha channel of a mask picture, width x height bytes, row after row.
std::vector<uint8_t> MaskBytes(const SkinImage& mask);
