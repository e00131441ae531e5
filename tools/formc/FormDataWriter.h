#pragma once
// Writes a parsed form description as construction data (the format is in vcl/FormData.h) and
// as the C++ source that holds it. Give it only a description the form reader accepted: it
// looks classes and properties up the same way.
#include "DfmParser.h"

#include <cstdint>
#include <map>
#include <string>

namespace vcl {
struct ClassInfo;
}

namespace formc {

class FormDataWriter {
public:
    explicit FormDataWriter(const vcl::dfm::Object& root);

    const std::string& Code() const { return code_; }
    const std::string& Pool() const { return pool_; }

    // The source defining `extern const vcl::FormData symbol`; its first line names source.
    std::string CppSource(const std::string& symbol, const std::string& source) const;

private:
    void Object(const vcl::dfm::Object& object, const vcl::ClassInfo& info);
    void Value(const vcl::dfm::Value& value);
    void Number(std::uint64_t n);
    void String(const std::string& s);
    void Position(const vcl::dfm::Position& pos);

    std::string code_;
    std::string pool_;
    std::map<std::string, std::size_t> pooled_; // each distinct string's offset in pool_
    int line_ = 0;
};

} // namespace formc
