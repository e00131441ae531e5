// firstframe: starts a program and reports how long it takes until the screen shows the reader's
// first frame of article 1, and the program's resident memory at that moment.
//
//   firstframe [-o FRAME.ppm] [-k reader|text|edit] [-d DARK] [-c] PROGRAM [ARG...]
//
// prints "MILLISECONDS VMRSS_KB", then ends the program; -o also saves the frame that counted.
// -k edit waits for the Windows baseline's frame instead (bench/win32/baseline.c): a white text
// area (the first row with at least 600 white pixels) with at least 300 dark pixels in its first
// 120 rows, across the white row's width. -k text waits for the frame of the baselines of
// bench/x11/ (a window, or mupdf's page): at least DARK dark pixels (-d, 300 unless given) in the
// white area from that row down to the bottom of the screen. A program that draws its page in
// parts (mupdf) counts only once the page is complete: -c waits 1.5 s after the frame, grabs the
// screen again and prints the dark pixels of that settled frame as a third figure, from which the
// caller takes DARK for the runs that count.
//
// The frame counts as shown when one grab of the screen has all of: a sky blue strip (rows with
// at least 200 sky blue pixels), a yellow area of at least 50 pixels above it (the selected link),
// and at least 300 dark pixels in the 120 rows under the strip, across its width (the article's
// text). The screen is grabbed through MIT-SHM where the server has it, so a grab costs about a
// millisecond and polling hardly slows the program measured. The root should not be black.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

class ScreenGrabber {
public:
    explicit ScreenGrabber(Display* dpy) : dpy_(dpy)
    {
        const int s = DefaultScreen(dpy);
        w_ = DisplayWidth(dpy, s);
        h_ = DisplayHeight(dpy, s);
        if (XShmQueryExtension(dpy)) {
            img_ = XShmCreateImage(dpy, DefaultVisual(dpy, s), DefaultDepth(dpy, s), ZPixmap, nullptr, &shm_, w_, h_);
            shm_.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(img_->bytes_per_line) * h_, IPC_CREAT | 0600);
            shm_.shmaddr = img_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
            shm_.readOnly = False;
            XShmAttach(dpy, &shm_);
            XSync(dpy, False);
            shmctl(shm_.shmid, IPC_RMID, nullptr); // freed once both sides detach
        }
    }
    ~ScreenGrabber()
    {
        if (img_) {
            XShmDetach(dpy_, &shm_);
            XDestroyImage(img_);
            shmdt(shm_.shmaddr);
        }
    }
    void Grab()
    {
        if (img_) {
            XShmGetImage(dpy_, DefaultRootWindow(dpy_), img_, 0, 0, AllPlanes);
            Decode(img_);
        } else {
            XImage* img = XGetImage(dpy_, DefaultRootWindow(dpy_), 0, 0, w_, h_, AllPlanes, ZPixmap);
            if (!img)
                Die("XGetImage failed");
            Decode(img);
            XDestroyImage(img);
        }
    }
    int Width() const { return w_; }
    int Height() const { return h_; }
    uint32_t At(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }
    bool SavePpm(const char* file) const
    {
        std::FILE* f = std::fopen(file, "wb");
        if (!f)
            return false;
        std::fprintf(f, "P6\n%d %d\n255\n", w_, h_);
        for (uint32_t p : px_) {
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, f);
        }
        return std::fclose(f) == 0;
    }

private:
    void Decode(XImage* img)
    {
        px_.resize(static_cast<size_t>(w_) * h_);
        const bool direct = img->bits_per_pixel == 32 && img->red_mask == 0xff0000 && img->green_mask == 0xff00 &&
                            img->blue_mask == 0xff && img->byte_order == LSBFirst;
        for (int y = 0; y < h_; ++y) {
            if (direct) {
                std::memcpy(&px_[static_cast<size_t>(y) * w_], img->data + static_cast<size_t>(y) * img->bytes_per_line,
                            4 * static_cast<size_t>(w_));
                continue;
            }
            for (int x = 0; x < w_; ++x) {
                unsigned long p = XGetPixel(img, x, y);
                px_[static_cast<size_t>(y) * w_ + x] = Channel(p, img->red_mask) << 16 |
                                                       Channel(p, img->green_mask) << 8 | Channel(p, img->blue_mask);
            }
        }
        for (uint32_t& p : px_)
            p &= 0xffffff;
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
    int w_ = 0, h_ = 0;
    XImage* img_ = nullptr;
    XShmSegmentInfo shm_{};
    std::vector<uint32_t> px_;
};

