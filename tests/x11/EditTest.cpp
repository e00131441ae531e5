/*
 * Drives the text editor X11TextEditor through keys, typing, pasting and the pointer, and compares
 * its text, caret and selection with what is expected. Most tests are tables: RunCases loads a
 * marked text into a new editor, hands the steps one by one to Run, and turns the buffer back into
 * marked text for the comparison. Tests that need more than the final text, such as edit reports,
 * the scroll position or a drag, work on an editor directly. Steps of a case share that editor, so
 * their order matters, above all for undo.
 */
#include "TextMarks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vcl::platform::x11;
using namespace vcl::platform::x11::test;

namespace {

// One user action. The kind decides which other fields count: key for Key, text for Type and
// Paste, x and row for DoubleClick; Run leaves the rest unread.
struct Step {
    enum Kind { Key, Type, Paste, DoubleClick } kind = Key;
    KeyCommand key;
    std::string text;
    int x = 0, row = 0;
};

Step K(EditCommand c) { return Step{Step::Key, {c, false}, {}}; }
Step Shift(EditCommand c) { return Step{Step::Key, {c, true}, {}}; }
Step Typed(std::string s) { return Step{Step::Type, {}, std::move(s)}; }
Step Pasted(std::string s) { return Step{Step::Paste, {}, std::move(s)}; }
// Aims at the middle of a character ten units wide, so that rounding to a neighbour cannot change
// the result: column 7 gives x 75. The row counts shown lines, not lines of the text.
Step DoubleClickAt(int column, int row) { return Step{Step::DoubleClick, {}, {}, column * 10 + 5, row}; }

// The last three fields have defaults, so a row names them only when wrapping, paging or read-only
// matters. They are set by position: a read-only row must also spell out the width 100 and the 10
// visible lines before its true.
struct EditCase {
    const char* name;
    const char* before; // with marks, see TextMarks.h
    std::vector<Step> steps;
    const char* after;
    int widthChars = 100;
    std::size_t visible = 10;
    bool readOnly = false;
};

// Type and Insert are kept apart because undo treats them differently: typed characters join into
// a run, while a paste is an edit of its own. The readOnly flag reaches Execute alone, so
// read-only cases have to be written with Key steps.
void Run(X11TextEditor& e, const Step& s, bool readOnly)
{
    switch (s.kind) {
    case Step::Key: e.Execute(s.key, readOnly); break;
    case Step::Type: e.Type(FromUtf8(s.text)); break;
    case Step::Paste: e.Insert(FromUtf8(s.text)); break;
    case Step::DoubleClick: e.DoublePress(s.x, s.row); break;
    }
}

// A new editor for each case keeps undo state and the remembered column from leaking into the next
// one. The case name is printed on failure, as all rows fail at the same line of code.
void RunCases(const std::vector<EditCase>& cases)
{
    for (const EditCase& c : cases) {
        X11TextEditor e;
        Load(e, c.before, c.widthChars, c.visible);
        for (const Step& s : c.steps)
            Run(e, s, c.readOnly);
        EXPECT_EQ(WithMarks(e.Buffer()), c.after) << c.name;
    }
}

using C = EditCommand;

} // namespace

