#include "TabSheet.h"
#include "ClassInfo.h"

#include "PageControl.h"

namespace vcl {

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner)
{
    align_ = alClient;
    visible_ = false;
}

TPageControl* TTabSheet::PageControl() const { return dynamic_cast<TPageControl*>(GetParent()); }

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
