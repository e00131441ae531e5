// firstframe: starts a program and reports how long it takes until its window shows the frame
// waited for, and the program's resident memory and CPU time at that moment; or, with -K, how
// long a key press takes to show its glyph.
//
//   firstframe [-o FRAME.ppm] [-m MAPS] [-k reader|text|edit] [-d DARK] [-c] PROGRAM [ARG...]
//   firstframe -K X Y W H [-n PRESSES]
//
// The first form prints "MILLISECONDS VMRSS_KB CPU_MS STAMP_MS" (STAMP_MS is the same moment on
// CLOCK_MONOTONIC, for comparing with a program's own clock), then ends the program; -o also
// saves the frame that counted, -m the program's /proc/PID/maps as it was at that moment (which
// libraries it had loaded by its first frame). -k reader (the default) waits for the reader's first frame of
// article 1: a sky blue strip (rows with at least 200 sky blue pixels), a yellow area of at least
// 50 pixels above it (the selected link), and at least 300 dark pixels in the 120 rows under the
// strip, across its width (the article's text). -k edit waits for the Windows baseline's frame
// (bench/win32/baseline.c): a white text area (the first row with at least 600 white pixels) with
// at least 300 dark pixels in its first 120 rows, across the white row's width. -k text waits for
// the frame of the baselines of bench/x11/ (a window, or mupdf's page): at least DARK dark pixels
// (-d, 300 unless given) in the white area from that row down to the window's bottom. A program
// that draws its page in parts (mupdf) counts only once the page is complete: -c waits 1.5 s after
// the frame, grabs the window again and prints the dark pixels of that settled frame as a fifth
// figure, from which the caller takes DARK for the runs that count.
//
// The observer is built not to disturb what it measures. It looks only at the program's window:
// the window manager's new entry in _NET_CLIENT_LIST (or, with no window manager, a new mapped
// child of the root), found from PropertyNotify and MapNotify events, not by grabbing. Until a
// window shows the first sign of its frame (sky blue for the reader, white for the others, in
// one column a quarter of the way across), only that column is grabbed; then the window's
// rectangle. Grabs go through MIT-SHM, with a pause of 1 ms after each round, so the single-
// threaded X server is mostly free for the program. The time counted is taken just before the
// request of the grab that first shows the frame: the server carries out requests in order, so
// the frame was complete when it ran that grab, which is after the stamp by no more than the
// request's wait in the server's queue, and the previous grab had not seen it; the cost of
// copying and checking the grab is never counted. CPU_MS is the program's run time so far (all
// its threads, /proc/PID/task/*/schedstat).
//
// -K presses x (through XTest) PRESSES times (default 10) and after each waits until the root
// rectangle X Y W H (the rows of the line the text cursor is on) holds at least 15 more dark
// pixels than before, then presses BackSpace and waits for the count to come back. It prints the
// milliseconds from each press (the time just before the request is sent) to the grab that first
// showed the glyph, stamped as above, on one line.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

double NowMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

[[noreturn]] void Die(const char* message)
{
    std::fprintf(stderr, "firstframe: %s\n", message);
    std::exit(2);
}

int xErrors = 0;

