/*
 * Carries the game record between memory and the save file. Saving turns the record into a graph,
 * the graph into bytes, and writes those atomically; loading reads a bounded file and takes the
 * same steps backwards. The status tells a caller why no record came back, and LeftAlone means
 * that a file still stands there which must not be overwritten.
 */
#include "progress/SaveLoadData.hpp"

#include "platform/fs/AtomicFile.hpp"
#include "platform/fs/SmallFile.hpp"
#include "platform/log/Log.hpp"
#include "platform/nrbf/Writer.hpp"
#include "platform/runtime/Engine.hpp"
#include "progress/GameDataGraph.hpp"

#include <sys/stat.h>

// With no engine running, or with an empty DataDir, the file is looked for in the working
// directory.
std::string SaveLoadData::FilePath() {
    const platform::Engine* engine = platform::Engine::CurrentOrNull();
    std::string folder = engine ? engine->Options().DataDir : std::string();
    if (folder.empty()) folder = ".";
    return folder + "/" + fileName;
}

std::string SaveLoadData::Encode(const GameData& data) {
    return platform::nrbf::Write(ToGraph(data), GameDataSchema());
}

namespace {

// The record holds a few dozen objects, arrays of ten and names of a few letters; these
// leave room for far bigger games of ours while keeping a hostile file's reach small.
platform::nrbf::Limits RecordLimits() {
    platform::nrbf::Limits limits;
    limits.MaxArrayLength = 1024;
    limits.MaxValues = 16384;
    limits.MaxRecords = 16384;
    limits.MaxStringBytes = 4096;
    limits.MaxDepth = 16;
    return limits;
}

} // namespace

// Fails in two stages that report alike: Read refuses malformed or oversized bytes, then FromGraph
// refuses nulls where a record is needed. Use `data` only after a true result.
bool SaveLoadData::Decode(std::string_view bytes, GameData& data, platform::nrbf::ReadError& error) {
    static const platform::nrbf::Limits limits = RecordLimits();
    platform::nrbf::Graph graph;
    if (!platform::nrbf::Read(bytes, GameDataSchema(), graph, error, limits)) return false;
    return FromGraph(graph, data, error.Message, error.Offset);
}

bool SaveLoadData::SaveData(const GameData& data) {
    return SaveData(data, FilePath());
}

bool SaveLoadData::SaveData(const GameData& data, const std::string& path) {
    std::string error;
    if (platform::WriteFileAtomically(path, Encode(data), error)) return true;
    platform::LogError("SAVE: cannot write the save file " + path + ": " + error +
                       "; the file before it stays");
    return false;
}

std::optional<GameData> SaveLoadData::LoadData(SaveFileStatus* status) {
    return LoadData(FilePath(), status);
}

std::optional<GameData> SaveLoadData::LoadData(const std::string& path, SaveFileStatus* status) {
    // Stands in when the caller passes no status, so each branch below can write `result` without
    // a null check.
    SaveFileStatus ignored;
    SaveFileStatus& result = status ? *status : ignored;
    std::string bytes;
    std::string why;
    std::size_t offset = 0;
    switch (platform::ReadSmallFile(path, MaxFileBytes, bytes, why)) {
    case platform::SmallFileRead::Missing:
        result = SaveFileStatus::Missing;
        platform::LogError("No File Found");
        return std::nullopt;
    case platform::SmallFileRead::Unreadable:
        // A file that cannot be read may still hold a sound record, so it is not treated as
        // damaged and not moved.
        result = SaveFileStatus::LeftAlone;
        platform::LogError("SAVE: cannot read the save file " + path + " (" + why +
                           "); it is left as it is, and progress in this run is not saved");
        return std::nullopt;
    case platform::SmallFileRead::TooLarge:
        // No decoding took place, so the size limit serves as the position reported. The file then
        // goes the same way as a damaged one.
        offset = MaxFileBytes;
        break;
    case platform::SmallFileRead::Read: {
        GameData data;
        platform::nrbf::ReadError error;
        if (Decode(bytes, data, error)) {
            result = SaveFileStatus::Loaded;
            return data;
        }
        why = error.Message;
        offset = error.Offset;
        break;
    }
    }
    // Only damaged and too large files get here; the other cases have returned.
    const std::string problem = why + " at byte " + std::to_string(offset);
    std::string moveError;
    const std::string aside = platform::SetAsideDamaged(path, moveError);
    // An empty name means the move failed. The file is then still at `path`, hence LeftAlone
    // instead of SetAside.
    if (aside.empty()) {
        result = SaveFileStatus::LeftAlone;
        platform::LogError("SAVE: the save file " + path + " is damaged (" + problem +
                           ") and cannot be set aside (" + moveError +
                           "); it is left as it is, and progress in this run is not saved");
    } else {
        result = SaveFileStatus::SetAside;
        platform::LogError("SAVE: the save file " + path + " is damaged (" + problem + "); it is kept as " +
                           aside + " and the game starts from a new record");
    }
    return std::nullopt;
}

// Tells only that something exists at the default path. A damaged file counts too, so whether it
// holds a record is for LoadData to find out.
bool SaveLoadData::FileCheck() {
    struct stat info {};
    return ::stat(FilePath().c_str(), &info) == 0;
}
