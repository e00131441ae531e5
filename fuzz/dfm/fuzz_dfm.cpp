// Any input must parse or throw EFormError; another exception, a crash, a hang or a leak is a
// finding.
#include "DfmParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        vcl::dfm::Parse(text, "fuzz.dfm");
    } catch (const vcl::EFormError& e) {
        // Every message must lead with the source name and the position.
        if (e.Message().compare(0, 9, "fuzz.dfm:") != 0 || e.Line() < 1 || e.Column() < 1)
            __builtin_trap();
    }
    return 0;
}
