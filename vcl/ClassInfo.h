#pragma once
// What the form reader knows of a class: its name, how to make one, and its table of property
// names to setters. A class's table holds its own properties; the base's are found through base.
#include "Component.h"
#include "DfmParser.h"

#include <string>
#include <vector>

namespace vcl {

class TForm;
class FormBinding;

// The reader's position while it applies one property, for messages and for binding handlers.
struct LoadContext {
    const std::string& source;
    std::string path;         // "Form1.Panel1.Label3"
    std::string propertyName; // "Font.Height"
    TForm& form;
    const FormBinding& binding;

    [[noreturn]] void Fail(const dfm::Position& pos, const std::string& message) const;
};

using PropertySetter = void (*)(TComponent& target, const dfm::Value& value, LoadContext& context);

struct PropertyInfo {
    const char* name;
    PropertySetter set;
};

struct ClassInfo {
    const char* name;
    const ClassInfo* base;
    TComponent* (*create)(TComponent* owner); // null if a description cannot make one
    std::vector<PropertyInfo> properties;

    const PropertyInfo* FindProperty(const std::string& property) const;
};

// Whether info is base or a class derived from it.
bool InheritsFrom(const ClassInfo& info, const ClassInfo& base);

// The classes a description may name, by name (case-insensitive).
const ClassInfo* FindClass(const std::string& name);

// Value conversions; each fails with the value's position and what was expected.
int AsInt(const dfm::Value& v, LoadContext& x);
// An integer from lowest to highest, both included.
int AsIntIn(const dfm::Value& v, LoadContext& x, int lowest, int highest);
// Positions, sizes and font heights, up to MaxCoordinate either way.
inline int AsCoordinate(const dfm::Value& v, LoadContext& x) { return AsIntIn(v, x, -MaxCoordinate, MaxCoordinate); }
bool AsBool(const dfm::Value& v, LoadContext& x);
const std::string& AsString(const dfm::Value& v, LoadContext& x);
TColor AsColor(const dfm::Value& v, LoadContext& x);
TCursor AsCursor(const dfm::Value& v, LoadContext& x);
int AsCharset(const dfm::Value& v, LoadContext& x);
TFontStyles AsFontStyles(const dfm::Value& v, LoadContext& x);
std::vector<std::string> AsStrings(const dfm::Value& v, LoadContext& x);
const std::string& AsBytes(const dfm::Value& v, LoadContext& x);
TNotifyEvent AsHandler(const dfm::Value& v, LoadContext& x);

struct EnumName {
    const char* name;
    int value;
};
int AsEnum(const dfm::Value& v, LoadContext& x, const EnumName* names, int count);
template <class E, int N>
E AsEnum(const dfm::Value& v, LoadContext& x, const EnumName (&names)[N])
{
    return static_cast<E>(AsEnum(v, x, names, N));
}

template <class C>
TComponent* Create(TComponent* owner)
{
    return new C(owner);
}

} // namespace vcl

// One row of a property table: `o` is the object as the class, `v` the value, `x` the context.
#define VCL_PROPERTY(Class, Name, ...)                                                        \
    vcl::PropertyInfo                                                                         \
    {                                                                                         \
        Name, [](vcl::TComponent& c_, const vcl::dfm::Value& v, vcl::LoadContext& x) {        \
            auto& o = static_cast<Class&>(c_);                                                \
            (void)v;                                                                          \
            (void)x;                                                                          \
            __VA_ARGS__;                                                                      \
        }                                                                                     \
    }
