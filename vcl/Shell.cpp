/*
 * Packs the arguments into one request and hands it to the current platform; a null operation,
 * like a null file, goes out as empty text.
 */
#include "Shell.h"

namespace vcl {

void ShellExecute(platform::NativeHandle owner, const char* operation, const char* file,
                  const char* parameters, const char* directory, int showCommand)
{
    platform::ShellOpenRequest request;
    request.owner = owner;
    request.operation = operation ? operation : "";
    request.file = file ? file : "";
    request.parameters = parameters;
    request.directory = directory;
    request.showCommand = showCommand;
    platform::Current().ShellOpen(request);
}

} // namespace vcl
