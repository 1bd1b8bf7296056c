// The four entry points of MenuEx.dll that the program looks up by name.
#include <windows.h>

#include "menuex/SkinnedMenu.h"

namespace {
BOOL g_gdiReady = FALSE;
}

extern "C" {

// Opens a menu (any open one closes first). `number` is the entry height when above 0.
__declspec(dllexport) int CreateMenuEx(HWND owner, int number, int width, POINT* position, COLORREF textNormal,
                                       COLORREF textHover, COLORREF textPressed, const wchar_t* image1,
                                       const wchar_t* image2, const wchar_t* image3, const wchar_t* image4,
                                       const wchar_t* image5, const wchar_t* image6, const wchar_t* image7,
                                       const wchar_t* image8, uint32_t tag, COLORREF* frameColour, MenuEntry* entries,
                                       int count) {
    MenuOpenRequest request{};
    request.owner = owner;
    request.rowHeight = number;
    request.width = width;
    request.position = position ? *position : POINT{0, 0};
    request.textNormal = textNormal;
    request.textHover = textHover;
    request.textPressed = textPressed;
    request.frame = frameColour ? *frameColour : RGB(80, 80, 80);
    const wchar_t* paths[8] = {image1, image2, image3, image4, image5, image6, image7, image8};
    for (int i = 0; i < 8; ++i) request.paths[i] = paths[i];
    request.tag = tag;
    request.entries = entries;
    request.count = count;
    return SkinnedMenu::Instance().Open(request) ? 1 : 0;
}

__declspec(dllexport) void DestroyMenuEx() { SkinnedMenu::Instance().Close(); }

// For a host message loop that wants to hand keys to an open menu; TRUE when the menu took the message.
__declspec(dllexport) BOOL DllPreTranslateMessage(MSG* msg) {
    if (!msg || !SkinnedMenu::Instance().IsOpen()) return FALSE;
    if (msg->message != WM_KEYDOWN) return FALSE;
    return SkinnedMenu::Instance().OnKey(static_cast<UINT>(msg->wParam)) ? TRUE : FALSE;
}

// The host tells whether it has started GDI+; the menus draw with GDI only, so this is only kept.
__declspec(dllexport) void SetGdiInit(BOOL ready) { g_gdiReady = ready; }

}  // extern "C"
