/*
 * Implements the control that holds other controls and passes layout, peers, colour, font and
 * scale down the tree through its child list. Layout is lazy: AlignControls finishes the visible
 * subtree and flags hidden containers, and AlignPending completes those when bounds beneath them
 * are needed. Handle forces the same work early, for a caller that needs a native object at once.
 */
#include "WinControl.h"

#include "Application.h"
#include "Form.h"

#include <algorithm>

namespace vcl {

namespace {
// Insertion sort, which keeps the order of equals: the lists are one parent's few controls, and
// std::stable_sort's buffered merging is 3 KB of code and unwind tables for each of its two uses
// here in the Windows program.
template <class Before>
void SortStable(std::vector<TControl*>& list, Before before)
{
    for (size_t i = 1; i < list.size(); ++i) {
        TControl* c = list[i];
        size_t j = i;
        // The test is strict, so an element stops behind its equals. With keys 30, 10, 10 the
        // second moves ahead of 30, and the third passes 30 but stops at the first 10.
        for (; j > 0 && before(c, list[j - 1]); --j)
            list[j] = list[j - 1];
        list[j] = c;
    }
}
} // namespace

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl()
{
    while (!controls_.empty())
        delete controls_.back(); // leaves controls_ and its owner's list
}

TControl* TWinControl::Controls(int index) const
{
    if (index < 0 || index >= ControlCount())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    return controls_[static_cast<size_t>(index)];
}

platform::NativeHandle TWinControl::Handle()
{
    if (!peer_) {
        // Layout comes first so that the peer is made at its final bounds, and the parent's peer
        // comes before this one, which is made under it. The second test of peer_ covers the case
        // that one of these steps already made it.
        if (TForm* f = RootForm())
            f->EnsureLayout();
        if (parent_)
            parent_->Handle();
        if (!peer_)
            CreatePeerNow();
    }
    return peer_->Handle();
}

TRect TWinControl::ClientRect() const { return TRect{0, 0, RawBounds().Width(), RawBounds().Height()}; }


void TWinControl::AlignControls()
{
    // Cleared before the work starts, so an AlignPending call reached during this layout does not
    // begin it again.
    alignPending_ = false;
    for (TControl* c : controls_) {
        TSize s;
        if (c->AutoSizeExtent(s)) {
            TRect r = c->RawBounds();
            c->SetRawBounds(Bounds(r.Left, r.Top, s.cx, s.cy));
        }
    }
    // Each aligned child takes a strip off area and the next gets what is left, so top and bottom
    // span the full width and the sides fit between them. In 200 by 100, a top child 20 high gets
    // 200 by 20, a left child 50 wide then gets 50 by 80 at (0, 20), and a client child gets 150
    // by 80 at (50, 20).
    TRect area = ClientRect();
    for (TAlign a : {alTop, alBottom, alLeft, alRight, alClient}) {
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->align_ == a && (c->visible_ || AlignsWhenHidden(c)))
                list.push_back(c);
        // Aligned controls keep the order of their stored positions; ties keep insertion order.
        auto key = [a](const TControl* c) {
            TRect r = c->RawBounds();
            switch (a) {
            case alTop: return r.Top;
            // Negated so that the lowest child is placed first and takes the edge: bottoms 90 and
            // 100 give keys -90 and -100, and 100 sorts ahead.
            case alBottom: return -r.Bottom;
            case alLeft: return r.Left;
            case alRight: return -r.Right;
            default: return 0;
            }
        };
        SortStable(list, [&](const TControl* x, const TControl* y) { return key(x) < key(y); });
        for (TControl* c : list) {
            TRect r = c->RawBounds();
            switch (a) {
            case alTop:
                c->SetRawBounds(Bounds(area.Left, area.Top, area.Width(), r.Height()));
                area.Top += r.Height();
                break;
            case alBottom:
                c->SetRawBounds(Bounds(area.Left, area.Bottom - r.Height(), area.Width(), r.Height()));
                area.Bottom -= r.Height();
                break;
            case alLeft:
                c->SetRawBounds(Bounds(area.Left, area.Top, r.Width(), area.Height()));
                area.Left += r.Width();
                break;
            case alRight:
                c->SetRawBounds(Bounds(area.Right - r.Width(), area.Top, r.Width(), area.Height()));
                area.Right -= r.Width();
                break;
            default:
                // The strips may have used up more than there was, so a negative size becomes 0.
                // The area is not reduced here: several client children get the same rectangle.
                c->SetRawBounds(Bounds(area.Left, area.Top, std::max(0, area.Width()),
                                       std::max(0, area.Height())));
                break;
            }
        }
    }
    // Runs only after all children are placed, because a child's own layout starts from its
    // ClientRect and so needs its new size.
    for (TControl* c : controls_)
        if (TWinControl* w = c->AsWinControl()) {
            if (w->visible_)
                w->AlignControls();
            else
                w->alignPending_ = true;
        }
}

