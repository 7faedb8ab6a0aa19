/*
 * Loads a small file into memory under a size cap, and renames a file that a caller found damaged
 * so that its path becomes free. ReadSmallFile opens first and checks the open descriptor, so the
 * file it measures is the one it reads. SetAsideDamaged works apart from it, and the two share no
 * state.
 */
#include "platform/fs/SmallFile.hpp"

#include "platform/fs/AtomicFile.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

SmallFileRead ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& text,
                            std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A missing file is an ordinary answer and leaves `why` untouched.
        if (errno == ENOENT) return SmallFileRead::Missing;
        why = std::strerror(errno);
        return SmallFileRead::Unreadable;
    }
    struct stat info {};
    SmallFileRead result = SmallFileRead::Read;
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
        result = SmallFileRead::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        why = "not a regular file";
        result = SmallFileRead::Unreadable;
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        why = tooLarge;
        result = SmallFileRead::TooLarge;
    } else {
        // One byte past the cap, in case the file grew after its size was taken.
        text.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t got = 0;
        for (;;) {
            // A full buffer means the file may go on: 10 bytes get an 11-byte buffer, so this is
            // reached only if the file grew. Doubling stops at maxBytes + 1, which is enough to
            // prove it too large.
            if (got == text.size()) {
                if (text.size() > maxBytes) break;
                text.resize(std::min(maxBytes + 1, text.size() * 2));
            }
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                why = std::strerror(errno);
                result = SmallFileRead::Unreadable;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
        if (result == SmallFileRead::Read && got > maxBytes) {
            why = tooLarge;
            result = SmallFileRead::TooLarge;
        }
    }
    ::close(fd);
    return result;
}

std::string SetAsideDamaged(const std::string& path, std::string& why) {
    for (int n = 0; n < 1000; ++n) {
        const std::string aside = path + ".damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
        // There is no separate check for a free name: EEXIST from the rename sends the loop to the
        // next one, and any other error ends it.
        const int err = RenameWithoutReplacing(path, aside);
        if (err == 0) {
            std::string syncError;
            // The file has already moved, so a failed flush does not change the result.
            SyncFolderOf(path, syncError);
            return aside;
        }
        if (err != EEXIST) {
            why = std::strerror(err);
            return {};
        }
    }
    why = "every name for it up to .damaged.999 is taken";
    return {};
}

} // namespace platform