bool ShowsArticleOne(const ScreenGrabber& s)
{
    const uint32_t sky = 0xa6caf0, yellow = 0xffff00;
    int stripTop = -1, stripBottom = -1, x0 = s.Width(), x1 = -1;
    for (int y = 0; y < s.Height(); ++y) {
        int n = 0, first = -1, last = -1;
        for (int x = 0; x < s.Width(); ++x)
            if (s.At(x, y) == sky) {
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
            yellowAbove += s.At(x, y) == yellow;
    if (yellowAbove < 50)
        return false;
    long dark = 0;
    for (int y = stripBottom + 1; y < std::min(s.Height(), stripBottom + 121); ++y)
        for (int x = x0; x <= x1; ++x) {
            uint32_t p = s.At(x, y);
            dark += (p >> 16) < 96 && ((p >> 8) & 0xff) < 96 && (p & 0xff) < 96;
        }
    return dark >= 300;
}

// Dark pixels in the white text area (from the first row with at least 600 white pixels, across
// that row's width, for ROWS rows or to the bottom when ROWS is 0); -1 when there is no such row.
long DarkInTextArea(const ScreenGrabber& s, int rows)
{
    const uint32_t white = 0xffffff;
    for (int y = 0; y < s.Height(); ++y) {
        int n = 0, x0 = -1, x1 = -1;
        for (int x = 0; x < s.Width(); ++x)
            if (s.At(x, y) == white) {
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
            for (int x = x0; x <= x1; ++x) {
                uint32_t p = s.At(x, yy);
                dark += (p >> 16) < 96 && ((p >> 8) & 0xff) < 96 && (p & 0xff) < 96;
            }
        return dark;
    }
    return -1;
}

long minDark = 300;

bool ShowsEditText(const ScreenGrabber& s) { return DarkInTextArea(s, 120) >= 300; }

bool ShowsText(const ScreenGrabber& s) { return DarkInTextArea(s, 0) >= minDark; }

long VmRssKb(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    const char* frameFile = nullptr;
    bool (*shows)(const ScreenGrabber&) = ShowsArticleOne;
    bool settle = false, usage = false;
    int first = 1;
    for (; first < argc && argv[first][0] == '-' && argv[first][1] && !argv[first][2]; ++first) {
        const char flag = argv[first][1];
        if (flag == 'c') {
            settle = true;
            continue;
        }
        if (first + 1 >= argc || (flag != 'o' && flag != 'k' && flag != 'd')) {
            usage = true;
            break;
        }
        const char* value = argv[++first];
        if (flag == 'o')
            frameFile = value;
        else if (flag == 'd')
            minDark = std::atol(value);
        else if (std::strcmp(value, "edit") == 0)
            shows = ShowsEditText;
        else if (std::strcmp(value, "text") == 0)
            shows = ShowsText;
        else
            usage = usage || std::strcmp(value, "reader") != 0;
    }
    if (usage || argc <= first) {
        std::fputs("usage: firstframe [-o FRAME.ppm] [-k reader|text|edit] [-d DARK] [-c] PROGRAM [ARG...]\n", stderr);
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy)
        Die("cannot open the display");
    ScreenGrabber screen(dpy);

    // A frame left over from an earlier run would be measured as this one's.
    for (double until = NowMs() + 5000;; usleep(20000)) {
        screen.Grab();
        if (!shows(screen))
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

    double shown = -1;
    long rss = -1;
    while (NowMs() - start < 20000) {
        screen.Grab();
        if (shows(screen)) {
            shown = NowMs() - start;
            rss = VmRssKb(pid);
            break;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid)
            Die("the program ended before showing its first frame");
    }
    long settled = -1;
    if (shown >= 0 && settle) {
        if (frameFile && !screen.SavePpm(frameFile))
            Die("cannot write the frame");
        usleep(1500000);
        screen.Grab();
        settled = DarkInTextArea(screen, 0);
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (shown < 0)
        Die("no such frame within 20 s");
    if (!settle && frameFile && !screen.SavePpm(frameFile))
        Die("cannot write the frame");
    if (settle)
        std::printf("%.1f %ld %ld\n", shown, rss, settled);
    else
        std::printf("%.1f %ld\n", shown, rss);
    return 0;
}