void TWinControl::AlignPending(const TControl* c)
{
    // Outermost first, without a list: every read of a control's bounds comes here.
    TWinControl* parent = c->parent_;
    if (!parent)
        return;
    // Laying out an outer container can flag a hidden one inside it, so the parent's flag is
    // tested only after the recursion returns.
    AlignPending(parent);
    if (parent->alignPending_)
        parent->AlignControls();
}

bool TWinControl::DeferredStep()
{
    // Stops at the first child that did something, which keeps one call to one piece of work.
    for (TControl* c : controls_)
        if (TWinControl* w = c->AsWinControl(); w && w->DeferredStep())
            return true;
    return false;
}

void TWinControl::SetFocus()
{
    if (TForm* form = RootForm())
        form->SetActiveControl(this);
}

bool TWinControl::Focused() const
{
    TForm* form = RootForm();
    return form && form->GetActiveControl() == this;
}

void TWinControl::PeerFocused()
{
    Application->Dispatch([this] {
        if (TForm* form = RootForm())
            form->FocusTakenBy(this);
    });
}

unsigned TWinControl::AccStates() const
{
    unsigned s = TControl::AccStates();
    if (AcceptsFocus())
        s |= platform::asFocusable;
    if (Focused())
        s |= platform::asFocused;
    return s;
}

std::vector<TControl*> TWinControl::AccReadingOrder() const
{
    std::vector<TControl*> order = controls_;
    bool aligned = std::all_of(order.begin(), order.end(), [](const TControl* c) { return c->GetAlign() != alNone; });
    if (aligned)
        SortStable(order, [](const TControl* a, const TControl* b) {
            return a->GetTop() != b->GetTop() ? a->GetTop() < b->GetTop() : a->GetLeft() < b->GetLeft();
        });
    return order;
}

platform::AccessibleNode* TWinControl::AccChild(int index) const
{
    if (index < 0 || index >= ControlCount())
        return nullptr;
    // The index counts in reading order, so child 0 here need not be Controls(0). The list is a
    // temporary, but it holds pointers, so the node returned outlives it.
    return &AccReadingOrder()[static_cast<size_t>(index)]->Accessible();
}

void TWinControl::SetColor(TColor v)
{
    TControl::SetColor(v);
    for (TControl* c : controls_)
        if (c->parentColor_)
            c->ParentPropertiesChanged();
}

void TWinControl::FontChanged()
{
    TControl::FontChanged();
    for (TControl* c : controls_)
        if (c->parentFont_)
            c->ParentPropertiesChanged();
}

void TWinControl::ParentPropertiesChanged()
{
    TColor before = color_;
    TControl::ParentPropertiesChanged();
    // A control whose colour stayed the same ends the walk here, and its subtree is not visited.
    if (color_ != before)
        for (TControl* c : controls_)
            if (c->parentColor_)
                c->ParentPropertiesChanged();
}

void TWinControl::ChangeScale(int m, int d)
{
    TControl::ChangeScale(m, d);
    for (TControl* c : controls_)
        c->ChangeScale(m, d);
}

void TWinControl::Realize()
{
    TControl::Realize();
    // A child's peer is made under its parent's, so without one there is nothing to build on.
    if (!peer_)
        return;
    for (TControl* c : controls_)
        c->Realize();
}

void TWinControl::DestroyPeers()
{
    // Children give up their peers before this control does, so none is left under a parent peer
    // that is gone.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        (*it)->DestroyPeers();
    TControl::DestroyPeers();
}

} // namespace vcl
