// A whole form built from any description: parsed, its controls made and their properties set,
// rescaled, laid out and shown on the headless desktop. It either works or throws EFormError;
// another exception, a crash, a hang, a leak or undefined behaviour is a finding.
#include "Vcl.h"
#include "platform/headless/HeadlessPlatform.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

using namespace vcl;

class TFuzzForm : public TForm {
public:
    void Clicked(TObject*) {}

    TFuzzForm(TComponent* owner, std::string_view text) : TForm(owner)
    {
        // The handler names the reader's own description uses, so it loads whole.
        static const FormBinding binding = FormBinding()
                                               .Handler("Label1Click", &TFuzzForm::Clicked)
                                               .Handler("lbSponsorClick", &TFuzzForm::Clicked)
                                               .Handler("Label11Click", &TFuzzForm::Clicked)
                                               .Handler("Label13Click", &TFuzzForm::Clicked)
                                               .Handler("labelemailClick", &TFuzzForm::Clicked);
        LoadDescription(text, "fuzz.dfm", binding);
    }
    const char* ClassName() const override { return "TForm1"; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::headless::HeadlessPlatform desktop;
    desktop.pixelsPerInch = size % 2 ? 96 : 120; // both ways of rescaling
    platform::Install(&desktop);
    {
        TApplication application;
        try {
            auto* form = new TFuzzForm(&application, std::string_view(reinterpret_cast<const char*>(data), size));
            application.MainForm = form;
            form->ShowMain(platform::kShowDefault);
            for (int i = 0; i < form->ComponentCount(); ++i)
                if (TControl* control = form->Components(i)->AsControl())
                    if (control->PeerObject())
                        desktop.Click(control->Name());
        } catch (const EFormError& e) {
            if (e.Message().compare(0, 9, "fuzz.dfm:") != 0 || e.Line() < 1 || e.Column() < 1)
                __builtin_trap();
        }
    }
    platform::Install(nullptr);
    return 0;
}
