// The About page the e-book and the web edition carry is the program's own: the same texts and
// the targets its links open.
#include "ReaderFixture.h"

#include "AboutPage.h"

TEST_F(ReaderFixture, TheEditionsAboutPageIsTheProgramsOwn)
{
    CreateReader();
    namespace about = titlec::AboutPage;
    EXPECT_EQ(Form1->Label11->Caption(), about::LinkCaption);
    EXPECT_EQ(Form1->TabSheet11->Caption(), about::Heading);
    EXPECT_EQ(Form1->StaticText1->Caption(), about::Invitation);
    EXPECT_EQ(Form1->Label12->Caption(), about::PleaseVisit);
    EXPECT_EQ(Form1->Label16->Caption(), about::SiteCaption);
    EXPECT_EQ(Form1->Label15->Caption(), about::Request);
    EXPECT_EQ(Form1->labelemail->Caption(), about::MailCaption);
    EXPECT_STREQ(TForm1::PublisherSiteURL, about::SiteUrl);
    EXPECT_STREQ(TForm1::PublisherMailURL, about::MailUrl);
}