// In the marked texts | is the caret and ^ the other end of the selection, which stays put while
// shift moves the caret. So "ab^cd|" and "ab|cd^" select the same text, but a further shift+left
// shrinks the first and extends the second.
TEST(EditCommands, MoveAndSelect)
{
    RunCases({
        {"left", "ab|c", {K(C::Left)}, "a|bc"},
        {"left at the start stays", "|abc", {K(C::Left)}, "|abc"},
        {"right at the end stays", "abc|", {K(C::Right)}, "abc|"},
        {"left over a line break is one step", "ab\n|cd", {K(C::Left)}, "ab|\ncd"},
        {"left collapses a selection to its start", "ab^cd|", {K(C::Left)}, "ab|cd"},
        {"right collapses a selection to its end", "a|bc^d", {K(C::Right)}, "abc|d"},
        {"shift+right extends", "ab|cd", {Shift(C::Right), Shift(C::Right)}, "ab^cd|"},
        {"shift+left after shift+right shrinks", "ab|cd", {Shift(C::Right), Shift(C::Right), Shift(C::Left)},
         "ab^c|d"},
        {"word left to this word's start", "one tw|o three", {K(C::WordLeft)}, "one |two three"},
        {"word left from a word start", "one |two three", {K(C::WordLeft)}, "|one two three"},
        {"word right to the next word", "o|ne two", {K(C::WordRight)}, "one |two"},
        {"word right stops at a line end", "one t|wo\nthree", {K(C::WordRight)}, "one two|\nthree"},
        {"word right over a line break", "one two|\nthree", {K(C::WordRight)}, "one two\n|three"},
        {"word left over a line break", "one\n|two", {K(C::WordLeft)}, "|one\ntwo"},
        {"punctuation is part of a word", "say \xE2\x80\x9Chi,\xE2\x80\x9D| now", {K(C::WordLeft)},
         "say |\xE2\x80\x9Chi,\xE2\x80\x9D now"},
        {"shift+ctrl+right selects words", "|one two", {Shift(C::WordRight)}, "^one |two"},
        {"home on a line", "ab\ncd|e", {K(C::LineStart)}, "ab\n|cde"},
        {"end on a line", "a|b\ncde", {K(C::LineEnd)}, "ab|\ncde"},
        {"ctrl+home", "ab\ncd|e", {K(C::TextStart)}, "|ab\ncde"},
        {"ctrl+end", "a|b\ncde", {K(C::TextEnd)}, "ab\ncde|"},
        {"shift+ctrl+end", "a|b\ncde", {Shift(C::TextEnd)}, "a^b\ncde|"},
        {"shift+home", "ab\ncd|e", {Shift(C::LineStart)}, "ab\n|cd^e"},
        {"select all", "a|b\nc", {K(C::SelectAll)}, "^ab\nc|"},
        {"down keeps the column", "ab|c\ndefg", {K(C::Down)}, "abc\nde|fg"},
        {"down to a shorter line ends it", "abcd|ef\nab\nabcdefgh", {K(C::Down)}, "abcdef\nab|\nabcdefgh"},
        {"the column survives a short line", "abcd|ef\nab\nabcdefgh", {K(C::Down), K(C::Down)},
         "abcdef\nab\nabcd|efgh"},
        {"up on the first line stays", "ab|c\nd", {K(C::Up)}, "ab|c\nd"},
        {"down on the last line stays", "a\nb|c", {K(C::Down)}, "a\nb|c"},
        {"shift+down selects", "a|bc\ndef", {Shift(C::Down)}, "a^bc\nd|ef"},
        {"page down moves a page of lines", "|0\n1\n2\n3\n4\n5\n6\n7", {K(C::PageDown)}, "0\n1\n2\n|3\n4\n5\n6\n7", 100, 3},
        {"page up moves a page of lines", "0\n1\n2\n3\n4\n5\n6|\n7", {K(C::PageUp)}, "0\n1\n2\n3|\n4\n5\n6\n7", 100, 3},
        {"page down near the end goes to the last line", "0\n1\n|2\n3", {K(C::PageDown)}, "0\n1\n2\n|3", 100, 3},
    });
}

