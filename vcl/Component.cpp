/*
 * Links components to their owners and finds them by name. The constructor enters a component in
 * its owner's list and the destructor takes it out, so that list alone decides what an owner
 * destroys. Names are checked against the same list, without regard to ASCII case.
 */
#include "Component.h"

#include <algorithm>

namespace vcl {

bool SameText(std::string_view a, std::string_view b)
{
    // ASCII letters only, whatever the locale: names and the form's words are ASCII.
    auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](unsigned char x, unsigned char y) {
               return x == y || fold(x) == fold(y);
           });
}

TComponent::TComponent(TComponent* AOwner) : owner_(AOwner)
{
    if (owner_)
        owner_->components_.push_back(this);
}

TComponent::~TComponent()
{
    // The list is read afresh on each turn, as a child's destructor changes it.
    while (!components_.empty()) {
        TComponent* last = components_.back();
        delete last; // removes itself from components_
    }
    if (owner_) {
        auto& siblings = owner_->components_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
}

void TComponent::SetName(const AnsiString& name)
{
    // Unnamed components are exempt, so one owner may have several. Finding itself is no clash:
    // "edit1" may become "Edit1".
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this)
            throw Exception("A component named " + name + " already exists");
    }
    name_ = name;
}

TComponent* TComponent::Components(int index) const
{
    if (index < 0 || index >= ComponentCount())
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    return components_[static_cast<size_t>(index)];
}

TComponent* TComponent::FindComponent(const AnsiString& name) const
{
    for (TComponent* c : components_)
        if (SameText(c->name_, name))
            return c;
    return nullptr;
}

} // namespace vcl
