// x11probe: fast pixel and window queries for the end-to-end tests, straight from the X server.
//
//   x11probe wm-ready                          exit 0 once a window manager has announced itself
//                                              and manages windows: a small window of the probe's
//                                              own, mapped, is taken into a frame within 1 s
//   x11probe set-root RRGGBB                   paint the root window one colour
//   x11probe geometry WIN                      "x y width height left right top bottom": the client
//                                              window on the root, and its _NET_FRAME_EXTENTS
//   x11probe state WIN add|remove ATOM...      ask the window manager to change _NET_WM_STATE
//   x11probe close WIN                         ask the window manager to close the window
//   x11probe count WIN RRGGBB [X Y W H]        pixels of exactly that colour
//   x11probe dark WIN [X Y W H]                pixels whose red, green and blue are all below 96
//   x11probe boxes WIN RRGGBB [X Y W H]        "x y w h n" per connected area of that colour
//                                              (areas closer than 3 pixels are merged), top to bottom
//   x11probe runs WIN RRGGBB MIN [X Y W H]     "x y length" per horizontal run of at least MIN
//   x11probe hash WIN [X Y W H]                a checksum of the region's pixels
//   x11probe icons WIN                         "WIDTHxHEIGHT COLOURS" per picture of _NET_WM_ICON
//   x11probe popups root                       "x y w h id" per viewable override-redirect window
//                                              (menus, hints), top-level only
//   x11probe cursor root                       the name of the pointer's current cursor
//   x11probe cursor-shape root                 "WxH+XHOT+YHOT CHECKSUM" of the pointer's cursor
//                                              image (cursors made from pictures have no name)
//
// WIN is a window id (decimal or 0x hex) or "root"; X Y W H are relative to WIN's top-left corner
// and are clipped to WIN and the screen. Pixels are read from the root window, so they are what
// the screen shows, whatever window draws them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <time.h>

namespace {

Display* dpy = nullptr;

[[noreturn]] void Die(const std::string& message)
{
    std::fprintf(stderr, "x11probe: %s\n", message.c_str());
    std::exit(2);
}

// The pointer's cursor as the server has it (XFIXES); the caller frees it with XFree.
XFixesCursorImage* CursorImage(Display* dpy)
{
    int event = 0, error = 0;
    if (!XFixesQueryExtension(dpy, &event, &error))
        Die("the X server has no XFIXES extension");
    XFixesCursorImage* image = XFixesGetCursorImage(dpy);
    if (!image)
        Die("no cursor image");
    return image;
}

long Number(const char* text, const char* what)
{
    char* end = nullptr;
    long value = std::strtol(text, &end, 0);
    if (!*text || *end)
        Die(std::string("expected a number for ") + what + ", got '" + text + "'");
    return value;
}

uint32_t Colour(const char* text)
{
    char* end = nullptr;
    unsigned long value = std::strtoul(text, &end, 16);
    if (std::strlen(text) != 6 || *end)
        Die(std::string("expected a colour as RRGGBB, got '") + text + "'");
    return static_cast<uint32_t>(value);
}

Window WindowArg(const char* text)
{
    if (std::strcmp(text, "root") == 0)
        return DefaultRootWindow(dpy);
    return static_cast<Window>(Number(text, "the window"));
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

Rect Intersect(Rect a, Rect b)
{
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The window's rectangle in root coordinates.
Rect OnRoot(Window w)
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, w, &a))
        Die("no such window");
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), 0, 0, &x, &y, &child);
    return Rect{x, y, a.width, a.height};
}

// A grabbed region as 0xRRGGBB values, with its origin relative to the queried window.
struct Grab {
    Rect area; // relative to the window
    std::vector<uint32_t> px;
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y - area.y) * area.w + (x - area.x)]; }
};

