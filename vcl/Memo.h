#pragma once
#include "WinControl.h"

#include <functional>
#include <vector>

namespace vcl {

class TMemo;

// The lines of a memo, a view on its text: lines are separated by CR LF (a lone CR or LF also
// ends a line), and a final line break does not start another line.
class TMemoLines {
public:
    explicit TMemoLines(TMemo* memo) : memo_(memo) {}
    TMemoLines(const TMemoLines&) = delete;
    TMemoLines& operator=(const TMemoLines&) = delete;

    AnsiString GetText() const;
    void SetText(AnsiString text);
    int Count() const;
    AnsiString Strings(int index) const;
    void Add(const AnsiString& line);
    void Clear();
    // Joins the lines with CR LF after each, as a memo stores a list of lines.
    void Assign(const std::vector<AnsiString>& lines);

    Property<TMemoLines, AnsiString, &TMemoLines::GetText, &TMemoLines::SetText> Text{this};

private:
    TMemo* memo_; // the memo these lines belong to, not owned
};

std::vector<AnsiString> SplitLines(const AnsiString& text);

// Makes a memo's text when the memo first needs it (TMemo::TextSource).
using TTextSource = std::function<AnsiString()>;

// A memo given a TextSource has its text made from it once, when first it is needed: before its
// peer is made (it is about to show), when Text or Lines is read, or in the program's idle time
// after the first frame, one memo a turn. Callers see the same text as if it had been set.
// Assistive technology reads a text area's text from its peer, which always holds it.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* AOwner);
    const char* ClassName() const override { return "TMemo"; }
    static const ClassInfo& Info();

    // The text as the user sees it, with whatever they typed.
    AnsiString GetText() const;
    // Replaces the whole text, bytes unchanged (and any source not used yet).
    void SetText(AnsiString text);
    // The source not run yet (empty once it has made the text). Setting one replaces the whole
    // text with what it will make; setting an empty one empties the text.
    TTextSource GetTextSource() const { return source_; }
    void SetTextSource(TTextSource source);
    TScrollStyle GetScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle v);
    TBorderStyle GetBorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle v);
    bool GetWordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    bool GetReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v);
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    // False (the default): Tab and Shift+Tab move the focus instead of typing a tab.
    bool GetWantTabs() const { return wantTabs_; }
    void SetWantTabs(bool v);

    Property<TMemo, AnsiString, &TMemo::GetText, &TMemo::SetText> Text{this};
    Property<TMemo, TTextSource, &TMemo::GetTextSource, &TMemo::SetTextSource> TextSource{this};
    Property<TMemo, TScrollStyle, &TMemo::GetScrollBars, &TMemo::SetScrollBars> ScrollBars{this};
    Property<TMemo, TBorderStyle, &TMemo::GetBorderStyle, &TMemo::SetBorderStyle> BorderStyle{this};
    Property<TMemo, bool, &TMemo::GetWordWrap, &TMemo::SetWordWrap> WordWrap{this};
    Property<TMemo, bool, &TMemo::GetReadOnly, &TMemo::SetReadOnly> ReadOnly{this};
    Property<TMemo, TAlignment, &TMemo::GetAlignment, &TMemo::SetAlignment> Alignment{this};
    Property<TMemo, bool, &TMemo::GetWantTabs, &TMemo::SetWantTabs> WantTabs{this};
    TMemoLines* const Lines; // lines_, owned

    platform::PeerKind Kind() const override { return platform::PeerKind::Memo; }
    bool AcceptsFocus() const override { return true; }
    platform::AccessibleRole AccRole() const override { return platform::AccessibleRole::TextArea; }
    // A text area has no caption: its name is AccessibleName alone.
    AnsiString AccName() const override { return accessibleName_; }
    unsigned AccStates() const override;
    void FillState(platform::ControlState& state) const override;
    // The text moves into the state, and on into the peer that holds it.
    void FillNewState(platform::ControlState& state) override;
    bool DeferredStep() override;

protected:
    // Keeps what the user typed before the peer goes, so a peer made anew shows it too.
    void DestroyPeers() override;
    // A peer is made with the text it shows, made now if it was not yet.
    void PeerComing() override { MakeText(); }
    // While the peer holds the text, the control keeps no copy: an article is held once. A text
    // the platform did not take (a peer that holds none, or one that could not be made) is kept.
    void PeerMade(platform::ControlState& left) override;

private:
    void FillLook(platform::ControlState& state) const;
    void ReleaseText();
    // Runs the source, once: it is dropped before it runs, so one that throws is not run again
    // (the text stays empty).
    void MakeText();

    AnsiString text_;     // the text while no peer holds it
    TTextSource source_;  // what makes the text, until it has made it
    TScrollStyle scrollBars_ = ssNone;
    TBorderStyle borderStyle_ = bsSingle;
    bool wordWrap_ = true;
    bool readOnly_ = false;
    TAlignment alignment_ = taLeftJustify;
    bool wantTabs_ = false;
    TMemoLines lines_{this};
};

} // namespace vcl
