#pragma once
// Reading a small data file without trusting what sits at its path, and setting a damaged
// one aside so that nothing the player made is ever lost.

#include <cstddef>
#include <string>

namespace platform {

enum class SmallFileRead {
    Missing,    // nothing at the path
    Read,       // `text` holds the whole file
    TooLarge,   // a regular file larger than the cap: not one of ours
    Unreadable, // exists but cannot be read (permission, read error, not a regular file)
};

// Reads the whole regular file at `path`, at most `maxBytes`. The open does not block, so a
// named pipe in the file's place cannot hang us. `why` says what went wrong otherwise.
SmallFileRead ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& text,
                            std::string& why);

// Moves `path` to the first free "<path>.damaged", "<path>.damaged.1", ..., keeping earlier
// ones, and flushes the folder. Returns the new name, or empty with `why` set.
std::string SetAsideDamaged(const std::string& path, std::string& why);

} // namespace platform
