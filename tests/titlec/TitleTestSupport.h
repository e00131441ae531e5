#pragma once
// Small file-system helpers for the title compiler's tests.
#include "Diagnostics.h"

#include <string>
#include <vector>

namespace titlec::test {

// A fresh folder under the system's temp folder, removed with everything in it at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const;

private:
    std::string path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
void CopyFolder(const std::string& from, const std::string& to);

// The lines of a stored article text, each padded to width and ended by CR LF.
std::string StoredText(int width, const std::vector<std::string>& lines);

// "ArticleTitle 1", "ArticleText 1", ..., "SponsorCaption", "SponsorURL", "WindowTitle".
std::string EntryName(int index);

// "01.txt:3:7: error: ..." and so on, one per line, for failure messages.
std::string DescribeAll(const Diagnostics& diagnostics);

} // namespace titlec::test
