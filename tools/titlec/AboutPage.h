#pragma once
// The reader's About page, for the editions beside the program: its texts (Windows-1252) and
// the publisher's two targets, as reader/Unit1.dfm and reader/Unit1.cpp have them (the reader's
// tests hold the two to each other).
namespace titlec::AboutPage {

inline constexpr const char* LinkCaption = " About this software "; // the strip's link, Label11
inline constexpr const char* Heading = "About this software";       // its page, TabSheet11
inline constexpr const char* Invitation =                            // StaticText1
    "Feel Free to Pass this Software On To your Friend, make it available for Download on your "
    "website or offer it as a free Gift to your Ezine Subscriber";
inline constexpr const char* PleaseVisit = "Please visit: "; // Label12
inline constexpr const char* SiteCaption = "www.example.com"; // Label16
inline constexpr const char* SiteUrl = "http://www.example.com/index2.php?ref=reader";
inline constexpr const char* Request = // Label15
    "Do you want a software like this to promote your product? Email your request at: ";
inline constexpr const char* MailCaption = "books@example.com"; // labelemail
inline constexpr const char* MailUrl = "mailto:books@example.com";

} // namespace titlec::AboutPage