// A window may go away between the event that names it and a request about it.
int CountError(Display*, XErrorEvent*)
{
    ++xErrors;
    return 0;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Grabs rectangles of the root window into a pixel array (0xRRGGBB).
class Grabber {
public:
    explicit Grabber(Display* dpy) : dpy_(dpy)
    {
        const int s = DefaultScreen(dpy);
        screenW_ = DisplayWidth(dpy, s);
        screenH_ = DisplayHeight(dpy, s);
        shm_ = XShmQueryExtension(dpy);
        if (shm_) {
            seg_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(screenW_) * screenH_ * 4, IPC_CREAT | 0600);
            seg_.shmaddr = static_cast<char*>(shmat(seg_.shmid, nullptr, 0));
            seg_.readOnly = False;
            XShmAttach(dpy, &seg_);
            XSync(dpy, False);
            shmctl(seg_.shmid, IPC_RMID, nullptr); // freed once both sides detach
        }
    }
    ~Grabber()
    {
        DropImage();
        if (shm_) {
            XShmDetach(dpy_, &seg_);
            shmdt(seg_.shmaddr);
        }
    }
    Rect Screen() const { return {0, 0, screenW_, screenH_}; }
    // A rectangle of the root, clipped to the screen.
    bool Grab(Rect r) { return Grab(DefaultRootWindow(dpy_), Clip(r)); }
    // A rectangle of a window, in its own coordinates: false when the server refuses (the window
    // is not viewable, or the rectangle is not wholly on the screen) or the window has gone.
    bool Grab(Drawable d, Rect r)
    {
        if (r.w <= 0 || r.h <= 0)
            return false;
        w_ = r.w;
        h_ = r.h;
        const int errors = xErrors;
        if (shm_) {
            if (!img_ || img_->width != r.w || img_->height != r.h) {
                DropImage();
                const int s = DefaultScreen(dpy_);
                img_ = XShmCreateImage(dpy_, DefaultVisual(dpy_, s), DefaultDepth(dpy_, s), ZPixmap, seg_.shmaddr,
                                       &seg_, r.w, r.h);
            }
            if (!XShmGetImage(dpy_, d, img_, r.x, r.y, AllPlanes) || xErrors != errors)
                return false;
            Decode(img_);
            return true;
        }
        XImage* img = XGetImage(dpy_, d, r.x, r.y, static_cast<unsigned>(r.w), static_cast<unsigned>(r.h), AllPlanes,
                                ZPixmap);
        const bool ok = img && xErrors == errors;
        if (ok)
            Decode(img);
        if (img)
            XDestroyImage(img);
        return ok;
    }
    int Width() const { return w_; }
    int Height() const { return h_; }
    uint32_t At(int x, int y) const
    {
        uint32_t p;
        std::memcpy(&p, data_ + y * stride_ + 4 * static_cast<size_t>(x), 4);
        return p & 0xffffff;
    }
    bool SavePpm(const char* file) const
    {
        std::FILE* f = std::fopen(file, "wb");
        if (!f)
            return false;
        std::fprintf(f, "P6\n%d %d\n255\n", w_, h_);
        for (int i = 0; i < w_ * h_; ++i) {
            const uint32_t p = At(i % w_, i / w_);
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, f);
        }
        return std::fclose(f) == 0;
    }

private:
    Rect Clip(Rect r) const
    {
        const int x1 = std::min(r.x + r.w, screenW_), y1 = std::min(r.y + r.h, screenH_);
        r.x = std::max(r.x, 0);
        r.y = std::max(r.y, 0);
        r.w = x1 - r.x;
        r.h = y1 - r.y;
        return r;
    }
    void DropImage()
    {
        if (img_) {
            img_->data = nullptr; // the segment is not the image's to free
            XDestroyImage(img_);
            img_ = nullptr;
        }
    }
    // A 32-bit 0xRRGGBB image is read where it lies; any other layout is converted.
    void Decode(XImage* img)
    {
        const bool direct = img->bits_per_pixel == 32 && img->red_mask == 0xff0000 && img->green_mask == 0xff00 &&
                  img->blue_mask == 0xff && img->byte_order == LSBFirst;
        if (direct && img == img_) {
            data_ = img->data;
            stride_ = static_cast<size_t>(img->bytes_per_line);
            return;
        }
        px_.resize(static_cast<size_t>(w_) * h_);
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                unsigned long p = XGetPixel(img, x, y);
                px_[static_cast<size_t>(y) * w_ + x] = Channel(p, img->red_mask) << 16 |
                                                       Channel(p, img->green_mask) << 8 | Channel(p, img->blue_mask);
            }
        data_ = reinterpret_cast<const char*>(px_.data());
        stride_ = 4 * static_cast<size_t>(w_);
    }
    static uint32_t Channel(unsigned long pixel, unsigned long mask)
    {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return mask ? static_cast<uint32_t>(((pixel >> shift) & mask) * 255 / mask) : 0;
    }

    Display* dpy_;
    int screenW_ = 0, screenH_ = 0, w_ = 0, h_ = 0;
    bool shm_ = false;
    XImage* img_ = nullptr; // its data is the shared segment, not owned
    XShmSegmentInfo seg_{};
    const char* data_ = nullptr; // the pixels of the last grab: the segment's, or px_'s
    size_t stride_ = 0;
    std::vector<uint32_t> px_;
};

