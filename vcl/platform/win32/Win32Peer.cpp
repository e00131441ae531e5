/*
 * Keeps a control's state in step with its native window, or with its parent's painting when it
 * has none. Update stores the new state, moves and shows the window, hands the rest to the kind's
 * Apply, then invalidates and syncs the hint. A message is offered to the keyboard, the mouse and
 * accessibility in turn before it is handled here or by default. Paint draws the background and
 * then the windowless children, which join and leave the parent's windowless_ list themselves in
 * Attach and the destructor.
 */
#include "Win32Peer.h"

#include "Win32Form.h"
#include "Win32Hint.h"
#include "Win32Keyboard.h"
#include "Win32Paint.h"
#include "Win32Platform.h"

#include <algorithm>

namespace vcl::platform::win32 {

namespace {

bool WantsHint(const ControlState& s) { return s.showHint && !s.hint.empty(); }

RECT ToRect(const TRect& r) { return RECT{r.Left, r.Top, r.Right, r.Bottom}; }

} // namespace

Win32Peer::Win32Peer(Win32Platform& platform, const ControlState& state, Win32Peer* parent, PeerSink& sink)
    : Win32Window(platform), state_(state), parent_(parent), sink_(sink)
{
}

Win32Peer::~Win32Peer()
{
    // The helpers are told while hwnd_ and parent_ still hold: RootForm climbs through parent_,
    // and the tooltip is removed by its host window.
    platform_.Access().PeerGone(accessible_);
    platform_.Input().PeerGone(this);
    if (Win32Form* form = RootForm(); form && form != this)
        form->ChildGone(this);
    // Host and id must be the ones SyncHint added with. Several windowless peers share one host
    // window, so their own address tells them apart.
    if (hintAdded_ && HostWindow())
        platform_.Desktop().Hint().Remove(HostWindow(), Windowless() ? reinterpret_cast<UINT_PTR>(this)
                                                           : reinterpret_cast<UINT_PTR>(hwnd_));
    // A child that outlives this peer must not reach into its freed list; without a parent its
    // HostWindow is null and its destructor skips the list.
    for (Win32Peer* child : windowless_)
        child->parent_ = nullptr;
    if (parent_) {
        auto& list = parent_->windowless_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        if (Windowless())
            Invalidate();
    }
    Destroy();
    if (paper_)
        DeleteObject(paper_);
}

bool Win32Peer::Windowless() const { return state_.kind == PeerKind::Label || state_.kind == PeerKind::Shape; }

HWND Win32Peer::HostWindow() const
{
    // Null for a windowless peer whose parent has gone, so callers check before using it.
    if (!Windowless())
        return hwnd_;
    return parent_ ? parent_->hwnd_ : nullptr;
}

Win32Form* Win32Peer::RootForm()
{
    Win32Peer* p = this;
    while (p->parent_)
        p = p->parent_;
    // Null when the topmost peer is not a form, as happens once a destroyed parent has cut its
    // windowless child loose.
    return p->state_.kind == PeerKind::Form ? static_cast<Win32Form*>(p) : nullptr;
}

NativeHandle Win32Peer::Handle() const { return reinterpret_cast<NativeHandle>(HostWindow()); }

void Win32Peer::MakeChild(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                          SystemClass system)
{
    const TRect& b = state_.bounds;
    style |= WS_CHILD | WS_CLIPSIBLINGS | (state_.visible ? WS_VISIBLE : 0);
    // A negative width or height is made 0: bounds from 50 to 40 give a window 0 wide, not -10.
    Make(exStyle, className, text, style, b.Left, b.Top, std::max(0, b.Width()), std::max(0, b.Height()),
         parent_ ? parent_->hwnd_ : nullptr, system);
    // Later siblings go above earlier ones, as the layer stacks them; Wine would put a new
    // child window at the bottom.
    if (hwnd_)
        SetWindowPos(hwnd_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Must follow Make, as the new hwnd_ is both the hint's host and its id; if creation failed,
    // SyncHint returns without adding anything.
    SyncHint();
}

void Win32Peer::Attach()
{
    // The place in this list is the stacking order: Paint goes through it forwards and
    // WindowlessAt backwards, so the last one added is on top for both.
    if (parent_)
        parent_->windowless_.push_back(this);
    Invalidate();
    SyncHint();
}

void Win32Peer::Invalidate()
{
    // A windowless peer marks its bounds in the parent's client area, read from state_ at the time
    // of the call, so a move takes one call before state_ changes and one after.
    if (Windowless()) {
        if (parent_ && parent_->hwnd_) {
            RECT r = ToRect(state_.bounds);
            InvalidateRect(parent_->hwnd_, &r, FALSE);
        }
    } else if (hwnd_) {
        InvalidateRect(hwnd_, nullptr, FALSE);
    }
}

void Win32Peer::Update(const ControlState& state, unsigned changed)
{
    // Windowless and the first Invalidate still read kind and bounds from the moved-from state_,
    // relying on the move to leave those plain values in place. The argument must not be state_
    // itself.
    ControlState before = std::move(state_);
    if (Windowless()) {
        if (changed & (chBounds | chVisible))
            Invalidate(); // where it was
        state_ = state;
        Apply(before, changed);
        // Where it is now. A label moved from x 10-60 to 100-150 thus has both strips repainted.
        Invalidate();
        SyncHint();
        return;
    }
    state_ = state;
    if ((changed & chBounds) && hwnd_ && state_.kind != PeerKind::Form) {
        const TRect& b = state_.bounds;
        SetWindowPos(hwnd_, nullptr, b.Left, b.Top, std::max(0, b.Width()), std::max(0, b.Height()),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // A STATIC wraps its text anew only when it is painted whole.
        if (!OwnClass() && state_.kind != PeerKind::Memo)
            RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    if ((changed & chVisible) && hwnd_ && state_.kind != PeerKind::Form &&
        state_.visible != (IsWindowVisible(hwnd_) != FALSE)) {
        ShowWindow(hwnd_, state_.visible ? SW_SHOWNA : SW_HIDE);
    }
    // Runs once state_ is new and the window has been moved and shown, so a kind can compare
    // before with state_ and use the final size.
    Apply(before, changed);
    if (changed & (chText | chColor | chFont | chLook))
        Invalidate();
    SyncHint();
}

RECT Win32Peer::HintRect() const
{
    if (!Windowless())
        return RECT{};
    // A hidden windowless control gets an empty rectangle, so its hint stays registered but no
    // pointer position falls inside it.
    return state_.visible ? ToRect(state_.bounds) : RECT{};
}

// Brings the tooltip into line with state_. hintAdded_, hintText_ and hintRect_ record what it was
// last told, so an unchanged hint costs no call, and calling this after each update is cheap.
void Win32Peer::SyncHint()
{
    HWND host = HostWindow();
    if (!host)
        return;
    UINT_PTR id = Windowless() ? reinterpret_cast<UINT_PTR>(this) : reinterpret_cast<UINT_PTR>(hwnd_);
    bool wants = WantsHint(state_);
    if (!wants) {
        if (hintAdded_)
            platform_.Desktop().Hint().Remove(host, id);
        hintAdded_ = false;
        return;
    }
    WString text = Wide(state_.hint);
    RECT rect = HintRect();
    if (!hintAdded_) {
        platform_.Desktop().Hint().Add(host, id, Windowless() ? &rect : nullptr, text);
        hintAdded_ = true;
    } else {
        if (text != hintText_)
            platform_.Desktop().Hint().SetText(host, id, text);
        if (Windowless() && !EqualRect(&rect, &hintRect_))
            platform_.Desktop().Hint().SetRect(host, id, rect);
    }
    hintText_ = std::move(text);
    hintRect_ = rect;
}

HBRUSH Win32Peer::PaperBrush()
{
    COLORREF color = Resolve(platform_, state_.color);
    // Compared by resolved colour, so a system colour that now resolves differently also gets a
    // new brush. The peer keeps ownership: callers must not delete the result, and it lasts only
    // until the next change of colour.
    if (!paper_ || color != paperColor_) {
        if (paper_)
            DeleteObject(paper_);
        paper_ = CreateSolidBrush(color);
        paperColor_ = color;
    }
    return paper_;
}

HBRUSH Win32Peer::ControlColors(HDC dc)
{
    SetTextColor(dc, Resolve(platform_, state_.font.color));
    SetBkColor(dc, Resolve(platform_, state_.color));
    SetBkMode(dc, OPAQUE);
    return PaperBrush();
}

Win32Peer* Win32Peer::WindowlessAt(POINT p) const
{
    // Backwards, against the painting order, so that of two overlapping controls the one drawn
    // last is found. PtInRect leaves out the right and bottom edges: bounds from 0 to 10 do not
    // hit at 10.
    for (auto it = windowless_.rbegin(); it != windowless_.rend(); ++it) {
        RECT r = ToRect((*it)->state_.bounds);
        if ((*it)->state_.visible && PtInRect(&r, p))
            return *it;
    }
    return nullptr;
}

LRESULT Win32Peer::OnMessage(UINT msg, WPARAM wp, LPARAM lp)
{
    if (Win32Keyboard::Key(*this, msg, wp))
        return 0; // this may be gone
    LRESULT result = 0;
    if (platform_.Input().Mouse(*this, msg, wp, lp, result))
        return result; // this may be gone
    if (platform_.Access().Message(*this, msg, wp, lp, result))
        return result; // this may be gone
    switch (msg) {
    case WM_ERASEBKGND:
        // Everything is painted in WM_PAINT: a background filled here stayed grey under Wine
        // after page switches.
        if (OwnClass())
            return 1;
        break;
    case WM_PAINT:
        if (OwnClass())
            return Paint();
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        // These messages come to the parent of the native control, with the control's window in
        // lp; the colours are therefore the child's and not this peer's.
        if (Win32Window* w = FromWindow(reinterpret_cast<HWND>(lp)); Win32Peer* child = w ? w->AsPeer() : nullptr)
            return reinterpret_cast<LRESULT>(child->ControlColors(reinterpret_cast<HDC>(wp)));
        break;
    default:
        break;
    }
    return Default(msg, wp, lp);
}

std::vector<RECT> Win32Peer::PaintRects(HDC dc, const RECT& bounds) const
{
    // What is to be painted, as the rectangles of the paint DC's region: a window whose
    // children cover most of it (a page control round its page) has only a thin frame to
    // paint, though the frame's bounding box is the whole window.
    constexpr DWORD kMostRects = 16;
    std::vector<RECT> rects;
    // GetRandomRgn fills a region that already exists. It gives 1 on success, 0 for no region and
    // -1 on error; anything but 1 falls back to the whole bounds.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (region && GetRandomRgn(dc, region, SYSRGN) == 1) {
        // The system region is in screen coordinates.
        POINT origin{0, 0};
        ClientToScreen(hwnd_, &origin);
        OffsetRgn(region, -origin.x, -origin.y);
        // The first call only asks for the size and the second fills the buffer. A region of more
        // than 16 rectangles is painted as its bounding box instead.
        DWORD size = GetRegionData(region, 0, nullptr);
        std::vector<char> data(size);
        auto* header = reinterpret_cast<RGNDATA*>(data.data());
        if (size >= sizeof(RGNDATAHEADER) && GetRegionData(region, size, header) == size &&
            header->rdh.nCount <= kMostRects) {
            const auto* r = reinterpret_cast<const RECT*>(header->Buffer);
            for (DWORD i = 0; i < header->rdh.nCount; ++i) {
                RECT common;
                if (IntersectRect(&common, &r[i], &bounds))
                    rects.push_back(common);
            }
        } else {
            rects.push_back(bounds);
        }
    } else {
        rects.push_back(bounds);
    }
    if (region)
        DeleteObject(region);
    return rects;
}

LRESULT Win32Peer::Paint()
{
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint must run even when there is nothing to draw, since they validate the
    // window; otherwise WM_PAINT would keep coming.
    HDC dc = BeginPaint(hwnd_, &ps);
    if (!IsRectEmpty(&ps.rcPaint)) {
        RECT client;
        GetClientRect(hwnd_, &client);
        HDC memory = CreateCompatibleDC(dc);
        for (const RECT& area : PaintRects(dc, ps.rcPaint)) {
            int w = area.right - area.left, h = area.bottom - area.top;
            // Drawn off screen and copied at once, so a moving highlight does not flicker.
            HDC target = dc;
            // Without a memory DC or bitmap, target stays the window's DC and the same drawing
            // goes straight to the screen.
            HBITMAP bitmap = memory ? CreateCompatibleBitmap(dc, w, h) : nullptr;
            HGDIOBJ before = nullptr;
            if (bitmap) {
                before = SelectObject(memory, bitmap);
                // Lets the painting code keep client coordinates in a bitmap only as large as the
                // area: with an area starting at (40, 30), client point (40, 30) lands on bitmap
                // pixel (0, 0). BitBlt below can therefore name the same corner for both DCs.
                SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
                target = memory;
            }
            PaintBackground(target, client);
            for (Win32Peer* child : windowless_) {
                RECT r = ToRect(child->state_.bounds), common;
                if (child->state_.visible && IntersectRect(&common, &r, &area))
                    child->PaintWindowless(target);
            }
            if (bitmap) {
                BitBlt(dc, area.left, area.top, w, h, memory, area.left, area.top, SRCCOPY);
                // A bitmap cannot be deleted while it is selected into a DC, so the old one goes
                // back first.
                SelectObject(memory, before);
                DeleteObject(bitmap);
            }
        }
        if (memory)
            DeleteDC(memory);
    }
    EndPaint(hwnd_, &ps);
    return 0;
}

} // namespace vcl::platform::win32
