#pragma once
// The generated C++ source that defines the content table's entries.
#include <string>
#include <vector>

namespace titlec {

class TableSource {
public:
    // entries in table order; folder is named in the first line.
    static std::string Generate(const std::vector<std::string>& entries, const std::string& folder);

    // bytes as the body of a C++ string literal, without the quotes.
    static std::string Escape(const std::string& bytes);
};

} // namespace titlec
