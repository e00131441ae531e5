/*
 * Runs the built titlec as a child process with its output captured, and gives tests scratch
 * folders, whole-file reads and writes, and builders for expected text. StartTitlec forks, and the
 * child sends its two output streams to files named after its own pid. WaitForTitlec rebuilds
 * those names from the same pid, reads the files once the child has ended and deletes them, so
 * both calls must get the same scratch folder.
 */
#include "TitleTestSupport.h"

#include "Diagnostics.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace titlec::test {

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    const fs::path base = fs::temp_directory_path();
    for (;;) {
        // The pid separates test processes running at once, and the counter separates folders
        // within one process. create_directory returns false for a folder that already exists, and
        // the loop then tries the next number.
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
    // Failure is reported through this argument, because an exception leaving a destructor would
    // end the test program.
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
    // Looks at the link itself rather than its target, so a dangling symbolic link counts as
    // existing.
    return fs::exists(fs::symlink_status(path, ignored));
}

void CopyFolder(const std::string& from, const std::string& to)
{
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

namespace {

std::string OutputFile(const std::string& scratch, int pid, const char* stream)
{
    return scratch + "/titlec-" + std::to_string(pid) + "." + stream;
}

} // namespace

int StartTitlec(const std::vector<std::string>& args, const std::string& scratch, void (*beforeExec)())
{
    std::vector<std::string> all{TITLEC_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers refer into the strings of all, which must stay unchanged until execv.
    std::vector<char*> argv;
    for (std::string& arg : all)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        const pid_t self = getpid();
        const int out = open(OutputFile(scratch, self, "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(OutputFile(scratch, self, "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // process.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        if (beforeExec)
            beforeExec();
        // Returns only on failure, so 127 means the program could not be started.
        execv(argv[0], argv.data());
        _exit(127);
    }
    return pid;
}

ProgramRun WaitForTitlec(int pid, const std::string& scratch, int timeoutSeconds)
{
    ProgramRun run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int status = 0;
    for (;;) {
        // With WNOHANG the call returns 0 while the child still runs, which leads to the short
        // sleep below.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            run.finished = true;
            break;
        }
        if (done < 0 || std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Blocks until the killed child is reaped; finished stays false, so exitCode and
            // signal keep their defaults.
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (run.finished && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    if (run.finished && WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    for (const char* stream : {"out", "err"}) {
        const std::string file = OutputFile(scratch, pid, stream);
        (stream[0] == 'o' ? run.out : run.err) = Exists(file) ? ReadBytes(file) : std::string();
        fs::remove(file);
    }
    return run;
}

ProgramRun RunTitlecProgram(const std::vector<std::string>& args, const std::string& scratch,
                            void (*beforeExec)())
{
    return WaitForTitlec(StartTitlec(args, scratch, beforeExec), scratch);
}

std::ostream& operator<<(std::ostream& os, const ProgramRun& run)
{
    if (!run.finished)
        os << "(still running at the deadline; killed)";
    else if (run.signal != 0)
        os << "(ended by signal " << run.signal << ")";
    else
        os << "(exit " << run.exitCode << ")";
    return os << "\nstdout:\n" << run.out << "stderr:\n" << run.err;
}

std::string StoredText(int width, const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), static_cast<size_t>(width)) << "expected line too long: " << line;
        // The min keeps the unsigned subtraction from wrapping: with width 10, a line of 12 gets
        // no padding.
        text += line + std::string(width - std::min<size_t>(width, line.size()), ' ') + "\r\n";
    }
    return text;
}

std::string EntryName(int index)
{
    static const char* const Others[] = {"SponsorCaption", "SponsorURL", "WindowTitle"};
    // Indexes 0 to 19 form ten title and text pairs, so 19 gives "ArticleText 10"; 20 to 22 pick
    // from Others.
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
