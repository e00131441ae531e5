#pragma once
// A title folder on disk: title.txt and the articles 01.txt to 10.txt, nothing more.
#include "Diagnostics.h"
#include "Title.h"

#include <string>

namespace titlec {

class TitleFolder {
public:
    // Reads and checks every file; all problems go to diagnostics, and the title is only
    // meaningful if none of them is an error.
    static Title Load(const std::string& folder, Diagnostics& diagnostics);

    // "01.txt" for article 1.
    static std::string ArticleFileName(int n);
    static std::string PathOf(const std::string& folder, const std::string& name);

    // Ten articles of ordinary length are a few kilobytes each; anything near this is not one.
    static constexpr long long MaxFileSize = 1024 * 1024;

    // The whole file, or false with the reason in *error. Only a regular file of at most
    // MaxFileSize bytes is read: a FIFO, a device or a folder is refused without waiting on it.
    static bool ReadFile(const std::string& path, std::string* bytes, std::string* error);

    // The name of the title's own file ("title.txt", "01.txt", ...) that path is, by any name
    // for it (a link, "..", a hard link: the same device and inode), or "" if it is none of them.
    static std::string OwnFileAt(const std::string& folder, const std::string& path);
};

} // namespace titlec
