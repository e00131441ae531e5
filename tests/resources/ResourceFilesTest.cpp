// The files the build configures around the icon: the desktop entry and the resource script.
#include "TestBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace icotool::test {
namespace {

TEST(ResourceFiles, DesktopEntryStartsTheInstalledProgramWithItsIcon)
{
    const std::string text = ReadFile(RESOURCES_DESKTOP_ENTRY);
    // ReadFile gives an empty string for a file it cannot open, so the test stops here and shows
    // the path.
    ASSERT_NE(text, "") << RESOURCES_DESKTOP_ENTRY;
    std::istringstream lines(text);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "[Desktop Entry]");
    std::map<std::string, std::string> keys;
    while (std::getline(lines, line)) {
        const size_t eq = line.find('=');
        // Blank lines and comments fail here too: after the group header the file may hold only
        // key lines.
        ASSERT_NE(eq, std::string::npos) << "not a key: " << line;
        // emplace keeps an existing key and returns false, which catches a repeated one. Splitting
        // at the first '=' leaves later ones in the value.
        EXPECT_TRUE(keys.emplace(line.substr(0, eq), line.substr(eq + 1)).second) << "twice: " << line;
    }
    // operator[] gives an empty string for a missing key, so a comparison with a non-empty value
    // fails.
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_NE(keys["Name"], "");
    // An @ in the finished text would be a placeholder that was not filled in.
    EXPECT_EQ(keys["Name"].find('@'), std::string::npos) << keys["Name"];
    EXPECT_EQ(keys["Exec"], RESOURCES_EXE_NAME);
    EXPECT_EQ(keys["Icon"], RESOURCES_EXE_NAME) << "the icon is installed under the program's name";
    EXPECT_EQ(keys["Categories"], "Education;Office;");
}

TEST(ResourceFiles, ResourceScriptNamesTheBuiltIcon)
{
    const std::string text = ReadFile(RESOURCES_RC_FILE);
    EXPECT_NE(text.find(std::string("MAINICON ICON \"") + RESOURCES_ICON_ICO + "\"\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("reader.manifest\""), std::string::npos) << text;
    EXPECT_EQ(text.find('@'), std::string::npos) << text;
}

} // namespace
} // namespace icotool::test
