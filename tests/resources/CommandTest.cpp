/*
 * Runs the icotool command line in-process through Command::Run and checks the exit code, the text
 * on the error stream and, where it matters, the files left on disk. Tests that touch files work
 * in a fresh temporary directory that goes away with the test. The expected output comes from
 * calling the encoders directly, so these tests cover the path from arguments to file and leave
 * the formats to the writers' own tests.
 */
#include "Command.h"
#include "IcoWriter.h"
#include "PngWriter.h"
#include "TestBytes.h"
#include "XpmReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace icotool::test {
namespace {

namespace fs = std::filesystem;

// Owns one directory for the length of a test. Copying is deleted because the destructor removes
// the whole tree, and a second owner would remove it under the first.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "icotool-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable string, and the
        // path to keep is the changed pattern.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir()
    {
        // The error_code overload reports a failed removal without throwing; an exception leaving
        // a destructor would end the process.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    // Counts direct entries only, since directory_iterator does not go into subfolders. The empty
    // braces make the end iterator.
    size_t FileCount() const { return static_cast<size_t>(std::distance(fs::directory_iterator(path_), {})); }

private:
    fs::path path_;
};

void Write(const std::string& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the tool opens it.
    std::ofstream(path, std::ios::binary) << text;
}

// err is overwritten on each call, so one string can serve several runs in a test.
int RunIcotool(const std::vector<std::string>& args, std::string& err)
{
    std::ostringstream e;
    const int code = Command::Run(args, e);
    err = e.str();
    return code;
}

TEST(IcotoolCommand, WritesWhatTheWritersMake)
{
    TempDir temp;
    const Image image = XpmReader::Parse(ReadFile(RESOURCES_XPM), RESOURCES_XPM);
    const struct {
        const char* mode;
        std::string expected;
    } cases[] = {{"ico", IcoWriter::Encode(image)}, {"png", PngWriter::Encode(image)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        std::string err;
        const std::string output = temp / (std::string("out.") + c.mode);
        ASSERT_EQ(RunIcotool({c.mode, RESOURCES_XPM, output}, err), Command::Ok) << err;
        EXPECT_EQ(err, "");
        // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not two
        // binary files.
        EXPECT_TRUE(ReadFile(output) == c.expected) << "the file differs from the encoder's bytes";
        EXPECT_FALSE(fs::exists(output + ".tmp"));
    }
}

TEST(IcotoolCommand, BadInputFailsWithItsPlaceAndLeavesNoOutput)
{
    TempDir temp;
    const std::string input = temp / "bad.xpm";
    Write(input, "/* XPM */\n\"1 1 1 1\",\n\"a c #00000\",\n\"a\"\n");
    for (const char* mode : {"ico", "png"}) {
        SCOPED_TRACE(mode);
        std::string err;
        EXPECT_EQ(RunIcotool({mode, input, temp / "out"}, err), Command::Failed);
        EXPECT_EQ(err, input + ":3:6: colour \"#00000\" is neither #RRGGBB nor None\n");
    }
    // Counting entries also catches a leftover file under a name the test did not think of.
    EXPECT_EQ(temp.FileCount(), 1u) << "only the input is left";
}

TEST(IcotoolCommand, TheProgramIconMustBe32By32)
{
    TempDir temp;
    const std::string input = temp / "small.xpm";
    // The file is valid XPM, so the failure comes from the size rule of the ico command alone; the
    // png run below accepts it.
    Write(input, "\"2 1 1 1\",\n\"a c #102030\",\n\"aa\"\n");
    std::string err;
    EXPECT_EQ(RunIcotool({"ico", input, temp / "out.ico"}, err), Command::Failed);
    EXPECT_EQ(err, input + ": the picture is 2x1; the program's icon is 32x32\n");
    EXPECT_FALSE(fs::exists(temp / "out.ico"));
    EXPECT_EQ(RunIcotool({"png", input, temp / "out.png"}, err), Command::Ok) << err;
}

TEST(IcotoolCommand, TooManyColoursForTheIconNamesTheFile)
{
    TempDir temp;
    std::string xpm = "\"32 32 1024 2\",\n";
    std::string row;
    for (int i = 0; i < 1024; ++i) {
        // Two characters of 32 values each give 1024 different codes: i = 33 gives "11". They run
        // from '0' to 'O', so no quote or backslash that would need an escape occurs.
        const std::string code{static_cast<char>('0' + i / 32), static_cast<char>('0' + i % 32)};
        char colour[8];
        // i + 1 gives distinct colours from #000001 to #000400, none of them black. The buffer
        // holds exactly seven characters and the terminator.
        std::snprintf(colour, sizeof colour, "#%06X", i + 1);
        xpm += "\"" + code + " c " + colour + "\",\n";
        row += code;
    }
    std::string rows;
    // row holds all 1024 codes in order. Each picture row takes 64 characters, which is 32 codes,
    // so each colour is used once.
    for (int y = 0; y < 32; ++y)
        rows += "\"" + row.substr(static_cast<size_t>(y) * 64, 64) + "\",\n";
    const std::string input = temp / "many.xpm";
    Write(input, xpm + rows);
    std::string err;
    EXPECT_EQ(RunIcotool({"ico", input, temp / "out.ico"}, err), Command::Failed);
    // rfind from position 0 can match only at the start, so this checks a prefix and leaves the
    // rest of the message open.
    EXPECT_EQ(err.rfind(input + ": the picture needs 1024 palette entries", 0), 0u) << err;
}

TEST(IcotoolCommand, FileProblemsAreReported)
{
    TempDir temp;
    std::string err;
    EXPECT_EQ(RunIcotool({"ico", temp / "missing.xpm", temp / "out.ico"}, err), Command::Failed);
    EXPECT_EQ(err.rfind(temp / "missing.xpm" + ": cannot read: ", 0), 0u) << err;
    EXPECT_EQ(RunIcotool({"png", RESOURCES_XPM, temp / "no-such-folder/out.png"}, err), Command::Failed);
    EXPECT_EQ(err.rfind(temp / "no-such-folder/out.png" + ": cannot write: ", 0), 0u) << err;
}

TEST(IcotoolCommand, UsageErrors)
{
    const struct {
        std::vector<std::string> args;
        const char* firstLine;
    } cases[] = {
        {{}, "icotool: no command"},
        {{"ico", "in.xpm"}, "icotool ico: expected IN.xpm OUT"},
        {{"png", "in.xpm", "out.png", "extra"}, "icotool png: expected IN.xpm OUT"},
        {{"gif", "in.xpm", "out.gif"}, "icotool: unknown command \"gif\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstLine);
        std::string err;
        EXPECT_EQ(RunIcotool(c.args, err), Command::Usage);
        // Only the first line is compared whole; the usage text after it is searched for
        // separately.
        EXPECT_EQ(err.substr(0, err.find('\n')), c.firstLine);
        EXPECT_NE(err.find("usage: icotool ico IN.xpm OUT.ico"), std::string::npos) << err;
    }
}

} // namespace
} // namespace icotool::test