int Shift(unsigned long mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

Grab GrabRegion(Window w, int argc, char** argv, int first)
{
    Rect win = OnRoot(w);
    Rect want{0, 0, win.w, win.h};
    if (argc - first == 4) {
        want = Rect{static_cast<int>(Number(argv[first], "X")), static_cast<int>(Number(argv[first + 1], "Y")),
                    static_cast<int>(Number(argv[first + 2], "W")), static_cast<int>(Number(argv[first + 3], "H"))};
    } else if (argc != first) {
        Die("expected a region as X Y W H");
    }
    Rect screen{-win.x, -win.y, DisplayWidth(dpy, DefaultScreen(dpy)), DisplayHeight(dpy, DefaultScreen(dpy))};
    Grab g;
    g.area = Intersect(Intersect(want, Rect{0, 0, win.w, win.h}), screen);
    if (g.area.w == 0 || g.area.h == 0)
        return g;
    XImage* img = XGetImage(dpy, DefaultRootWindow(dpy), win.x + g.area.x, win.y + g.area.y, g.area.w, g.area.h,
                            AllPlanes, ZPixmap);
    if (!img)
        Die("XGetImage failed");
    g.px.resize(static_cast<size_t>(g.area.w) * g.area.h);
    const int rs = Shift(img->red_mask), gs = Shift(img->green_mask), bs = Shift(img->blue_mask);
    const unsigned long rm = img->red_mask >> rs, gm = img->green_mask >> gs, bm = img->blue_mask >> bs;
    const bool direct = img->bits_per_pixel == 32 && rm == 0xff && gm == 0xff && bm == 0xff &&
                        img->byte_order == LSBFirst;
    for (int y = 0; y < g.area.h; ++y) {
        for (int x = 0; x < g.area.w; ++x) {
            unsigned long p;
            if (direct) {
                uint32_t v;
                std::memcpy(&v, img->data + static_cast<size_t>(y) * img->bytes_per_line + 4 * x, 4);
                p = v;
            } else {
                p = XGetPixel(img, x, y);
            }
            uint32_t r = ((p >> rs) & rm) * 255 / rm, gr = ((p >> gs) & gm) * 255 / gm, b = ((p >> bs) & bm) * 255 / bm;
            g.px[static_cast<size_t>(y) * g.area.w + x] = (r << 16) | (gr << 8) | b;
        }
    }
    XDestroyImage(img);
    return g;
}

Atom Intern(const char* name) { return XInternAtom(dpy, name, False); }

void SendToRoot(Window w, Atom type, long a0, long a1, long a2, long a3)
{
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = type;
    e.xclient.format = 32;
    e.xclient.data.l[0] = a0;
    e.xclient.data.l[1] = a1;
    e.xclient.data.l[2] = a2;
    e.xclient.data.l[3] = a3;
    XSendEvent(dpy, DefaultRootWindow(dpy), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(dpy, False);
}

bool WindowProperty(Window w, Atom prop, Atom type, std::vector<long>& out, long maxLongs = 64)
{
    Atom actual;
    int format;
    unsigned long n, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy, w, prop, 0, maxLongs, False, type, &actual, &format, &n, &after, &data) != Success)
        return false;
    bool ok = actual == type && format == 32;
    if (ok) {
        const long* v = reinterpret_cast<const long*>(data);
        out.assign(v, v + n);
    }
    if (data)
        XFree(data);
    return ok;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

int WmReady()
{
    std::vector<long> v;
    Atom check = Intern("_NET_SUPPORTING_WM_CHECK");
    if (!WindowProperty(DefaultRootWindow(dpy), check, XA_WINDOW, v) || v.empty())
        return 1;
    // The property on the root may be stale; the manager's own window must carry it too.
    XSetErrorHandler(IgnoreErrors);
    std::vector<long> self;
    bool ok = WindowProperty(static_cast<Window>(v[0]), check, XA_WINDOW, self) && !self.empty() && self[0] == v[0];
    XSync(dpy, False);
    if (!ok)
        return 1;
    // Announced is not yet managing: openbox sets the property before it handles map requests.
    // A window of our own is managed once the manager reparents it into its frame.
    XSetWindowAttributes attrs;
    attrs.event_mask = StructureNotifyMask;
    Window probe = XCreateWindow(dpy, DefaultRootWindow(dpy), 0, 0, 8, 8, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWEventMask, &attrs);
    XMapWindow(dpy, probe);
    XFlush(dpy);
    bool managed = false;
    for (int i = 0; i < 100 && !managed; ++i) {
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == ReparentNotify && e.xreparent.window == probe &&
                e.xreparent.parent != DefaultRootWindow(dpy))
                managed = true;
        }
        if (!managed) {
            struct timespec pause = {0, 10 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
    }
    XDestroyWindow(dpy, probe);
    XSync(dpy, False);
    return managed ? 0 : 1;
}

struct Box {
    int x0, y0, x1, y1; // inclusive
    long n;
};

std::vector<Box> Boxes(const Grab& g, uint32_t colour)
{
    const int w = g.area.w, h = g.area.h;
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    std::vector<Box> boxes;
    std::vector<int> stack;
    for (int i = 0; i < w * h; ++i) {
        if (seen[i] || g.px[i] != colour)
            continue;
        Box b{w, h, -1, -1, 0};
        seen[i] = 1;
        stack.push_back(i);
        while (!stack.empty()) {
            int j = stack.back();
            stack.pop_back();
            int x = j % w, y = j / w;
            b.x0 = std::min(b.x0, x);
            b.y0 = std::min(b.y0, y);
            b.x1 = std::max(b.x1, x);
            b.y1 = std::max(b.y1, y);
            ++b.n;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h)
                        continue;
                    int k = ny * w + nx;
                    if (!seen[k] && g.px[k] == colour) {
                        seen[k] = 1;
                        stack.push_back(k);
                    }
                }
        }
        boxes.push_back(b);
    }
    // Text drawn on a coloured background can cut it into pieces; glue pieces that (nearly) touch.
    const int gap = 3;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < boxes.size() && !merged; ++a)
            for (size_t b = a + 1; b < boxes.size() && !merged; ++b) {
                Box& p = boxes[a];
                const Box& q = boxes[b];
                if (q.x0 <= p.x1 + gap && p.x0 <= q.x1 + gap && q.y0 <= p.y1 + gap && p.y0 <= q.y1 + gap) {
                    p = Box{std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1), std::max(p.y1, q.y1),
                            p.n + q.n};
                    boxes.erase(boxes.begin() + b);
                    merged = true;
                }
            }
    }
    std::sort(boxes.begin(), boxes.end(),
              [](const Box& p, const Box& q) { return p.y0 != q.y0 ? p.y0 < q.y0 : p.x0 < q.x0; });
    for (Box& b : boxes) {
        b.x0 += g.area.x;
        b.x1 += g.area.x;
        b.y0 += g.area.y;
        b.y1 += g.area.y;
    }
    return boxes;
}