// The top-level windows that appear after it is made: the window manager's new clients, or, when
// none runs, the root's children mapped since. After the one round trip that adds a window, its
// size and whether it is shown come from its events alone, so that watching it never waits for
// a server busy with the program's drawing.
class WindowWatch {
public:
    explicit WindowWatch(Display* dpy) : dpy_(dpy), root_(DefaultRootWindow(dpy))
    {
        clientList_ = XInternAtom(dpy, "_NET_CLIENT_LIST", False);
        XSelectInput(dpy, root_, PropertyChangeMask | SubstructureNotifyMask);
        managed_ = ReadClientList(&clients_);
    }
    struct Watched {
        Window window;
        int width, height;
        bool viewable;
        bool signOfFrame; // the probe column has shown the frame's first sign
    };
    std::vector<Watched>& Windows() { return watched_; }
    void Poll()
    {
        while (XPending(dpy_)) {
            XEvent e;
            XNextEvent(dpy_, &e);
            if (e.type == PropertyNotify && e.xproperty.window == root_ && e.xproperty.atom == clientList_) {
                // New entries only: a window of the program measured before may still be listed
                // when this one starts, and the server gives a new client the ids of the last
                // one that left, so an entry counts when it comes, not by its id.
                std::set<Window> clients;
                managed_ = ReadClientList(&clients) || managed_;
                for (Window w : clients)
                    if (!clients_.count(w))
                        Add(w);
                clients_ = clients;
            } else if (e.type == MapNotify && e.xmap.event == root_) {
                if (!managed_ && !e.xmap.override_redirect)
                    Add(e.xmap.window);
            } else if (Watched* w = Find(e.xany.window)) {
                if (e.type == ConfigureNotify && !e.xconfigure.send_event) {
                    w->width = e.xconfigure.width;
                    w->height = e.xconfigure.height;
                } else if (e.type == MapNotify) {
                    w->viewable = true;
                } else if (e.type == UnmapNotify) {
                    w->viewable = false;
                } else if (e.type == DestroyNotify) {
                    w->viewable = false;
                }
            }
        }
    }

private:
    bool ReadClientList(std::set<Window>* out)
    {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        const bool ok = XGetWindowProperty(dpy_, root_, clientList_, 0, 4096, False, XA_WINDOW, &type, &format, &n,
                                           &after, &data) == Success &&
                        type == XA_WINDOW;
        if (ok && data)
            for (unsigned long i = 0; i < n; ++i)
                out->insert(static_cast<Window>(reinterpret_cast<unsigned long*>(data)[i]));
        if (data)
            XFree(data);
        return ok;
    }
    void Add(Window window)
    {
        watched_.erase(std::remove_if(watched_.begin(), watched_.end(), [&](const Watched& w) { return w.window == window; }),
                       watched_.end());
        XSelectInput(dpy_, window, StructureNotifyMask);
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy_, window, &a))
            watched_.push_back({window, a.width, a.height, a.map_state == IsViewable, false});
    }
    // The window an event was reported to (the root for its children's events).
    Watched* Find(Window window)
    {
        for (Watched& w : watched_)
            if (w.window == window)
                return &w;
        return nullptr;
    }

    Display* dpy_;
    Window root_;
    Atom clientList_;
    bool managed_ = false;
    std::set<Window> clients_;
    std::vector<Watched> watched_;
};

bool IsDark(uint32_t p) { return (p >> 16) < 96 && ((p >> 8) & 0xff) < 96 && (p & 0xff) < 96; }

const uint32_t kSky = 0xa6caf0, kYellow = 0xffff00, kWhite = 0xffffff;

bool ShowsArticleOne(const Grabber& s)
{
    int stripTop = -1, stripBottom = -1, x0 = s.Width(), x1 = -1;
    for (int y = 0; y < s.Height(); ++y) {
        int n = 0, first = -1, last = -1;
        for (int x = 0; x < s.Width(); ++x)
            if (s.At(x, y) == kSky) {
                ++n;
                if (first < 0)
                    first = x;
                last = x;
            }
        if (n >= 200) {
            if (stripTop < 0)
                stripTop = y;
            stripBottom = y;
            x0 = std::min(x0, first);
            x1 = std::max(x1, last);
        } else if (stripTop >= 0) {
            break;
        }
    }
    if (stripTop < 0)
        return false;
    long yellowAbove = 0;
    for (int y = 0; y < stripTop; ++y)
        for (int x = x0; x <= x1; ++x)
            yellowAbove += s.At(x, y) == kYellow;
    if (yellowAbove < 50)
        return false;
    long dark = 0;
    for (int y = stripBottom + 1; y < std::min(s.Height(), stripBottom + 121); ++y)
        for (int x = x0; x <= x1; ++x)
            dark += IsDark(s.At(x, y));
    return dark >= 300;
}

