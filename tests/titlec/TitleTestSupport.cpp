#include "TitleTestSupport.h"

#include "Diagnostics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace titlec::test {

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    const fs::path base = fs::temp_directory_path();
    for (;;) {
        fs::path candidate = base / ("titlec-test-" + std::to_string(getpid()) + "-" +
                                     std::to_string(counter++));
        if (fs::create_directory(candidate)) {
            path_ = candidate.string();
            return;
        }
    }
}

TempDir::~TempDir()
{
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempDir::operator/(const std::string& name) const { return (fs::path(path_) / name).string(); }

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Exists(const std::string& path)
{
    std::error_code ignored;
    return fs::exists(fs::symlink_status(path, ignored));
}

void CopyFolder(const std::string& from, const std::string& to)
{
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::string StoredText(int width, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), static_cast<size_t>(width)) << "expected line too long: " << line;
        text += line + std::string(width - std::min<size_t>(width, line.size()), ' ') + "\r\n";
    }
    return text;
}

std::string EntryName(int index)
{
    static const char* const Others[] = {"SponsorCaption", "SponsorURL", "WindowTitle"};
    if (index >= 20)
        return Others[index - 20];
    return std::string(index % 2 == 0 ? "ArticleTitle " : "ArticleText ") + std::to_string(index / 2 + 1);
}

std::string DescribeAll(const Diagnostics& diagnostics)
{
    std::string all;
    for (const Diagnostic& d : diagnostics.All())
        all += Diagnostics::Format(d) + "\n";
    return all.empty() ? "(no diagnostics)\n" : all;
}

} // namespace titlec::test
