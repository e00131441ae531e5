/*
 * Keeps errors and warnings in one list, in order of arrival, and limits a run of errors in the
 * same file.
 */
#include "Diagnostics.h"

namespace titlec {

void Diagnostics::Error(const std::string& file, int line, int column, std::string message)
{
    // An error in another file restarts the count; warnings leave it alone.
    if (file != lastFile_) {
        lastFile_ = file;
        errorsInLastFile_ = 0;
    }
    // Errors 1 to 20 are kept, the 21st becomes the notice below, and later ones are dropped
    // uncounted.
    if (errorsInLastFile_ > MaxErrorsPerFile)
        return;
    ++errorsInLastFile_;
    ++errorCount_;
    if (errorsInLastFile_ > MaxErrorsPerFile)
        message = "too many problems in this file; the rest of it is not checked";
    all_.push_back({Diagnostic::Severity::Error, file, line, column, std::move(message)});
}

void Diagnostics::Warning(const std::string& file, int line, int column, std::string message)
{
    all_.push_back({Diagnostic::Severity::Warning, file, line, column, std::move(message)});
}

std::string Diagnostics::Format(const Diagnostic& d)
{
    return d.file + ":" + std::to_string(d.line) + ":" + std::to_string(d.column) + ": " +
           (d.severity == Diagnostic::Severity::Error ? "error: " : "warning: ") + d.message;
}

} // namespace titlec