// Dark pixels in the white text area (from the first row with at least 600 white pixels, across
// that row's width, for ROWS rows or to the bottom when ROWS is 0); -1 when there is no such row.
long DarkInTextArea(const Grabber& s, int rows)
{
    for (int y = 0; y < s.Height(); ++y) {
        int n = 0, x0 = -1, x1 = -1;
        for (int x = 0; x < s.Width(); ++x)
            if (s.At(x, y) == kWhite) {
                ++n;
                if (x0 < 0)
                    x0 = x;
                x1 = x;
            }
        if (n < 600)
            continue;
        long dark = 0;
        const int end = rows ? std::min(s.Height(), y + rows) : s.Height();
        for (int yy = y; yy < end; ++yy)
            for (int x = x0; x <= x1; ++x)
                dark += IsDark(s.At(x, yy));
        return dark;
    }
    return -1;
}

long DarkPixels(const Grabber& s)
{
    long dark = 0;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            dark += IsDark(s.At(x, y));
    return dark;
}

long minDark = 300;

bool ShowsEditText(const Grabber& s) { return DarkInTextArea(s, 120) >= 300; }

bool ShowsText(const Grabber& s) { return DarkInTextArea(s, 0) >= minDark; }

// The first sign of a frame in one column of the window: a few pixels of the colour it must have.
bool ColumnHas(const Grabber& s, uint32_t colour, int count)
{
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
        n += s.At(0, y) == colour;
    return n >= count;
}

long VmRssKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

double CpuMs(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d)
        return -1;
    double ns = 0;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream in(dir + "/" + e->d_name + "/schedstat");
        double run = 0;
        if (in >> run)
            ns += run;
    }
    closedir(d);
    return ns / 1e6;
}

void Pause() { usleep(1000); }

