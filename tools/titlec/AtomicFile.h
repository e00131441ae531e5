#pragma once
#include <string>

namespace titlec {

// Writes the files titlec makes so that a run never harms a file it was not asked to write.
class AtomicFile {
public:
    // Writes content to path, the output of `titlec build -o`:
    // - a regular file, or nothing yet, is replaced atomically: the content goes to a temporary
    //   file with a unique name beside it, created exclusively (a link planted there is never
    //   followed), synced, then renamed over path. An old file's permission bits are kept.
    // - a symbolic link is followed: the file it names is replaced in the same way beside
    //   itself, and the link stays a link. A link to nothing is refused rather than creating a
    //   file wherever it points.
    // - a character device or a FIFO is written to as it is (-o /dev/null, -o /dev/stdout); a
    //   FIFO that nothing reads is refused at once instead of waiting for a reader.
    // - a folder, a block device (a disk) or a socket is refused.
    // On failure returns false with the reason in *error, and path is as it was.
    static bool Write(const std::string& path, const std::string& content, std::string* error);

    // Creates path as a new file; refuses if anything is there, even a dangling link. On
    // failure nothing is left at path.
    static bool Create(const std::string& path, const std::string& content, std::string* error);
};

} // namespace titlec
