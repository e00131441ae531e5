#include "FormDataWriter.h"

#include "ClassInfo.h"
#include "Form.h"
#include "FormData.h"
#include "FormReader.h"

#include <cstring>
#include <stdexcept>

namespace formc {

using namespace vcl;

namespace {

std::size_t ClassIndex(const std::string& className)
{
    const FormClasses classes = DescribableClasses();
    for (std::size_t i = 0; i < classes.count; ++i)
        if (SameText(classes.items[i]->name, className))
            return i;
    throw std::logic_error("no class " + className);
}

std::size_t PropertyIndex(const ClassInfo& info, const std::string& name)
{
    const PropertyInfo* wanted = info.FindProperty(name);
    for (std::size_t i = 0; const PropertyInfo* p = PropertyAt(info, i); ++i)
        if (p == wanted)
            return i;
    throw std::logic_error(std::string("no property ") + name + " of " + info.name);
}

std::string ByteLines(const std::string& bytes)
{
    static const char Hex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out += i % 16 ? " " : "    ";
        out += "0x";
        out += Hex[b >> 4];
        out += Hex[b & 15];
        out += i % 16 == 15 || i + 1 == bytes.size() ? ",\n" : ",";
    }
    return out;
}

// Printable ASCII as it is, every other byte as a three-digit octal escape (which no digit
// after it can extend), in lines of about 72 bytes.
std::string StringLines(const std::string& bytes)
{
    std::string out = "    \"";
    std::size_t width = 0;
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (width >= 72) {
            out += "\"\n    \"";
            width = 0;
        }
        if (b == '"' || b == '\\') {
            out += '\\';
            out += c;
        } else if (b >= 0x20 && b < 0x7F && b != '?') {
            out += c;
        } else {
            out += '\\';
            out += static_cast<char>('0' + (b >> 6));
            out += static_cast<char>('0' + ((b >> 3) & 7));
            out += static_cast<char>('0' + (b & 7));
        }
        ++width;
    }
    return out + "\"";
}

} // namespace

FormDataWriter::FormDataWriter(const dfm::Object& root)
{
    String(root.className);
    Object(root, TForm::Info());
}

void FormDataWriter::Object(const dfm::Object& object, const ClassInfo& info)
{
    String(object.name);
    Position(object.pos);
    Number(object.properties.size());
    for (const dfm::Property& p : object.properties) {
        Number(PropertyIndex(info, p.name));
        Value(p.value);
    }
    Number(object.children.size());
    for (const dfm::Object& child : object.children) {
        const std::size_t index = ClassIndex(child.className);
        Number(index);
        Object(child, *DescribableClasses().items[index]);
    }
}

void FormDataWriter::Value(const dfm::Value& v)
{
    Number(static_cast<std::uint64_t>(v.kind));
    Position(v.pos);
    switch (v.kind) {
    case dfm::Value::Kind::Integer: {
        const auto n = static_cast<std::uint64_t>(v.integer);
        Number((n << 1) ^ (v.integer < 0 ? ~std::uint64_t(0) : 0));
        break;
    }
    case dfm::Value::Kind::Float: {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v.real, sizeof bits);
        for (int i = 0; i < 8; ++i)
            code_ += static_cast<char>((bits >> (8 * i)) & 0xFF);
        break;
    }
    case dfm::Value::Kind::String:
    case dfm::Value::Kind::Identifier:
        String(v.text);
        break;
    case dfm::Value::Kind::Binary:
        String(v.bytes);
        break;
    case dfm::Value::Kind::Set:
        Number(v.names.size());
        for (const std::string& name : v.names)
            String(name);
        break;
    case dfm::Value::Kind::List:
        Number(v.items.size());
        for (const dfm::Value& item : v.items)
            Value(item);
        break;
    }
}

void FormDataWriter::Number(std::uint64_t n)
{
    for (; n >= 0x80; n >>= 7)
        code_ += static_cast<char>((n & 0x7F) | 0x80);
    code_ += static_cast<char>(n);
}

void FormDataWriter::String(const std::string& s)
{
    auto found = pooled_.find(s);
    if (found == pooled_.end()) {
        found = pooled_.emplace(s, pool_.size()).first;
        pool_ += s;
    }
    Number(found->second);
    Number(s.size());
}

void FormDataWriter::Position(const dfm::Position& pos)
{
    if (pos.line < line_)
        throw std::logic_error("positions out of order");
    Number(static_cast<std::uint64_t>(pos.line - line_));
    Number(static_cast<std::uint64_t>(pos.column));
    line_ = pos.line;
}

std::string FormDataWriter::CppSource(const std::string& symbol, const std::string& source) const
{
    std::string text = "// Generated from " + source + " by formc; do not edit.\n";
    text += "#include \"FormData.h\"\n\nnamespace {\n\n";
    text += "const std::uint8_t kCode[] = {\n" + ByteLines(code_) + "};\n\n";
    text += "const char kPool[] =\n" + StringLines(pool_) + ";\n\n} // namespace\n\n";
    text += "extern const vcl::FormData " + symbol + " = {vcl::BuildFromData, kCode, sizeof kCode, kPool, sizeof kPool - 1};\n";
    return text;
}

} // namespace formc
