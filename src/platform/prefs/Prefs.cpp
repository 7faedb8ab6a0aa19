/*
 * Keeps integer settings in a map and mirrors them to a JSON file. Open replaces the map with the
 * file's content or leaves it empty, and decides whether this run may write. Changes go to the map
 * first and then through Save, which rewrites the whole file, so reads see a change even when
 * saving fails.
 */
#include "platform/prefs/Prefs.hpp"

#include "platform/fs/AtomicFile.hpp"
#include "platform/fs/SmallFile.hpp"
#include "platform/log/Log.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace platform {

Prefs& Prefs::Global() {
    static Prefs prefs;
    return prefs;
}

namespace {

// May leave some entries in `out` when it fails, so the caller must use the result only on true.
bool ParseStore(const std::string& text, std::map<std::string, int>& out, std::string& why) {
    // The last argument turns exceptions off; bad text gives a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        why = "not a settings object";
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const nlohmann::json& value = it.value();
        // A fraction such as 1.0 and a boolean are refused too.
        if (!value.is_number_integer()) {
            why = "value of '" + it.key() + "' is not an integer";
            return false;
        }
        // Numbers above the signed 64-bit range are stored unsigned; read as signed they wrap.
        const bool inRange =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
        // For example 3000000000 is above 2147483647, so the whole file is refused, not just this
        // key.
        if (!inRange) {
            why = "value of '" + it.key() + "' is out of range";
            return false;
        }
        out[it.key()] = static_cast<int>(value.get<std::int64_t>());
    }
    return true;
}

} // namespace

bool Prefs::Open(const std::string& file) {
    path = file;
    // Undoes a block left by an earlier Open that failed.
    writable = true;
    values.clear();
    std::string text;
    std::string why;
    switch (ReadSmallFile(file, MaxFileBytes, text, why)) {
    case SmallFileRead::Missing:
        return true;
    case SmallFileRead::Unreadable:
        writable = false;
        LogError("PREFS: cannot read settings file " + file + " (" + why +
                 "); it is left as it is, and settings changed in this run are not saved");
        return false;
    case SmallFileRead::Read: {
        // Parsed into a separate map so a file that fails halfway leaves the store empty, not half
        // filled.
        std::map<std::string, int> loaded;
        if (ParseStore(text, loaded, why)) {
            values = std::move(loaded);
            return true;
        }
        break;
    }
    // Handled like a failed parse: both leave the switch to be set aside below.
    case SmallFileRead::TooLarge:
        break;
    }
    std::string moveError;
    const std::string aside = SetAsideDamaged(file, moveError);
    if (aside.empty()) {
        writable = false;
        LogError("PREFS: settings file " + file + " is damaged (" + why + ") and cannot be set aside (" +
                 moveError +
                 "); it is left as it is, starting with empty settings that are not saved in this run");
    } else {
        LogError("PREFS: settings file " + file + " is damaged (" + why + "); set aside as " + aside +
                 ", starting with empty settings");
    }
    return false;
}

void Prefs::Close() {
    path.clear();
    writable = true;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
    auto [it, inserted] = values.try_emplace(key, value);
    if (!inserted) {
        // An unchanged value costs no file write.
        if (it->second == value) return;
        it->second = value;
    }
    Save();
}

void Prefs::DeleteKey(const std::string& key) {
    if (values.erase(key)) Save();
}

void Prefs::DeleteAll() {
    values.clear();
    Save();
}

bool Prefs::Save() {
    if (path.empty()) return true;
    if (!writable) return false;
    // Starts as an explicit object so an empty store is written as {}; a default value would be
    // written as null, which ParseStore refuses.
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : values)
        j[k] = v;
    std::string error;
    if (!WriteFileAtomically(path, j.dump(1) + "\n", error)) {
        LogError("PREFS: cannot save settings to " + path + ": " + error);
        return false;
    }
    return true;
}

} // namespace platform
