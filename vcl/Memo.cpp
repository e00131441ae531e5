/*
 * Keeps a memo's text in one of three places: a source not yet run, text_, or a peer that holds
 * it. Reading runs a pending source first and then prefers the peer's copy, since the user may
 * have typed there. Making a peer moves the text out through FillNewState, and PeerMade takes it
 * back if the peer does not hold it; DestroyPeers reads it back before the peer goes. The line
 * view stores no lines: it splits and rewrites the whole text.
 */
#include "Memo.h"
#include "ClassInfo.h"

namespace vcl {

// "a\r\n\nb" gives "a", "" and "b". An empty text gives no lines, while a lone line break gives
// one empty line.
std::vector<AnsiString> SplitLines(const AnsiString& text)
{
    std::vector<AnsiString> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        // CR LF counts as one break; without this skip, the LF would add an empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// Rebuilt from the split lines, so a lone CR or LF comes out as CR LF and an unended last line
// gains one: "a\nb" reads as "a\r\nb\r\n".
AnsiString TMemoLines::GetText() const
{
    AnsiString text;
    for (const AnsiString& line : SplitLines(memo_->GetText()))
        text += line + "\r\n";
    return text;
}

void TMemoLines::SetText(AnsiString text) { memo_->SetText(std::move(text)); }

int TMemoLines::Count() const { return static_cast<int>(SplitLines(memo_->GetText()).size()); }

AnsiString TMemoLines::Strings(int index) const
{
    std::vector<AnsiString> lines = SplitLines(memo_->GetText());
    if (index < 0 || index >= static_cast<int>(lines.size()))
        throw Exception("List index out of bounds (" + std::to_string(index) + ")");
    return lines[static_cast<size_t>(index)];
}

// GetText has already ended the last line, so the new one starts on its own: adding "b" to "a"
// stores "a\r\nb\r\n".
void TMemoLines::Add(const AnsiString& line) { memo_->SetText(GetText() + line + "\r\n"); }

void TMemoLines::Clear() { memo_->SetText(AnsiString()); }

void TMemoLines::Assign(const std::vector<AnsiString>& lines)
{
    AnsiString text;
    for (const AnsiString& line : lines)
        text += line + "\r\n";
    memo_->SetText(std::move(text));
}

TMemo::TMemo(TComponent* AOwner) : TWinControl(AOwner), Lines(&lines_)
{
    color_ = clWindow;
    tabStop_ = true;
    SetRawBounds(Bounds(0, 0, 185, 89));
}

AnsiString TMemo::GetText() const
{
    // Running a pending source changes members although this getter is const, hence the cast.
    const_cast<TMemo*>(this)->MakeText();
    AnsiString live;
    if (peer_ && peer_->ReadText(live))
        return live;
    return text_;
}

void TMemo::SetText(AnsiString text)
{
    source_ = nullptr;
    text_ = std::move(text);
    Changed(platform::chText);
    // Released last, because FillState copies text_: emptied before Changed, it would have nothing
    // to hand over.
    ReleaseText();
}

void TMemo::SetTextSource(TTextSource source)
{
    if (!source) {
        SetText(AnsiString());
        return;
    }
    // A peer shows its text: one that exists gets it now.
    if (peer_) {
        SetText(source());
        return;
    }
    text_.clear();
    text_.shrink_to_fit();
    source_ = std::move(source);
    // With no platform installed, the source waits until the text is read or a peer is coming.
    if (platform::Platform* p = platform::Installed())
        p->RequestIdle();
}

void TMemo::MakeText()
{
    if (!source_)
        return;
    TTextSource source = std::move(source_);
    // A moved-from function is left in an unspecified state, so source_ is cleared explicitly; the
    // tests for a pending source rely on it.
    source_ = nullptr;
    text_ = source();
}

bool TMemo::DeferredStep()
{
    if (!source_)
        return false;
    MakeText();
    return true;
}

void TMemo::ReleaseText()
{
    if (!peer_ || !peer_->HoldsText())
        return;
    text_.clear();
    text_.shrink_to_fit();
}

void TMemo::DestroyPeers()
{
    // Read before the base call, which takes the peer away; if the read fails, text_ stays as it
    // was.
    AnsiString live;
    if (peer_ && peer_->ReadText(live))
        text_ = std::move(live);
    TWinControl::DestroyPeers();
}

void TMemo::SetScrollBars(TScrollStyle v)
{
    scrollBars_ = v;
    Changed(platform::chLook);
}

void TMemo::SetBorderStyle(TBorderStyle v)
{
    borderStyle_ = v;
    Changed(platform::chLook);
}

void TMemo::SetWordWrap(bool v)
{
    wordWrap_ = v;
    Changed(platform::chLook);
}

void TMemo::SetReadOnly(bool v)
{
    readOnly_ = v;
    Changed(platform::chLook);
}

void TMemo::SetAlignment(TAlignment v)
{
    alignment_ = v;
    Changed(platform::chLook);
}

unsigned TMemo::AccStates() const
{
    unsigned s = TWinControl::AccStates() | platform::asMultiLine;
    if (!readOnly_)
        s |= platform::asEditable;
    return s;
}

void TMemo::SetWantTabs(bool v)
{
    wantTabs_ = v;
    Changed(platform::chLook);
}

void TMemo::PeerMade(platform::ControlState& left)
{
    if (!peer_ || !peer_->HoldsText())
        text_ = std::move(left.text);
}

void TMemo::FillState(platform::ControlState& s) const
{
    FillLook(s);
    // Empty while the peer holds the text, as text_ is then empty too.
    s.text = text_;
}

void TMemo::FillNewState(platform::ControlState& s)
{
    FillLook(s);
    s.text = std::move(text_);
    // A move leaves the string with an unspecified value; this makes it surely empty.
    text_ = AnsiString();
}

void TMemo::FillLook(platform::ControlState& s) const
{
    TWinControl::FillState(s);
    s.scrollBars = scrollBars_;
    s.borderStyle = borderStyle_;
    s.wordWrap = wordWrap_;
    s.readOnly = readOnly_;
    s.alignment = alignment_;
    s.wantTabs = wantTabs_;
}

static const EnumName kScrollStyles[] = {
    {"ssNone", ssNone}, {"ssHorizontal", ssHorizontal}, {"ssVertical", ssVertical}, {"ssBoth", ssBoth}};
static const EnumName kBorderStyles[] = {{"bsNone", bsNone}, {"bsSingle", bsSingle}};
static const EnumName kAlignments[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

const ClassInfo& TMemo::Info()
{
    static const ClassInfo info{
        "TMemo",
        &TControl::Info(),
        &Create<TMemo>,
        {
            VCL_PROPERTY(TMemo, "Lines.Strings", o.Lines->Assign(AsStrings(v, x))),
            VCL_PROPERTY(TMemo, "ScrollBars", o.SetScrollBars(AsEnum<TScrollStyle>(v, x, kScrollStyles))),
            VCL_PROPERTY(TMemo, "BorderStyle", o.SetBorderStyle(AsEnum<TBorderStyle>(v, x, kBorderStyles))),
            VCL_PROPERTY(TMemo, "WordWrap", o.SetWordWrap(AsBool(v, x))),
            VCL_PROPERTY(TMemo, "ReadOnly", o.SetReadOnly(AsBool(v, x))),
            VCL_PROPERTY(TMemo, "Alignment", o.SetAlignment(AsEnum<TAlignment>(v, x, kAlignments))),
            VCL_PROPERTY(TMemo, "TabStop", o.SetTabStop(AsBool(v, x))),
            VCL_PROPERTY(TMemo, "WantTabs", o.SetWantTabs(AsBool(v, x))),
        },
    };
    return info;
}

} // namespace vcl
