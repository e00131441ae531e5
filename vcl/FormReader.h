#pragma once
#include "DfmParser.h"
#include "FormBinding.h"

#include <string>
#include <string_view>

namespace vcl {

class TForm;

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

} // namespace vcl
