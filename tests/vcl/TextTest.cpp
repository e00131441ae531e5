/*
 * Checks text and number helpers against tables, with no fixture: conversion between Windows-1252
 * bytes and UTF-8 or UTF-16, MulDiv's rounding, and the splitting of memo text into lines. Two
 * tests also send each defined byte out and back, so both directions are held to each other.
 */
#include "Memo.h"
#include "MulDiv.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using namespace vcl;
using namespace vcl::platform;

TEST(Cp1252, TypographicMarksBecomeTheirUnicodeCharacters)
{
    EXPECT_EQ(Cp1252ToUtf8("it\x92s \x93quoted\x94"), "it\xE2\x80\x99s \xE2\x80\x9Cquoted\xE2\x80\x9D");
    EXPECT_EQ(Cp1252ToUtf8("\x80 \xE9 \xFF"), "\xE2\x82\xAC \xC3\xA9 \xC3\xBF");
    EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xEF\xBF\xBD") << "an undefined byte shows as the replacement mark";
    EXPECT_EQ(Cp1252ToUtf16("a\x92"), (std::u16string{u'a', u'\u2019'}));
}

TEST(Cp1252, TypedTextComesBackAsBytes)
{
    // A whole character with no byte gives one '?', but broken UTF-8 gives one per byte: E2 80
    // becomes two.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"it\xE2\x80\x99s", "it\x92s"},
        {"caf\xC3\xA9", "caf\xE9"},
        {"snow \xE2\x98\x83", "snow ?"},
        {"emoji \xF0\x9F\x98\x80!", "emoji ?!"},
        {"cut \xE2\x80", "cut ??"},
        {"stray \x80\xBF", "stray ??"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.first), c.second) << c.first;
    std::string all;
    // Undefined bytes are left out because they decode to U+FFFD, which comes back as '?'.
    for (int b = 1; b < 256; ++b)
        if (Cp1252ToCodePoint(static_cast<unsigned char>(b)) != 0xFFFD)
            all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all) << "every defined byte survives the round trip";
}

TEST(Cp1252, NativeControlTextComesBackAsBytes)
{
    // A surrogate pair gives one '?', and so does a lone half, without swallowing the b after it.
    const std::pair<std::u16string, std::string> cases[] = {
        {u"plain\r\n", "plain\r\n"},
        {u"it\u2019s \u201Cquoted\u201D", "it\x92s \x93quoted\x94"},
        {u"caf\u00E9 \u20AC \u00FF", "caf\xE9 \x80 \xFF"},
        {u"snow \u2603", "snow ?"},
        {u"emoji \U0001F600!", "emoji ?!"},
        {std::u16string{u'a', char16_t(0xD83D), u'b'}, "a?b"},
        {std::u16string{u'a', char16_t(0xDE00)}, "a?"},
        {u"\uFFFD", "?"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf16ToCp1252(c.first), c.second) << c.second;
    std::string all;
    for (int b = 1; b < 256; ++b)
        if (Cp1252ToCodePoint(static_cast<unsigned char>(b)) != 0xFFFD)
            all += static_cast<char>(b);
    EXPECT_EQ(Utf16ToCp1252(Cp1252ToUtf16(all)), all) << "every defined byte survives the round trip";
}

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    // 153 * 12 / 16 is 114.75, so 115; truncation would give 114.
    EXPECT_EQ(MulDiv(153, 12, 16), 115);
    EXPECT_EQ(MulDiv(10, 12, 16), 8);   // 7.5
    EXPECT_EQ(MulDiv(-13, 96, 120), -10);
    EXPECT_EQ(MulDiv(-17, 72, 96), -13); // -12.75
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    // A zero divisor gives -1, which a real quotient can also be.
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(MemoLines, SplitOnEveryKindOfLineBreak)
{
    // CR LF counts as one break, and a break ends a line instead of starting one: a final break
    // adds no empty line, while two in a row add one.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\r\n\r\n", {"one", ""}},
        {"a\nb\rc", {"a", "b", "c"}},
        {"  padded  \r\n", {"  padded  "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(c.first), c.second) << '"' << c.first << '"';
}