int KeyLatency(Display* dpy, Rect line, int presses)
{
    int event, error, major, minor;
    if (!XTestQueryExtension(dpy, &event, &error, &major, &minor))
        Die("the X server has no XTEST");
    Grabber grab(dpy);
    const KeyCode x = XKeysymToKeycode(dpy, XK_x), back = XKeysymToKeycode(dpy, XK_BackSpace);
    auto press = [&](KeyCode k) {
        XTestFakeKeyEvent(dpy, k, True, CurrentTime);
        XTestFakeKeyEvent(dpy, k, False, CurrentTime);
        XFlush(dpy);
    };
    auto dark = [&]() {
        if (!grab.Grab(line))
            Die("cannot grab the line's rows");
        return DarkPixels(grab);
    };
    std::vector<double> ms;
    for (int i = 0; i < presses; ++i) {
        const long before = dark();
        const double sent = NowMs();
        press(x);
        double seen = -1;
        for (double t = sent; t - sent < 5000; Pause()) {
            t = NowMs();
            if (dark() >= before + 15) {
                seen = t;
                break;
            }
        }
        if (seen < 0)
            Die("no glyph showed within 5 s of the key press");
        ms.push_back(seen - sent);
        press(back);
        for (double t0 = NowMs(); dark() > before + 5; Pause())
            if (NowMs() - t0 > 5000)
                Die("BackSpace did not take the glyph away within 5 s");
        usleep(100000);
    }
    for (size_t i = 0; i < ms.size(); ++i)
        std::printf("%s%.2f", i ? " " : "", ms[i]);
    std::printf("\n");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    XSetErrorHandler(CountError);
    if (argc >= 6 && std::strcmp(argv[1], "-K") == 0) {
        Rect line{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
        int presses = 10;
        if (argc == 8 && std::strcmp(argv[6], "-n") == 0)
            presses = std::atoi(argv[7]);
        else if (argc != 6)
            Die("usage: firstframe -K X Y W H [-n PRESSES]");
        Display* dpy = XOpenDisplay(nullptr);
        if (!dpy)
            Die("cannot open the display");
        return KeyLatency(dpy, line, presses);
    }

    const char* frameFile = nullptr;
    const char* mapsFile = nullptr;
    bool (*shows)(const Grabber&) = ShowsArticleOne;
    uint32_t sign = kSky;
    bool settle = false, usage = false;
    int first = 1;
    for (; first < argc && argv[first][0] == '-' && argv[first][1] && !argv[first][2]; ++first) {
        const char flag = argv[first][1];
        if (flag == 'c') {
            settle = true;
            continue;
        }
        if (first + 1 >= argc || (flag != 'o' && flag != 'm' && flag != 'k' && flag != 'd')) {
            usage = true;
            break;
        }
        const char* value = argv[++first];
        if (flag == 'o') {
            frameFile = value;
        } else if (flag == 'm') {
            mapsFile = value;
        } else if (flag == 'd') {
            minDark = std::atol(value);
        } else if (std::strcmp(value, "edit") == 0) {
            shows = ShowsEditText;
            sign = kWhite;
        } else if (std::strcmp(value, "text") == 0) {
            shows = ShowsText;
            sign = kWhite;
        } else {
            usage = usage || std::strcmp(value, "reader") != 0;
        }
    }
    if (usage || argc <= first) {
        std::fputs("usage: firstframe [-o FRAME.ppm] [-m MAPS] [-k reader|text|edit] [-d DARK] [-c] PROGRAM [ARG...]\n"
                   "       firstframe -K X Y W H [-n PRESSES]\n",
                   stderr);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        Die("cannot open the display");
    Grabber grab(dpy);
    WindowWatch watch(dpy);

    // A frame left over from an earlier run would be measured as this one's (a new window that
    // has no background shows what was under it).
    for (double until = NowMs() + 5000;; usleep(20000)) {
        if (!grab.Grab(grab.Screen()))
            Die("cannot grab the screen");
        if (!shows(grab))
            break;
        if (NowMs() > until)
            Die("the screen already shows such a frame before the program starts");
    }

    const double start = NowMs();
    pid_t pid = fork();
    if (pid < 0)
        Die("fork failed");
    if (pid == 0) {
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execvp(argv[first], argv + first);
        _exit(127);
    }

    double shown = -1, cpu = -1;
    long rss = -1;
    std::string maps;
    Window frameWindow = None;
    Rect frameRect;
    while (shown < 0 && NowMs() - start < 20000) {
        watch.Poll();
        for (WindowWatch::Watched& w : watch.Windows()) {
            if (!w.viewable)
                continue;
            if (!w.signOfFrame) {
                w.signOfFrame = grab.Grab(w.window, {w.width / 4, 0, 1, w.height}) && ColumnHas(grab, sign, 8);
                if (!w.signOfFrame)
                    continue;
            }
            const double before = NowMs();
            if (grab.Grab(w.window, {0, 0, w.width, w.height}) && shows(grab)) {
                shown = before - start;
                rss = VmRssKb(pid);
                cpu = CpuMs(pid);
                if (mapsFile) {
                    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
                    maps.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                }
                frameWindow = w.window;
                frameRect = {0, 0, w.width, w.height};
                break;
            }
        }
        if (shown >= 0)
            break;
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid)
            Die("the program ended before showing its first frame");
        Pause();
    }
    long settled = -1;
    if (shown >= 0 && settle) {
        if (frameFile && !grab.SavePpm(frameFile))
            Die("cannot write the frame");
        usleep(1500000);
        if (grab.Grab(frameWindow, frameRect))
            settled = DarkInTextArea(grab, 0);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (shown < 0)
        Die("no such frame within 20 s");
    if (!settle && frameFile && !grab.SavePpm(frameFile))
        Die("cannot write the frame");
    if (mapsFile) {
        std::ofstream out(mapsFile);
        if (!(out << maps))
            Die("cannot write the maps");
    }
    std::printf("%.2f %ld %.2f %.2f", shown, rss, cpu, start + shown);
    if (settle)
        std::printf(" %ld", settled);
    std::printf("\n");
    return 0;
}
