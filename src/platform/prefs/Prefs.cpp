#include "platform/prefs/Prefs.hpp"

#include "platform/fs/AtomicFile.hpp"
#include "platform/log/Log.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

Prefs& Prefs::Global() {
    static Prefs prefs;
    return prefs;
}

static bool ParseStore(const std::string& text, std::map<std::string, int>& out, std::string& why) {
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
        if (!it.value().is_number_integer()) {
            why = "value of '" + it.key() + "' is not an integer";
            return false;
        }
        const long long v = it.value().get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) {
            why = "value of '" + it.key() + "' is out of range";
            return false;
        }
        out[it.key()] = static_cast<int>(v);
    }
    return true;
}

bool Prefs::Open(const std::string& file) {
    path = file;
    values.clear();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::ifstream in(file, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string why;
    std::map<std::string, int> loaded;
    if (in.bad() || !ParseStore(buffer.str(), loaded, why)) {
        if (why.empty()) why = "cannot be read";
        const std::string aside = file + ".damaged";
        std::filesystem::rename(file, aside, ec);
        LogError("PREFS: settings file " + file + " is damaged (" + why + "); set aside as " + aside +
                 ", starting with empty settings");
        return false;
    }
    values = std::move(loaded);
    return true;
}

void Prefs::Close() {
    path.clear();
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void Prefs::SetInt(const std::string& key, int value) {
    auto [it, inserted] = values.try_emplace(key, value);
    if (!inserted) {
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
