#pragma once
// What an X protocol error means for the program, decided without a server so that it can be
// tested: which errors are harmless and how the others are told.
#include <string>
#include <string_view>

namespace vcl::platform::x11 {

struct X11ProtocolError {
    int code = 0;    // BadValue, BadWindow, ...
    int request = 0; // the major opcode of the request that failed
    int minor = 0;   // the minor opcode, for an extension's request
    unsigned long resource = 0;
};

// BadWindow is always harmless: the only windows the program names besides its own are other
// programs' (a selection's requestor, the window manager's check window), which may go away
// at any time. BadDrawable and BadMatch are harmless only for a lenient request: one made on a
// window whose state the program cannot know (another program's window, or a focus request on
// its own while the window manager decides whether it shows). Everything else is a fault
// worth reporting.
bool IsHarmless(const X11ProtocolError& error, bool lenientRequest);

// One line for the report: "X protocol error: BadValue (integer parameter out of range) in
// request 53 (CreatePixmap)"; requestName may be empty.
std::string Describe(const X11ProtocolError& error, std::string_view requestName);

} // namespace vcl::platform::x11
