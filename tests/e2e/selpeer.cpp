// selpeer: other programs on the X selections, for the end-to-end tests: many requestors at once,
// one that stops asking in the middle of an INCR transfer, one that goes away in the middle, and
// a MULTIPLE request.
//
//   selpeer fetch K SELECTION TARGET OUTDIR [SECONDS]
//       K requestors ask for SELECTION as TARGET at the same moment and take INCR transfers;
//       each result goes to OUTDIR/N.bin. Prints "N complete BYTES" or "N incomplete BYTES"
//       per requestor once all are done or SECONDS (10) have passed; exit 0 only if all
//       completed.
//   selpeer stall SELECTION TARGET SECONDS
//       starts an INCR transfer and takes its first piece, leaving the property in place (so
//       the owner waits), for SECONDS; then deletes it, asking for the next piece, and waits up
//       to 2 s for it. Prints "stalled BYTES" (the first piece) when it starts to wait, then
//       "resumed BYTES" (the next piece came) or "dropped" (the owner had given up on it).
//   selpeer vanish SELECTION TARGET
//       starts an INCR transfer, takes its first piece, leaves the property in place and ends
//       (its window goes with its connection). Prints "vanished BYTES".
//   selpeer offer SELECTION BYTES ANNOUNCED [SECONDS]
//       owns SELECTION with BYTES of text and answers the first UTF8_STRING request by INCR,
//       announcing ANNOUNCED bytes (a lower bound, which a hostile owner may understate), in
//       pieces of 256 KiB. Prints "owning" once it owns the selection, then how the transfer
//       ended: "sent BYTES", "requestor gone after BYTES" (its window destroyed or a BadWindow)
//       or "stalled after BYTES" (no piece asked for in 5 s); exit 1 if nobody asked within
//       SECONDS (30).
//   selpeer multiple SELECTION TARGET...
//       one MULTIPLE request for the targets; prints per target "TARGET TYPE BYTES", or
//       "TARGET refused" where the owner replaced the pair's property with None. Exit 1 if the
//       whole request was refused.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

double NowMs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

[[noreturn]] void Die(const std::string& message)
{
    std::fprintf(stderr, "selpeer: %s\n", message.c_str());
    std::exit(2);
}

int Usage()
{
    std::fputs("usage: selpeer fetch K SELECTION TARGET OUTDIR [SECONDS] | stall SELECTION TARGET SECONDS |\n"
               "       vanish SELECTION TARGET | offer SELECTION BYTES ANNOUNCED [SECONDS] |\n"
               "       multiple SELECTION TARGET...\n",
               stderr);
    return 2;
}

Atom A(Display* d, const char* name) { return XInternAtom(d, name, False); }

// Waits for the next event or until the deadline; false when the deadline passed.
bool NextEvent(Display* d, XEvent& e, double deadline)
{
    while (!XPending(d)) {
        double left = deadline - NowMs();
        if (left <= 0)
            return false;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, static_cast<int>(left) + 1);
    }
    XNextEvent(d, &e);
    return true;
}

// The whole property, deleted after reading when asked.
bool ReadProperty(Display* d, Window w, Atom property, bool remove, Atom& type, std::string& bytes)
{
    bytes.clear();
    long offset = 0;
    for (;;) {
        Atom actual = None;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(d, w, property, offset, 1 << 20, False, AnyPropertyType, &actual, &format, &n, &after,
                               &data) != Success)
            return false;
        type = actual;
        // Xlib hands format 32 as longs; the offset counts the property's own 32-bit units.
        size_t unit = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
        if (data) {
            bytes.append(reinterpret_cast<char*>(data), n * unit);
            XFree(data);
        }
        if (actual == None || after == 0)
            break;
        if (n * static_cast<size_t>(format / 8) % 4 != 0)
            return false; // a read of whole units always ends on one
        offset += static_cast<long>(n * static_cast<size_t>(format / 8) / 4);
    }
    if (remove)
        XDeleteProperty(d, w, property);
    return true;
}

struct Requestor {
    Window window = 0;
    enum { Waiting, Incr, Done, Failed } state = Waiting;
    std::string data;
};

