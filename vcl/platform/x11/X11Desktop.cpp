/*
 * Carries out what the platform asks of the desktop: it starts helper programs, finds the program
 * file, supplies colours and caret timing, and shows message boxes and hints. Hints run on the
 * event loop: PointerEnteredHint notes the owner and starts a timer, whose callback shows the hint
 * and starts a second timer to conceal it, with hintTimer_ holding the pending one. DismissHint
 * stops this but keeps the owner, so entering the same owner again shows nothing until ForgetHint
 * has cleared it.
 */
#include "X11Desktop.h"

#include "../Cp1252.h"
#include "X11Display.h"
#include "X11EventLoop.h"
#include "X11Hint.h"
#include "X11Input.h"
#include "X11MessageBox.h"
#include "X11Platform.h"
#include "X11XSettings.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <map>
#include <vector>

namespace vcl::platform::x11 {

namespace {

// Starts program with one argument, detached: a child that forks the program and exits at once,
// so the program has no parent to wait for it and leaves no zombie, and the GUI waits only for
// that first child.
void StartDetached(const char* program, const std::string& argument)
{
    // The argument is copied before the fork, so the code here allocates nothing in the children.
    // execvp wants a writable array that ends in a null pointer.
    std::vector<char> arg(argument.begin(), argument.end());
    arg.push_back('\0');
    char* argv[] = {const_cast<char*>(program), arg.data(), nullptr};
    pid_t child = fork();
    if (child == 0) {
        if (fork() == 0) {
            // The program reads and writes /dev/null instead of the GUI's own streams; if that
            // cannot be opened, it keeps the inherited ones.
            int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
                dup2(null, 2);
            }
            // In a session of its own the program has no controlling terminal, so a Ctrl+C meant
            // for the GUI does not reach it.
            setsid();
            execvp(program, argv);
        }
        // The first child comes here right after its fork, the second only when execvp fails.
        // _exit skips the exit handlers and the stdio buffers copied from the GUI, which would
        // otherwise run and be flushed a second time.
        _exit(0);
    }
    // A signal may interrupt the wait, which then starts again; a failed fork leaves no child to
    // wait for.
    if (child > 0)
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
}

} // namespace

X11Desktop::X11Desktop(X11Platform& platform) : platform_(platform) {}

X11Desktop::~X11Desktop() = default;

void X11Desktop::ShellOpen(const ShellOpenRequest& request)
{
    std::string target = Cp1252ToUtf8(request.file);
    // rfind from position 0 can match only at the start, so this is a prefix test, and one that
    // minds case.
    StartDetached(target.rfind("mailto:", 0) == 0 ? "xdg-email" : "xdg-open", target);
}

std::string X11Desktop::ExecutablePath()
{
    std::vector<char> buffer(PATH_MAX + 1);
    ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return std::string();
    // readlink writes no terminating zero, so the path's length comes from n.
    return Utf8ToCp1252(std::string_view(buffer.data(), static_cast<size_t>(n)));
}

TRGB X11Desktop::SystemColor(TColor color) const
{
    // Only the low byte chooses, so 0x80000005 and 5 both give white. Numbers without a case, such
    // as 15 or 22, share the default grey.
    switch (static_cast<std::uint32_t>(color) & 0xFFu) {
    case 0: return TRGB{212, 208, 200};  // clScrollBar
    case 1: return TRGB{58, 110, 165};   // clBackground
    case 2: return TRGB{10, 36, 106};    // clActiveCaption
    case 3: return TRGB{128, 128, 128};  // clInactiveCaption
    case 4: return TRGB{212, 208, 200};  // clMenu
    case 5: return TRGB{255, 255, 255};  // clWindow
    case 6: return TRGB{0, 0, 0};        // clWindowFrame
    case 7: return TRGB{0, 0, 0};        // clMenuText
    case 8: return TRGB{0, 0, 0};        // clWindowText
    case 9: return TRGB{255, 255, 255};  // clCaptionText
    case 12: return TRGB{128, 128, 128}; // clAppWorkSpace
    case 13: return TRGB{10, 36, 106};   // clHighlight
    case 14: return TRGB{255, 255, 255}; // clHighlightText
    case 16: return TRGB{128, 128, 128}; // clBtnShadow
    case 17: return TRGB{128, 128, 128}; // clGrayText
    case 18: return TRGB{0, 0, 0};       // clBtnText
    case 20: return TRGB{255, 255, 255}; // clBtnHighlight
    case 21: return TRGB{64, 64, 64};    // cl3DDkShadow
    case 23: return TRGB{0, 0, 0};       // clInfoText
    case 24: return TRGB{255, 255, 225}; // clInfoBk
    default: return TRGB{212, 208, 200}; // clBtnFace, borders, cl3DLight
    }
}

