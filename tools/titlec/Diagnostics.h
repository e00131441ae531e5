#pragma once
// Collects every problem of one run, so a publisher sees them all at once. A problem is printed
// as "file:line:column: error: message", the form editors and build logs jump to.
#include <string>
#include <vector>

namespace titlec {

struct Diagnostic {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    std::string file;
    int line = 1;   // 1-based
    int column = 1; // 1-based, in characters
    std::string message;
};

class Diagnostics {
public:
    // Past this many errors in one file the rest of it is not reported: a binary file would
    // otherwise bury the other files' problems.
    static constexpr int MaxErrorsPerFile = 20;

    void Error(const std::string& file, int line, int column, std::string message);
    void Warning(const std::string& file, int line, int column, std::string message);

    bool HasErrors() const { return errorCount_ > 0; }
    int ErrorCount() const { return errorCount_; }
    int WarningCount() const { return static_cast<int>(all_.size()) - errorCount_; }
    const std::vector<Diagnostic>& All() const { return all_; }

    static std::string Format(const Diagnostic& d);

private:
    std::vector<Diagnostic> all_;
    int errorCount_ = 0;
    std::string lastFile_;
    int errorsInLastFile_ = 0;
};

} // namespace titlec
