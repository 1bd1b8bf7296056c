/*
 * Creates a topmost tooltip owned by one control and registers that control as its single tool.
 * The text is requested from the control each time the tip shows, and the tooltip subclasses the
 * control to see its mouse messages, so the caller relays nothing.
 */
#include "ui/controls/Tooltip.h"

#include <commctrl.h>

#include "ui/framework/CommonControls.h"
#include "ui/framework/Wnd.h"

HWND AddCallbackTooltip(HWND control) {
    if (!control) return nullptr;
    EnsureCommonControls();
    HWND tooltip =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, control, nullptr, ResourceModule(), nullptr);
    if (!tooltip) return nullptr;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // TTF_IDISHWND makes uId the control's handle, so the whole control is the tool and no
    // rectangle has to be kept up to date.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = control;
    tool.uId = reinterpret_cast<UINT_PTR>(control);
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // Wide texts wrap instead of running off the screen.
    ::SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, 300);
    return tooltip;
}
