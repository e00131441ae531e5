#pragma once
#include <string>

namespace titlec {

class AtomicFile {
public:
    // Writes through a temporary file beside path and renames it into place, so a failed write
    // never leaves a partial file behind. On failure returns false with the reason in *error.
    static bool Write(const std::string& path, const std::string& content, std::string* error);
};

} // namespace titlec
