#pragma once
#include "DfmParser.h"
#include "FormBinding.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

class TForm;
struct ClassInfo;

// Builds a form's controls from its description. Any fault throws EFormError naming the source,
// line, column and control path; what was made before the fault stays owned by the form.
class FormReader {
public:
    static void Read(TForm& form, std::string_view text, const std::string& sourceName,
                     const FormBinding& binding);
    // The same from a description already parsed.
    static void Read(TForm& form, const dfm::Object& root, const std::string& sourceName,
                     const FormBinding& binding);
};

// The classes a description may name (FindClass looks them up by name), in a fixed order.
struct FormClasses {
    const ClassInfo* const* items;
    size_t count;
};
FormClasses DescribableClasses();

} // namespace vcl
