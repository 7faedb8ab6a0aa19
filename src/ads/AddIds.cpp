/*
 * Reads the ad and store identifiers from ads.json in the engine's content folder and answers
 * lookups on them. Get keeps one shared copy and hands it to Read again only when the content
 * folder differs from the last one. Absent values stay empty strings, so callers test for empty
 * rather than handle errors. The store page and analytics property also depend on the stored
 * Amazon flag, which is checked at each call.
 */
#include "ads/AddIds.hpp"

#include "ads/AdFlags.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/LoadContext.hpp"
#include "platform/runtime/Engine.hpp"
#include "platform/scene/AssetDatabase.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// A number is accepted as its JSON text, so 12 becomes "12"; a missing key, boolean, null, array
// or object gives an empty string.
std::string Text(const platform::Json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

} // namespace

const AddIds& AddIds::Get() {
    static std::string readFrom = "\n"; // no folder is named so: the first call reads
    static AddIds ids;
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    const std::string dir = engine ? engine->Options().ContentDir : std::string();
    // Only the folder name is compared, so edits to the file under the same folder are not picked
    // up. The returned reference is to the shared copy, whose contents change when a later call
    // sees another folder.
    if (dir != readFrom) {
        readFrom = dir;
        ids = dir.empty() ? AddIds{} : Read(dir + "/ads.json");
    }
    return ids;
}

AddIds AddIds::Read(const std::string& file) {
    AddIds ids;
    std::error_code ec;
    // A missing file is no error and logs nothing, unlike one that fails to parse. The error_code
    // overload keeps a failed check from throwing.
    if (!std::filesystem::exists(file, ec)) return ids;
    platform::LoadContext ctx;
    const std::optional<platform::Json> json = platform::AssetDatabase::ParseFile(file, ctx);
    if (!json || !json->is_object()) {
        platform::LogError(file + ": " + (ctx.Errors().empty() ? "not an ids object" : ctx.Errors().front()));
        return ids;
    }
    const platform::Json& j = *json;
    ids.MoreGamesURL = Text(j, "MoreGamesURL");
    ids.AppName = Text(j, "AppName");
    ids.propertyID = Text(j, "propertyID");
    ids.AmazonPropertyID = Text(j, "AmazonPropertyID");
    ids.Version = Text(j, "Version");
    ids.Bundle = Text(j, "Bundle");
    ids.Package = Text(j, "Package");
    // Entries of the wrong type are skipped one by one, and numbers are not converted here as Text
    // does.
    if (auto it = j.find("Stores"); it != j.end() && it->is_object())
        for (auto& [store, values] : it->items())
            if (values.is_object())
                for (auto& [key, value] : values.items())
                    if (value.is_string()) ids.Stores[store][key] = value.get<std::string>();
    if (auto it = j.find("Keystore"); it != j.end() && it->is_object()) {
        // Only the places to look for the password are kept, not the password itself.
        ids.KeystorePath = Text(*it, "Path");
        ids.KeystorePasswordVariable = Text(*it, "PasswordVariable");
        ids.KeystorePasswordFile = Text(*it, "PasswordFile");
    }
    return ids;
}

std::string AddIds::Store(const std::string& store, const std::string& key) const {
    auto s = Stores.find(store);
    if (s == Stores.end()) return {};
    auto k = s->second.find(key);
    return k == s->second.end() ? std::string() : k->second;
}

std::string AddIds::KeystorePassword(const std::string& baseDir) const {
    // The environment comes first; a variable that is unset or set to an empty value falls through
    // to the file.
    if (!KeystorePasswordVariable.empty())
        if (const char* value = std::getenv(KeystorePasswordVariable.c_str()); value && *value) return value;
    if (KeystorePasswordFile.empty()) return {};
    // A relative file name is resolved against baseDir, while an absolute one replaces it. Only
    // the first line is used, and a file that cannot be opened leaves the password empty.
    std::ifstream in(std::filesystem::path(baseDir) / KeystorePasswordFile);
    std::string password;
    std::getline(in, password);
    return password;
}

std::string AddIds::StorePage() const {
    return ads::Amazon() ? "amzn://apps/android?p=" + Package : "market://details?id=" + Package;
}

const std::string& AddIds::AnalyticsProperty() const {
    return ads::Amazon() ? AmazonPropertyID : propertyID;
}
