#include "ClassInfo.h"

#include "FormBinding.h"
#include "FormData.h"
#include "Label.h"
#include "Memo.h"
#include "PageControl.h"
#include "Panel.h"
#include "Shape.h"
#include "StaticText.h"
#include "TabSheet.h"

namespace vcl {

const char* ClassInfoName(const ClassInfo& info) { return info.name; }

bool InheritsFrom(const ClassInfo& info, const ClassInfo& base)
{
    for (const ClassInfo* c = &info; c; c = c->base)
        if (c == &base)
            return true;
    return false;
}

void LoadContext::Fail(const dfm::Position& pos, const std::string& message) const
{
    std::string where = source + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": ";
    if (!path.empty())
        where += path + ": ";
    if (!propertyName.empty())
        where += propertyName + ": ";
    throw EFormError(where + message, source, pos.line, pos.column);
}

const PropertyInfo* ClassInfo::FindProperty(const std::string& property) const
{
    for (const ClassInfo* c = this; c; c = c->base)
        for (const PropertyInfo& p : c->properties)
            if (SameText(p.name, property))
                return &p;
    return nullptr;
}

// Construction data names a class by its place in this list, so new classes go at its end.
FormClasses DescribableClasses()
{
    static const ClassInfo* const classes[] = {
        &TPanel::Info(), &TLabel::Info(), &TPageControl::Info(), &TTabSheet::Info(),
        &TMemo::Info(),  &TStaticText::Info(), &TShape::Info(),
    };
    return {classes, sizeof classes / sizeof classes[0]};
}

const ClassInfo* FindClass(const std::string& name)
{
    const FormClasses classes = DescribableClasses();
    for (size_t i = 0; i < classes.count; ++i)
        if (SameText(classes.items[i]->name, name))
            return classes.items[i];
    return nullptr;
}

static const char* KindName(dfm::Value::Kind k)
{
    switch (k) {
    case dfm::Value::Kind::Integer: return "an integer";
    case dfm::Value::Kind::Float: return "a number with a fraction";
    case dfm::Value::Kind::String: return "a string";
    case dfm::Value::Kind::Identifier: return "an identifier";
    case dfm::Value::Kind::Set: return "a set";
    case dfm::Value::Kind::List: return "a list";
    case dfm::Value::Kind::Binary: return "binary data";
    }
    return "a value";
}

[[noreturn]] static void WrongKind(const dfm::Value& v, LoadContext& x, const std::string& expected)
{
    std::string found = KindName(v.kind);
    if (v.kind == dfm::Value::Kind::Identifier)
        found += " '" + v.text + "'";
    x.Fail(v.pos, "expected " + expected + ", found " + found);
}

int AsInt(const dfm::Value& v, LoadContext& x)
{
    if (v.kind != dfm::Value::Kind::Integer)
        WrongKind(v, x, "an integer");
    if (v.integer < -2147483647LL - 1 || v.integer > 2147483647LL)
        x.Fail(v.pos, "the number " + std::to_string(v.integer) + " is out of range");
    return static_cast<int>(v.integer);
}

int AsIntIn(const dfm::Value& v, LoadContext& x, int lowest, int highest)
{
    int n = AsInt(v, x);
    if (n < lowest || n > highest)
        x.Fail(v.pos, "the number " + std::to_string(n) + " is out of range; expected " + std::to_string(lowest) +
                          " to " + std::to_string(highest));
    return n;
}

bool AsBool(const dfm::Value& v, LoadContext& x)
{
    if (v.kind == dfm::Value::Kind::Identifier) {
        if (SameText(v.text, "True"))
            return true;
        if (SameText(v.text, "False"))
            return false;
    }
    WrongKind(v, x, "True or False");
}

const std::string& AsString(const dfm::Value& v, LoadContext& x)
{
    if (v.kind != dfm::Value::Kind::String)
        WrongKind(v, x, "a string");
    return v.text;
}

int AsEnum(const dfm::Value& v, LoadContext& x, const EnumName* names, int count)
{
    if (v.kind == dfm::Value::Kind::Identifier)
        for (int i = 0; i < count; ++i)
            if (SameText(names[i].name, v.text))
                return names[i].value;
    std::string expected = "one of";
    for (int i = 0; i < count; ++i)
        expected += std::string(i ? ", " : " ") + names[i].name;
    WrongKind(v, x, expected);
}

static const EnumName kColors[] = {
    {"clBlack", clBlack},         {"clMaroon", clMaroon},       {"clGreen", clGreen},
    {"clOlive", clOlive},         {"clNavy", clNavy},           {"clPurple", clPurple},
    {"clTeal", clTeal},           {"clGray", clGray},           {"clSilver", clSilver},
    {"clRed", clRed},             {"clLime", clLime},           {"clYellow", clYellow},
    {"clBlue", clBlue},           {"clFuchsia", clFuchsia},     {"clAqua", clAqua},
    {"clWhite", clWhite},         {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue},
    {"clCream", clCream},         {"clMedGray", clMedGray},     {"clNone", clNone},
    {"clScrollBar", clScrollBar}, {"clBackground", clBackground}, {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame}, {"clWindowText", clWindowText}, {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},   {"clBtnText", clBtnText},     {"clBtnHighlight", clBtnHighlight},
    {"clInfoText", clInfoText},   {"clInfoBk", clInfoBk},
};

TColor AsColor(const dfm::Value& v, LoadContext& x)
{
    if (v.kind == dfm::Value::Kind::Integer) {
        if (v.integer < -2147483647LL - 1 || v.integer > 0xFFFFFFFFLL)
            x.Fail(v.pos, "the colour " + std::to_string(v.integer) + " is out of range");
        return static_cast<TColor>(static_cast<std::uint32_t>(v.integer));
    }
    if (v.kind != dfm::Value::Kind::Identifier)
        WrongKind(v, x, "a colour name or number");
    return AsEnum<TColor>(v, x, kColors);
}

static const EnumName kCursors[] = {
    {"crDefault", crDefault}, {"crArrow", crArrow}, {"crIBeam", crIBeam}, {"crHandPoint", crHandPoint},
};

TCursor AsCursor(const dfm::Value& v, LoadContext& x)
{
    if (v.kind == dfm::Value::Kind::Integer)
        return AsInt(v, x);
    return AsEnum<TCursor>(v, x, kCursors);
}

static const EnumName kCharsets[] = {{"ANSI_CHARSET", ANSI_CHARSET}, {"DEFAULT_CHARSET", DEFAULT_CHARSET}};

int AsCharset(const dfm::Value& v, LoadContext& x)
{
    if (v.kind == dfm::Value::Kind::Integer) {
        int c = AsInt(v, x);
        if (c < 0 || c > 255)
            x.Fail(v.pos, "a character set is a number from 0 to 255");
        return c;
    }
    return AsEnum<int>(v, x, kCharsets);
}

TFontStyles AsFontStyles(const dfm::Value& v, LoadContext& x)
{
    if (v.kind != dfm::Value::Kind::Set)
        WrongKind(v, x, "a set of font styles");
    static const EnumName styles[] = {
        {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};
    TFontStyles result = 0;
    for (const std::string& name : v.names) {
        dfm::Value one;
        one.kind = dfm::Value::Kind::Identifier;
        one.pos = v.pos;
        one.text = name;
        result |= static_cast<TFontStyles>(AsEnum<int>(one, x, styles));
    }
    return result;
}

std::vector<std::string> AsStrings(const dfm::Value& v, LoadContext& x)
{
    if (v.kind != dfm::Value::Kind::List)
        WrongKind(v, x, "a list of strings");
    std::vector<std::string> lines;
    for (const dfm::Value& item : v.items)
        lines.push_back(AsString(item, x));
    return lines;
}

const std::string& AsBytes(const dfm::Value& v, LoadContext& x)
{
    if (v.kind != dfm::Value::Kind::Binary)
        WrongKind(v, x, "binary data in { }");
    return v.bytes;
}

TNotifyEvent AsHandler(const dfm::Value& v, LoadContext& x)
{
    if (v.kind != dfm::Value::Kind::Identifier)
        WrongKind(v, x, "the name of a handler");
    for (const FormBinding::HandlerSlot& h : x.binding.Handlers())
        if (SameText(h.name, v.text))
            return [form = &x.form, method = h.method](TObject* sender) { (form->*method)(sender); };
    x.Fail(v.pos, "the form has no handler named '" + v.text + "'");
}

} // namespace vcl
