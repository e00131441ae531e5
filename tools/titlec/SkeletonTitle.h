#pragma once
// The starting point `titlec new` writes: a complete title that passes the checks, with every
// file showing how it is written.
#include "Diagnostics.h"

#include <string>
#include <utility>
#include <vector>

namespace titlec {

class SkeletonTitle {
public:
    // File name and UTF-8 content of every file of the skeleton.
    static std::vector<std::pair<std::string, std::string>> Files();

    // Creates folder (and the folders above it) if needed and writes the files. Refuses,
    // writing nothing, unless folder is new or empty. A write that fails part-way removes what
    // it made, so a failure leaves nothing behind.
    static bool Write(const std::string& folder, Diagnostics& diagnostics);
};

} // namespace titlec
