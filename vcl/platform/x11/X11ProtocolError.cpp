/*
 * Sorts X protocol errors into harmless and reportable ones and words the report, using nothing
 * but the numbers in the error and what the caller passes in. Neither function keeps state or
 * calls the server.
 */
#include "X11ProtocolError.h"

#include <X11/X.h>

namespace vcl::platform::x11 {

namespace {

struct ErrorName {
    int code;
    const char* name;
    const char* meaning;
};

// The core protocol's errors.
const ErrorName kErrors[] = {
    {BadRequest, "BadRequest", "bad request code"},
    {BadValue, "BadValue", "integer parameter out of range"},
    {BadWindow, "BadWindow", "invalid Window parameter"},
    {BadPixmap, "BadPixmap", "invalid Pixmap parameter"},
    {BadAtom, "BadAtom", "invalid Atom parameter"},
    {BadCursor, "BadCursor", "invalid Cursor parameter"},
    {BadFont, "BadFont", "invalid Font parameter"},
    {BadMatch, "BadMatch", "invalid parameter attributes"},
    {BadDrawable, "BadDrawable", "invalid Pixmap or Window parameter"},
    {BadAccess, "BadAccess", "attempt to access private resource denied"},
    {BadAlloc, "BadAlloc", "insufficient resources for operation"},
    {BadColor, "BadColor", "invalid Colormap parameter"},
    {BadGC, "BadGC", "invalid GC parameter"},
    {BadIDChoice, "BadIDChoice", "invalid resource ID chosen for this connection"},
    {BadName, "BadName", "named color or font does not exist"},
    {BadLength, "BadLength", "poly request too large or internal Xlib length error"},
    {BadImplementation, "BadImplementation", "server does not implement operation"},
};

} // namespace

// A BadWindow is settled before lenientRequest is looked at. A BadMatch, by contrast, is harmless
// with the flag set and reportable without it.
bool IsHarmless(const X11ProtocolError& error, bool lenientRequest)
{
    if (error.code == BadWindow)
        return true;
    return lenientRequest && (error.code == BadDrawable || error.code == BadMatch);
}

std::string Describe(const X11ProtocolError& error, std::string_view requestName)
{
    std::string line = "X protocol error: ";
    // Stays null when the table has no such code: 150, for example, is told as "error 150 (of an
    // extension)".
    const ErrorName* known = nullptr;
    for (const ErrorName& e : kErrors)
        if (e.code == error.code)
            known = &e;
    if (known)
        line += std::string(known->name) + " (" + known->meaning + ")";
    else
        line += "error " + std::to_string(error.code) + " (of an extension)";
    line += " in request " + std::to_string(error.request);
    // Core requests have major opcodes below 128 and no minor one. From 128 up the major opcode
    // names just the extension, so the minor one is needed to tell the request: 140 and 3 give
    // "request 140.3".
    if (error.request >= 128)
        line += "." + std::to_string(error.minor);
    if (!requestName.empty())
        line += " (" + std::string(requestName) + ")";
    return line;
}

} // namespace vcl::platform::x11
