/*
 * Implements one page of a page control: how it starts out, how it finds its place among the
 * pages, and what it tells assistive technology. The parent link is the only tie to the page
 * control. Index and selected state are worked out from it on each call, so there is no stored
 * copy to keep in step.
 */
#include "TabSheet.h"
#include "ClassInfo.h"

#include "PageControl.h"

namespace vcl {

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner)
{
    align_ = alClient;
    visible_ = false;
}

TPageControl* TTabSheet::PageControl() const
{
    return parent_ && parent_->Kind() == platform::PeerKind::PageControl ? static_cast<TPageControl*>(parent_)
                                                                          : nullptr;
}

int TTabSheet::PageIndex() const
{
    TPageControl* pc = PageControl();
    if (!pc)
        return -1;
    for (int i = 0; i < pc->PageCount(); ++i)
        if (pc->Pages(i) == this)
            return i;
    return -1;
}

AnsiString TTabSheet::AccName() const
{
    if (!accessibleName_.empty() || tabVisible_)
        return TWinControl::AccName();
    const TControl* only = nullptr;
    int memos = 0;
    for (const TControl* c : controls_)
        if (c->Kind() == platform::PeerKind::Memo) {
            only = c;
            ++memos;
        }
    // A single memo among the direct children lends the page its name, provided it has one; with
    // none or several, the inherited name stands.
    if (memos == 1 && !only->GetAccessibleName().empty())
        return only->GetAccessibleName();
    return TWinControl::AccName();
}

unsigned TTabSheet::AccStates() const
{
    unsigned s = TWinControl::AccStates() | platform::asSelectable;
    if (const TPageControl* pc = PageControl(); pc && pc->GetActivePage() == this)
        s |= platform::asSelected;
    return s;
}

const ClassInfo& TTabSheet::Info()
{
    static const ClassInfo info{
        "TTabSheet",
        &TControl::Info(),
        &Create<TTabSheet>,
        {
            VCL_PROPERTY(TTabSheet, "Caption", o.SetCaption(AsString(v, x))),
            VCL_PROPERTY(TTabSheet, "TabVisible", o.SetTabVisible(AsBool(v, x))),
        },
    };
    return info;
}

} // namespace vcl
