#pragma once
// The desktop shell's request to open a document or address, with the classic arguments.
#include "platform/Platform.h"

namespace vcl {

constexpr int SW_SHOWNORMAL = platform::kShowNormal;

// Hands `file` to the desktop (browser, mail program, ...) and returns at once; the outcome is
// not reported. A null file is sent as an empty text.
void ShellExecute(platform::NativeHandle owner, const char* operation, const char* file,
                  const char* parameters, const char* directory, int showCommand);

} // namespace vcl
