/*
 * Checks how KeyCommandFor turns an X11 keysym and a modifier mask into a KeyCommand, by comparing
 * whole results with a table of literals. The test passes nothing but those two inputs: no display
 * is opened and no other call has to come first. The rows that expect NoCommand matter as much as
 * the others, since they pin the keys the mapping must leave to typed text, focus or the desktop.
 */
#include "edit/X11KeyCommands.h"

#include <gtest/gtest.h>

#include <X11/X.h>
#include <X11/keysym.h>

using namespace vcl::platform::x11;
using C = EditCommand;

TEST(KeyCommands, Table)
{
    struct Case {
        const char* name;
        std::uint32_t keysym;
        // An OR of X11 mask bits; 0 stands for no modifier held.
        unsigned modifiers;
        // The command, then whether the selection is extended: Shift+Left gives {Left, true}, but
        // Shift+Delete gives {Cut, false}, because there Shift picks the command.
        KeyCommand expected;
    };
    const Case cases[] = {
        {"left", XK_Left, 0, {C::Left, false}},
        {"shift+left extends", XK_Left, ShiftMask, {C::Left, true}},
        {"ctrl+left: a word", XK_Left, ControlMask, {C::WordLeft, false}},
        {"ctrl+shift+right", XK_Right, ControlMask | ShiftMask, {C::WordRight, true}},
        {"keypad right", XK_KP_Right, 0, {C::Right, false}},
        {"up", XK_Up, 0, {C::Up, false}},
        {"shift+down", XK_Down, ShiftMask, {C::Down, true}},
        {"home", XK_Home, 0, {C::LineStart, false}},
        {"ctrl+home", XK_Home, ControlMask, {C::TextStart, false}},
        {"ctrl+shift+end", XK_End, ControlMask | ShiftMask, {C::TextEnd, true}},
        {"page up", XK_Prior, 0, {C::PageUp, false}},
        {"shift+page down", XK_Next, ShiftMask, {C::PageDown, true}},
        {"ctrl+a", XK_a, ControlMask, {C::SelectAll, false}},
        {"ctrl+c", XK_c, ControlMask, {C::Copy, false}},
        {"ctrl+C with caps lock or shift", XK_C, ControlMask | ShiftMask, {C::Copy, false}},
        {"ctrl+insert", XK_Insert, ControlMask, {C::Copy, false}},
        {"ctrl+x", XK_x, ControlMask, {C::Cut, false}},
        {"shift+delete", XK_Delete, ShiftMask, {C::Cut, false}},
        {"ctrl+v", XK_v, ControlMask, {C::Paste, false}},
        {"shift+insert", XK_Insert, ShiftMask, {C::Paste, false}},
        {"ctrl+z", XK_z, ControlMask, {C::Undo, false}},
        {"delete", XK_Delete, 0, {C::DeleteForward, false}},
        {"backspace", XK_BackSpace, 0, {C::DeleteBackward, false}},
        {"enter", XK_Return, 0, {C::NewLine, false}},
        {"shift+enter is still a new line", XK_Return, ShiftMask, {C::NewLine, false}},
        {"keypad enter", XK_KP_Enter, 0, {C::NewLine, false}},
        {"a letter is typed text", XK_a, 0, {C::NoCommand, false}},
        {"shift+letter is typed text", XK_A, ShiftMask, {C::NoCommand, false}},
        {"tab moves the focus", XK_Tab, 0, {C::NoCommand, false}},
        {"insert alone", XK_Insert, 0, {C::NoCommand, false}},
        {"alt+left belongs to the desktop", XK_Left, Mod1Mask, {C::NoCommand, false}},
        {"ctrl+b is nothing", XK_b, ControlMask, {C::NoCommand, false}},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports every failing row, each by
    // its name.
    for (const Case& c : cases)
        EXPECT_EQ(KeyCommandFor(c.keysym, c.modifiers), c.expected) << c.name;
}
