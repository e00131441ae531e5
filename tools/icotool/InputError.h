#pragma once
// A fault in an input file, at a place in it. what() is "file:line:column: message", the form
// build logs and editors jump to.
#include <stdexcept>
#include <string>

namespace icotool {

class InputError : public std::runtime_error {
public:
    InputError(const std::string& file, int line, int column, const std::string& message);

    const std::string& File() const { return file_; }
    int Line() const { return line_; }     // 1-based
    int Column() const { return column_; } // 1-based, in bytes
    const std::string& Message() const { return message_; }

private:
    std::string file_;
    int line_;
    int column_;
    std::string message_;
};

} // namespace icotool
