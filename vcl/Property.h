#pragma once
// Properties in the classic style: `Label1->Caption = "x"` calls the setter, reading calls the
// getter. A property is a member that knows its object; it has no state of its own.
#include <utility>

namespace vcl {

template <class C, class T, T (C::*Get)() const, void (C::*Set)(T)>
class Property {
public:
    explicit Property(C* self) : self_(self) {}
    Property(const Property&) = delete;
    Property& operator=(const Property& other) { return *this = static_cast<T>(other); }

    operator T() const { return (self_->*Get)(); }
    T operator()() const { return (self_->*Get)(); }
    Property& operator=(T value)
    {
        (self_->*Set)(std::move(value));
        return *this;
    }

private:
    C* self_; // the object the property belongs to, not owned
};

// Read-only.
template <class C, class T, T (C::*Get)() const>
class ReadProperty {
public:
    explicit ReadProperty(C* self) : self_(self) {}
    ReadProperty(const ReadProperty&) = delete;
    ReadProperty& operator=(const ReadProperty&) = delete;
    operator T() const { return (self_->*Get)(); }
    T operator()() const { return (self_->*Get)(); }

private:
    C* self_; // not owned
};

} // namespace vcl