int Fetch(Display* d, int k, Atom selection, Atom target, const std::string& outdir, double seconds)
{
    Window root = DefaultRootWindow(d);
    Atom property = A(d, "SELPEER_DATA"), incr = A(d, "INCR");
    std::vector<Requestor> rs(static_cast<size_t>(k));
    for (Requestor& r : rs) {
        r.window = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(d, r.window, PropertyChangeMask);
    }
    // A server time for the requests: a property change on the first window.
    XChangeProperty(d, rs[0].window, property, XA_STRING, 8, PropModeReplace, nullptr, 0);
    XEvent e;
    Time now = CurrentTime;
    double deadline = NowMs() + seconds * 1000;
    while (now == CurrentTime && NextEvent(d, e, deadline))
        if (e.type == PropertyNotify)
            now = e.xproperty.time;
    XDeleteProperty(d, rs[0].window, property);
    for (Requestor& r : rs)
        XConvertSelection(d, selection, target, property, r.window, now);
    XFlush(d);
    auto find = [&](Window w) -> Requestor* {
        for (Requestor& r : rs)
            if (r.window == w)
                return &r;
        return nullptr;
    };
    auto pending = [&] {
        for (const Requestor& r : rs)
            if (r.state == Requestor::Waiting || r.state == Requestor::Incr)
                return true;
        return false;
    };
    while (pending() && NextEvent(d, e, deadline)) {
        if (e.type == SelectionNotify) {
            Requestor* r = find(e.xselection.requestor);
            if (!r || r->state != Requestor::Waiting)
                continue;
            if (e.xselection.property == None) {
                r->state = Requestor::Failed;
                continue;
            }
            Atom type = None;
            std::string bytes;
            ReadProperty(d, r->window, property, true, type, bytes);
            if (type == incr) {
                r->state = Requestor::Incr; // deleting the property asked for the first piece
            } else {
                r->data = bytes;
                r->state = Requestor::Done;
            }
        } else if (e.type == PropertyNotify && e.xproperty.state == PropertyNewValue &&
                   e.xproperty.atom == property) {
            Requestor* r = find(e.xproperty.window);
            if (!r || r->state != Requestor::Incr)
                continue;
            Atom type = None;
            std::string bytes;
            ReadProperty(d, r->window, property, true, type, bytes);
            if (bytes.empty())
                r->state = Requestor::Done;
            else
                r->data += bytes;
        }
        XFlush(d);
    }
    int complete = 0;
    for (size_t i = 0; i < rs.size(); ++i) {
        const Requestor& r = rs[i];
        bool done = r.state == Requestor::Done;
        complete += done;
        std::printf("%zu %s %zu\n", i + 1, done ? "complete" : "incomplete", r.data.size());
        std::string file = outdir + "/" + std::to_string(i + 1) + ".bin";
        if (FILE* f = std::fopen(file.c_str(), "wb")) {
            std::fwrite(r.data.data(), 1, r.data.size(), f);
            std::fclose(f);
        }
    }
    return complete == k ? 0 : 1;
}

// Starts an INCR transfer on a window of its own and takes the first piece without deleting
// it; false (with a message) if the owner did not answer by INCR.
bool FirstPiece(Display* d, Window w, Atom selection, Atom target, Atom property, std::string& got)
{
    Atom incr = A(d, "INCR");
    XSelectInput(d, w, PropertyChangeMask);
    XConvertSelection(d, selection, target, property, w, CurrentTime);
    XFlush(d);
    XEvent e;
    double deadline = NowMs() + 10000;
    bool incrStarted = false;
    while (NextEvent(d, e, deadline)) {
        Atom type = None;
        std::string bytes;
        if (e.type == SelectionNotify && !incrStarted) {
            if (e.xselection.property == None || !ReadProperty(d, w, property, false, type, bytes) || type != incr) {
                std::fprintf(stderr, "selpeer: the owner did not answer by INCR\n");
                return false;
            }
            incrStarted = true;
            XDeleteProperty(d, w, property); // asks for the first piece
            XFlush(d);
        } else if (incrStarted && e.type == PropertyNotify && e.xproperty.state == PropertyNewValue &&
                   e.xproperty.atom == property) {
            // Left in place: the owner waits for its deletion.
            ReadProperty(d, w, property, false, type, got);
            return true;
        }
    }
    std::fprintf(stderr, "selpeer: no first piece within 10 s\n");
    return false;
}

