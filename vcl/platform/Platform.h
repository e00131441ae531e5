#pragma once
// The seam between the toolkit layer and a real (or headless) desktop.
//
// The layer decides, the platform draws: every rectangle, font and colour is computed in the layer
// and handed down in a ControlState; a platform only makes native objects for it, paints them and
// reports input back through the control's PeerSink. A platform never sees a control class.
//
// Events, one convention for every sink method: a platform reports input by calling a PeerSink
// method from its own callback and returns. The sink runs the layer's reaction (a handler, a
// state change) and never lets an exception out (the layer reports it); it never lays out, makes
// peers or moves the focus itself: it asks for a flush (Platform::RequestFlush), and the loop
// calls LoopClient::FlushWork before it next paints, outside every input handler. A sink call
// may destroy the peer that made it, so a platform must not touch the peer after the call
// returns unless it checks first.
//
// Policy is the layer's: which control has the focus, what Tab does, what happens to an
// exception. Peers get small verbs (TakeFocus) and report what the user did.
#include "Accessibility.h"
#include "PlatformTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vcl::platform {

enum class PeerKind { Form, Panel, Label, PageControl, TabSheet, Memo, StaticText, Shape };

// What one control looks like now. Only the fields of its kind matter.
struct ControlState {
    PeerKind kind = PeerKind::Panel;
    std::string name;       // the control's name, for diagnostics and tests
    TRect bounds;           // in the parent's client coordinates (a form: its normal rectangle on screen)
    bool visible = true;
    AnsiString text;        // caption, or the whole text of a memo
    TColor color = clBtnFace;
    FontSpec font;
    TCursor cursor = crDefault;
    AnsiString hint;
    bool showHint = false;
    TAlignment alignment = taLeftJustify;
    bool transparent = false;                   // Label: paints no background
    bool wordWrap = true;                       // Memo
    TScrollStyle scrollBars = ssNone;           // Memo
    TBorderStyle borderStyle = bsSingle;        // Memo
    bool readOnly = false;                      // Memo
    bool wantTabs = false;                      // Memo: Tab types a tab character (else the sink hears it)
    TBevelCut bevelOuter = bvNone;              // Panel
    TBevelCut bevelInner = bvNone;              // Panel
    int bevelWidth = 1;                         // Panel
    TStaticBorderStyle staticBorder = sbsNone;  // StaticText
    TBevelKind bevelKind = bkNone;              // StaticText
    TColor brushColor = clWhite;                // Shape
    TColor penColor = clBlack;                  // Shape
    int penWidth = 1;                           // Shape
    TShapeType shape = stRectangle;             // Shape
    TWindowState windowState = wsNormal;        // Form
    std::string iconData;                       // Form: the bytes of a .ico file, or empty
};

// Bits of Peer::Update's mask: which groups of ControlState changed.
enum ChangeBits : unsigned {
    chBounds = 1u << 0,
    chVisible = 1u << 1,
    chText = 1u << 2,
    chColor = 1u << 3,
    chFont = 1u << 4,
    chLook = 1u << 5, // cursor, hint, alignment, borders, bevels, shape, window state, icon
    chAll = ~0u,
};

// How a control hears about input on its peer. Implemented by the layer.
class PeerSink {
public:
    virtual void PeerClicked() = 0;
    // A form's client area got a new size (the user or the window manager resized it).
    virtual void PeerResized(int clientWidth, int clientHeight) = 0;
    // The user asked to close a form (the close box, Alt+F4, the window manager).
    virtual void PeerCloseRequested() = 0;
    // A form's window state changed (maximised, restored, minimised).
    virtual void PeerWindowStateChanged(TWindowState state) = 0;
    // The user put the keyboard focus on this peer (a click into a text area).
    virtual void PeerFocused() = 0;
    // Tab (Shift+Tab: backward) was pressed while this peer had the focus and its state does not
    // want tabs. The layer decides where the focus goes; the platform inserts nothing.
    virtual void PeerTabPressed(bool backward) = 0;
    // The control behind the peer, as assistive technology sees it.
    virtual AccessibleNode& PeerAccessible() = 0;

protected:
    ~PeerSink() = default;
};

