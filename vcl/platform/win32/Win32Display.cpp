/*
 * Answers questions about the screen straight from the system on each call, except the density,
 * which is kept after the first reading. Sizes and positions are in pixels.
 */
#include "Win32Display.h"

#include <algorithm>
#include <cstdint>

namespace vcl::platform::win32 {

namespace {

RECT WorkArea()
{
    RECT work{};
    // If the query fails, the whole primary screen stands in for the work area.
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return work;
}

} // namespace

TSize Win32Display::ScreenSize() const { return TSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

int Win32Display::PixelsPerInch()
{
    if (pixelsPerInch_ <= 0) {
        HDC screen = GetDC(nullptr);
        pixelsPerInch_ = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
        if (screen)
            ReleaseDC(nullptr, screen);
        // Zero marks the density as unread, so a useless reading is replaced by 96 as well.
        if (pixelsPerInch_ <= 0)
            pixelsPerInch_ = 96;
    }
    return pixelsPerInch_;
}

TSize Win32Display::ClientSizeFor(const TRect& normalBounds, TWindowState state) const
{
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, kFormStyle, FALSE, 0);
    if (state == wsMaximized) {
        RECT work = WorkArea();
        // Maximised, the frame lies outside the work area on every side; the caption stays.
        int caption = -frame.top - frame.bottom;
        // With a frame of {-8, -31, 8, 8} the caption is 31 - 8 = 23, so a 1920 x 1040 work area
        // leaves 1920 x 1017.
        return TSize{std::max(1L, work.right - work.left), std::max(1L, work.bottom - work.top - caption)};
    }
    // With the same frame, outer bounds of 300 x 200 leave 284 x 161; bounds smaller than the
    // frame give 0.
    int w = normalBounds.Width() - (frame.right - frame.left);
    int h = normalBounds.Height() - (frame.bottom - frame.top);
    return TSize{std::max(0, w), std::max(0, h)};
}

RECT Win32Display::ToWorkspace(const TRect& screen) const
{
    RECT work{};
    // On failure the offset is zero and the rectangle passes through unchanged. With a work area
    // starting at y = 40, a top of 100 becomes 60.
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0))
        work = RECT{};
    return RECT{screen.Left - work.left, screen.Top - work.top, screen.Right - work.left, screen.Bottom - work.top};
}

TRGB Win32Display::SystemColor(TColor color) const
{
    // The low byte of the colour is the system colour index: 0x8000000F asks for index 15.
    COLORREF c = GetSysColor(static_cast<int>(static_cast<std::uint32_t>(color) & 0xFFu));
    return TRGB{GetRValue(c), GetGValue(c), GetBValue(c)};
}

} // namespace vcl::platform::win32
