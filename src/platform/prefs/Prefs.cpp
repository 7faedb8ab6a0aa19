#include "platform/prefs/Prefs.hpp"

#include "platform/fs/AtomicFile.hpp"
#include "platform/log/Log.hpp"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

Prefs& Prefs::Global() {
    static Prefs prefs;
    return prefs;
}

namespace {

enum class ReadResult { Missing, Read, Damaged, Unreadable };

bool ParseStore(const std::string& text, std::map<std::string, int>& out, std::string& why) {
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
        if (!value.is_number_integer()) {
            why = "value of '" + it.key() + "' is not an integer";
            return false;
        }
        // Numbers above the signed 64-bit range are stored unsigned; read as signed they wrap.
        const bool inRange =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT32_MAX)
                : value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX;
        if (!inRange) {
            why = "value of '" + it.key() + "' is out of range";
            return false;
        }
        out[it.key()] = static_cast<int>(value.get<std::int64_t>());
    }
    return true;
}

// Reads the whole file into `text`; `why` says what went wrong otherwise. Only regular files
// are read, and the open does not block, so a named pipe in the file's place cannot hang us.
ReadResult ReadSettingsFile(const std::string& file, std::string& text, std::string& why) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        why = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    struct stat info {};
    ReadResult result = ReadResult::Read;
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
        result = ReadResult::Unreadable;
    } else if (!S_ISREG(info.st_mode)) {
        why = "not a regular file";
        result = ReadResult::Unreadable;
    } else if (static_cast<std::uintmax_t>(info.st_size) > Prefs::MaxFileBytes) {
        why = "larger than " + std::to_string(Prefs::MaxFileBytes) + " bytes";
        result = ReadResult::Damaged;
    } else {
        // Read one byte past the cap, in case the file grew after the size was taken.
        text.resize(Prefs::MaxFileBytes + 1);
        std::size_t got = 0;
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n == 0) break;
            if (n < 0) {
                if (errno == EINTR) continue;
                why = std::strerror(errno);
                result = ReadResult::Unreadable;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
        if (result == ReadResult::Read && got > Prefs::MaxFileBytes) {
            why = "larger than " + std::to_string(Prefs::MaxFileBytes) + " bytes";
            result = ReadResult::Damaged;
        }
    }
    ::close(fd);
    return result;
}

// Moves a damaged file to the first free "<file>.damaged[.N]", keeping earlier ones. Returns
// the new name, or empty with `why` set.
std::string SetAside(const std::string& file, std::string& why) {
    for (int n = 0; n < 1000; ++n) {
        const std::string aside = file + ".damaged" + (n == 0 ? std::string() : "." + std::to_string(n));
        const int err = RenameWithoutReplacing(file, aside);
        if (err == 0) {
            std::string syncError;
            SyncFolderOf(file, syncError);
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

} // namespace

bool Prefs::Open(const std::string& file) {
    path = file;
    writable = true;
    values.clear();
    std::string text;
    std::string why;
    switch (ReadSettingsFile(file, text, why)) {
    case ReadResult::Missing:
        return true;
    case ReadResult::Unreadable:
        writable = false;
        LogError("PREFS: cannot read settings file " + file + " (" + why +
                 "); it is left as it is, and settings changed in this run are not saved");
        return false;
    case ReadResult::Read: {
        std::map<std::string, int> loaded;
        if (ParseStore(text, loaded, why)) {
            values = std::move(loaded);
            return true;
        }
        break;
    }
    case ReadResult::Damaged:
        break;
    }
    std::string moveError;
    const std::string aside = SetAside(file, moveError);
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