using NativeHandle = std::uintptr_t; // HWND on Windows, the X window id on X11, a counter headless

// The native object behind one control. Owned by the control; destroying it removes the native
// object. Peers are made when their control is first shown, already at their final bounds.
class Peer {
public:
    virtual ~Peer() = default;
    virtual void Update(const ControlState& state, unsigned changed) = 0;
    virtual NativeHandle Handle() const = 0;
    // Memo: the text as it is now, with what the user typed. False if the peer holds no text.
    // A memo's peer holds its text from its creation and from each Update that changes it
    // (chText); the layer keeps no copy meanwhile, so the text of any other Update is empty.
    virtual bool ReadText(AnsiString& /*out*/) const { return false; }
    // Whether ReadText answers, without reading the text.
    virtual bool HoldsText() const { return false; }
    // Form only, before Show: the form is about to be shown in the given state, and its
    // controls are not laid out or made yet. A platform whose desktop takes time to take a new
    // window on may open the window now, so that this time and the layout overlap; it must not
    // show anything the controls have not painted.
    virtual void Open(TWindowState /*state*/) {}
    // Form only: make the window appear in the given state. The layer has already laid out and
    // made the peers of every control that shows.
    virtual void Show(TWindowState /*state*/) {}
    // This peer becomes its form's focused control: keys go to it whenever the form has the
    // keyboard focus, and a text area shows its caret then. The layer calls it for peers that
    // can take the focus (a Memo), from FlushWork; the peer does not tell the sink back.
    virtual void TakeFocus() {}
};

// The layer's side of the event loop, installed by the application object.
class LoopClient {
public:
    // Brings layout, peers and focus up to date. A platform's loop calls it after input has been
    // delivered and before it paints, whenever RequestFlush was called since the last time;
    // never from inside an input handler. Never throws.
    virtual void FlushWork() noexcept = 0;
    // Does one bounded piece of the work the layer put off until the program is idle (a text
    // not shown yet), and says whether any is left. A platform's loop calls it while RequestIdle
    // stands, once its first frame is on the screen, and only when no input, timer, flush or
    // paint is waiting, one piece per turn, so that input waits for one piece at most; never
    // from inside an input handler. Never throws.
    virtual bool IdleWork() noexcept { return false; }
    // Reports the exception being handled; a platform calls it inside a catch block of each of
    // its callbacks (paint, timers, window procedures, protocol handlers), then carries on.
    // Never throws.
    virtual void ReportException() noexcept = 0;

protected:
    ~LoopClient() = default;
};

// Show commands a process can be started with: the values of the Windows constants, under names
// of their own so that a platform may include <windows.h>, whose macros have the classic names.
constexpr int kShowNormal = 1;
constexpr int kShowMaximized = 3;
constexpr int kShowMinNoActive = 7;
constexpr int kShowDefault = 10;

enum class MessageIcon { None, Error, Warning, Information };

// The shell's "open" operation with its arguments, as the program issues it.
struct ShellOpenRequest {
    NativeHandle owner = 0;
    std::string operation;   // "open"
    std::string file;        // the target, never absent (an empty target is an empty text)
    const char* parameters = nullptr;
    const char* directory = nullptr;
    int showCommand = kShowNormal;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual TSize ScreenSize() = 0;           // the primary screen, in pixels
    virtual int ScreenPixelsPerInch() = 0;
    // The client size a form of the given normal rectangle gets in the given state, before it is
    // shown: lets the layer lay out once at the final size.
    virtual TSize ClientSizeFor(const TRect& normalBounds, TWindowState state) = 0;
    // One line of text: its width, and the font's full line height (ascent plus descent).
    virtual TSize TextExtent(const FontSpec& font, std::string_view text) = 0;
    // The font's line height alone, as TextExtent gives it: a platform that knows it without
    // loading the font (the form's own font, asked for at start-up to scale by) says so.
    virtual int TextHeight(const FontSpec& font) { return TextExtent(font, "0").cy; }