X11Desktop::CaretBlink X11Desktop::CaretBlinking()
{
    if (caretKnown_)
        return caret_;
    // Set before the query, so whatever comes of it is final. The early returns below leave caret_
    // at its zeros, a steady caret.
    caretKnown_ = true;
    X11Display& server = platform_.Server();
    Display* d = server.XDisplay();
    // A settings manager owns the selection named after its screen, _XSETTINGS_S0 for screen 0,
    // and keeps the settings in a property of the owning window.
    std::string selection = "_XSETTINGS_S" + std::to_string(server.XScreen());
    Window manager = XGetSelectionOwner(d, XInternAtom(d, selection.c_str(), False));
    if (!manager)
        return caret_;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::string bytes;
    Atom property = server.AtomOf(atom_XSETTINGS_SETTINGS);
    // The length counts 32-bit units, so 0x40000 reads up to 1 MB.
    if (XGetWindowProperty(d, manager, property, 0, 0x40000, False, property, &type, &format, &items, &after, &data) ==
            Success &&
        data && format == 8)
        bytes.assign(reinterpret_cast<const char*>(data), items);
    if (data)
        XFree(data);
    std::map<std::string, int> settings = XSettingsIntegers(bytes);
    auto value = [&settings](const char* name, int otherwise) {
        auto it = settings.find(name);
        return it == settings.end() ? otherwise : it->second;
    };
    if (value("Net/CursorBlink", 1) == 0)
        return caret_;
    // The setting is a whole cycle, shown and hidden: 1200 gives a half period of 600 ms. The
    // timeout below is in seconds, so 10 becomes 10000 ms.
    int cycle = value("Net/CursorBlinkTime", 1200);
    if (cycle < 100)
        return caret_;
    caret_.halfPeriodMs = cycle / 2;
    caret_.timeoutMs = std::max(0, value("Gtk/CursorBlinkTimeout", 10)) * 1000;
    return caret_;
}

void X11Desktop::ShowMessageBox(NativeHandle owner, const AnsiString& caption, const AnsiString& text,
                                MessageIcon icon)
{
    // Also cancels a pending hint, whose timer could otherwise fire over the box while Run keeps
    // the loop going.
    DismissHint();
    X11MessageBox box(platform_, static_cast<Window>(owner), caption, text, icon);
    X11Input& input = platform_.Input();
    // Begun only once the box is made, so a constructor that throws leaves nothing to undo. From
    // here both ways out call EndModal, or the input would stay modal.
    input.BeginModal();
    try {
        box.Run();
    } catch (...) {
        input.EndModal();
        throw;
    }
    input.EndModal();
}

void X11Desktop::PointerEnteredHint(const X11Peer* owner, const AnsiString& hint)
{
    // Entering the same owner again neither restarts the pause nor takes up a changed text.
    if (owner == hintOwner_)
        return;
    ForgetHint(hintOwner_);
    hintOwner_ = owner;
    hintText_ = hint;
    X11EventLoop& loop = platform_.Loop();
    hintTimer_ = loop.AddTimer(platform_.hintPauseMs, [this, &loop] {
        // This timer has fired, so its id is dropped before DismissHint could cancel it.
        hintTimer_ = 0;
        if (!hint_)
            hint_ = std::make_unique<X11Hint>(platform_);
        // The pointer's position is read now, after the pause, so the hint appears where the
        // pointer has got to and not where it entered.
        hint_->Appear(hintText_, platform_.Input().PointerRootX(), platform_.Input().PointerRootY());
        hintTimer_ = loop.AddTimer(platform_.hintHidePauseMs, [this] {
            hintTimer_ = 0;
            if (hint_)
                hint_->Conceal();
        });
    });
}

void X11Desktop::ForgetHint(const void* owner)
{
    // A late call for a former owner must not take down the next one's hint. The pointer is
    // compared but not followed, so owner may already be destroyed.
    if (!owner || owner != hintOwner_)
        return;
    DismissHint();
    hintOwner_ = nullptr;
}

void X11Desktop::DismissHint()
{
    if (hintTimer_)
        platform_.Loop().CancelTimer(hintTimer_);
    hintTimer_ = 0;
    if (hint_)
        hint_->Conceal();
}

} // namespace vcl::platform::x11
