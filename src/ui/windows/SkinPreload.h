#pragma once
// The main window's picture decoded, and its window shape computed, on a thread of their own while the
// window searches for its devices: that search mostly waits out the devices' mandated delays, so the
// picture is ready when the skin is set up.

#include <windows.h>

#include <string>
#include <thread>

#include "ui/controls/SkinImage.h"

class CSkinPreload {
public:
    CSkinPreload() = default;
    ~CSkinPreload();
    CSkinPreload(const CSkinPreload&) = delete;
    CSkinPreload& operator=(const CSkinPreload&) = delete;

    // Starts decoding `path`; with a non-zero `shapeColour` (COLORREF) the window shape is computed too.
    void Start(const std::wstring& path, COLORREF shapeColour, uint32_t toleranceRgb);
    // Waits for the thread and hands over its results: the picture (null when it could not be decoded or
    // nothing was started) and the shape (null when none was asked for or it could not be made; the
    // caller owns it).
    SkinImagePtr TakeBackground();
    HRGN TakeShape();

private:
    void Wait();

    std::thread m_thread;
    SkinImagePtr m_background;
    HRGN m_shape = nullptr;
};
