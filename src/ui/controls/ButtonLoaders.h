#pragma once
// Creating skinned buttons from their three state pictures (normal, over, pressed) with the size checks
// and messages every window relies on, and re-skinning a row of buttons.
//
// All loaders create the button window (child, visible, owner-drawn) as a child of `parent`, at (x, y)
// of the parent's client area and at the normal picture's size. `background` (may be null) is the
// parent's picture: the piece under the button, starting at `backgroundPoint` (null: 0,0), becomes the
// button's backdrop. `id` is the control id the button reports in WM_COMMAND (0 when the parent tells
// buttons apart by their window).

#include <windows.h>

#include "ui/controls/PngBtn.h"

// Names relative to the current skin folder. 0 when a name is absent, otherwise 1 (also when a missing
// picture meant no button was made).
int LoadButtonFromSkin(HWND parent, const SkinImage* background, const POINT* backgroundPoint, const wchar_t* normal,
                       const wchar_t* over, const wchar_t* pressed, CPngBtn& button, bool checkable, bool tooltip,
                       const wchar_t* caption, int x, int y, UINT id = 0);
// The same with full paths.
int LoadButtonFromFiles(HWND parent, const SkinImage* background, const POINT* backgroundPoint, const wchar_t* normal,
                        const wchar_t* over, const wchar_t* pressed, CPngBtn& button, bool checkable, bool tooltip,
                        const wchar_t* caption, int x, int y, UINT id = 0);
// As LoadButtonFromSkin, using only `part` of the three pictures (null: all of them); `pressedOffset`
// shifts picture and caption one pixel while pressed; `extra` is copied into a drop-down button (CComboBtn)
// for its owner.
int LoadButtonFromSkinPart(HWND parent, const SkinImage* background, const POINT* backgroundPoint,
                           const wchar_t* normal, const wchar_t* over, const wchar_t* pressed, CPngBtn& button,
                           bool checkable, bool tooltip, const wchar_t* caption, int x, int y, const RECT* part,
                           bool pressedOffset, const SkinImage* extra, UINT id = 0);
// A button at `rect` of the parent from pictures already loaded, using `source` of them (null: from 0,0
// at the button's size). Buttons "cut from the background" pass the parent's picture three times with
// source = rect.
void LoadButtonFromImages(HWND parent, const RECT& rect, const SkinImage* normal, const SkinImage* over,
                          const SkinImage* pressed, const RECT* source, CPngBtn& button, const wchar_t* caption,
                          bool tooltip, UINT id = 0);

// A button a window cannot be answered without (OK, Cancel, close): from its three pictures (names as
// LoadButtonFromSkin) when they load; otherwise a plain framed button of `fallback` size with the caption,
// so a skin that lacks the pictures still leaves a way out.
void LoadAnswerButton(HWND parent, const SkinImage* background, POINT at, const wchar_t* normal, const wchar_t* over,
                      const wchar_t* pressed, CPngBtn& button, const wchar_t* caption, SIZE fallback, UINT id);

// Gives every button of the array (that has a window) the three pictures of the current skin folder (an
// absent or unreadable over or pressed picture falls back to the normal one) and, with a background, a
// new backdrop cut at its current place. 0 when the array or the parent is absent, else 1.
int ReskinButtons(const SkinImage* background, HWND parent, CPngBtn* buttons, int count, const wchar_t* normal,
                  const wchar_t* over, const wchar_t* pressed);
int ReskinButtons(const SkinImage* background, HWND parent, CPngBtn* const* buttons, int count,
                  const wchar_t* normal, const wchar_t* over, const wchar_t* pressed);

// The button settings every loader applies: text colours from the OPT options, FrameDebug, UiFont.
void ApplyButtonOptions(CPngBtn& button);
