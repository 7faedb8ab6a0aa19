#pragma once
// Prefs: the persistent settings store of integers. A missing key reads 0.
//
// The store is one JSON file ({"key": value, ...}) in the data folder. Every change is
// written through at once, to a temporary file of this writer's own that is flushed and
// then renamed over the old one, and the folder is flushed after the rename, so a crash
// leaves either the old or the new file, never a broken one.
//
// A damaged file (not a settings object, a value that is not an integer or does not fit
// one, or bigger than MaxFileBytes) is set aside under the first free name of
// "<file>.damaged", "<file>.damaged.1", ... with a logged error, and the game starts with
// empty settings. A file that exists but cannot be read (no permission, a read error, or
// not a regular file, such as a folder or a named pipe) is not damaged: it is reported and
// left as it is, and the store keeps changes in memory for the run instead of writing over
// settings it never saw. The same holds for a damaged file that cannot be set aside.

#include <cstddef>
#include <map>
#include <string>

namespace platform {

class Prefs {
  public:
    // A settings file is a few hundred bytes; anything this big is not one of ours.
    static constexpr std::size_t MaxFileBytes = 1024 * 1024;

    // The store the game uses; tests may swap the file with Open.
    static Prefs& Global();

    // Reads `file` (missing: empty store). Returns false when its settings could not be
    // loaded (damaged or unreadable).
    bool Open(const std::string& file);
    // Stops persisting (changes stay in memory).
    void Close();
    const std::string& File() const { return path; }
    // False when changes stay in memory only: closed, or the file could not be read or set
    // aside.
    bool Persisting() const { return !path.empty() && writable; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return values.count(key) > 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    const std::map<std::string, int>& All() const { return values; }

    // Writes the file now; false (with a logged error) when it cannot be written, and false
    // without writing when the store keeps changes in memory only (reported at Open).
    bool Save();

  private:
    std::string path;
    bool writable = true;
    std::map<std::string, int> values;
};

} // namespace platform
