/*
 * Writes output so that a regular file changes in one step: the content goes to a temporary file
 * in the same folder, is synced, and is renamed over the target, so a failure before the rename
 * leaves the old content in place. Write() looks at what the path is and chooses: a missing or
 * regular file is replaced this way, a character device or FIFO is written directly, and other
 * kinds are refused. Create() makes a new file under its final name. On failure a reason is left
 * in *error.
 */
#include "AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace titlec {

namespace {

namespace fs = std::filesystem;

std::string Reason(int error) { return std::strerror(error); }

// Asked only about kinds that Write() refuses, so regular files, character devices and FIFOs have
// no wording of their own.
std::string Kind(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

// write() may take fewer bytes than offered, so the loop goes on from done. A call interrupted by
// a signal is repeated.
bool WriteAll(int fd, const std::string& content, int* error)
{
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            *error = errno;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Writes, syncs and closes fd; on failure the errno is in *error.
bool Finish(int fd, const std::string& content, int* error)
{
    bool ok = WriteAll(fd, content, error);
    if (ok && ::fsync(fd) != 0) {
        *error = errno;
        ok = false;
    }
    // Closes even after a failure, but its own error counts only if nothing failed earlier, so the
    // first reason is kept.
    if (::close(fd) != 0 && ok) {
        *error = errno;
        ok = false;
    }
    return ok;
}

// The process id separates processes and the counter separates calls within one; the clock helps
// against leftovers of an earlier process with the same id.
std::string UniqueSuffix()
{
    static std::atomic<unsigned> counter{0};
    const auto now = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%ld-%u-%llx", static_cast<long>(::getpid()), counter++,
                  now & 0xFFFFFFFFFFULL);
    return buffer;
}

// old describes the file to be replaced, or is null when there is none.
bool ReplaceRegular(const std::string& target, const struct stat* old, const std::string& content,
                    std::string* error)
{
    const fs::path path(target);
    // The temporary file must share the target's folder, because rename() cannot cross file
    // systems. A bare name such as "out.txt" has no parent and uses ".".
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string name = path.filename().string().substr(0, 160); // room for the suffix in NAME_MAX
    int fd = -1;
    std::string temporary;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = (folder / ("." + name + "." + UniqueSuffix() + ".tmp")).string();
        // O_EXCL refuses a name that exists, even as a link, so nothing is overwritten; only that
        // case leads to another try.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            *error = "cannot create a temporary file in " + folder.string() + ": " + Reason(errno);
            return false;
        }
    }
    if (fd < 0) {
        *error = "cannot create a temporary file in " + folder.string() + ": every name tried is taken";
        return false;
    }
    int failure = 0;
    // open() gave the new file 0666 less the umask; a file that is replaced keeps its own bits.
    if (old && ::fchmod(fd, old->st_mode & 0777) != 0) {
        failure = errno;
        ::close(fd);
    } else if (Finish(fd, content, &failure) && ::rename(temporary.c_str(), target.c_str()) == 0) {
        // The rename itself lasts only once the folder is synced; a failure here loses nothing.
        const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            ::fsync(dir);
            ::close(dir);
        }
        return true;
    } else if (failure == 0) {
        // Finish() records its own failures, so 0 here means that rename() failed, and errno is
        // still its.
        failure = errno;
    }
    ::unlink(temporary.c_str());
    *error = Reason(failure);
    return false;
}

bool WriteThrough(const std::string& path, const std::string& content, std::string* error)
{
    // O_NONBLOCK: opening a FIFO for writing waits for a reader; without one this fails with
    // ENXIO at once. A device is never truncated or created.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *error = errno == ENXIO ? "it is a FIFO that nothing reads; start its reader first"
                                : Reason(errno);
        return false;
    }
    struct stat opened;
    // The path may have changed since Write() examined it, so the opened descriptor decides. A
    // regular file met here is unaltered, as it was opened without O_TRUNC.
    if (::fstat(fd, &opened) != 0 || !(S_ISCHR(opened.st_mode) || S_ISFIFO(opened.st_mode))) {
        ::close(fd);
        *error = "it changed while titlec opened it; run the build again";
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    int failure = 0;
    // Non-blocking mode is only for the opening: left on, a full pipe would make write() fail with
    // EAGAIN, which WriteAll() treats as an error, instead of waiting.
    bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    if (!ok)
        failure = errno;
    ok = ok && WriteAll(fd, content, &failure);
    if (::close(fd) != 0 && ok) {
        failure = errno;
        ok = false;
    }
    if (!ok)
        *error = Reason(failure);
    return ok;
}

} // namespace

bool AtomicFile::Write(const std::string& path, const std::string& content, std::string* error)
{
    struct stat at;
    // lstat() sees a link itself, which tells a link to nothing from a path that does not exist.
    if (::lstat(path.c_str(), &at) != 0) {
        if (errno != ENOENT) {
            *error = Reason(errno);
            return false;
        }
        return ReplaceRegular(path, nullptr, content, error);
    }
    std::string target = path;
    if (S_ISLNK(at.st_mode)) {
        // From here on at describes what the link points to, so the checks below judge the target.
        if (::stat(path.c_str(), &at) != 0) {
            *error = errno == ENOENT ? "it is a symbolic link to nothing; titlec does not create a "
                                       "file where a link points"
                                     : Reason(errno);
            return false;
        }
        if (S_ISREG(at.st_mode)) {
            // Renaming onto the link's path would replace the link, so the real path is used.
            // realpath() allocates it with malloc(), hence free().
            std::unique_ptr<char, void (*)(void*)> real(::realpath(path.c_str(), nullptr), &std::free);
            if (!real) {
                *error = Reason(errno);
                return false;
            }
            target = real.get();
        }
    }
    if (S_ISREG(at.st_mode))
        return ReplaceRegular(target, &at, content, error);
    if (S_ISCHR(at.st_mode) || S_ISFIFO(at.st_mode))
        return WriteThrough(path, content, error);
    *error = "it is " + Kind(at.st_mode) +
             "; the output is a file (or a character device or FIFO, written to as it is)";
    return false;
}

// O_EXCL makes this fail if the name exists, so the unlink() after a failed write removes only a
// file made by this call.
bool AtomicFile::Create(const std::string& path, const std::string& content, std::string* error)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        *error = Reason(errno);
        return false;
    }
    int failure = 0;
    if (Finish(fd, content, &failure))
        return true;
    ::unlink(path.c_str());
    *error = Reason(failure);
    return false;
}

} // namespace titlec
