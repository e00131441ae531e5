#include "SkeletonTitle.h"

#include "AtomicFile.h"
#include "Title.h"
#include "TitleFolder.h"

#include <filesystem>
#include <system_error>

namespace titlec {

namespace fs = std::filesystem;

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

bool SkeletonTitle::Write(const std::string& folder, Diagnostics& diagnostics)
{
    const auto files = Files();
    for (const auto& [name, content] : files) {
        const std::string path = TitleFolder::PathOf(folder, name);
        std::error_code error;
        if (fs::exists(fs::symlink_status(path, error)))
            diagnostics.Error(path, 1, 1, "already exists; titlec new does not overwrite files");
    }
    if (diagnostics.HasErrors())
        return false;

    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        diagnostics.Error(folder, 1, 1, "cannot create the folder: " + error.message());
        return false;
    }
    for (const auto& [name, content] : files) {
        const std::string path = TitleFolder::PathOf(folder, name);
        std::string reason;
        if (!AtomicFile::Write(path, content, &reason)) {
            diagnostics.Error(path, 1, 1, "cannot write the file: " + reason);
            return false;
        }
    }
    return true;
}

} // namespace titlec
