/*
 * Builds skinned buttons from three state pictures. The skin-name and full-path loaders funnel
 * into LoadButtonFromPaths, which loads the pictures, warns on unequal sizes, creates the window
 * once and applies the shared options, caption, backdrop and combo extra picture. LoadAnswerButton
 * falls back to generated framed pictures through LoadButtonFromImages when the skin gives no
 * button. Reskin swaps pictures and backdrops on existing buttons, reached through an accessor so
 * arrays of objects and arrays of pointers share it.
 */
#include "ui/controls/ButtonLoaders.h"

#include <cwchar>

#include "app/SystemMessageBox.h"
#include "app/UiFont.h"
#include "config/GlobalVars.h"
#include "ui/controls/ComboBtn.h"
#include "ui/controls/ImageHelpers.h"
#include "ui/controls/SkinPaths.h"

namespace {

// The three state pictures of one button, loaded for the time of the loader.
struct StateImages {
    // Owning pointers; the pictures are released when the loader returns.
    SkinImagePtr normal, over, pressed;
};

// Compares the over and pressed pictures against the normal one. For example, normal 40x20 and
// over 40x21 shows the message naming the normal picture.
void ReportUnequalSizes(HWND parent, const StateImages& images, const wchar_t* normalName) {
    int w = ImageWidth(images.normal.get());
    int h = ImageHeight(images.normal.get());
    if (ImageWidth(images.over.get()) != w || ImageWidth(images.pressed.get()) != w ||
        ImageHeight(images.over.get()) != h || ImageHeight(images.pressed.get()) != h) {
        wchar_t text[400];
        swprintf(text, 400, L"The size of %ls is not equal", normalName);
        SystemMessageBox(parent, text, L"", MB_OK);
    }
}

int LoadButtonFromPaths(HWND parent, const SkinImage* background, const POINT* backgroundPoint,
                        const std::wstring& normalPath, const std::wstring& overPath, const std::wstring& pressedPath,
                        const wchar_t* normalName, CPngBtn& button, bool checkable, bool tooltip,
                        const wchar_t* caption, int x, int y, const RECT* part, bool pressedOffset,
                        const SkinImage* extra, UINT id) {
    StateImages images{SkinImage::Load(normalPath), SkinImage::Load(overPath), SkinImage::Load(pressedPath)};
    ReportUnequalSizes(parent, images, normalName);
    // Still returns 1, so callers that must know whether a button exists check its window instead.
    if (!images.normal || !images.over || !images.pressed) return 1;  // a state picture is missing: no button

    // The button takes the size of the source rectangle. For example, part {10,0,50,20} gives a
    // 40x20 button; without part, the whole normal picture is used.
    RECT source = part ? *part : RECT{0, 0, images.normal->Width(), images.normal->Height()};
    int width = source.right - source.left;
    int height = source.bottom - source.top;
    // An existing window is reused, so loading again only swaps pictures, reapplies options and
    // moves it.
    if (!button.m_hWnd && !button.CreateSkinned(parent, RECT{x, y, x + width, y + height}, id)) return 1;
    button.SetImages(images.normal.get(), images.over.get(), images.pressed.get(), part);
    ApplyButtonOptions(button);
    button.m_bCheckable = checkable;
    button.m_bPressedOffset = pressedOffset;
    if (caption) {
        // The caption keeps the button's current text offset.
        button.SetCaption(caption, button.m_nTextOffset);
        if (tooltip) button.SetTooltip(caption);
    }
    button.MoveWindow(x, y, width, height);
    if (background) {
        // The backdrop is the button-sized piece of the background starting at backgroundPoint,
        // independent of the button's own x and y.
        POINT at = backgroundPoint ? *backgroundPoint : POINT{0, 0};
        button.SetBackdrop(background, at.x, at.y, at.x + width, at.y + height);
    }
    if (extra) {
        // Only a CComboBtn takes the extra picture; other buttons ignore it.
        if (auto* combo = dynamic_cast<CComboBtn*>(&button)) combo->SetExtraImage(extra);
    }
    return 1;
}

}  // namespace

// Arguments go in the order over, normal, pressed; the font is shared only when UiFont exists.
void ApplyButtonOptions(CPngBtn& button) {
    button.SetTextColors(gVar.Btn_txt_clr_ov, gVar.Btn_txt_clr_nr, gVar.Btn_txt_clr_dn);
    button.m_bFrameDebug = gVar.FrameDebug != 0;
    if (UiFont) button.SetSharedFont(UiFont);
}

int LoadButtonFromSkinPart(HWND parent, const SkinImage* background, const POINT* backgroundPoint,
                           const wchar_t* normal, const wchar_t* over, const wchar_t* pressed, CPngBtn& button,
                           bool checkable, bool tooltip, const wchar_t* caption, int x, int y, const RECT* part,
                           bool pressedOffset, const SkinImage* extra, UINT id) {
    // Any absent name returns 0 before the skin folder is read.
    if (!normal || !over || !pressed) return 0;
    std::wstring folder = GetSkinFolder();
    // The relative normal name, not the joined path, is what the size warning shows.
    return LoadButtonFromPaths(parent, background, backgroundPoint, JoinSkinPath(folder, normal),
                               JoinSkinPath(folder, over), JoinSkinPath(folder, pressed), normal, button, checkable,
                               tooltip, caption, x, y, part, pressedOffset, extra, id);
}

