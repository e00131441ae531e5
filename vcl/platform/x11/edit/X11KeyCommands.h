#pragma once
// The keys of a text area, as the Windows edit control has them: which key with which modifiers
// is which editing command. Keys not in the table are typed text (or nothing).
#include <cstdint>

namespace vcl::platform::x11 {

enum class EditCommand {
    NoCommand,
    Left,
    Right,
    WordLeft,
    WordRight,
    Up,
    Down,
    LineStart,
    LineEnd,
    TextStart,
    TextEnd,
    PageUp,
    PageDown,
    SelectAll,
    Copy,
    Cut,
    Paste,
    DeleteForward,
    DeleteBackward,
    NewLine,
    Undo,
};

struct KeyCommand {
    EditCommand command = EditCommand::NoCommand;
    bool extend = false; // a movement that extends the selection (Shift held)
    bool operator==(const KeyCommand& o) const { return command == o.command && extend == o.extend; }
};

// keysym as X reports it; modifiers in X's state bits (ShiftMask, ControlMask, Mod1Mask).
KeyCommand KeyCommandFor(std::uint32_t keysym, unsigned modifiers);

} // namespace vcl::platform::x11
