/*
 * Supplies the text of a sample title and writes it into a new or empty folder. Write first
 * refuses a target that is in use, then creates the missing folders from the outermost inwards,
 * then the files that Files lists. Every path it makes is recorded, so that a failure at a later
 * step can remove what was made before it and leave existing folders in place.
 */
#include "SkeletonTitle.h"

#include "AtomicFile.h"
#include "Title.h"
#include "TitleFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace titlec {

namespace fs = std::filesystem;

// The contents are UTF-8, with typographic quotes spelled as byte escapes. The first two articles
// explain the format by example, and the loop fills the remaining numbers up to ArticleCount, so
// the set is complete if that count grows.
std::vector<std::pair<std::string, std::string>> SkeletonTitle::Files()
{
    std::vector<std::pair<std::string, std::string>> files;
    files.emplace_back("title.txt",
                       "# The entries of the title that are not articles. Lines starting with # are\n"
                       "# comments. A value in double quotes keeps its blanks: the sponsor caption\n"
                       "# begins and ends with exactly one blank.\n"
                       "WindowTitle: My Title\n"
                       "SponsorCaption: \" Visit our sponsor \"\n"
                       "SponsorURL: http://www.example.com/\n");
    files.emplace_back(
        "01.txt",
        "The Title of the First Article Goes Here\n"
        "\n"
        "Write the first article here. Lines that follow each other are joined into one\n"
        "paragraph and filled to the article\xE2\x80\x99s line width, so break them wherever you like.\n"
        "\n"
        "A blank line starts a new paragraph. A short line on its own stays a line of its own,\n"
        "like the heading below.\n"
        "\n"
        "A Heading\n"
        "\n"
        "Lists keep their lines:\n"
        "- a line that starts with a list marker starts a new line;\n"
        "- a longer item wraps, and its next lines are indented under its text, not under the\n"
        "  marker;\n"
        "1. numbered items work the same way.\n"
        "\n"
        "Write apostrophes and quotation marks as \xE2\x80\x99, \xE2\x80\x9C and \xE2\x80\x9D; "
        "they are stored as the Windows-1252 characters the reader shows.\n");
    files.emplace_back("02.txt",
                       "The Title of the Second Article Goes Here\n"
                       "Width: 92\n"
                       "\n"
                       "This article is filled to lines of 92 characters, as the Width line above "
                       "asks. Without it, an article\xE2\x80\x99s lines are 85 characters wide.\n");
    for (int n = 3; n <= ArticleCount; ++n) {
        files.emplace_back(TitleFolder::ArticleFileName(n),
                           "The Title of Article " + std::to_string(n) + " Goes Here\n\nWrite article " +
                               std::to_string(n) + " here.\n");
    }
    return files;
}

namespace {

// What is in folder, for the message refusing it: the first three names.
std::string SomeEntries(const fs::path& folder, std::error_code& error)
{
    // All names are collected before three are chosen, because a directory is listed in no
    // particular order and sorting keeps the message the same from run to run. Five entries a to e
    // give "'a', 'b', 'c' and 2 more". An empty result means an empty folder only if error is
    // clear, so the caller tests error first.
    std::vector<std::string> all;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        all.push_back(it->path().filename().string());
    std::sort(all.begin(), all.end());
    std::string names;
    for (size_t i = 0; i < all.size() && i < 3; ++i)
        names += (i == 0 ? "'" : ", '") + all[i] + "'";
    if (all.size() > 3)
        names += " and " + std::to_string(all.size() - 3) + " more";
    return names;
}

} // namespace

// Returns true when every file is written. Otherwise it reports one error and returns false,
// having tried to remove what it made.
bool SkeletonTitle::Write(const std::string& folder, Diagnostics& diagnostics)
{
    fs::path target = fs::path(folder).lexically_normal();
    if (!target.has_filename() && target.has_parent_path())
        target = target.parent_path(); // "mytitle/" is the folder "mytitle"
    std::error_code error;
    // This follows symbolic links, so a link to an empty folder is accepted as a target.
    const fs::file_status status = fs::status(target, error);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) {
            diagnostics.Error(folder, 1, 1, "already exists and is not a folder; titlec new makes a folder");
            return false;
        }
        const std::string entries = SomeEntries(target, error);
        if (error) {
            diagnostics.Error(folder, 1, 1, "cannot read the folder: " + error.message());
            return false;
        }
        if (!entries.empty()) {
            diagnostics.Error(folder, 1, 1,
                              "the folder is not empty (it holds " + entries +
                                  "); titlec new writes a title only into a new or empty folder");
            return false;
        }
    }

    // Made in this order, removed in the reverse one if anything fails.
    std::vector<fs::path> made;
    // Files go before the folders that hold them, since remove takes a folder only when it is
    // empty. A folder into which someone else has put something therefore stays. Errors here are
    // ignored because the failure that led here is already reported.
    const auto undo = [&made]() {
        std::error_code ignored;
        for (auto it = made.rbegin(); it != made.rend(); ++it)
            fs::remove(*it, ignored);
    };
    std::vector<fs::path> missing;
    // Climbs from the target to the nearest path that exists: for a/b/c with only a present,
    // missing holds a/b/c and then a/b. symlink_status does not follow links, so a dangling link
    // counts as existing and ends the climb.
    for (fs::path p = target; !p.empty() && !fs::exists(fs::symlink_status(p, error)); p = p.parent_path()) {
        missing.push_back(p);
        // A root is its own parent, and without this test the loop would not end there.
        if (p == p.parent_path())
            break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // create_directory returns false without an error when the folder is already there. That
        // counts as a failure too, because a folder made by someone else in the meantime must not
        // enter the list that undo removes.
        if (!fs::create_directory(*it, error) || error) {
            diagnostics.Error(it->string(), 1, 1,
                              "cannot create the folder: " +
                                  (error ? error.message() : std::string("it appeared meanwhile")));
            undo();
            return false;
        }
        made.push_back(*it);
    }
    for (const auto& [name, content] : Files()) {
        const std::string path = TitleFolder::PathOf(folder, name);
        std::string reason;
        if (!AtomicFile::Create(path, content, &reason)) {
            diagnostics.Error(path, 1, 1, "cannot write the file: " + reason);
            undo();
            return false;
        }
        // Recorded only after success, so undo does not touch a file that this call failed to
        // create.
        made.push_back(path);
    }
    return true;
}

} // namespace titlec
