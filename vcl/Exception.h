#pragma once
// The exception family of the toolkit. Everything the program throws on purpose derives from
// Exception; anything else that reaches the application object counts as foreign.
#include <exception>
#include <string>

namespace vcl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// The silent abort: the event loop drops it without a report.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// A failed allocation, as the toolkit reports it: the run time's std::bad_alloc becomes this
// wherever an exception is reported, so the report names what happened.
class EOutOfMemory : public Exception {
public:
    EOutOfMemory() : Exception("Out of memory") {}
};

// A fault in a form description: the message starts with "file:line:column: control.path: ".
class EFormError : public Exception {
public:
    EFormError(std::string message, std::string source, int line, int column)
        : Exception(std::move(message)), source_(std::move(source)), line_(line), column_(column) {}
    const std::string& Source() const { return source_; }
    int Line() const { return line_; }
    int Column() const { return column_; }

private:
    std::string source_;
    int line_;
    int column_;
};

} // namespace vcl