    // parent is null for a form. A platform may move out of state what its peer holds from then
    // on: a memo's peer that holds its text (HoldsText) may take the text, so that an article is
    // handed on, not copied. What it leaves stays the caller's, also when this throws.
    virtual std::unique_ptr<Peer> CreatePeer(ControlState&& state, Peer* parent, PeerSink& sink) = 0;

    // Modal; returns when the user has dismissed it.
    virtual void ShowMessageBox(NativeHandle owner, const AnsiString& caption, const AnsiString& text,
                                MessageIcon icon) = 0;
    // Fire and forget: the outcome is not reported.
    virtual void ShellOpen(const ShellOpenRequest& request) = 0;

    virtual std::string ExecutablePath() = 0;
    virtual int StartupShowCommand() = 0;

    // Runs the event loop until Quit is called.
    virtual void Run() = 0;
    virtual void Quit() = 0;

    // A system colour (clBtnFace, clWindowText, ...) as the desktop's scheme has it now.
    virtual TRGB SystemColor(TColor color) = 0;

    // The layer has work for the loop: the next turn of the loop, before painting, calls
    // FlushWork. Cheap and idempotent; may be called from anywhere on the GUI thread.
    virtual void RequestFlush() { flushRequested_ = true; }

    // The layer has work for idle time: the loop calls LoopClient::IdleWork when it has nothing
    // else to do, until it says none is left. Then nothing runs while nothing happens.
    void RequestIdle() { idleRequested_ = true; }
    bool IdleRequested() const { return idleRequested_; }
    // For the loops: one piece of the idle work, if the layer asked for it.
    void RunIdleTurn() noexcept
    {
        if (!idleRequested_)
            return;
        idleRequested_ = loopClient_ && loopClient_->IdleWork();
    }

    // The accessibility interface while an assistive technology can be listening, else null
    // (the layer then announces nothing). A platform looks for one when its first form is made
    // and may connect later, when one appears.
    virtual AccessibilityBridge* Accessibility() { return nullptr; }

    void SetLoopClient(LoopClient* client) { loopClient_ = client; } // not owned
    LoopClient* GetLoopClient() const { return loopClient_; }
    // For the loops: runs the flush if one was requested.
    void FlushIfRequested() noexcept
    {
        if (!flushRequested_)
            return;
        flushRequested_ = false;
        if (loopClient_)
            loopClient_->FlushWork();
    }
    bool FlushRequested() const { return flushRequested_; }
    // For every platform callback: runs work and hands whatever it throws to the report.
    template <class F>
    void Guard(F&& work) noexcept
    {
        try {
            work();
        } catch (...) {
            ReportCurrentException();
        }
    }
    // Inside a catch block: the exception goes to the loop client's report (or nowhere).
    void ReportCurrentException() noexcept
    {
        if (loopClient_)
            loopClient_->ReportException();
    }

    // Hint timing, as the application object sets it before the loop runs.
    int hintPauseMs = 500;
    int hintHidePauseMs = 2500;

protected:
    LoopClient* loopClient_ = nullptr; // not owned: the application object
    bool flushRequested_ = false;
    bool idleRequested_ = false;
};

// Called by a platform just before it paints a form; null unless a test
// build sets it (a paint that throws reaches the report, and the loop goes on).
extern void (*PaintProbe)();
// Set by a test build of the Linux program: every frame paints the whole form and copies all of
// it to the window, nothing moved in the back pixmap; the reference that its frames of scrolled
// and partly painted text are checked against.
extern bool PaintWhole;

// The platform the program runs on. Set once by the entry (or a test) before any control exists.
Platform& Current();
Platform* Installed(); // the same, or null before Install
void Install(Platform* platform); // not owned

TRGB ColorToRGB(Platform& platform, TColor color);

} // namespace vcl::platform
