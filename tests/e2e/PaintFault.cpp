// A test build of the program whose first form paint throws, once: linked into a copy of the
// program (tests/e2e/CMakeLists.txt, tests/wine/CMakeLists.txt), it sets the platform's paint
// probe before main runs. The end-to-end test paintfault.sh looks for the one report of it.
#include "Exception.h"
#include "platform/Platform.h"

namespace {

// The message the test expects in the report box; paintfault.sh reads it from this line.
constexpr char Message[] = "The first paint of the form failed on purpose";

void ThrowOnce()
{
    static bool thrown = false;
    if (thrown)
        return;
    thrown = true;
    throw vcl::Exception(Message);
}

const bool installed = [] {
    vcl::platform::PaintProbe = ThrowOnce;
    return true;
}();

} // namespace
