#pragma once
// The generated C++ source that defines the content table's entries.
#include <string>
#include <vector>

namespace titlec {

class TableSource {
public:
    // entries in table order; folder is named in the first line. Throws std::runtime_error if
    // the entries cannot be compressed.
    static std::string Generate(const std::vector<std::string>& entries, const std::string& folder);
};

} // namespace titlec
