#pragma once
// Crash-safe file replacement: write a temporary file beside the target, flush it to the
// disk, rename it over the target and flush the folder, so the rename itself survives a
// power cut. Each write uses a temporary name of its own (process id and a counter, created
// exclusively), so two processes writing the same file never share a temporary: the file
// holds one writer's whole contents, never a mix.

#include <string>
#include <string_view>

namespace platform {

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error);

// Renames `from` to `to` unless `to` exists. Returns 0, or the errno (EEXIST when `to` is
// taken).
int RenameWithoutReplacing(const std::string& from, const std::string& to);

// Flushes the folder that holds `path`, so a rename or a new file in it is on the disk.
bool SyncFolderOf(const std::string& path, std::string& error);

} // namespace platform
