// A window whose first frame is known to the microsecond, for checking bench/firstframe.cpp: it
// opens maximised the way the reader does and draws a frame like the reader's first one (a grey
// panel with a yellow patch, a sky blue strip, article 1's text in dark on white under it), each
// part straight into the window, then waits for the server with XSync and appends the time
// (CLOCK_MONOTONIC, milliseconds) to STAMP_FILE: from then on the frame is on the screen.
//
//   stampwindow STAMP_FILE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xft/Xft.h>
#include <time.h>

#include <cstdio>
#include <cstring>

#include "article.h"

namespace {

// The monotonic clock does not jump when the system time is set. 12 s and 345678900 ns give
// 12345.6789.
double NowMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

unsigned long Rgb(Display* d, unsigned r, unsigned g, unsigned b)
{
    // X colours have 16 bits a channel; times 257 repeats the byte, so 0xd4 becomes 0xd4d4 and
    // 0xff the full 0xffff.
    XColor c{};
    c.red = static_cast<unsigned short>(r * 257);
    c.green = static_cast<unsigned short>(g * 257);
    c.blue = static_cast<unsigned short>(b * 257);
    XAllocColor(d, DefaultColormap(d, DefaultScreen(d)), &c);
    return c.pixel;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: stampwindow STAMP_FILE\n", stderr);
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    const int s = DefaultScreen(d);
    Window root = RootWindow(d, s);
    const char* names[] = {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                           "WM_DELETE_WINDOW"};
    Atom a[4];
    // One call interns all four names in a single round trip. The indices used below follow the
    // order of names: a[0] is the property, a[1] and a[2] its values, a[3] the close message.
    XInternAtoms(d, const_cast<char**>(names), 4, False, a);
    XSetWindowAttributes attrs{};
    // Without a background the server paints nothing by itself when the window appears, so no
    // blank frame comes before the drawn one.
    attrs.background_pixmap = None;
    attrs.event_mask = ExposureMask | StructureNotifyMask;
    Window w = XCreateWindow(d, root, 0, 0, static_cast<unsigned>(DisplayWidth(d, s)),
                             static_cast<unsigned>(DisplayHeight(d, s)), 0, CopyFromParent, InputOutput,
                             CopyFromParent, CWBackPixmap | CWEventMask, &attrs);
    XStoreName(d, w, "Stamped frame");
    // With this protocol set, closing the window arrives as a ClientMessage, which the loop ends
    // on.
    XSetWMProtocols(d, w, &a[3], 1);
    Atom maximized[2] = {a[1], a[2]};
    // Must come before XMapWindow: the window manager reads the property when the window is
    // mapped. Xlib takes format 32 data as an array of longs, which Atom matches.
    XChangeProperty(d, w, a[0], XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(maximized), 2);
    XMapWindow(d, w);

    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE,
                       reinterpret_cast<const FcChar8*>("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, 20);
    // The pattern names the file itself, so no font matching is needed. The opened font keeps the
    // pattern, which is why it is not destroyed here.
    XftFont* font = XftFontOpenPattern(d, pattern);
    if (!font)
        return 1;
    XftColor black;
    XRenderColor rc{0, 0, 0, 0xffff};
    XftColorAllocValue(d, DefaultVisual(d, s), DefaultColormap(d, s), &rc, &black);
    XftDraw* draw = XftDrawCreate(d, w, DefaultVisual(d, s), DefaultColormap(d, s));
    GC gc = XCreateGC(d, w, 0, nullptr);
    // XAllocColor waits for a reply, so the colours are fetched before the loop and not while a
    // frame is drawn.
    const unsigned long panel = Rgb(d, 0xd4, 0xd0, 0xc8), yellow = Rgb(d, 0xff, 0xff, 0), sky = Rgb(d, 0xa6, 0xca, 0xf0);

    int width = DisplayWidth(d, s), height = DisplayHeight(d, s);
    const int stripTop = 130, stripHeight = 20;
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        // Only the size is noted here; the next Expose draws with it.
        if (e.type == ConfigureNotify) {
            width = e.xconfigure.width;
            height = e.xconfigure.height;
        } else if (e.type == Expose && e.xexpose.count == 0) {
            const unsigned uw = static_cast<unsigned>(width);
            XSetForeground(d, gc, panel);
            XFillRectangle(d, w, gc, 0, 0, uw, stripTop);
            XSetForeground(d, gc, yellow);
            XFillRectangle(d, w, gc, 16, 28, 250, 18);
            XSetForeground(d, gc, sky);
            XFillRectangle(d, w, gc, 0, stripTop, uw, stripHeight);
            XSetForeground(d, gc, WhitePixel(d, s));
            XFillRectangle(d, w, gc, 0, stripTop + stripHeight, uw, static_cast<unsigned>(height - stripTop - stripHeight));
            // Xft places text by its baseline, so the ascent is added to put the first line's top
            // 2 pixels under the strip.
            int y = stripTop + stripHeight + font->ascent + 2;
            for (const char* p = kArticle; *p && y < height; y += font->height) {
                const char* end = std::strchr(p, '\n');
                const int n = static_cast<int>(end ? end - p : std::strlen(p));
                // Lines are not wrapped: at most 90 bytes are drawn, while p still moves on by the
                // full n.
                XftDrawStringUtf8(draw, &black, font, 4, y, reinterpret_cast<const FcChar8*>(p), n > 90 ? 90 : n);
                // Steps over the newline; a last line without one leaves p on the terminating
                // zero, which ends the loop.
                p += n + (end ? 1 : 0);
            }
            // XSync sends the buffered requests and returns once the server has processed them;
            // False keeps the events already queued.
            XSync(d, False);
            // Read before the file is opened, so file access does not count in the time.
            const double stamp = NowMs();
            // Every redraw appends a line, so the first line a run adds belongs to its first
            // frame.
            if (std::FILE* f = std::fopen(argv[1], "a")) {
                std::fprintf(f, "%.3f\n", stamp);
                std::fclose(f);
            }
        } else if (e.type == ClientMessage && static_cast<Atom>(e.xclient.data.l[0]) == a[3]) {
            break;
        }
    }
    XCloseDisplay(d);
    return 0;
}
