/*
 * Starts GDI+ in the constructor and shuts it down in the destructor only when start-up succeeded,
 * with a nonzero token marking success.
 */
#include "ui/framework/GdiplusSession.h"

#include <gdiplus.h>

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) m_token = token;
}

GdiplusSession::~GdiplusSession() {
    if (m_token) Gdiplus::GdiplusShutdown(m_token);
}
