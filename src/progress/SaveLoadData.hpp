#pragma once
// The save file "Pebbleton.Data" in the data folder: the game record as one object graph of
// the binary object-graph format (platform/nrbf), readable by the reference runtime.
//
// Saving writes a temporary file, flushes it and renames it over the old one, so a crash
// mid-save leaves the old file or the new one, never a broken one. Loading trusts nothing
// (platform/nrbf/Reader.hpp). A damaged or foreign file is set aside as
// "Pebbleton.Data.damaged" (then ".damaged.1", ...) with one error line naming the problem
// and its byte offset, so the player's progress is never lost silently. A file that exists
// but cannot be read (no permission, not a regular file) or cannot be set aside is left as
// it is and reported; the caller must not write over it.

#include "progress/GameData.hpp"

#include "platform/nrbf/Reader.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class SaveFileStatus {
    Loaded,
    Missing,   // no file: "No File Found"
    SetAside,  // damaged or foreign, moved out of the way
    LeftAlone, // unreadable, or damaged and impossible to move: do not write over it
};

class SaveLoadData {
  public:
    static constexpr const char* fileName = "Pebbleton.Data";
    // The record is about 1.5 kB; a file this big is not one of ours.
    static constexpr std::size_t MaxFileBytes = 256 * 1024;

    // The data folder of the running engine (the working folder without one) joined with
    // "/" and fileName.
    static std::string FilePath();

    // False, with a logged error, when the file could not be written; the old file stays.
    static bool SaveData(const GameData& data);
    // The record in the file, or none: missing ("No File Found"), damaged (set aside) or
    // unreadable, each with one logged error. `status` says which.
    static std::optional<GameData> LoadData(SaveFileStatus* status = nullptr);
    static bool FileCheck();

    // The same at a given path.
    static bool SaveData(const GameData& data, const std::string& path);
    static std::optional<GameData> LoadData(const std::string& path, SaveFileStatus* status);

    // The file's bytes for a record, and the record from a file's bytes.
    static std::string Encode(const GameData& data);
    static bool Decode(std::string_view bytes, GameData& data, platform::nrbf::ReadError& error);
};
