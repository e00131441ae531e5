/*
 * Builds the reader's window and answers its clicks. The constructor loads the form description
 * through the binding, which fills the control fields and connects the handlers, then puts the
 * titles, texts and captions from ContentTable into those controls and selects the first article.
 * After that the handlers either switch the page of PageControl1 or pass an address to the shell.
 */
#include "Unit1.h"

#include "ContentTable.h"
#include "FormData.h"

TForm1* Form1 = nullptr;

// What the build made of Unit1.dfm (cmake/EmbedDfm.cmake): construction data, or the text for a
// build that reads it at start-up.
extern const vcl::FormData Unit1_dfm_form;

// PublisherSiteURL repeats the host and the referral code, and PublisherMailURL the mail address,
// as plain text, so a change to one must be made in the other too.
const char* const TForm1::PublisherHost = "www.example.com";
const char* const TForm1::ReferralCode = "reader";
const char* const TForm1::PublisherMail = "books@example.com";
const char* const TForm1::PublisherSiteURL = "http://www.example.com/index2.php?ref=reader";
const char* const TForm1::PublisherMailURL = "mailto:books@example.com";

// Built on the first call and then shared. It holds pointers to members, not to a form's controls,
// so it can serve each TForm1.
const FormBinding& TForm1::Binding()
{
    static const FormBinding binding = FormBinding()
        .Field("Panel1", &TForm1::Panel1)
        .Field("PageControl1", &TForm1::PageControl1)
        .Field("TabSheet1", &TForm1::TabSheet1)
        .Field("TabSheet2", &TForm1::TabSheet2)
        .Field("TabSheet3", &TForm1::TabSheet3)
        .Field("TabSheet4", &TForm1::TabSheet4)
        .Field("TabSheet5", &TForm1::TabSheet5)
        .Field("TabSheet6", &TForm1::TabSheet6)
        .Field("TabSheet7", &TForm1::TabSheet7)
        .Field("TabSheet8", &TForm1::TabSheet8)
        .Field("TabSheet9", &TForm1::TabSheet9)
        .Field("TabSheet10", &TForm1::TabSheet10)
        .Field("Label1", &TForm1::Label1)
        .Field("Label2", &TForm1::Label2)
        .Field("Label3", &TForm1::Label3)
        .Field("Label4", &TForm1::Label4)
        .Field("Label5", &TForm1::Label5)
        .Field("Label6", &TForm1::Label6)
        .Field("Label7", &TForm1::Label7)
        .Field("Label8", &TForm1::Label8)
        .Field("Label9", &TForm1::Label9)
        .Field("Label10", &TForm1::Label10)
        .Field("re1", &TForm1::re1)
        .Field("re10", &TForm1::re10)
        .Field("re2", &TForm1::re2)
        .Field("re3", &TForm1::re3)
        .Field("re4", &TForm1::re4)
        .Field("re5", &TForm1::re5)
        .Field("re6", &TForm1::re6)
        .Field("re7", &TForm1::re7)
        .Field("re8", &TForm1::re8)
        .Field("re9", &TForm1::re9)
        .Field("Panel2", &TForm1::Panel2)
        .Field("lbSponsor", &TForm1::lbSponsor)
        .Field("Label11", &TForm1::Label11)
        .Field("TabSheet11", &TForm1::TabSheet11)
        .Field("Shape1", &TForm1::Shape1)
        .Field("StaticText1", &TForm1::StaticText1)
        .Field("Label12", &TForm1::Label12)
        .Field("labelemail", &TForm1::labelemail)
        .Field("Label14", &TForm1::Label14)
        .Field("Label15", &TForm1::Label15)
        .Field("Label16", &TForm1::Label16)
        .Handler("Label1Click", &TForm1::Label1Click)
        .Handler("lbSponsorClick", &TForm1::lbSponsorClick)
        .Handler("Label11Click", &TForm1::Label11Click)
        .Handler("Label13Click", &TForm1::Label13Click)
        .Handler("labelemailClick", &TForm1::labelemailClick);
    return binding;
}

TForm1::TForm1(TComponent* Owner) : TForm(Owner)
{
    // Must come first: the control fields are null until the description is loaded, and the lines
    // below use them.
    LoadDescription(Unit1_dfm_form, "Unit1.dfm", Binding());

    TLabel* const titles[] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10};
    TMemo* const texts[] = {re1, re2, re3, re4, re5, re6, re7, re8, re9, re10};
    // n counts from 1 and the arrays from 0. They have ten entries, so ArticleCount must not
    // exceed ten.
    for (int n = 1; n <= ContentTable::ArticleCount; ++n) {
        titles[n - 1]->Caption = ContentTable::ArticleTitle(n);
        // Hands over a function instead of the text, which is thus not fetched here. n is captured
        // by value because the loop variable is gone once the constructor returns.
        texts[n - 1]->TextSource = [n] { return ContentTable::ArticleText(n); };
        texts[n - 1]->AccessibleName = ContentTable::ArticleTitle(n);
    }
    lbSponsor->Caption = ContentTable::SponsorCaption();
    Caption = ContentTable::WindowTitle();
    Label1Click(Label1);
}

TForm1::~TForm1() = default;

// Shows the article whose number is the sender's Tag and highlights its link. Tags count from 1
// and pages from 0, so Tag 3 opens page index 2. A null sender, or one that is no control, changes
// nothing.
void TForm1::Label1Click(TObject* Sender)
{
    TControl* link = Sender ? Sender->AsControl() : nullptr;
    if (!link)
        return;
    PageControl1->ActivePageIndex = link->Tag - 1;
    link->Color = clYellow;
    TLabel* const links[] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8, Label9, Label10};
    // Compares tags, not pointers, so a label sharing the sender's Tag keeps its colour.
    for (TLabel* other : links)
        if (other->Tag != link->Tag)
            other->Color = clBtnFace;
}

void TForm1::Label11Click(TObject*)
{
    // The eleventh page, after the articles at 0 to 9. The link colours stay as they were.
    PageControl1->ActivePageIndex = 10;
}

void TForm1::lbSponsorClick(TObject*)
{
    // If SponsorURL returns a temporary string, it lasts until the call is over, so the pointer
    // stays valid throughout.
    ShellExecute(Handle(), "open", ContentTable::SponsorURL().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TForm1::Label13Click(TObject*)
{
    ShellExecute(Handle(), "open", PublisherSiteURL, nullptr, nullptr, SW_SHOWNORMAL);
}

void TForm1::labelemailClick(TObject*)
{
    ShellExecute(Handle(), "open", PublisherMailURL, nullptr, nullptr, SW_SHOWNORMAL);
}
