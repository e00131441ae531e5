/*
 * Replays construction data into a form by running a cursor once, front to back, over the number
 * code. Root reads the form, Properties the settings of one object and Children the nested objects
 * by recursion, handing what they decode to a FormBuilder. They share the cursor and a running
 * line number, so every read must happen in exactly the order the data was written.
 * TForm::LoadDescription starts this through the data's build function, then scales the form and
 * marks its layout for renewal.
 */
#include "FormData.h"

#include "ClassInfo.h"
#include "Form.h"
#include "FormBuilder.h"

#include <cstring>

namespace vcl {

// Walks from the class towards its bases, taking off the size of each list it passes. With 4
// properties in the class, index 5 becomes 1, the second property of its base.
const PropertyInfo* PropertyAt(const ClassInfo& info, std::size_t index)
{
    for (const ClassInfo* c = &info; c; c = c->base) {
        if (index < c->properties.size())
            return &c->properties[index];
        index -= c->properties.size();
    }
    return nullptr;
}

namespace {

// The data is made by the build from a description it checked, so it is read without checks of
// its own.
class Replay {
public:
    Replay(const FormData& data, FormBuilder& build) : data_(data), at_(data.code), build_(build) {}

    void Root()
    {
        const std::string className = String();
        const std::string name = String();
        const dfm::Position pos = Position();
        LoadContext x = build_.Root(name, className, pos);
        Properties(build_.Form(), TForm::Info(), x);
        Children(&build_.Form(), x.path);
        build_.Finish(pos, x);
    }

private:
    void Children(TWinControl* parent, const std::string& parentPath)
    {
        // An object's child count is read even when it made no container: the count is in the data
        // and must be consumed for the cursor to reach the next object.
        const FormClasses classes = DescribableClasses();
        for (std::size_t n = Number(); n > 0; --n) {
            const ClassInfo& info = *classes.items[Number()];
            const std::string name = String();
            const dfm::Position pos = Position();
            LoadContext x{build_.Source(), parentPath + "." + name, "", build_.Form(), build_.Binding()};
            TComponent* made = build_.Make(info, info.name, name, parent, pos, x);
            Properties(*made, info, x);
            TControl* control = made->AsControl();
            Children(control ? control->AsWinControl() : nullptr, x.path);
        }
    }

    void Properties(TComponent& target, const ClassInfo& info, LoadContext& x)
    {
        for (std::size_t n = Number(); n > 0; --n) {
            const PropertyInfo& property = *PropertyAt(info, Number());
            build_.Set(target, property, property.name, Value(), x);
        }
    }

    dfm::Value Value()
    {
        dfm::Value v;
        v.kind = static_cast<dfm::Value::Kind>(Number());
        v.pos = Position();
        switch (v.kind) {
        case dfm::Value::Kind::Integer: {
            const std::uint64_t zigzag = Number();
            // Undoes zigzag, where the lowest bit is the sign: 4 gives 2, while 3 gives 1 with all
            // bits flipped, which is -2.
            v.integer = static_cast<long long>(zigzag >> 1 ^ (0 - (zigzag & 1)));
            break;
        }
        case dfm::Value::Kind::Float: {
            // Put together by shifts, so the result does not depend on the byte order of the
            // machine.
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits |= static_cast<std::uint64_t>(*at_++) << (8 * i);
            std::memcpy(&v.real, &bits, sizeof v.real);
            break;
        }
        case dfm::Value::Kind::String:
        case dfm::Value::Kind::Identifier:
            v.text = String();
            break;
        case dfm::Value::Kind::Binary:
            v.bytes = String();
            break;
        case dfm::Value::Kind::Set:
            for (std::size_t n = Number(); n > 0; --n)
                v.names.push_back(String());
            break;
        case dfm::Value::Kind::List:
            for (std::size_t n = Number(); n > 0; --n)
                v.items.push_back(Value());
            break;
        }
        return v;
    }

    std::uint64_t Number()
    {
        // Seven bits a byte, lowest first, with the top bit set while more follow: 0xAC 0x02 gives
        // 44 + (2 << 7) = 300.
        std::uint64_t n = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = *at_++;
            n |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                return n;
        }
    }

    std::string String()
    {
        // Read in a statement of its own, because the order in which function arguments are
        // evaluated is not fixed and the offset precedes the length.
        const std::size_t offset = Number();
        return std::string(data_.pool + offset, Number());
    }

    dfm::Position Position()
    {
        line_ += static_cast<int>(Number());
        return {line_, static_cast<int>(Number())};
    }

    const FormData& data_;
    const std::uint8_t* at_;
    FormBuilder& build_;
    int line_ = 0;
};

} // namespace

void TForm::LoadDescription(const FormData& data, const std::string& sourceName, const FormBinding& binding)
{
    data.build(*this, data, sourceName, binding);
    ScaleForDensity();
    layoutDirty_ = true;
}

void BuildFromData(TForm& form, const FormData& data, const std::string& source, const FormBinding& binding)
{
    FormBuilder build(form, source, binding);
    Replay(data, build).Root();
}

} // namespace vcl
