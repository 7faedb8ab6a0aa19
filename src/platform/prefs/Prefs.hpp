#pragma once
// Prefs: the persistent settings store of integers. A missing key reads 0.
//
// The store is one JSON file ({"key": value, ...}) in the data folder. Every change is
// written through at once, to a temporary file that is flushed and then renamed over the
// old one, so a crash leaves either the old or the new file, never a broken one. A file that
// cannot be read is set aside (renamed with ".damaged") with a logged error, and the game
// starts with empty settings.

#include <map>
#include <string>

namespace platform {

class Prefs {
  public:
    // The store the game uses; tests may swap the file with Open.
    static Prefs& Global();

    // Reads `file` (missing: empty store). Returns false when the file was damaged.
    bool Open(const std::string& file);
    // Stops persisting (changes stay in memory).
    void Close();
    const std::string& File() const { return path; }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return values.count(key) > 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    const std::map<std::string, int>& All() const { return values; }

    // Writes the file now; false (with a logged error) when it cannot be written.
    bool Save();

  private:
    std::string path;
    std::map<std::string, int> values;
};

} // namespace platform
