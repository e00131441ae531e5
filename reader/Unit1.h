#pragma once
// The reader's one window: a title panel of ten article links, a strip with the sponsor and
// About links, and a page stack of ten articles and the About page.
#include "Vcl.h"

using namespace vcl;

class TForm1 : public TForm {
public: // controls, bound by name from Unit1.dfm; owned by the form
    TPanel* Panel1 = nullptr;
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    TTabSheet* TabSheet4 = nullptr;
    TTabSheet* TabSheet5 = nullptr;
    TTabSheet* TabSheet6 = nullptr;
    TTabSheet* TabSheet7 = nullptr;
    TTabSheet* TabSheet8 = nullptr;
    TTabSheet* TabSheet9 = nullptr;
    TTabSheet* TabSheet10 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TLabel* Label5 = nullptr;
    TLabel* Label6 = nullptr;
    TLabel* Label7 = nullptr;
    TLabel* Label8 = nullptr;
    TLabel* Label9 = nullptr;
    TLabel* Label10 = nullptr;
    TMemo* re1 = nullptr;
    TMemo* re10 = nullptr;
    TMemo* re2 = nullptr;
    TMemo* re3 = nullptr;
    TMemo* re4 = nullptr;
    TMemo* re5 = nullptr;
    TMemo* re6 = nullptr;
    TMemo* re7 = nullptr;
    TMemo* re8 = nullptr;
    TMemo* re9 = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* lbSponsor = nullptr;
    TLabel* Label11 = nullptr;
    TTabSheet* TabSheet11 = nullptr;
    TShape* Shape1 = nullptr;
    TStaticText* StaticText1 = nullptr;
    TLabel* Label12 = nullptr;
    TLabel* labelemail = nullptr;
    TLabel* Label14 = nullptr;
    TLabel* Label15 = nullptr;
    TLabel* Label16 = nullptr;

    void Label1Click(TObject* Sender);
    void lbSponsorClick(TObject* Sender);
    void Label11Click(TObject* Sender);
    void Label13Click(TObject* Sender);
    void labelemailClick(TObject* Sender);

public:
    explicit TForm1(TComponent* Owner);
    ~TForm1() override;
    const char* ClassName() const override { return "TForm1"; }

    // The publisher's addresses. The captions of Label16 and labelemail in Unit1.dfm show the
    // same host and mail address; a change of publisher changes both places.
    static const char* const PublisherHost;
    static const char* const ReferralCode;
    static const char* const PublisherMail;
    static const char* const PublisherSiteURL;
    static const char* const PublisherMailURL;

    static const FormBinding& Binding();
};

extern TForm1* Form1;

// The form description, compiled in from Unit1.dfm as one raw deflate stream
// (Unit1_dfm_packed_size bytes) of Unit1_dfm_size bytes.
extern const unsigned char Unit1_dfm[];
extern const unsigned Unit1_dfm_packed_size;
extern const unsigned Unit1_dfm_size;
// The form description as the form reads it; throws vcl::Exception if it does not unpack.
std::string Unit1Description();
