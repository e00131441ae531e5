#pragma once
#include "WinControl.h"

namespace vcl {

class TPageControl;

// One page of a page control; it fills the page control's page area and shows only while it is
// the active page.
class TTabSheet : public TWinControl {
public:
    explicit TTabSheet(TComponent* AOwner);
    const char* ClassName() const override { return "TTabSheet"; }
    static const ClassInfo& Info();

    TPageControl* PageControl() const;
    int PageIndex() const;
    bool GetTabVisible() const { return tabVisible_; }
    void SetTabVisible(bool v) { tabVisible_ = v; }

    Property<TTabSheet, bool, &TTabSheet::GetTabVisible, &TTabSheet::SetTabVisible> TabVisible{this};

    platform::PeerKind Kind() const override { return platform::PeerKind::TabSheet; }
    platform::AccessibleRole AccRole() const override { return platform::AccessibleRole::Page; }
    // A page whose tab never shows is named by what it holds: its one text area's name (the
    // article), else its caption.
    AnsiString AccName() const override;
    unsigned AccStates() const override;

private:
    bool tabVisible_ = true;
};

} // namespace vcl