// A wrapped line ends where the next one starts, so a caret after the hanging blank would belong
// to the line below. That is why End in "aaaa bbbb cccc" stops at 9, before the blank, and not at
// 10, which is the start of "cccc".
TEST(EditCommands, MoveOnWrappedLines)
{
    // Five characters a line: "aaaa " "bbbb " "cccc".
    RunCases({
        {"home goes to the start of the shown line", "aaaa bb|bb cccc", {K(C::LineStart)}, "aaaa |bbbb cccc", 5},
        {"end stops before the hanging blank", "aaaa b|bbb cccc", {K(C::LineEnd)}, "aaaa bbbb| cccc", 5},
        {"end on the last line goes to the text's end", "aaaa bbbb c|ccc", {K(C::LineEnd)}, "aaaa bbbb cccc|", 5},
        {"down to the next shown line", "aaaa bb|bb cccc", {K(C::Down)}, "aaaa bbbb cc|cc", 5},
        {"up to the shown line above", "aaaa bb|bb cccc", {K(C::Up)}, "aa|aa bbbb cccc", 5},
        {"a long word broken at the width", "abcdefgh|ij", {K(C::LineStart)}, "abcde|fghij", 5},
    });
}

// With a selection, each of the editing actions here first takes the selected text out. Backspace
// and delete then remove nothing further: "a^bc|d" becomes "a|d" with either, whichever end the
// caret is on. A line break counts as one character, so deleting it joins two lines.
TEST(EditCommands, EditText)
{
    RunCases({
        {"typing inserts at the caret", "ab|cd", {Typed("XY")}, "abXY|cd"},
        {"typing replaces the selection", "a^bc|d", {Typed("X")}, "aX|d"},
        {"typing keeps what windows-1252 cannot hold", "|", {Typed("\xE6\x97\xA5\xE2\x82\xAC")},
         "\xE6\x97\xA5\xE2\x82\xAC|"},
        {"backspace", "abc|", {K(C::DeleteBackward)}, "ab|"},
        {"backspace at the start does nothing", "|abc", {K(C::DeleteBackward)}, "|abc"},
        {"backspace deletes the selection", "a^bc|d", {K(C::DeleteBackward)}, "a|d"},
        {"backspace joins lines", "ab\n|cd", {K(C::DeleteBackward)}, "ab|cd"},
        {"delete", "a|bc", {K(C::DeleteForward)}, "a|c"},
        {"delete at the end does nothing", "abc|", {K(C::DeleteForward)}, "abc|"},
        {"delete joins lines", "ab|\ncd", {K(C::DeleteForward)}, "ab|cd"},
        {"delete takes a backward selection", "a|bc^d", {K(C::DeleteForward)}, "a|d"},
        {"enter breaks the line", "ab|cd", {K(C::NewLine)}, "ab\n|cd"},
        {"enter replaces the selection", "a^bc|d", {K(C::NewLine)}, "a\n|d"},
        {"paste replaces the selection", "a^bc|d", {Pasted("one\ntwo")}, "aone\ntwo|d"},
        {"read-only: typing keys change nothing", "ab|c",
         {K(C::DeleteBackward), K(C::DeleteForward), K(C::NewLine), K(C::Undo)}, "ab|c", 100, 10, true},
        {"read-only: selection still works", "ab|c", {Shift(C::Left), Shift(C::Left)}, "|ab^c", 100, 10, true},
    });
}

