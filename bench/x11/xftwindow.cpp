// The Xlib+Xft baseline: one window opened maximised the way the reader opens its own
// (_NET_WM_STATE set before the map, the buffer sized from _NET_WORKAREA), showing article 1's
// text in Liberation Sans at the reader's article size (20 px), wrapped at the window's width and
// drawn into a pixmap that is copied to the window in one request. The font is matched by name
// through fontconfig, as a plain Xft program finds its font (fontconfig reads its configuration
// first); built with -DXFT_FONT_BY_FILE it is opened by file instead, which skips that.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xft/Xft.h>

#include <cstring>
#include <string>
#include <vector>

#include "article.h"

namespace {

#ifdef XFT_FONT_BY_FILE
const char* const kFont = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
// Must stay equal to the pixelsize in kFontName, or the two builds would draw text of different
// sizes.
const int kPixelSize = 20;
#else
const char* const kFontName = "Liberation Sans:pixelsize=20:dpi=96";
#endif
const int kMargin = 4;

int Width(Display* d, XftFont* f, const char* s, size_t n)
{
    XGlyphInfo g;
    XftTextExtentsUtf8(d, f, reinterpret_cast<const FcChar8*>(s), static_cast<int>(n), &g);
    // The advance, not the inked width: a blank has no ink but still moves the pen, and advances
    // can be added up along a line.
    return g.xOff;
}

// Greedy word wrap of each paragraph (one line of the text) at the given width.
std::vector<std::string> Wrap(Display* d, XftFont* f, const char* text, int width)
{
    std::vector<std::string> lines;
    // Measured once, as it is added before each word but the first on a line.
    const int space = Width(d, f, " ", 1);
    for (const char* p = text; *p;) {
        const char* end = std::strchr(p, '\n');
        if (!end)
            end = p + std::strlen(p);
        std::string line;
        int x = 0;
        for (const char* w = p; w < end;) {
            const char* e = w;
            // Two blanks in a row give an empty word of width 0. Within a line the extra blank is
            // kept, but at the start of a line it is dropped, since line is still empty.
            while (e < end && *e != ' ')
                ++e;
            int ww = Width(d, f, w, static_cast<size_t>(e - w));
            // At width 992 with x 900 and a blank of 6, a word of 86 still fits (992) and one of
            // 87 starts a new line. The test for an empty line gives a word wider than the window
            // its own line instead of pushing an empty one first.
            if (!line.empty() && x + space + ww > width) {
                lines.push_back(line);
                line.clear();
                x = 0;
            }
            if (!line.empty()) {
                line += ' ';
                x += space;
            }
            line.append(w, e);
            x += ww;
            w = e < end ? e + 1 : e;
        }
        // Also reached for an empty paragraph, so blank lines in the text keep their height.
        lines.push_back(line);
        // end is at a newline or at the terminating zero; the zero must not be stepped over, as it
        // ends the loop.
        p = *end ? end + 1 : end;
    }
    return lines;
}

} // namespace

int main()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    const int s = DefaultScreen(d);
    Window root = RootWindow(d, s);
    const char* names[] = {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                           "_NET_WORKAREA", "WM_PROTOCOLS", "WM_DELETE_WINDOW"};
    Atom a[6];
    XInternAtoms(d, const_cast<char**>(names), 6, False, a);

    // The fallback when the window manager sets no work area.
    int width = DisplayWidth(d, s), height = DisplayHeight(d, s);
    Atom type;
    int format;
    unsigned long n, after;
    // Stays null if the call fails, so the tests below hold in either case.
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, root, a[3], 0, 4, False, XA_CARDINAL, &type, &format, &n, &after, &data) == Success &&
        data && n >= 4) {
        // Xlib returns format 32 data as longs, even where a long has 64 bits. The four values are
        // x, y, width and height of the first desktop's area.
        const long* v = reinterpret_cast<const long*>(data);
        width = static_cast<int>(v[2]);
        height = static_cast<int>(v[3]);
    }
    if (data)
        XFree(data);

    XSetWindowAttributes attrs{};
    // The server leaves the window unpainted until the pixmap is copied, so no background flashes
    // first.
    attrs.background_pixmap = None;
    attrs.event_mask = ExposureMask | StructureNotifyMask;
    Window w = XCreateWindow(d, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                             CopyFromParent, InputOutput, CopyFromParent, CWBackPixmap | CWEventMask, &attrs);
    XStoreName(d, w, "Xft baseline");
    XSetWMProtocols(d, w, &a[5], 1);
    Atom maximized[2] = {a[1], a[2]};
    XChangeProperty(d, w, a[0], XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(maximized), 2);
    XMapWindow(d, w);

