// formc: reads a form description as the program would, and writes it as construction data.
//
//   formc DESCRIPTION SOURCE_NAME FORM_HEADER SYMBOL
//
// DESCRIPTION is parsed and checked as the file SOURCE_NAME ("Unit1.dfm", the name in messages)
// by the toolkit's own form reader: its classes, properties and values, and the fields and
// handlers that the form class of FORM_HEADER declares. The C++ source defining
// `extern const vcl::FormData SYMBOL` goes to standard output. A fault is reported as the
// program would report it ("Unit1.dfm:18:3: Form1.Panel1: unknown class 'TNoSuchPanel'") on
// standard error, with exit status 1.
#include "FormDataWriter.h"
#include "FormDeclaration.h"

#include "FormReader.h"
#include "Vcl.h"
#include "platform/headless/HeadlessPlatform.h"

#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace {

using namespace vcl;

// A form of the declared class, with a slot of each class a field may have: the reader binds
// the declared fields to them, so a field whose control is missing or of another class fails
// as it would in the program.
class DeclaredForm : public TForm {
public:
    DeclaredForm(TComponent* owner, const std::string& className) : TForm(owner), className_(className) {}
    const char* ClassName() const override { return className_.c_str(); }
    void Handler(TObject*) {}

    TPanel* panel = nullptr;
    TLabel* label = nullptr;
    TPageControl* pageControl = nullptr;
    TTabSheet* tabSheet = nullptr;
    TMemo* memo = nullptr;
    TStaticText* staticText = nullptr;
    TShape* shape = nullptr;

private:
    std::string className_;
};

template <class C>
bool BindField(FormBinding& binding, const formc::FormDeclaration::Field& field, C* DeclaredForm::*slot)
{
    if (field.className != ClassNameOf<C>())
        return false;
    binding.Field(field.name.c_str(), slot);
    return true;
}

FormBinding BindingOf(const formc::FormDeclaration& form, const std::string& headerName)
{
    FormBinding binding;
    for (const formc::FormDeclaration::Field& f : form.fields)
        if (!BindField(binding, f, &DeclaredForm::panel) && !BindField(binding, f, &DeclaredForm::label) &&
            !BindField(binding, f, &DeclaredForm::pageControl) && !BindField(binding, f, &DeclaredForm::tabSheet) &&
            !BindField(binding, f, &DeclaredForm::memo) && !BindField(binding, f, &DeclaredForm::staticText) &&
            !BindField(binding, f, &DeclaredForm::shape))
            throw std::runtime_error(headerName + ":" + std::to_string(f.line) + ": the field " + f.name +
                                     " is a " + f.className + ", which no description can make");
    for (const std::string& h : form.handlers)
        binding.Handler(h.c_str(), &DeclaredForm::Handler);
    return binding;
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in)
        throw std::runtime_error(path + ": cannot read");
    return bytes.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: formc DESCRIPTION SOURCE_NAME FORM_HEADER SYMBOL\n";
        return 2;
    }
    const std::string description = argv[1], source = argv[2], header = argv[3], symbol = argv[4];
    try {
        const formc::FormDeclaration declared = formc::ReadFormDeclaration(ReadAll(header), header);
        const FormBinding binding = BindingOf(declared, header);
        const dfm::Object root = dfm::Parse(ReadAll(description), source);
        platform::headless::HeadlessPlatform desktop;
        platform::Install(&desktop);
        {
            TApplication application;
            FormReader::Read(*new DeclaredForm(&application, declared.className), root, source, binding);
        }
        platform::Install(nullptr);
        std::cout << formc::FormDataWriter(root).CppSource(symbol, source);
        std::cout.flush();
        if (!std::cout)
            throw std::runtime_error("cannot write the output");
    } catch (const Exception& e) {
        std::cerr << e.Message() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "formc: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
