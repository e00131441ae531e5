/*
 * Loads a title from its folder and turns a loaded title into the ordered list of table entries.
 * Loading first lists the folder, then reads and parses the expected files by name, and last
 * reports the names that do not belong. Problems go to diagnostics and loading carries on where it
 * can, so one run shows as many faults as possible. File reading goes through one routine that
 * applies the type and size limits to the open descriptor.
 */
#include "TitleFolder.h"

#include "ArticleParser.h"
#include "LinkWidth.h"
#include "TitleInfoParser.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace titlec {

namespace fs = std::filesystem;

// The order is a contract with the content table: article n, counted from 1, has its title at
// index 2n - 2 and its text at 2n - 1, and the three entries from title.txt follow at 20, 21 and
// 22.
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

// Pads to two digits, so 1 gives "01.txt" and 10 gives "10.txt".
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
    // Opened before it is looked at, so what is checked is what is read; O_NONBLOCK so that a
    // FIFO does not wait for a writer before it can be refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    // Closes the descriptor on every return below. It holds the address of fd, so fd must be
    // declared before it and outlive it.
    const std::unique_ptr<const int, void (*)(const int*)> closer(&fd, [](const int* f) { ::close(*f); });
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        const char* kind = S_ISDIR(info.st_mode)    ? "a folder"
                           : S_ISFIFO(info.st_mode) ? "a FIFO"
                           : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode) ? "a device"
                           : S_ISSOCK(info.st_mode) ? "a socket"
                                                    : "not a plain file";
        *error = std::string("it is ") + kind + ", not a regular file";
        return false;
    }
    const std::string limit = "titlec reads files of at most 1 MiB (" + std::to_string(MaxFileSize) +
                              " bytes)";
    // A file of exactly MaxFileSize bytes is accepted, here and in the read loop. This early test
    // refuses a big file before memory is reserved for it.
    if (info.st_size > MaxFileSize) {
        *error = "it is " + std::to_string(static_cast<long long>(info.st_size)) + " bytes; " + limit;
        return false;
    }
    bytes->clear();
    bytes->reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    // Reads until end of file instead of trusting st_size. A read interrupted by a signal is tried
    // again; on another failure bytes may hold the part read so far, so callers must not use it
    // after false.
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            *error = std::strerror(errno);
            return false;
        }
        if (got == 0)
            return true;
        // A file that grows while it is read, or one that tells no size (/proc), is held to the
        // same limit.
        if (bytes->size() + static_cast<size_t>(got) > static_cast<size_t>(MaxFileSize)) {
            *error = "it is more than 1 MiB; " + limit;
            return false;
        }
        bytes->append(buffer, static_cast<size_t>(got));
    }
}

// Both sides go through stat, which follows links, so device and inode are compared for the files
// finally reached. A path that does not exist yet gives "", as it cannot be one of the title's
// files.
std::string TitleFolder::OwnFileAt(const std::string& folder, const std::string& path)
{
    struct stat target;
    if (::stat(path.c_str(), &target) != 0)
        return std::string();
    std::vector<std::string> names{"title.txt"};
    for (int n = 1; n <= ArticleCount; ++n)
        names.push_back(ArticleFileName(n));
    for (const std::string& name : names) {
        struct stat own;
        if (::stat(PathOf(folder, name).c_str(), &own) == 0 && own.st_dev == target.st_dev &&
            own.st_ino == target.st_ino)
            return name;
    }
    return std::string();
}

namespace {

bool IsArticleLike(const std::string& name)
{
    // A bare ".txt" gives dot 0 and is refused; otherwise all_of would accept its empty stem as
    // digits. "11.txt" and "1.txt" both pass.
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

// Returns a title even after errors, with the parts that could not be read left at their defaults,
// so the caller has to look at diagnostics before using it.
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
    // A failing increment turns the iterator into the end iterator, which ends the loop; error is
    // then tested after it. The names gathered up to that point are still checked.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        present.insert(it->path().filename().string());
    }
    if (error)
        diagnostics.Error(folder, 1, 1, "cannot list the title folder: " + error.message());

    std::set<std::string> expected{"title.txt"};
    for (int n = 1; n <= ArticleCount; ++n)
        expected.insert(ArticleFileName(n));

    // One buffer serves all the files in turn, since ReadFile clears it before filling it.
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
        if (!ReadInto(path, &bytes, diagnostics))
            continue;
        title.articles[n - 1] = ArticleParser::Parse(bytes, path, diagnostics);
        // Without a title there is nothing to measure, so the width check is skipped.
        if (!title.articles[n - 1].title.empty())
            LinkWidth::Check(title.articles[n - 1].title, n, path, diagnostics);
    }

    const std::string infoPath = PathOf(folder, "title.txt");
    if (present.count("title.txt") == 0)
        diagnostics.Error(infoPath, 1, 1,
                          "title.txt is missing; it gives WindowTitle, SponsorCaption and SponsorURL");
    else if (ReadInto(infoPath, &bytes, diagnostics))
        title.info = TitleInfoParser::Parse(bytes, infoPath, diagnostics);

    // The set is sorted, so these messages come in name order, whatever order the file system
    // lists. Names that start with a dot are passed over silently. A numbered text file is an
    // error because its author probably expects it to be in the title; anything else is merely a
    // warning.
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
