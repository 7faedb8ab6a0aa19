/*
 * Sends each log line to the console, an open log file and the registered sinks, in that order,
 * through one shared logger. The free functions only pick a level; the prefix for that level goes
 * to the console and the file, while sinks get the bare text and the level. LogCapture adds a sink
 * of its own for its lifetime and answers its queries from the entries collected there.
 */
#include "platform/log/Log.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace platform {

void Log(std::string_view text) {
    Logger::Global().Write(LogLevel::Info, text);
}
void LogWarning(std::string_view text) {
    Logger::Global().Write(LogLevel::Warning, text);
}
void LogError(std::string_view text) {
    Logger::Global().Write(LogLevel::Error, text);
}

Logger& Logger::Global() {
    // Built on the first call, so code that logs during static initialisation already finds a
    // working logger.
    static Logger logger;
    return logger;
}

void Logger::Write(LogLevel level, std::string_view text) {
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    if (console) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        // A string_view need not end in a null, so its length goes in as the precision.
        std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
        std::fflush(out);
    }
    if (file) {
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        std::fprintf(file.get(), "%s %s%.*s\n", stamp, prefix, static_cast<int>(text.size()), text.data());
        std::fflush(file.get());
    }
    // A sink may add or remove sinks; walk a copy.
    if (!sinks.empty()) {
        // The copy shares ownership, so a sink removed during the walk stays alive and still gets
        // this line; one added gets the next.
        const auto copy = sinks;
        for (auto& e : copy)
            e.Sink->Write(level, text);
    }
}

int Logger::AddSink(std::shared_ptr<LogSink> sink) {
    sinks.push_back({nextId, std::move(sink)});
    return nextId++;
}

void Logger::RemoveSink(int id) {
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [&](auto& e) { return e.Id == id; }), sinks.end());
}

bool Logger::OpenFile(const std::string& path) {
    // The old file is closed first, so a failed open leaves no file at all.
    file.reset();
    if (path.empty()) return true;
    file.reset(std::fopen(path.c_str(), "a"));
    return file != nullptr;
}

struct LogCapture::Sink : LogSink {
    std::vector<LogEntry> entries;
    void Write(LogLevel level, std::string_view text) override {
        entries.push_back({level, std::string(text)});
    }
};

LogCapture::LogCapture(bool silenceConsole) : sink(std::make_shared<Sink>()) {
    id = Logger::Global().AddSink(sink);
    // Read before silencing, so that the destructor can restore it; nested captures must end in
    // reverse order.
    hadConsole = Logger::Global().Console();
    if (silenceConsole) Logger::Global().SetConsole(false);
}

LogCapture::~LogCapture() {
    Logger::Global().RemoveSink(id);
    Logger::Global().SetConsole(hadConsole);
}

const std::vector<LogEntry>& LogCapture::Entries() const {
    return sink->entries;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool LogCapture::ContainsSubstring(std::string_view text) const {
    return std::any_of(sink->entries.begin(), sink->entries.end(),
                       [&](auto& e) { return e.Text.find(text) != std::string::npos; });
}

std::size_t LogCapture::Count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(sink->entries.begin(), sink->entries.end(), [&](auto& e) { return e.Text == text; }));
}

std::size_t LogCapture::ErrorCount() const {
    return static_cast<std::size_t>(std::count_if(sink->entries.begin(), sink->entries.end(),
                                                  [](auto& e) { return e.Level == LogLevel::Error; }));
}

void LogCapture::Clear() {
    sink->entries.clear();
}

} // namespace platform
