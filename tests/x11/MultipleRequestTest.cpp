/*
 * Checks AnswerPairs, which takes a flat list of target and property atoms in turn, and a
 * converter callback to try the pairs with. The answer is the same list with 0 in the property's
 * place wherever a pair was not converted. A list that is empty or does not divide into pairs
 * gives no answer at all.
 */
#include "selection/X11MultipleRequest.h"

#include <gtest/gtest.h>

#include <utility>

using namespace vcl::platform::x11;

namespace {

constexpr unsigned long kUtf8 = 300, kTargets = 301, kUnknown = 302, kMultiple = 303;
constexpr unsigned long kP1 = 401, kP2 = 402, kP3 = 403;

} // namespace

TEST(MultipleRequest, EachPairIsConvertedInOrderAndAFailedOneGetsNone)
{
    std::vector<std::pair<unsigned long, unsigned long>> asked;
    auto convert = [&](unsigned long target, unsigned long property) {
        asked.emplace_back(target, property);
        return target == kUtf8 || target == kTargets;
    };
    auto answer = AnswerPairs({kUtf8, kP1, kTargets, kP2, kUnknown, kP3}, convert);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, (std::vector<unsigned long>{kUtf8, kP1, kTargets, kP2, kUnknown, 0}));
    // The refused third pair is recorded too, with the property it asked for; only the answer
    // holds 0 there.
    EXPECT_EQ(asked, (std::vector<std::pair<unsigned long, unsigned long>>{{kUtf8, kP1}, {kTargets, kP2}, {kUnknown, kP3}}));
}

TEST(MultipleRequest, MalformedListsAreRefusedWhole)
{
    int calls = 0;
    // Would accept any pair, so a refusal can only come from the list's shape.
    auto convert = [&](unsigned long, unsigned long) { return ++calls, true; };
    struct Case {
        const char* name;
        std::vector<unsigned long> list;
    } cases[] = {
        {"empty", {}},
        {"one atom", {kUtf8}},
        {"a pair and a half", {kUtf8, kP1, kTargets}},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(AnswerPairs(c.list, convert).has_value()) << c.name;
    EXPECT_EQ(calls, 0) << "nothing is converted for a refused list";
}

TEST(MultipleRequest, APairWithNoPropertyOrThatTheConverterRefusesStaysNone)
{
    // A nested MULTIPLE is one the converter refuses.
    auto convert = [](unsigned long target, unsigned long) { return target != kMultiple; };
    // The converter would take kUtf8, so the first 0 shows that a missing property stays missing
    // even for a good target.
    auto answer = AnswerPairs({kUtf8, 0, kMultiple, kP2, kUtf8, kP3}, convert);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, (std::vector<unsigned long>{kUtf8, 0, kMultiple, 0, kUtf8, kP3}));
}
