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

    // The whole file, or false with errno's reason in *error.
    static bool ReadFile(const std::string& path, std::string* bytes, std::string* error);
};

} // namespace titlec
