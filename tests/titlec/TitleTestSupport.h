#pragma once
// Small file-system helpers for the title compiler's tests.
#include "Diagnostics.h"

#include <ostream>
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

// The outcome of the built titlec run as a child process.
struct ProgramRun {
    bool finished = false; // false: it was still running at the deadline and was killed
    int exitCode = -1;     // when it exited
    int signal = 0;        // when a signal ended it
    std::string out, err;
};

// Starts the built titlec with args, its output going to files in scratch (an existing folder);
// beforeExec, if given, runs in the child just before the program starts.
int StartTitlec(const std::vector<std::string>& args, const std::string& scratch,
                void (*beforeExec)() = nullptr);
// Waits for a child from StartTitlec, killing it if it runs past timeoutSeconds, so a program
// that hangs fails its test instead of stopping the run.
ProgramRun WaitForTitlec(int pid, const std::string& scratch, int timeoutSeconds = 20);
ProgramRun RunTitlecProgram(const std::vector<std::string>& args, const std::string& scratch,
                            void (*beforeExec)() = nullptr);

// The lines of a stored article text, each padded to width and ended by CR LF.
std::string StoredText(int width, const std::vector<std::string>& lines);

// "ArticleTitle 1", "ArticleText 1", ..., "SponsorCaption", "SponsorURL", "WindowTitle".
std::string EntryName(int index);

// "01.txt:3:7: error: ..." and so on, one per line, for failure messages.
std::string DescribeAll(const Diagnostics& diagnostics);

// For failure messages.
std::ostream& operator<<(std::ostream& os, const ProgramRun& run);

} // namespace titlec::test
