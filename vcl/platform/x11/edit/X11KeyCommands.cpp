/*
 * Maps one keysym with its modifier bits to an editing command through a switch, keeping no state
 * between calls. Clipboard keys and Ctrl with a letter return at once with extend false, while the
 * other keys set c and meet at the last return, where Shift becomes extend for movements alone. A
 * key without a command gives NoCommand, which X11TextEditor::Execute answers with false.
 */
#include "X11KeyCommands.h"

#include <X11/X.h>
#include <X11/keysym.h>

namespace vcl::platform::x11 {

namespace {

// Relies on the order of EditCommand: a command added between Left and PageDown would count as a
// movement.
bool IsMovement(EditCommand c) { return c >= EditCommand::Left && c <= EditCommand::PageDown; }

} // namespace

KeyCommand KeyCommandFor(std::uint32_t keysym, unsigned modifiers)
{
    const bool shift = (modifiers & ShiftMask) != 0;
    const bool ctrl = (modifiers & ControlMask) != 0;
    if (modifiers & Mod1Mask)
        return {};
    EditCommand c = EditCommand::NoCommand;
    switch (keysym) {
    case XK_Left: case XK_KP_Left: c = ctrl ? EditCommand::WordLeft : EditCommand::Left; break;
    case XK_Right: case XK_KP_Right: c = ctrl ? EditCommand::WordRight : EditCommand::Right; break;
    case XK_Up: case XK_KP_Up: c = EditCommand::Up; break;
    case XK_Down: case XK_KP_Down: c = EditCommand::Down; break;
    case XK_Home: case XK_KP_Home: c = ctrl ? EditCommand::TextStart : EditCommand::LineStart; break;
    case XK_End: case XK_KP_End: c = ctrl ? EditCommand::TextEnd : EditCommand::LineEnd; break;
    case XK_Prior: case XK_KP_Prior: c = EditCommand::PageUp; break;
    case XK_Next: case XK_KP_Next: c = EditCommand::PageDown; break;
    case XK_Delete: case XK_KP_Delete:
        if (shift && !ctrl)
            return {EditCommand::Cut, false};
        c = ctrl ? EditCommand::NoCommand : EditCommand::DeleteForward;
        break;
    case XK_Insert: case XK_KP_Insert:
        if (ctrl && !shift)
            return {EditCommand::Copy, false};
        if (shift && !ctrl)
            return {EditCommand::Paste, false};
        return {};
    case XK_BackSpace: c = ctrl ? EditCommand::NoCommand : EditCommand::DeleteBackward; break;
    case XK_Return: case XK_KP_Enter: c = ctrl ? EditCommand::NoCommand : EditCommand::NewLine; break;
    default:
        if (!ctrl)
            return {};
        // Setting bit 0x20 turns 'C' (0x43) into 'c' (0x63), so Caps Lock or Shift does not stop
        // Ctrl+C.
        switch (keysym | 0x20) { // letters in either case
        case XK_a: return {EditCommand::SelectAll, false};
        case XK_c: return {EditCommand::Copy, false};
        case XK_x: return {EditCommand::Cut, false};
        case XK_v: return {EditCommand::Paste, false};
        case XK_z: return {EditCommand::Undo, false};
        default: return {};
        }
    }
    // Shift with Return or BackSpace gives the plain command, as extend has a meaning for
    // movements only.
    return {c, shift && IsMovement(c)};
}

} // namespace vcl::platform::x11
