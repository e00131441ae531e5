/*
 * Feeds small faulty form descriptions to a form class and checks the exact error that loading
 * raises. A test builds the description text, constructs the form on the application, and the
 * constructor loads the text, so the error leaves the constructor as an EFormError with position,
 * component path and reason. Most faults are rows of one table run by a parameterized test; a
 * wrong root class and a syntax error have tests of their own.
 */
#include "HeadlessFixture.h"

#include <string>

using namespace vcl;

namespace {

class TTinyForm : public TForm {
public:
    TLabel* Label1 = nullptr;
    void Label1Click(TObject*) {}

    TTinyForm(TComponent* owner, const std::string& text) : TForm(owner)
    {
        // Static, so it is built once and shared by later forms of this class; that works because
        // it is given member pointers, which are tied to no instance.
        static const FormBinding binding =
            FormBinding().Field("Label1", &TTinyForm::Label1).Handler("Label1Click", &TTinyForm::Label1Click);
        // Loading belongs in this constructor's body: virtual calls made from here reach
        // TTinyForm's ClassName, while in TForm's constructor they would still reach the base
        // version.
        LoadDescription(text, "Tiny.dfm", binding);
    }
    const char* ClassName() const override { return "TTinyForm"; }
};

struct BadCase {
    const char* name;
    const char* body; // the children of the root object
    const char* message;
};

const BadCase kBad[] = {
    {"UnknownClass", "  object Label1: TButton\n  end\n", "Tiny.dfm:2:3: Tiny1.Label1: unknown class 'TButton'"},
    {"UnknownProperty", "  object Label1: TLabel\n    Captoin = 'x'\n  end\n",
     "Tiny.dfm:3:5: Tiny1.Label1: unknown property 'Captoin' of TLabel"},
    {"WrongKind", "  object Label1: TLabel\n    Left = 'ten'\n  end\n",
     "Tiny.dfm:3:12: Tiny1.Label1: Left: expected an integer, found a string"},
    {"WrongIdentifier", "  object Label1: TLabel\n    Align = alMiddle\n  end\n",
     "Tiny.dfm:3:13: Tiny1.Label1: Align: expected one of alNone, alTop, alBottom, alLeft, alRight, alClient, "
     "found an identifier 'alMiddle'"},
    {"UnknownHandler", "  object Label1: TLabel\n    OnClick = Label2Click\n  end\n",
     "Tiny.dfm:3:15: Tiny1.Label1: OnClick: the form has no handler named 'Label2Click'"},
    {"FieldOfAnotherClass", "  object Label1: TPanel\n  end\n",
     "Tiny.dfm:2:3: Tiny1.Label1: the form's field Label1 is a TLabel, but the description makes it a TPanel"},
    {"MissingField", "  object Other: TLabel\n  end\n", "Tiny.dfm:1:1: Tiny1: the form's field Label1 has no control of that name"},
    {"DuplicateName", "  object Label1: TLabel\n  end\n  object Label1: TLabel\n  end\n",
     "Tiny.dfm:4:3: Tiny1.Label1: a component named Label1 already exists"},
    {"LabelHoldsNothing", "  object Label1: TLabel\n    object Inner: TLabel\n    end\n  end\n",
     "Tiny.dfm:3:5: Tiny1.Label1: Label1 (TLabel) cannot hold other controls"},
    {"LoosePage", "  object Label1: TLabel\n  end\n  object Page: TTabSheet\n  end\n",
     "Tiny.dfm:4:3: Tiny1.Page: a TTabSheet must be placed on a TPageControl"},
    {"NotAPage", "  object Label1: TLabel\n  end\n  object P: TPageControl\n    object X: TPanel\n    end\n  end\n",
     "Tiny.dfm:5:5: Tiny1.P.X: a page control holds only TTabSheet pages, not TPanel"},
    {"BadColour", "  object Label1: TLabel\n    Color = 'red'\n  end\n",
     "Tiny.dfm:3:13: Tiny1.Label1: Color: expected a colour name or number, found a string"},
    {"BadStyle", "  object Label1: TLabel\n    Font.Style = [fsBold, fsWavy]\n  end\n",
     "Tiny.dfm:3:18: Tiny1.Label1: Font.Style: expected one of fsBold, fsItalic, fsUnderline, fsStrikeOut, "
     "found an identifier 'fsWavy'"},
    {"OffTheScreen", "  object Label1: TLabel\n    Width = 40000\n  end\n",
     "Tiny.dfm:3:13: Tiny1.Label1: Width: the number 40000 is out of range; expected -32767 to 32767"},
    {"NoBevelAtAll", "  object Label1: TLabel\n  end\n  object P: TPanel\n    BevelWidth = 0\n  end\n",
     "Tiny.dfm:5:18: Tiny1.P: BevelWidth: the number 0 is out of range; expected 1 to 32767"},
    {"BadBoolean", "  object Label1: TLabel\n    AutoSize = 1\n  end\n",
     "Tiny.dfm:3:16: Tiny1.Label1: AutoSize: expected True or False, found an integer"},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in BadCase's namespace;
// without it a failure would print the raw bytes of the row.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadDescription : public HeadlessFixture, public ::testing::WithParamInterface<BadCase> {};

} // namespace

TEST_P(BadDescription, IsAnErrorThatSaysWhereAndWhat)
{
    std::string text = std::string("object Tiny1: TTinyForm\n") + GetParam().body + "end\n";
    try {
        TTinyForm form(application.get(), text);
        // FAIL returns from the test function, so the check after the try block runs only when an
        // EFormError was caught.
        FAIL() << "no error";
    } catch (const EFormError& e) {
        EXPECT_EQ(e.Message(), GetParam().message);
        EXPECT_EQ(e.Source(), "Tiny.dfm");
    }
    // When the constructor body throws, ~TTinyForm does not run but the finished TForm base is
    // destroyed, and that has to take the form off its owner's list.
    EXPECT_EQ(application->ComponentCount(), 0) << "the half-made form is gone";
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Loader, BadDescription, ::testing::ValuesIn(kBad),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST_F(HeadlessFixture, TheRootMustBeTheFormsOwnClass)
{
    try {
        // This root has no Label1 either, yet the expected error is about the class: the class is
        // checked before missing fields are reported.
        TTinyForm form(application.get(), "object Tiny1: TOtherForm\nend\n");
        FAIL() << "no error";
    } catch (const EFormError& e) {
        EXPECT_EQ(e.Message(), "Tiny.dfm:1:1: Tiny1: the description is of class TOtherForm, but the form is a TTinyForm");
    }
}

TEST_F(HeadlessFixture, ASyntaxErrorComesFromTheParserWithItsPosition)
{
    try {
        TTinyForm form(application.get(), "object Tiny1: TTinyForm\n  object Label1: TLabel\n    Left = = 3\n");
        FAIL() << "no error";
    } catch (const EFormError& e) {
        EXPECT_EQ(e.Line(), 3);
        EXPECT_EQ(e.Message().rfind("Tiny.dfm:3:", 0), 0u) << e.Message();
        EXPECT_NE(e.Message().find("Tiny1.Label1"), std::string::npos) << e.Message();
    }
}
