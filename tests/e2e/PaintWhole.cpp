// A test build of the Linux program that paints its whole window in every frame and moves no
// pixel: linked into a copy of the program (tests/e2e/CMakeLists.txt), it sets the platform's
// switch before main runs. repaint.sh checks the program's frames against this one's.
#include "platform/Platform.h"

namespace {

const bool installed = [] {
    vcl::platform::PaintWhole = true;
    return true;
}();

} // namespace
