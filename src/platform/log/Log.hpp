#pragma once
// The debug log. The game's own log texts are observable behaviour, so they pass through
// unchanged; engine messages start with their module ("SCENE: ..."). Sinks are
// replaceable: the console and the log file by default, a capture sink in tests.

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel Level;
    std::string Text;
};

void Log(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Logger {
  public:
    static Logger& Global();
    void Write(LogLevel level, std::string_view text);
    // Returns an id for RemoveSink.
    int AddSink(std::shared_ptr<LogSink> sink);
    void RemoveSink(int id);
    // Console output on stdout/stderr; on by default.
    void SetConsole(bool on) { console = on; }
    bool Console() const { return console; }
    // Appends to `path` (created if missing); an empty path closes the file.
    bool OpenFile(const std::string& path);

  private:
    struct Entry {
        int Id;
        std::shared_ptr<LogSink> Sink;
    };
    std::vector<Entry> sinks;
    int nextId = 1;
    bool console = true;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
};

// Collects entries while it lives; for tests.
class LogCapture {
  public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const;
    bool Contains(std::string_view text) const; // exact line
    bool ContainsSubstring(std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    std::size_t ErrorCount() const;
    void Clear();

  private:
    struct Sink;
    std::shared_ptr<Sink> sink;
    int id;
    bool hadConsole;
};

} // namespace platform
