#include "TitleFolder.h"

#include "ArticleParser.h"
#include "TitleInfoParser.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

namespace titlec {

namespace fs = std::filesystem;

std::vector<std::string> Title::Entries() const
{
    std::vector<std::string> entries;
    entries.reserve(EntryCount);
    for (const Article& article : articles) {
        entries.push_back(article.title);
        entries.push_back(article.text);
    }
    entries.push_back(info.sponsorCaption);
    entries.push_back(info.sponsorUrl);
    entries.push_back(info.windowTitle);
    return entries;
}

std::string TitleFolder::ArticleFileName(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n) + ".txt";
}

std::string TitleFolder::PathOf(const std::string& folder, const std::string& name)
{
    return (fs::path(folder) / name).string();
}

bool TitleFolder::ReadFile(const std::string& path, std::string* bytes, std::string* error)
{
    errno = 0;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        *error = std::strerror(errno);
        return false;
    }
    bytes->clear();
    char buffer[16384];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        bytes->append(buffer, got);
    if (std::ferror(file.get())) {
        *error = errno != 0 ? std::strerror(errno) : "read error";
        return false;
    }
    return true;
}

namespace {

bool IsArticleLike(const std::string& name)
{
    const size_t dot = name.size() >= 4 ? name.size() - 4 : 0;
    if (dot == 0 || name.compare(dot, 4, ".txt") != 0)
        return false;
    return std::all_of(name.begin(), name.begin() + dot, [](char c) { return c >= '0' && c <= '9'; });
}

bool ReadInto(const std::string& path, std::string* bytes, Diagnostics& diagnostics)
{
    std::string error;
    if (TitleFolder::ReadFile(path, bytes, &error))
        return true;
    diagnostics.Error(path, 1, 1, "cannot read the file: " + error);
    return false;
}

} // namespace

Title TitleFolder::Load(const std::string& folder, Diagnostics& diagnostics)
{
    Title title;
    std::set<std::string> present;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        diagnostics.Error(folder, 1, 1, "cannot read the title folder: " + error.message());
        return title;
    }
    for (; it != fs::directory_iterator(); it.increment(error)) {
        present.insert(it->path().filename().string());
    }
    if (error)
        diagnostics.Error(folder, 1, 1, "cannot list the title folder: " + error.message());

    std::set<std::string> expected{"title.txt"};
    for (int n = 1; n <= ArticleCount; ++n)
        expected.insert(ArticleFileName(n));

    std::string bytes;
    for (int n = 1; n <= ArticleCount; ++n) {
        const std::string name = ArticleFileName(n);
        const std::string path = PathOf(folder, name);
        if (present.count(name) == 0) {
            diagnostics.Error(path, 1, 1,
                              "article " + std::to_string(n) + " is missing; a title has the ten "
                              "articles 01.txt to 10.txt");
            continue;
        }
        if (ReadInto(path, &bytes, diagnostics))
            title.articles[n - 1] = ArticleParser::Parse(bytes, path, diagnostics);
    }

    const std::string infoPath = PathOf(folder, "title.txt");
    if (present.count("title.txt") == 0)
        diagnostics.Error(infoPath, 1, 1,
                          "title.txt is missing; it gives WindowTitle, SponsorCaption and SponsorURL");
    else if (ReadInto(infoPath, &bytes, diagnostics))
        title.info = TitleInfoParser::Parse(bytes, infoPath, diagnostics);

    for (const std::string& name : present) {
        if (expected.count(name) != 0 || name[0] == '.')
            continue;
        if (IsArticleLike(name))
            diagnostics.Error(PathOf(folder, name), 1, 1,
                              "extra article '" + name + "'; a title has exactly ten articles, "
                              "01.txt to 10.txt");
        else
            diagnostics.Warning(PathOf(folder, name), 1, 1, "not part of a title; ignored");
    }
    return title;
}

} // namespace titlec
