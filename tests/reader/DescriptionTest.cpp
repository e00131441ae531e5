/*
 * Checks that the description compiled into the program parses to the same tree, with the same
 * lines and columns, as the source file on disk. Both texts go through the same parser and are
 * then walked in parallel, object by object.
 */
#include "DfmParser.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Where(const vcl::dfm::Position& p) { return std::to_string(p.line) + ":" + std::to_string(p.column); }

// Every object and property of the compiled-in description sits where the source file has it.
void ExpectSamePositions(const vcl::dfm::Object& built, const vcl::dfm::Object& written, const std::string& path)
{
    const std::string here = path.empty() ? written.name : path + "." + written.name;
    EXPECT_EQ(Where(built.pos), Where(written.pos)) << here;
    // The counts must agree before the loops index both lists; a mismatch ends just this call, so
    // sibling objects are still compared.
    ASSERT_EQ(built.properties.size(), written.properties.size()) << here;
    for (size_t i = 0; i < written.properties.size(); ++i)
        EXPECT_EQ(Where(built.properties[i].pos), Where(written.properties[i].pos))
            << here << "." << written.properties[i].name;
    ASSERT_EQ(built.children.size(), written.children.size()) << here;
    for (size_t i = 0; i < written.children.size(); ++i)
        ExpectSamePositions(built.children[i], written.children[i], here);
}

} // namespace

TEST(CompiledDescription, KeepsThePositionsOfTheFileAsWritten)
{
    const std::string written = ReadFile(READER_DFM_SOURCE);
    ASSERT_FALSE(written.empty()) << READER_DFM_SOURCE;
    const std::string built = Unit1Description();
    // Identical texts would make the position comparison pass without testing anything.
    ASSERT_NE(built, written) << "the icon was not spliced in";
    ExpectSamePositions(vcl::dfm::Parse(built, "Unit1.dfm"), vcl::dfm::Parse(written, "Unit1.dfm"), "");
}
