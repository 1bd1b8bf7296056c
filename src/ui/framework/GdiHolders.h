#pragma once
// RAII holders for GDI and kernel handles: every create has its release, also on early returns.

#include <windows.h>

#include <utility>

// Any HGDIOBJ kind (HBITMAP, HFONT, HBRUSH, HPEN, HRGN); DeleteObject on destruction.
template <typename T>
class ScopedGdiObject {
public:
    ScopedGdiObject() = default;
    explicit ScopedGdiObject(T handle) : m_h(handle) {}
    ~ScopedGdiObject() { reset(); }
    ScopedGdiObject(const ScopedGdiObject&) = delete;
    ScopedGdiObject& operator=(const ScopedGdiObject&) = delete;
    ScopedGdiObject(ScopedGdiObject&& other) noexcept : m_h(other.release()) {}
    ScopedGdiObject& operator=(ScopedGdiObject&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    T get() const { return m_h; }
    explicit operator bool() const { return m_h != nullptr; }
    T release() { return std::exchange(m_h, nullptr); }
    void reset(T handle = nullptr) {
        if (m_h) DeleteObject(m_h);
        m_h = handle;
    }

private:
    T m_h = nullptr;
};

using ScopedBitmap = ScopedGdiObject<HBITMAP>;
using ScopedFont = ScopedGdiObject<HFONT>;
using ScopedBrush = ScopedGdiObject<HBRUSH>;
using ScopedPen = ScopedGdiObject<HPEN>;
using ScopedRegion = ScopedGdiObject<HRGN>;

// A memory device context (CreateCompatibleDC ... DeleteDC).
class ScopedMemoryDc {
public:
    explicit ScopedMemoryDc(HDC compatibleWith = nullptr) : m_dc(CreateCompatibleDC(compatibleWith)) {}
    ~ScopedMemoryDc() {
        if (m_dc) DeleteDC(m_dc);
    }
    ScopedMemoryDc(const ScopedMemoryDc&) = delete;
    ScopedMemoryDc& operator=(const ScopedMemoryDc&) = delete;
    HDC get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

private:
    HDC m_dc;
};

// A window's device context (GetDC ... ReleaseDC); a null window gives the screen's.
class ScopedWindowDc {
public:
    explicit ScopedWindowDc(HWND window) : m_wnd(window), m_dc(GetDC(window)) {}
    ~ScopedWindowDc() {
        if (m_dc) ReleaseDC(m_wnd, m_dc);
    }
    ScopedWindowDc(const ScopedWindowDc&) = delete;
    ScopedWindowDc& operator=(const ScopedWindowDc&) = delete;
    HDC get() const { return m_dc; }

private:
    HWND m_wnd;
    HDC m_dc;
};

// Selects an object into a context and puts the previous one back at the end.
class ScopedSelection {
public:
    ScopedSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(object ? SelectObject(dc, object) : nullptr) {}
    ~ScopedSelection() {
        if (m_old) SelectObject(m_dc, m_old);
    }
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// BeginPaint ... EndPaint for one WM_PAINT.
class PaintScope {
public:
    explicit PaintScope(HWND window) : m_wnd(window) { m_dc = BeginPaint(window, &m_ps); }
    ~PaintScope() { EndPaint(m_wnd, &m_ps); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC dc() const { return m_dc; }
    const PAINTSTRUCT& info() const { return m_ps; }

private:
    HWND m_wnd;
    HDC m_dc;
    PAINTSTRUCT m_ps{};
};

// A kernel handle (CloseHandle); null and INVALID_HANDLE_VALUE both mean "none".
class ScopedHandle {
public:
    ScopedHandle() = default;
    explicit ScopedHandle(HANDLE handle) : m_h(handle) {}
    ~ScopedHandle() { reset(); }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;
    ScopedHandle(ScopedHandle&& other) noexcept : m_h(other.release()) {}
    ScopedHandle& operator=(ScopedHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    HANDLE get() const { return m_h; }
    bool valid() const { return m_h != nullptr && m_h != INVALID_HANDLE_VALUE; }
    HANDLE release() { return std::exchange(m_h, nullptr); }
    void reset(HANDLE handle = nullptr) {
        if (valid()) CloseHandle(m_h);
        m_h = handle;
    }

private:
    HANDLE m_h = nullptr;
};
