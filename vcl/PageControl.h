#pragma once
#include "WinControl.h"

#include <vector>

namespace vcl {

class TTabSheet;

// A stack of pages of which at most one shows. Pages are its TTabSheet children, in the order
// they were added.
class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* AOwner);
    const char* ClassName() const override { return "TPageControl"; }
    static const ClassInfo& Info();

    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int index) const;
    TTabSheet* GetActivePage() const { return active_; }
    void SetActivePage(TTabSheet* page);
    // -1 when no page shows. An index outside the pages shows none.
    int GetActivePageIndex() const;
    void SetActivePageIndex(int index);

    Property<TPageControl, TTabSheet*, &TPageControl::GetActivePage, &TPageControl::SetActivePage> ActivePage{this};
    Property<TPageControl, int, &TPageControl::GetActivePageIndex, &TPageControl::SetActivePageIndex> ActivePageIndex{this};

    platform::PeerKind Kind() const override { return platform::PeerKind::PageControl; }
    platform::AccessibleRole AccRole() const override { return platform::AccessibleRole::PageTabList; }
    TRect ClientRect() const override;

    // The frame a page control draws around its pages, in pixels, on every side.
    static constexpr int FrameWidth = 4;

protected:
    void ChildrenChanged() override;
    bool AlignsWhenHidden(const TControl* child) const override;

private:
    std::vector<TTabSheet*> pages_; // not owned
    TTabSheet* active_ = nullptr;   // not owned
};

} // namespace vcl
