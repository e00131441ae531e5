#pragma once
// Texts with their caret and selection written in: '|' is the caret, '^' the selection's anchor
// (none: no selection). "ab^cd|" is "abcd" with "cd" selected, the caret at the end.
#include "X11TextCodec.h"
#include "edit/X11TextEditor.h"

#include <string>

namespace vcl::platform::x11::test {

struct Marked {
    std::u32string text;
    std::size_t caret = 0;
    std::size_t anchor = 0;
};

inline Marked ParseMarks(const std::string& utf8)
{
    Marked m;
    bool anchored = false;
    for (char32_t c : FromUtf8(utf8)) {
        if (c == U'|')
            m.caret = m.text.size();
        else if (c == U'^') {
            m.anchor = m.text.size();
            anchored = true;
        } else
            m.text += c;
    }
    if (!anchored)
        m.anchor = m.caret;
    return m;
}

inline std::string WithMarks(const X11EditBuffer& b)
{
    std::u32string out;
    for (std::size_t i = 0; i <= b.Size(); ++i) {
        if (b.HasSelection() && i == b.Anchor())
            out += U'^';
        if (i == b.Caret())
            out += U'|';
        if (i < b.Size())
            out += b.Text()[i];
    }
    return ToUtf8(out);
}

// Every character 10 pixels wide, so widths read as character counts.
inline int TenPixels(char32_t) { return 10; }

inline void Load(X11TextEditor& e, const std::string& marked, int widthChars, std::size_t visibleLines)
{
    Marked m = ParseMarks(marked);
    e.SetMetrics(TenPixels);
    e.SetSize(widthChars * 10, visibleLines);
    e.SetText(m.text);
    e.Buffer().Select(m.anchor, m.caret);
}

} // namespace vcl::platform::x11::test