int Usage()
{
    std::fputs("usage: x11probe wm-ready | set-root RRGGBB | geometry WIN | state WIN add|remove ATOM... |\n"
               "       close WIN | count WIN RRGGBB [X Y W H] | dark WIN [X Y W H] |\n"
               "       boxes WIN RRGGBB [X Y W H] | runs WIN RRGGBB MIN [X Y W H] |\n"
               "       hash WIN [X Y W H] | icons WIN | popups root | cursor root | cursor-shape root\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    dpy = XOpenDisplay(nullptr);
    if (!dpy)
        Die("cannot open the display");
    const std::string cmd = argv[1];

    if (cmd == "wm-ready" && argc == 2)
        return WmReady();

    if (cmd == "set-root" && argc == 3) {
        XColor c;
        uint32_t v = Colour(argv[2]);
        c.red = static_cast<unsigned short>(((v >> 16) & 0xff) * 257);
        c.green = static_cast<unsigned short>(((v >> 8) & 0xff) * 257);
        c.blue = static_cast<unsigned short>((v & 0xff) * 257);
        c.flags = DoRed | DoGreen | DoBlue;
        XAllocColor(dpy, DefaultColormap(dpy, DefaultScreen(dpy)), &c);
        XSetWindowBackground(dpy, DefaultRootWindow(dpy), c.pixel);
        XClearWindow(dpy, DefaultRootWindow(dpy));
        XSync(dpy, False);
        return 0;
    }

    if (argc < 3)
        return Usage();
    const Window win = WindowArg(argv[2]);

    if (cmd == "popups" && argc == 3) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (XQueryTree(dpy, win, &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(dpy, children[i], &a) && a.override_redirect &&
                    a.map_state == IsViewable && a.width > 1 && a.height > 1)
                    std::printf("%d %d %d %d 0x%lx\n", a.x, a.y, a.width, a.height, children[i]);
            }
            XFree(children);
        }
        return 0;
    }
    if (cmd == "cursor" && argc == 3) {
        XFixesCursorImage* image = CursorImage(dpy);
        std::printf("%s\n", image->name ? image->name : "");
        XFree(image);
        return 0;
    }
    if (cmd == "cursor-shape" && argc == 3) {
        XFixesCursorImage* image = CursorImage(dpy);
        uint64_t h = 1469598103934665603ull; // FNV-1a over the ARGB pixels
        for (long i = 0; i < static_cast<long>(image->width) * image->height; ++i)
            for (int s = 0; s < 32; s += 8) {
                h ^= (static_cast<uint32_t>(image->pixels[i]) >> s) & 0xff;
                h *= 1099511628211ull;
            }
        std::printf("%dx%d+%d+%d %016llx\n", image->width, image->height, image->xhot, image->yhot,
                    static_cast<unsigned long long>(h));
        XFree(image);
        return 0;
    }
    if (cmd == "geometry" && argc == 3) {
        Rect r = OnRoot(win);
        std::vector<long> ext;
        if (!WindowProperty(win, Intern("_NET_FRAME_EXTENTS"), XA_CARDINAL, ext) || ext.size() < 4)
            ext.assign(4, 0);
        std::printf("%d %d %d %d %ld %ld %ld %ld\n", r.x, r.y, r.w, r.h, ext[0], ext[1], ext[2], ext[3]);
        return 0;
    }
    if (cmd == "state" && argc >= 5 && argc <= 6) {
        long action;
        if (std::strcmp(argv[3], "remove") == 0)
            action = 0;
        else if (std::strcmp(argv[3], "add") == 0)
            action = 1;
        else
            return Usage();
        Atom a1 = Intern(argv[4]), a2 = argc == 6 ? Intern(argv[5]) : 0;
        SendToRoot(win, Intern("_NET_WM_STATE"), action, static_cast<long>(a1), static_cast<long>(a2), 2);
        return 0;
    }
    if (cmd == "close" && argc == 3) {
        SendToRoot(win, Intern("_NET_CLOSE_WINDOW"), CurrentTime, 2, 0, 0);
        return 0;
    }
    if (cmd == "icons" && argc == 3) {
        std::vector<long> v;
        if (!WindowProperty(win, Intern("_NET_WM_ICON"), XA_CARDINAL, v, 1 << 20))
            return 1;
        for (size_t i = 0; i + 2 <= v.size();) {
            const long w = v[i], h = v[i + 1];
            if (w <= 0 || h <= 0 || v.size() - i - 2 < static_cast<size_t>(w * h))
                Die("_NET_WM_ICON is malformed");
            std::vector<long> colours(v.begin() + i + 2, v.begin() + i + 2 + w * h);
            std::sort(colours.begin(), colours.end());
            const long distinct = std::unique(colours.begin(), colours.end()) - colours.begin();
            std::printf("%ldx%ld %ld\n", w, h, distinct);
            i += 2 + static_cast<size_t>(w * h);
        }
        return 0;
    }
    if ((cmd == "dark" || cmd == "hash") && (argc == 3 || argc == 7)) {
        Grab g = GrabRegion(win, argc, argv, 3);
        if (cmd == "dark") {
            long n = 0;
            for (uint32_t p : g.px)
                n += ((p >> 16) & 0xff) < 96 && ((p >> 8) & 0xff) < 96 && (p & 0xff) < 96;
            std::printf("%ld\n", n);
        } else {
            uint64_t h = 1469598103934665603ull; // FNV-1a
            for (uint32_t p : g.px)
                for (int s = 0; s < 24; s += 8) {
                    h ^= (p >> s) & 0xff;
                    h *= 1099511628211ull;
                }
            std::printf("%016llx\n", static_cast<unsigned long long>(h));
        }
        return 0;
    }
    if ((cmd == "count" || cmd == "boxes") && (argc == 4 || argc == 8)) {
        const uint32_t colour = Colour(argv[3]);
        Grab g = GrabRegion(win, argc, argv, 4);
        if (cmd == "count") {
            std::printf("%ld\n", static_cast<long>(std::count(g.px.begin(), g.px.end(), colour)));
        } else {
            for (const Box& b : Boxes(g, colour))
                std::printf("%d %d %d %d %ld\n", b.x0, b.y0, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1, b.n);
        }
        return 0;
    }
    if (cmd == "runs" && (argc == 5 || argc == 9)) {
        const uint32_t colour = Colour(argv[3]);
        const long min = Number(argv[4], "MIN");
        Grab g = GrabRegion(win, argc, argv, 5);
        for (int y = g.area.y; y < g.area.y + g.area.h; ++y)
            for (int x = g.area.x; x < g.area.x + g.area.w;) {
                int start = x;
                while (x < g.area.x + g.area.w && g.At(x, y) == colour)
                    ++x;
                if (x - start >= min)
                    std::printf("%d %d %d\n", start, y, x - start);
                if (x == start)
                    ++x;
            }
        return 0;
    }
    return Usage();
}
