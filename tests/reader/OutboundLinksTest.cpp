/*
 * Follows clicks on the reader's links to the open requests that the headless platform records,
 * and checks the target, owner and fixed arguments of each. The table-driven cases click through
 * the running program, while the other tests call the handler or ShellExecute directly, or compare
 * captions and constants.
 */
#include "ReaderFixture.h"

#include <string>

struct LinkCase {
    const char* name;
    std::vector<std::string> clicks;
    // The expected requests in order. Clicks that merely switch the page or do nothing add none,
    // so this list can be shorter than the clicks.
    std::vector<std::string> targets;
};

static void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class OutboundLinks : public ReaderFixture, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(OutboundLinks, EachClickIssuesOneOpenRequestWithTheFixedArguments)
{
    const LinkCase& c = GetParam();
    vcl::platform::NativeHandle window = 0;
    RunReader([&] {
        // The handle is copied while the program runs, because the owner check takes place after
        // the run has ended.
        window = Form1->Handle();
        for (const std::string& control : c.clicks)
            platform.Click(control);
    });
    ASSERT_EQ(platform.openRequests.size(), c.targets.size());
    for (size_t i = 0; i < c.targets.size(); ++i) {
        SCOPED_TRACE("request " + std::to_string(i));
        const auto& r = platform.openRequests[i];
        EXPECT_EQ(r.file, c.targets[i]);
        EXPECT_EQ(r.operation, "open");
        EXPECT_EQ(r.owner, window);
        EXPECT_TRUE(r.parametersNull);
        EXPECT_TRUE(r.directoryNull);
        EXPECT_EQ(r.showCommand, 1);
    }
    EXPECT_TRUE(platform.messageBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Links, OutboundLinks,
    ::testing::Values(
        LinkCase{"Sponsor", {"lbSponsor"}, {ContentTable::SponsorURL()}},
        LinkCase{"SponsorThrice", {"lbSponsor", "lbSponsor", "lbSponsor"},
                 {ContentTable::SponsorURL(), ContentTable::SponsorURL(), ContentTable::SponsorURL()}},
        LinkCase{"PublisherSite", {"Label11", "Label16"}, {"http://www.example.com/index2.php?ref=reader"}},
        LinkCase{"PublisherMail", {"Label11", "labelemail"}, {"mailto:books@example.com"}},
        LinkCase{"DashesAndPlainLabelsIssueNothing", {"Label11", "Label12", "Label14", "Label15"}, {}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(ReaderFixture, PublisherCaptionsMatchTheirTargets)
{
    CreateReader();
    EXPECT_EQ(Form1->Label16->Caption(), TForm1::PublisherHost);
    EXPECT_EQ(Form1->labelemail->Caption(), TForm1::PublisherMail);
    EXPECT_EQ(std::string(TForm1::PublisherSiteURL),
              std::string("http://") + TForm1::PublisherHost + "/index2.php?ref=" + TForm1::ReferralCode);
    EXPECT_EQ(std::string(TForm1::PublisherMailURL), std::string("mailto:") + TForm1::PublisherMail);
    EXPECT_EQ(std::string(TForm1::PublisherHost).rfind("www.", 0), 0u);
}

TEST_F(ReaderFixture, ARequestBeforeTheWindowShowsMakesItsHandle)
{
    CreateReader();
    EXPECT_EQ(Form1->PeerObject(), nullptr);
    // The handler is called directly on a form without a peer; asking for the owner handle must
    // create one, and the page stays at article 1.
    Form1->lbSponsorClick(Form1->lbSponsor);
    ASSERT_EQ(platform.openRequests.size(), 1u);
    ASSERT_NE(Form1->PeerObject(), nullptr);
    EXPECT_EQ(platform.openRequests[0].owner, Form1->PeerObject()->Handle());
    EXPECT_EQ(Form1->PageControl1->ActivePageIndex(), 0);
}

TEST(ShellExecute, ANullTargetIsSentAsAnEmptyText)
{
    HeadlessPlatform platform;
    vcl::platform::Install(&platform);
    vcl::ShellExecute(7, "open", nullptr, nullptr, nullptr, vcl::SW_SHOWNORMAL);
    vcl::ShellExecute(7, "open", "", nullptr, nullptr, vcl::SW_SHOWNORMAL);
    // The global pointer is cleared before the local platform goes out of scope; the recorded
    // requests stay readable from the object itself.
    vcl::platform::Install(nullptr);
    ASSERT_EQ(platform.openRequests.size(), 2u);
    EXPECT_EQ(platform.openRequests[0].file, "");
    EXPECT_EQ(platform.openRequests[1].file, "");
}