int Stall(Display* d, Atom selection, Atom target, double seconds)
{
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    Atom property = A(d, "SELPEER_DATA");
    std::string got;
    if (!FirstPiece(d, w, selection, target, property, got))
        return 1;
    std::printf("stalled %zu\n", got.size());
    std::fflush(stdout);
    XEvent e;
    double until = NowMs() + seconds * 1000;
    while (NextEvent(d, e, until)) {
    }
    XDeleteProperty(d, w, property);
    XFlush(d);
    double deadline = NowMs() + 2000;
    while (NextEvent(d, e, deadline)) {
        if (e.type == PropertyNotify && e.xproperty.state == PropertyNewValue && e.xproperty.atom == property) {
            Atom type = None;
            std::string next;
            ReadProperty(d, w, property, true, type, next);
            std::printf("resumed %zu\n", next.size());
            return 0;
        }
    }
    std::puts("dropped");
    return 0;
}

int Vanish(Display* d, Atom selection, Atom target)
{
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    std::string got;
    if (!FirstPiece(d, w, selection, target, A(d, "SELPEER_DATA"), got))
        return 1;
    std::printf("vanished %zu\n", got.size());
    XCloseDisplay(d);
    return 0;
}

bool badWindow = false;

int NoteBadWindow(Display*, XErrorEvent* e)
{
    if (e->error_code == BadWindow)
        badWindow = true;
    return 0;
}

int Offer(Display* d, Atom selection, std::size_t bytes, std::size_t announced, double seconds)
{
    const Atom utf8 = A(d, "UTF8_STRING"), targets = A(d, "TARGETS"), incr = A(d, "INCR");
    const std::size_t piece = 256 * 1024;
    std::string text;
    text.reserve(bytes);
    while (text.size() < bytes)
        text += "A line of the text that is far too large to paste.\n";
    text.resize(bytes);
    XSetErrorHandler(NoteBadWindow);
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d, selection, w, CurrentTime);
    if (XGetSelectionOwner(d, selection) != w)
        Die("could not own the selection");
    std::puts("owning");
    std::fflush(stdout);
    Window requestor = None;
    Atom property = None;
    std::size_t sent = 0;
    bool ended = false; // the empty piece is written
    XEvent e;
    double deadline = NowMs() + seconds * 1000;
    while (NextEvent(d, e, deadline)) {
        if (e.type == SelectionRequest && requestor == None) {
            const XSelectionRequestEvent& r = e.xselectionrequest;
            XSelectionEvent reply{};
            reply.type = SelectionNotify;
            reply.requestor = r.requestor;
            reply.selection = r.selection;
            reply.target = r.target;
            reply.time = r.time;
            reply.property = r.property;
            if (r.target == targets) {
                Atom list[] = {targets, utf8};
                XChangeProperty(d, r.requestor, r.property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(list), 2);
            } else if (r.target == utf8) {
                requestor = r.requestor;
                property = r.property;
                XSelectInput(d, requestor, PropertyChangeMask | StructureNotifyMask);
                long size = static_cast<long>(announced);
                XChangeProperty(d, requestor, property, incr, 32, PropModeReplace,
                                reinterpret_cast<unsigned char*>(&size), 1);
            } else {
                reply.property = None;
            }
            XSendEvent(d, r.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
            XSync(d, False);
            if (requestor != None)
                deadline = NowMs() + 5000;
        } else if (e.type == PropertyNotify && e.xproperty.window == requestor && e.xproperty.atom == property &&
                   e.xproperty.state == PropertyDelete) {
            if (ended) {
                std::printf("sent %zu\n", sent);
                return 0;
            }
            std::size_t n = std::min(piece, text.size() - sent);
            XChangeProperty(d, requestor, property, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(text.data() + sent), static_cast<int>(n));
            XSync(d, False);
            if (badWindow)
                break;
            sent += n;
            ended = n == 0;
            deadline = NowMs() + 5000;
        } else if (e.type == DestroyNotify && e.xdestroywindow.window == requestor) {
            break;
        }
        if (badWindow)
            break;
    }
    if (requestor == None) {
        std::puts("nobody asked");
        return 1;
    }
    if (badWindow || NowMs() < deadline)
        std::printf("requestor gone after %zu\n", sent);
    else
        std::printf("stalled after %zu\n", sent);
    return 0;
}

