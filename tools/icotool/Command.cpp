/*
 * Carries out one conversion: checks the arguments, reads the whole XPM text, parses it into an
 * image and encodes that in memory as an icon or a PNG. The output is written only after all of
 * this has succeeded, so bad input leaves an existing output file as it was.
 */
#include "Command.h"

#include "IcoWriter.h"
#include "InputError.h"
#include "PngWriter.h"
#include "XpmReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace icotool {

namespace {

const char UsageText[] =
    "usage: icotool ico IN.xpm OUT.ico   write the 32x32, 256-colour program icon\n"
    "       icotool png IN.xpm OUT.png   write the picture as an RGBA PNG\n";

bool ReadAll(const std::string& path, std::string& content, std::string& error)
{
    // Cleared so that an old error is not reported as the reason here; if opening fails without
    // setting errno, the general text is used.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = errno ? std::strerror(errno) : "cannot open";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    // Only the input stream is tested. An empty file sets failbit on buffer, because nothing was
    // inserted, and still counts as read, with empty content.
    if (in.bad()) {
        error = "read error";
        return false;
    }
    content = buffer.str();
    return true;
}

// Through a temporary file and a rename, so that a failed run never leaves a partial output
// that a later build would take for finished.
bool WriteAll(const std::string& path, const std::string& content, std::string& error)
{
    const std::string temporary = path + ".tmp";
    errno = 0;
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // Saved before fclose, which may change errno. Closing flushes buffered data, so it can fail
    // even when fwrite reported every byte written, and both results must be checked.
    const int writeErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = std::strerror(written ? errno : writeErrno);
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code renameError;
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) {
        error = renameError.message();
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

int Command::Run(const std::vector<std::string>& args, std::ostream& err)
{
    if (args.size() != 3 || (args[0] != "ico" && args[0] != "png")) {
        // Picks one of three messages: no arguments, a known command with the wrong number of them
        // ("ico a.xpm"), or an unknown command, whatever its argument count.
        err << (args.empty() ? std::string("icotool: no command") :
                args.size() != 3 && (args[0] == "ico" || args[0] == "png")
                    ? "icotool " + args[0] + ": expected IN.xpm OUT"
                    : "icotool: unknown command \"" + args[0] + "\"")
            << '\n'
            << UsageText;
        return Usage;
    }
    const std::string& mode = args[0];
    const std::string& input = args[1];
    const std::string& output = args[2];

    std::string text, error;
    if (!ReadAll(input, text, error)) {
        err << input << ": cannot read: " << error << '\n';
        return Failed;
    }
    std::string bytes;
    try {
        const Image image = XpmReader::Parse(text, input);
        if (mode == "ico") {
            // Only the icon has a fixed size; a PNG takes the picture's own.
            if (image.width != IconSide || image.height != IconSide) {
                err << input << ": the picture is " << image.width << "x" << image.height
                    << "; the program's icon is " << IconSide << "x" << IconSide << '\n';
                return Failed;
            }
            bytes = IcoWriter::Encode(image);
        } else {
            bytes = PngWriter::Encode(image);
        }
    } catch (const InputError& e) {
        err << e.what() << '\n';
        return Failed;
    } catch (const std::runtime_error& e) {
        // Errors such as the icon encoder's palette limit do not name the file, so the path is put
        // in front; an InputError is printed as it stands.
        err << input << ": " << e.what() << '\n';
        return Failed;
    }
    if (!WriteAll(output, bytes, error)) {
        err << output << ": cannot write: " << error << '\n';
        return Failed;
    }
    return Ok;
}

} // namespace icotool
