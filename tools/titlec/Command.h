#pragma once
// The command line of titlec, kept apart from main() so the tests run it in-process:
//   titlec check DIR
//   titlec build DIR -o FILE
//   titlec new DIR
//   titlec name DIR [-o FILE]
//   titlec --help | -h | help, titlec --version
#include "Diagnostics.h"

#include <ostream>
#include <string>
#include <vector>

namespace titlec {

class Command {
public:
    // Exit codes.
    static constexpr int Ok = 0;
    static constexpr int Failed = 1; // the title has problems, or a file could not be written
    static constexpr int Usage = 2;

    // args excludes the program name. The summary, help and version go to out; problems and
    // warnings to err. Never throws: a failure of any kind is one error line and Failed.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    // "titlec 1.0", the reader's version.
    static std::string Version();

private:
    static int RunCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // Writes a checked title's output, unless FILE is one of the title's own files; a failure
    // is an error in diagnostics.
    static void WriteOutput(const std::string& folder, const std::string& output, const std::string& content,
                            Diagnostics& diagnostics);
};

} // namespace titlec
