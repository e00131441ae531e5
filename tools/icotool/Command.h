#pragma once
// The command line of icotool, kept apart from main() so the tests run it in-process:
//   icotool ico IN.xpm OUT.ico   the program's icon: one 32x32 image, 256 colours
//   icotool png IN.xpm OUT.png   the same picture for the Linux desktop
#include <ostream>
#include <string>
#include <vector>

namespace icotool {

class Command {
public:
    static constexpr int Ok = 0;
    static constexpr int Failed = 1; // bad input, or the output could not be written
    static constexpr int Usage = 2;

    static constexpr int IconSide = 32;

    // args excludes the program name. Nothing is printed on success; problems go to err.
    static int Run(const std::vector<std::string>& args, std::ostream& err);
};

} // namespace icotool
