/*
 * Tests the two functions that deal with an X protocol error: IsHarmless, which tells from the
 * error and a lenient flag whether it can be passed over, and Describe, which turns it into a line
 * of text. In both, the error is built from code, request, minor code and a fourth field that
 * stays 0 here.
 */
#include "X11ProtocolError.h"

#include <gtest/gtest.h>

// After GoogleTest: X.h's None macro would hide its type of that name.
#include <X11/X.h>
#include <X11/Xproto.h>

using namespace vcl::platform::x11;

TEST(ProtocolError, OnlyErrorsAboutWindowsThatMayHaveGoneAreDropped)
{
    struct Case {
        const char* name;
        int code;
        int request;
        bool lenient;
        bool harmless;
    };
    // BadWindow passes here with or without lenient, while BadDrawable and BadMatch pass only with
    // it. BadValue stays a fault even with the flag, and so does 160, which lies in the range from
    // 128 up that X leaves to extensions.
    const Case cases[] = {
        {"a requestor's window went away", BadWindow, X_ChangeProperty, true, true},
        {"the window manager's check window went away", BadWindow, X_GetProperty, false, true},
        {"a requestor's window became a pixmap's id", BadDrawable, X_ChangeProperty, true, true},
        {"focus on a window the window manager has not shown yet", BadMatch, X_SetInputFocus, true, true},
        {"BadMatch on a request of the program's own", BadMatch, X_CopyArea, false, false},
        {"BadDrawable on a request of the program's own", BadDrawable, X_CopyArea, false, false},
        {"a bad value is a fault even on another's window", BadValue, X_ChangeProperty, true, false},
        {"out of memory in the server", BadAlloc, X_CreatePixmap, false, false},
        {"a bad atom", BadAtom, X_GetProperty, false, false},
        {"an extension's error", 160, 139, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsHarmless(X11ProtocolError{c.code, c.request, 0, 0}, c.lenient), c.harmless) << c.name;
}

TEST(ProtocolError, TheReportIsOneLineNamingTheErrorAndTheRequest)
{
    // A minor code of 0 is left out, giving "request 53" here, whereas 139 with minor code 4 is
    // written "139.4" below.
    EXPECT_EQ(Describe(X11ProtocolError{BadValue, X_CreatePixmap, 0, 0}, "X_CreatePixmap"),
              "X protocol error: BadValue (integer parameter out of range) in request 53 (X_CreatePixmap)");
    EXPECT_EQ(Describe(X11ProtocolError{BadAlloc, X_CreatePixmap, 0, 0}, ""),
              "X protocol error: BadAlloc (insufficient resources for operation) in request 53")
        << "no name known for the request";
    EXPECT_EQ(Describe(X11ProtocolError{161, 139, 4, 0}, ""),
              "X protocol error: error 161 (of an extension) in request 139.4")
        << "an extension's request has a minor code";
}