int Multiple(Display* d, Atom selection, const std::vector<Atom>& targets, const std::vector<std::string>& names)
{
    Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    Atom pairsProperty = A(d, "SELPEER_PAIRS");
    std::vector<long> pairs;
    std::vector<Atom> properties;
    for (size_t i = 0; i < targets.size(); ++i) {
        Atom p = A(d, ("SELPEER_P" + std::to_string(i)).c_str());
        properties.push_back(p);
        pairs.push_back(static_cast<long>(targets[i]));
        pairs.push_back(static_cast<long>(p));
    }
    XChangeProperty(d, w, pairsProperty, A(d, "ATOM_PAIR"), 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(pairs.data()), static_cast<int>(pairs.size()));
    XConvertSelection(d, selection, A(d, "MULTIPLE"), pairsProperty, w, CurrentTime);
    XFlush(d);
    XEvent e;
    double deadline = NowMs() + 10000;
    while (NextEvent(d, e, deadline)) {
        if (e.type != SelectionNotify)
            continue;
        if (e.xselection.property == None) {
            std::puts("refused");
            return 1;
        }
        if (e.xselection.property != pairsProperty) {
            std::puts("the answer names another property than the request's");
            return 1;
        }
        Atom type = None;
        std::string bytes;
        ReadProperty(d, w, pairsProperty, false, type, bytes);
        const long* answer = reinterpret_cast<const long*>(bytes.data());
        size_t count = bytes.size() / sizeof(long);
        for (size_t i = 0; i < targets.size(); ++i) {
            Atom p = 2 * i + 1 < count ? static_cast<Atom>(answer[2 * i + 1]) : None;
            if (p == None) {
                std::printf("%s refused\n", names[i].c_str());
                continue;
            }
            Atom t = None;
            std::string value;
            ReadProperty(d, w, properties[i], true, t, value);
            char* typeName = t ? XGetAtomName(d, t) : nullptr;
            std::printf("%s %s %zu\n", names[i].c_str(), typeName ? typeName : "None", value.size());
            if (typeName)
                XFree(typeName);
        }
        return 0;
    }
    Die("no answer to MULTIPLE within 10 s");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    std::string cmd = argv[1];
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        Die("cannot open the display");
    if (cmd == "fetch" && (argc == 6 || argc == 7)) {
        int k = std::atoi(argv[2]);
        if (k < 1 || k > 1000)
            return Usage();
        return Fetch(d, k, A(d, argv[3]), A(d, argv[4]), argv[5], argc == 7 ? std::atof(argv[6]) : 10.0);
    }
    if (cmd == "stall" && argc == 5)
        return Stall(d, A(d, argv[2]), A(d, argv[3]), std::atof(argv[4]));
    if (cmd == "offer" && (argc == 5 || argc == 6))
        return Offer(d, A(d, argv[2]), std::strtoul(argv[3], nullptr, 10), std::strtoul(argv[4], nullptr, 10),
                     argc == 6 ? std::atof(argv[5]) : 30.0);
    if (cmd == "vanish" && argc == 4)
        return Vanish(d, A(d, argv[2]), A(d, argv[3]));
    if (cmd == "multiple" && argc >= 4) {
        std::vector<Atom> targets;
        std::vector<std::string> names;
        for (int i = 3; i < argc; ++i) {
            targets.push_back(A(d, argv[i]));
            names.push_back(argv[i]);
        }
        return Multiple(d, A(d, argv[2]), targets, names);
    }
    return Usage();
}
