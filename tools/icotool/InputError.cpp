/*
 * Builds the "file:line:column: message" text for what() once, and keeps the parts separately for
 * callers that want them singly.
 */
#include "InputError.h"

namespace icotool {

InputError::InputError(const std::string& file, int line, int column, const std::string& message)
    : std::runtime_error(file + ':' + std::to_string(line) + ':' + std::to_string(column) + ": " +
                         message),
      file_(file),
      line_(line),
      column_(column),
      message_(message)
{
}

} // namespace icotool
