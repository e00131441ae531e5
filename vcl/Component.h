#pragma once
#include "Exception.h"
#include "platform/PlatformTypes.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TControl;

// The program is built without run-time type information. An object says what it is: AsControl
// here, AsWinControl and AsForm on TControl, which answer as a cast would, even while the object
// is made or destroyed; a control of a class of its own kind (a page control, a tab sheet, a
// memo) is known by its Kind().
class TObject {
public:
    virtual ~TObject() = default;
    virtual const char* ClassName() const = 0;
    // The object as a control, or null.
    virtual TControl* AsControl() { return nullptr; }
};

// An event handler: a closure over the object that handles it, called with the sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    // A component owns the components created with it as owner and destroys them, last created
    // first; a component destroyed earlier removes itself from its owner first.
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    const char* ClassName() const override { return "TComponent"; }

    TComponent* Owner() const { return owner_; }
    const AnsiString& Name() const { return name_; }
    // Names are unique among the components of one owner (case-insensitive, as in the classic
    // toolkit); a clash throws.
    void SetName(const AnsiString& name);
    int ComponentCount() const { return static_cast<int>(components_.size()); }
    TComponent* Components(int index) const;
    TComponent* FindComponent(const AnsiString& name) const;

    int Tag = 0;

private:
    TComponent* owner_;                  // not owned
    std::vector<TComponent*> components_; // owned
    AnsiString name_;
};

// Equal but for the case of ASCII letters (the locale does not matter).
bool SameText(std::string_view a, std::string_view b);

} // namespace vcl