#ifdef XFT_FONT_BY_FILE
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(kFont));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, kPixelSize);
    FcPatternAddDouble(pattern, FC_DPI, 96);
    XftFont* font = XftFontOpenPattern(d, pattern);
#else
    // fontconfig returns its nearest match, so another font can be opened when this one is not
    // installed.
    XftFont* font = XftFontOpenName(d, s, kFontName);
#endif
    if (!font)
        return 1;
    Visual* visual = DefaultVisual(d, s);
    Colormap cmap = DefaultColormap(d, s);
    XftColor black;
    XRenderColor rc{0, 0, 0, 0xffff};
    XftColorAllocValue(d, visual, cmap, &rc, &black);
    GC gc = XCreateGC(d, w, 0, nullptr);

    // The buffer outlives each paint: bw and bh are the size it was drawn for, and None means
    // there is none yet.
    Pixmap back = None;
    XftDraw* draw = nullptr;
    int bw = 0, bh = 0;
    auto paint = [&](int cw, int ch) {
        // Wrapping and drawing happen only on the first paint or after a change of size; any other
        // Expose costs just the copy below.
        if (cw != bw || ch != bh || back == None) {
            // The XftDraw refers to the pixmap, so it goes first.
            if (draw)
                XftDrawDestroy(draw);
            if (back)
                XFreePixmap(d, back);
            bw = cw;
            bh = ch;
            // XCopyArea needs source and target of the same depth; the window takes the root's,
            // which is the default depth.
            back = XCreatePixmap(d, w, static_cast<unsigned>(bw), static_cast<unsigned>(bh),
                                 static_cast<unsigned>(DefaultDepth(d, s)));
            draw = XftDrawCreate(d, back, visual, cmap);
            XSetForeground(d, gc, WhitePixel(d, s));
            // A new pixmap's contents are undefined, so all of it is filled before the text.
            XFillRectangle(d, back, gc, 0, 0, static_cast<unsigned>(bw), static_cast<unsigned>(bh));
            int y = kMargin + font->ascent;
            // The margin is taken off both sides: a buffer 1000 wide wraps at 992. The entire text
            // is wrapped, however little of it fits the height.
            for (const std::string& line : Wrap(d, font, kArticle, bw - 2 * kMargin)) {
                // y - ascent is the line's top, so a line cut by the bottom edge is still drawn.
                if (y - font->ascent > bh)
                    break;
                XftDrawStringUtf8(draw, &black, font, kMargin, y, reinterpret_cast<const FcChar8*>(line.data()),
                                  static_cast<int>(line.size()));
                y += font->height;
            }
        }
        XCopyArea(d, back, w, gc, 0, 0, static_cast<unsigned>(bw), static_cast<unsigned>(bh), 0, 0);
        // Sends the requests now but, unlike XSync, does not wait for the server.
        XFlush(d);
    };

    // The size the window was created with, until a ConfigureNotify brings the real one.
    int cw = width, ch = height;
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == ConfigureNotify) {
            cw = e.xconfigure.width;
            ch = e.xconfigure.height;
        } else if (e.type == Expose && e.xexpose.count == 0) {
            // The latest size is passed, so a resize leads to a new buffer at the Expose that
            // follows it.
            paint(cw, ch);
        } else if (e.type == ClientMessage && static_cast<Atom>(e.xclient.data.l[0]) == a[5]) {
            break;
        }
    }
    XCloseDisplay(d);
    return 0;
}