// What an assistive technology is told of each edit: where, what went and what came.
TEST(EditCommands, EachEditIsReportedWithWhatItRemovedAndInserted)
{
    // The reports are compared as a whole list, so an extra, missing or misplaced report fails the
    // case. An action that changes no text must report nothing, hence the empty lists.
    struct Case {
        const char* name;
        const char* before;
        std::vector<Step> steps;
        std::vector<std::string> reports; // "pos -removed +inserted", one an edit
    };
    const Case cases[] = {
        {"typing", "ab|", {Typed("c"), Typed("d")}, {"2 - +c", "3 - +d"}},
        {"typing over a selection", "a^bc|d", {Typed("X")}, {"1 -bc +X"}},
        {"each backspace of a run removes its own character", "abc|", {K(C::DeleteBackward), K(C::DeleteBackward)},
         {"2 -c +", "1 -b +"}},
        {"each delete of a run", "|abc", {K(C::DeleteForward), K(C::DeleteForward)}, {"0 -a +", "0 -b +"}},
        {"a line break deleted whole", "ab\n|cd", {K(C::DeleteBackward)}, {"2 -\n +"}},
        {"a paste", "a^b|c", {Pasted("one\ntwo")}, {"1 -b +one\ntwo"}},
        {"undo puts back what the run of typing took", "x^y|", {Typed("a"), Typed("b"), K(C::Undo)},
         {"1 -y +a", "2 - +b", "1 -ab +y"}},
        {"nothing to delete, nothing told", "|abc", {K(C::DeleteBackward)}, {}},
        {"caret moves are no edits", "a|bc", {K(C::Right), Shift(C::Left)}, {}},
    };
    for (const Case& c : cases) {
        X11TextEditor e;
        Load(e, c.before, 100, 10);
        std::vector<std::string> told;
        // Puts each report together from the buffer during the call: the removed text comes from
        // LastRemoved, the new text from the change's position and length. It therefore relies on
        // being called after the edit is in the buffer and before the next one. For "a^bc|d" with
        // X typed, the position is 1, the removed text "bc" and the one character at 1 is "X". It
        // is set after Load so that loading is not recorded.
        e.OnEdit = [&](const TextChange& change) {
            told.push_back(std::to_string(change.pos) + " -" + ToUtf8(e.Buffer().LastRemoved().ToUtf32()) + " +" +
                           ToUtf8(e.Buffer().Text().Substr(change.pos, change.inserted)));
        };
        // The leading :: is needed: a test body is a member of a class derived from testing::Test,
        // whose own Run would be found first and hide the function above.
        for (const Step& s : c.steps)
            ::Run(e, s, false);
        EXPECT_EQ(told, c.reports) << c.name;
    }
}

// Undo exchanges the last edit with what it replaced, so a second undo brings the edit back,
// selected, and a third takes it out again. A run of typing, of backspaces or of deletes counts as
// one edit: three backspaces in "hello" leave "he", and one undo returns "llo". A caret move, or a
// change to another kind of edit, starts a new run, so undo then takes back the later part alone.
TEST(EditCommands, UndoIsOneLevelAndRedoesItself)
{
    RunCases({
        {"undo a run of typing", "x|", {Typed("a"), Typed("b"), Typed("c"), K(C::Undo)}, "x|"},
        {"undo twice redoes, the text selected", "x|", {Typed("a"), Typed("b"), K(C::Undo), K(C::Undo)}, "x^ab|"},
        {"three undos undo again", "x|", {Typed("ab"), K(C::Undo), K(C::Undo), K(C::Undo)}, "x|"},
        {"typing over a selection puts it back", "a^bc|d", {Typed("X"), Typed("Y"), K(C::Undo)}, "a^bc|d"},
        {"a caret move ends the run", "|", {Typed("ab"), K(C::Left), K(C::Right), Typed("cd"), K(C::Undo)}, "ab|"},
        {"a run of backspaces", "hello|", {K(C::DeleteBackward), K(C::DeleteBackward), K(C::DeleteBackward), K(C::Undo)},
         "he^llo|"},
        {"a run of deletes", "|abcd", {K(C::DeleteForward), K(C::DeleteForward), K(C::Undo)}, "^ab|cd"},
        {"typing then backspace: the backspace alone", "|", {Typed("abc"), K(C::DeleteBackward), K(C::Undo)},
         "ab^c|"},
        {"a paste is one edit", "a^b|c", {Pasted("XYZ"), K(C::Undo)}, "a^b|c"},
        {"undo of a paste twice pastes again", "a|c", {Pasted("XYZ"), K(C::Undo), K(C::Undo)}, "a^XYZ|c"},
        {"enter is one edit", "ab|", {Typed("c"), K(C::NewLine), K(C::Undo)}, "abc|"},
        {"nothing to undo", "ab|c", {K(C::Undo)}, "ab|c"},
    });
}

