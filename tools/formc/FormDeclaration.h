#pragma once
// What a form class declares for its description, read from its header as a form designer
// writes it: the class (`class TForm1 : public TForm {`), a field for each control the code uses
// (`TLabel* Label1 = nullptr;`) and the handlers events may name (`void Label1Click(TObject* Sender);`).
#include <string>
#include <vector>

namespace formc {

struct FormDeclaration {
    struct Field {
        std::string className; // "TLabel"
        std::string name;      // "Label1"
        int line = 0;          // in the header, for messages
    };
    std::string className; // "TForm1"
    std::vector<Field> fields;
    std::vector<std::string> handlers;
};

// The first class derived from TForm in the header text. Throws std::runtime_error
// ("Unit1.h: ...") if there is none, or if it never ends.
FormDeclaration ReadFormDeclaration(const std::string& text, const std::string& headerName);

} // namespace formc