int LoadButtonFromSkin(HWND parent, const SkinImage* background, const POINT* backgroundPoint, const wchar_t* normal,
                       const wchar_t* over, const wchar_t* pressed, CPngBtn& button, bool checkable, bool tooltip,
                       const wchar_t* caption, int x, int y, UINT id) {
    // No part, no pressed offset and no extra picture.
    return LoadButtonFromSkinPart(parent, background, backgroundPoint, normal, over, pressed, button, checkable,
                                  tooltip, caption, x, y, nullptr, false, nullptr, id);
}

int LoadButtonFromFiles(HWND parent, const SkinImage* background, const POINT* backgroundPoint, const wchar_t* normal,
                        const wchar_t* over, const wchar_t* pressed, CPngBtn& button, bool checkable, bool tooltip,
                        const wchar_t* caption, int x, int y, UINT id) {
    if (!normal || !over || !pressed) return 0;
    // The full normal path doubles as the name in the size warning.
    return LoadButtonFromPaths(parent, background, backgroundPoint, normal, over, pressed, normal, button, checkable,
                               tooltip, caption, x, y, nullptr, false, nullptr, id);
}

void LoadButtonFromImages(HWND parent, const RECT& rect, const SkinImage* normal, const SkinImage* over,
                          const SkinImage* pressed, const RECT* source, CPngBtn& button, const wchar_t* caption,
                          bool tooltip, UINT id) {
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // Without a source, pictures are read from 0,0 at the button's size. Checkable and pressed
    // offset are left as they are.
    RECT from = source ? *source : RECT{0, 0, width, height};
    if (!button.m_hWnd && !button.CreateSkinned(parent, rect, id)) return;
    button.SetImages(normal, over, pressed, &from);
    ApplyButtonOptions(button);
    if (caption) {
        button.SetCaption(caption, button.m_nTextOffset);
        if (tooltip) button.SetTooltip(caption);
    }
    button.MoveWindow(rect);
}

void LoadAnswerButton(HWND parent, const SkinImage* background, POINT at, const wchar_t* normal, const wchar_t* over,
                      const wchar_t* pressed, CPngBtn& button, const wchar_t* caption, SIZE fallback, UINT id) {
    // The same point serves as the backdrop offset and as the position, so the backdrop is the
    // background piece directly under the button.
    LoadButtonFromSkin(parent, background, &at, normal, over, pressed, button, false, false, caption, at.x, at.y, id);
    // A window here means the skin pictures loaded, or the button already existed.
    if (button.m_hWnd) return;
    // Over and pressed both use the lighter picture, so the fallback lights up under the pointer
    // and while pressed.
    SkinImagePtr plain = PlainFramedImage(fallback.cx, fallback.cy, 0x303030, 0x909090);
    SkinImagePtr lit = PlainFramedImage(fallback.cx, fallback.cy, 0x505050, 0xC0C0C0);
    if (!plain || !lit) return;
    // A missing caption becomes "X", so the fallback is never blank.
    LoadButtonFromImages(parent, RECT{at.x, at.y, at.x + fallback.cx, at.y + fallback.cy}, plain.get(), lit.get(),
                         lit.get(), nullptr, button, caption ? caption : L"X", false, id);
}

namespace {

// buttonAt maps an index to a button pointer, or null to skip that entry.
template <typename ButtonAt>
int Reskin(const SkinImage* background, HWND parent, int count, const wchar_t* normal, const wchar_t* over,
           const wchar_t* pressed, ButtonAt buttonAt) {
    SkinImagePtr imgNormal = LoadSkinImage(normal);
    SkinImagePtr imgOver = LoadSkinImage(over);
    SkinImagePtr imgPressed = LoadSkinImage(pressed);
    // A missing over or pressed picture falls back to the normal one.
    const SkinImage* useOver = imgOver ? imgOver.get() : imgNormal.get();
    const SkinImage* usePressed = imgPressed ? imgPressed.get() : imgNormal.get();
    for (int i = 0; i < count; ++i) {
        CPngBtn* button = buttonAt(i);
        // Null entries and buttons without a window are skipped.
        if (!button || !button->IsWindow()) continue;
        if (background) {
            RECT at = button->GetRectInParent();
            // The backdrop is cut at the button's current rectangle in the parent, so moved
            // buttons match the background again.
            button->SetBackdrop(background, at.left, at.top, at.right, at.bottom);
        }
        // When the normal picture fails to load, the old pictures stay, but the backdrop is still
        // renewed and the button repainted.
        if (imgNormal) button->SetImages(imgNormal.get(), useOver, usePressed, nullptr);
        button->Invalidate();
    }
    (void)parent;
    // Returns 1 whatever loaded; parent is only checked by the callers.
    return 1;
}

}  // namespace

int ReskinButtons(const SkinImage* background, HWND parent, CPngBtn* buttons, int count, const wchar_t* normal,
                  const wchar_t* over, const wchar_t* pressed) {
    if (!buttons || !parent) return 0;
    // Array of button objects.
    return Reskin(background, parent, count, normal, over, pressed, [buttons](int i) { return &buttons[i]; });
}

int ReskinButtons(const SkinImage* background, HWND parent, CPngBtn* const* buttons, int count,
                  const wchar_t* normal, const wchar_t* over, const wchar_t* pressed) {
    if (!buttons || !parent) return 0;
    // Array of pointers; null entries are skipped by Reskin.
    return Reskin(background, parent, count, normal, over, pressed, [buttons](int i) { return buttons[i]; });
}