// The blanks after a word belong to its selection, the line break does not: "two" before a break
// is selected alone. A click past the end of a line counts as one on its last word. In the wrapped
// case, x 15 on row 1 falls in "bbbb ", the second shown line.
TEST(EditCommands, DoubleClickSelectsAWordWithItsBlanks)
{
    RunCases({
        {"a word and the blank after it", "|say \xE2\x80\x9Chello\xE2\x80\x9D now", {DoubleClickAt(7, 0)},
         "say ^\xE2\x80\x9Chello\xE2\x80\x9D |now"},
        {"the last word of a line", "|one two\nthree", {DoubleClickAt(5, 0)}, "one ^two|\nthree"},
        {"past a line's end: its last word", "|one two\nthree", {DoubleClickAt(30, 0)}, "one ^two|\nthree"},
        {"a run of blanks", "|a    b", {DoubleClickAt(2, 0)}, "a^    |b"},
        {"on the second shown line", "|aaaa bbbb cccc", {DoubleClickAt(1, 1)}, "aaaa ^bbbb |cccc", 5},
        {"an empty line selects nothing", "|a\n\nb", {DoubleClickAt(0, 1)}, "a\n|\nb"},
    });
}

// An undo kept across SetText would apply positions of the old text to the new one. The typing
// comes first so that there is an edit to forget.
TEST(EditCommands, SettingTheTextForgetsTheUndo)
{
    X11TextEditor e;
    Load(e, "|", 100, 10);
    e.Type(U"typed");
    e.SetText(U"new text");
    e.Execute({EditCommand::Undo, false}, false);
    EXPECT_EQ(WithMarks(e.Buffer()), "|new text");
}

// The steps build on each other. At ten units a character, x 14 is nearest the gap at 10, so the
// caret goes to 1; x 26 on the second line rounds to 30, which is 5 + 3 = 8 in the text. After the
// drag has scrolled by one, row 1 is the line "cccc ", so the last press lands there, and shift
// keeps the selection's start at 1.
TEST(EditCommands, PointerPlacesAndDragSelects)
{
    X11TextEditor e;
    Load(e, "|aaaa bbbb cccc dddd", 5, 2); // shows "aaaa " and "bbbb "
    e.Press(14, 0, false); // nearer the gap after the first character than before it
    EXPECT_EQ(WithMarks(e.Buffer()), "a|aaa bbbb cccc dddd") << "click";
    e.Drag(26, 1);
    EXPECT_EQ(WithMarks(e.Buffer()), "a^aaa bbb|b cccc dddd") << "drag down a line";
    e.Drag(0, 2); // below the shown lines: scrolls one line
    EXPECT_EQ(e.Layout().TopIndex(), 1u) << "drag below scrolls";
    EXPECT_EQ(WithMarks(e.Buffer()), "a^aaa bbbb |cccc dddd") << "drag below extends to the new bottom line";
    e.Press(1000, 1, true);
    EXPECT_EQ(WithMarks(e.Buffer()), "a^aaa bbbb cccc| dddd") << "shift+click right of a wrapped line";
}

TEST(EditCommands, TheCaretStaysInView)
{
    X11TextEditor e;
    Load(e, "|0\n1\n2\n3\n4\n5\n6\n7\n8\n9", 100, 3);
    e.Execute({EditCommand::TextEnd, false}, false);
    EXPECT_EQ(e.Layout().TopIndex(), 7u) << "ctrl+end shows the last page";
    EXPECT_EQ(e.CaretRow(), 2) << "ctrl+end: the caret on the bottom row";
    e.Execute({EditCommand::Up, false}, false);
    e.Execute({EditCommand::Up, false}, false);
    e.Execute({EditCommand::Up, false}, false);
    EXPECT_EQ(e.Layout().TopIndex(), 6u) << "up past the top scrolls one line";
    EXPECT_EQ(e.CaretRow(), 0);
    e.Type(U"x\n\n\n");
    EXPECT_EQ(e.CaretRow(), 2) << "typed line breaks scroll the caret back into view";
}
