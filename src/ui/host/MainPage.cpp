/*
 * Draws page text with the shared UI font and the configured text colour, then selects the DC's
 * previous font again, so the caller's drawing state is left as it was.
 */
#include "ui/host/MainPage.h"

#include "app/UiFont.h"
#include "config/GlobalVars.h"

void CMainPage::DrawParagraph(HDC dc, const std::wstring& text, const RECT& rect) {
    if (text.empty()) return;
    HGDIOBJ oldFont = SelectObject(dc, UiFont);
    SetTextColor(dc, gVar.Txt_clr);
    RECT box = rect;
    // DrawTextW takes a non-const rectangle, so it is given a copy of the const one.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_END_ELLIPSIS | DT_EDITCONTROL);
    SelectObject(dc, oldFont);
}

void CMainPage::DrawLabel(HDC dc, const std::wstring& text, const RECT& rect, UINT format) {
    if (text.empty()) return;
    HGDIOBJ oldFont = SelectObject(dc, UiFont);
    SetTextColor(dc, gVar.Txt_clr);
    RECT box = rect;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box,
              format | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    SelectObject(dc, oldFont);
}
