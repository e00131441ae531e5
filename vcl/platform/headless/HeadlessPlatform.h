#pragma once
// A platform without a desktop, for tests and tools: deterministic metrics and screen, peers that
// only remember their state, and a record of every message box and open request. Input is
// synthetic: Click, Type and Resize act as a user would, through the same sinks as a real platform,
// and each then runs the flush the layer asked for, as a real loop does before it paints.
#include "../Platform.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vcl::platform::headless {

class HeadlessPlatform;

class HeadlessPeer : public Peer {
public:
    HeadlessPeer(HeadlessPlatform& platform, ControlState state, HeadlessPeer* parent, PeerSink& sink,
                 NativeHandle handle);
    ~HeadlessPeer() override;

    void Update(const ControlState& state, unsigned changed) override;
    NativeHandle Handle() const override { return handle_; }
    bool ReadText(AnsiString& out) const override;
    bool HoldsText() const override { return state_.kind == PeerKind::Memo; }
    void Show(TWindowState state) override;
    void TakeFocus() override;

    const ControlState& State() const { return state_; }
    HeadlessPeer* Parent() const { return parent_; }
    PeerSink& Sink() const { return sink_; }
    // Visible itself and every parent up to a shown form.
    bool Shown() const;
    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s) { windowState_ = s; }
    // What the user has typed replaces the text the program gave.
    void SetLiveText(const AnsiString& text) { liveText_ = text; hasLiveText_ = true; }
    // How often the program sent each part of the state.
    int TextUpdates() const { return textUpdates_; }
    int BoundsUpdates() const { return boundsUpdates_; }

private:
    HeadlessPlatform& platform_;
    ControlState state_;
    HeadlessPeer* parent_; // not owned
    PeerSink& sink_;
    NativeHandle handle_;
    bool formShown_ = false;
    TWindowState windowState_ = wsNormal;
    AnsiString liveText_;
    bool hasLiveText_ = false;
    int textUpdates_ = 0;
    int boundsUpdates_ = 0;
};

struct MessageBoxRecord {
    NativeHandle owner;
    AnsiString caption;
    AnsiString text;
    MessageIcon icon;
};

struct AccessibilityRecord {
    AccessibleNode* node; // not owned; may be gone by the time a test reads the record
    AccessibleChange change;
};

// Stands where an assistive technology's bridge would: records what the layer announces.
class HeadlessAccessibility : public AccessibilityBridge {
public:
    void Changed(AccessibleNode& node, AccessibleChange change) override { records.push_back({&node, change}); }
    std::vector<AccessibilityRecord> records;
};

struct ShellOpenRecord {
    NativeHandle owner;
    std::string operation;
    std::string file;
    bool parametersNull;
    bool directoryNull;
    int showCommand;
};

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // The metrics: every character is |height| / 2 pixels wide (one more when bold), and a line
    // is |height| * 5 / 4 pixels high, integer division.
    TSize TextExtent(const FontSpec& font, std::string_view text) override;
    TSize ScreenSize() override { return screen; }
    int ScreenPixelsPerInch() override { return pixelsPerInch; }
    // A normal window has a frame of FrameBorder on each side and a caption of FrameCaption;
    // a maximised one covers the screen but for its caption.
    TSize ClientSizeFor(const TRect& normalBounds, TWindowState state) override;
    std::unique_ptr<Peer> CreatePeer(ControlState&& state, Peer* parent, PeerSink& sink) override;
    void ShowMessageBox(NativeHandle owner, const AnsiString& caption, const AnsiString& text,
                        MessageIcon icon) override;
    void ShellOpen(const ShellOpenRequest& request) override;
    std::string ExecutablePath() override { return executablePath; }
    int StartupShowCommand() override { return startupShowCommand; }
    // Runs the queued user actions in order; if the program has not quit by then, the user
    // closes the main window.
    void Run() override;
    void Quit() override { quit_ = true; }
    TRGB SystemColor(TColor color) override;
    // The recorder while an assistive technology is said to be listening, else null.
    AccessibilityBridge* Accessibility() override { return assistiveTechnology ? &accessibility : nullptr; }

    static constexpr int FrameBorder = 4;
    static constexpr int FrameCaption = 26;

    TSize screen{1280, 1024};
    int pixelsPerInch = 120;
    std::string executablePath = "/usr/local/bin/reader";
    int startupShowCommand = kShowDefault;
    bool assistiveTechnology = false;
    HeadlessAccessibility accessibility;

    // What the user does while the loop runs.
    void Queue(std::function<void()> action) { actions_.push_back(std::move(action)); }
    // A click on the named control; it must be shown, as a user can only click what they see.
    void Click(const std::string& controlName);
    void Type(const std::string& memoName, const AnsiString& text);
    void Resize(int clientWidth, int clientHeight);
    void CloseMainWindow();
    // A click into a text area: it takes the focus, as a real text area does, and says so.
    void ClickInto(const std::string& memoName);
    // Tab (backward: Shift+Tab) pressed with the focus where it is now (on the form if none).
    void PressTab(bool backward = false);
    // The peer that was last told to take the focus (the form's, or a memo's); null before any.
    HeadlessPeer* Focused() const { return focused_; }
    // Runs the flush the layer asked for, if any: what the loop does between input and paint.
    void RunLoopTurn() { FlushIfRequested(); }
    // The user waits a moment: one piece of the idle work the layer asked for, if any, as a real
    // loop does when nothing else is waiting; true while more is left.
    bool IdleTurn()
    {
        RunIdleTurn();
        FlushIfRequested();
        return IdleRequested();
    }
    // The user waits until the program has nothing left to do; returns the pieces it took.
    int WaitUntilIdle()
    {
        int pieces = 0;
        while (IdleRequested()) {
            IdleTurn();
            ++pieces;
        }
        return pieces;
    }

    HeadlessPeer* Find(const std::string& controlName) const; // null if it has no peer
    HeadlessPeer* FindByHandle(NativeHandle handle) const;
    HeadlessPeer* MainWindow() const { return mainWindow_; }
    int PeersCreated() const { return peersCreated_; }
    int Measurements() const { return measurements_; }
    bool Quitted() const { return quit_; }

    std::vector<MessageBoxRecord> messageBoxes;
    int mostBoxesOpen = 0; // message boxes up at once, at most
    std::vector<ShellOpenRecord> openRequests;

private:
    friend class HeadlessPeer;
    std::map<NativeHandle, HeadlessPeer*> peers_; // not owned
    std::deque<std::function<void()>> actions_;
    HeadlessPeer* mainWindow_ = nullptr; // not owned
    HeadlessPeer* focused_ = nullptr;    // not owned
    NativeHandle nextHandle_ = 0x1000;
    int peersCreated_ = 0;
    int boxesOpen_ = 0;
    int measurements_ = 0;
    bool quit_ = false;
};

} // namespace vcl::platform::headless
