/*
 * Reads the header line by line with regular expressions: lines are skipped until one opens a
 * class derived from TForm, then fields and handlers are collected until its end. A declaration is
 * recognised only when it stands on one line.
 */
#include "FormDeclaration.h"

#include <regex>
#include <sstream>
#include <stdexcept>

namespace formc {

FormDeclaration ReadFormDeclaration(const std::string& text, const std::string& headerName)
{
    static const std::regex classLine(R"(^\s*class\s+(\w+)\s*:\s*public\s+(vcl::)?TForm\s*\{?\s*$)");
    static const std::regex fieldLine(R"(^\s*(T\w+)\s*\*\s*(\w+)\s*(=\s*nullptr\s*)?;)");
    static const std::regex handlerLine(R"(^\s*void\s+(\w+)\s*\(\s*TObject\s*\*\s*\w*\s*\)\s*;)");
    // No leading space is allowed, so the indented end of a nested type does not end the form
    // class.
    static const std::regex endLine(R"(^\};)");

    FormDeclaration form;
    std::istringstream lines(text);
    std::string line;
    bool inside = false;
    // Lines before the class count too, so a field's number is its line in the header.
    for (int number = 1; std::getline(lines, line); ++number) {
        std::smatch m;
        if (!inside) {
            if (std::regex_search(line, m, classLine)) {
                form.className = m[1];
                inside = true;
            }
            continue;
        }
        if (std::regex_search(line, endLine))
            return form;
        if (std::regex_search(line, m, fieldLine))
            form.fields.push_back({m[1], m[2], number});
        else if (std::regex_search(line, m, handlerLine))
            form.handlers.push_back(m[1]);
    }
    throw std::runtime_error(headerName + (inside ? ": the class " + form.className + " does not end with '};'"
                                                  : ": no class derived from TForm"));
}

} // namespace formc
