#include "PageControl.h"
#include "ClassInfo.h"

#include "TabSheet.h"

#include <algorithm>

namespace vcl {

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner)
{
    SetRawBounds(Bounds(0, 0, 289, 193));
}

TTabSheet* TPageControl::Pages(int index) const
{
    if (index < 0 || index >= PageCount())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    return pages_[static_cast<size_t>(index)];
}

void TPageControl::ChildrenChanged()
{
    pages_.clear();
    for (int i = 0; i < ControlCount(); ++i)
        if (TControl* c = Controls(i); c->Kind() == platform::PeerKind::TabSheet)
            pages_.push_back(static_cast<TTabSheet*>(c));
    if (active_ && std::find(pages_.begin(), pages_.end(), active_) == pages_.end())
        active_ = nullptr;
}

bool TPageControl::AlignsWhenHidden(const TControl* child) const
{
    return child->Kind() == platform::PeerKind::TabSheet;
}

int TPageControl::GetActivePageIndex() const
{
    auto it = std::find(pages_.begin(), pages_.end(), active_);
    return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

void TPageControl::SetActivePageIndex(int index)
{
    SetActivePage(index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr);
}

void TPageControl::SetActivePage(TTabSheet* page)
{
    if (page && page->GetParent() != this)
        throw Exception("The page " + page->Name() + " does not belong to " + Name());
    if (page == active_)
        return;
    // Show the new page before hiding the old one, so the area never flashes empty.
    TTabSheet* old = active_;
    active_ = page;
    if (page)
        page->SetVisible(true);
    if (old)
        old->SetVisible(false);
    if (old)
        old->Announce(platform::AccessibleChange::Selected);
    if (page)
        page->Announce(platform::AccessibleChange::Selected);
    // The new page's native widgets are made, at their final size, and the focus moves to its
    // text area when the loop next flushes, after the event that chose it.
}

TRect TPageControl::ClientRect() const
{
    TRect r = TWinControl::ClientRect();
    r.Left += FrameWidth;
    r.Top += FrameWidth;
    r.Right -= FrameWidth;
    r.Bottom -= FrameWidth;
    return r;
}

const ClassInfo& TPageControl::Info()
{
    static const ClassInfo info{"TPageControl", &TControl::Info(), &Create<TPageControl>, {}};
    return info;
}

} // namespace vcl
