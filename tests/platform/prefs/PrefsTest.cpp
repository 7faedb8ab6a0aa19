/*
 * Tests the integer settings store against real files in temporary folders: values that survive
 * reopening, damaged files renamed out of the way, unreadable ones left alone, and changes kept in
 * memory when saving fails. A test prepares the path, opens a store on it and judges by the result
 * of Open, the values, the captured log and what remains in the folder. Scenarios that depend on
 * permission bits go through RunUnprivileged, because root is not bound by them. Such tests
 * restore the folder's mode before they inspect what is left.
 */
#include "support/TestWorld.hpp"

#include "platform/prefs/Prefs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testing_support::TempDir;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> FolderNames(const TempDir& dir) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted to make whole-folder
    // comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
}

// Runs `scenario` without the power to ignore file permissions: as the user "nobody" in a
// child process when the tests run as root, directly otherwise. Returns what the scenario
// returned (empty: passed).
std::string RunUnprivileged(const std::function<std::string()>& scenario) {
    if (::geteuid() != 0) return scenario();
    int channel[2];
    if (::pipe(channel) != 0) return "cannot make a pipe";
    // The child works on a copy of this process's memory, so nothing it changes in captured
    // variables reaches the parent. Just the returned text crosses the pipe, which is why
    // scenarios report failures as strings instead of using test assertions.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string result = "cannot drop privileges";
        // The group has to go first: after setuid the process may no longer change its group. If
        // either call fails, the text set above is reported instead of a pass.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) result = scenario();
        // _exit skips the exit handlers and destructors that the child inherited from the test
        // program, so it cannot clean up things the parent still uses.
        if (!result.empty() && ::write(channel[1], result.data(), result.size()) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[256];
    ssize_t n;
    // Reading ends when the last write end closes, so the parent must have closed its own copy
    // first. Draining before waitpid also keeps a long message from filling the pipe and blocking
    // the child forever.
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that crashes may send no text, and an empty result would mean passed; the added
    // words make it a failure.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) result += " (the child process failed)";
    return result;
}

} // namespace

TEST(Prefs, MissingKeysReadZeroAndValuesSurviveARestart) {
    TempDir dir;
    const std::string file = dir.File("settings.json");
    {
        Prefs p;
        ASSERT_TRUE(p.Open(file));
        EXPECT_EQ(p.GetInt("Cash"), 0);
        p.SetInt("Cash", 250);
        p.SetInt("Activity", 3);
        p.SetInt("UnlockLevel", -2);
        p.SetInt("Highest", INT32_MAX);
        p.SetInt("Lowest", INT32_MIN);
        p.DeleteKey("Activity");
    }
    // The first store has gone out of scope, so these values can come from nowhere but the file.
    Prefs again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("Cash"), 250);
    EXPECT_EQ(again.GetInt("UnlockLevel"), -2);
    EXPECT_EQ(again.GetInt("Highest"), INT32_MAX);
    EXPECT_EQ(again.GetInt("Lowest"), INT32_MIN);
    EXPECT_FALSE(again.HasKey("Activity"));
    again.DeleteAll();
    // Opened while the previous store is still alive, so DeleteAll must have reached the disk by
    // itself and not on destruction.
    Prefs third;
    ASSERT_TRUE(third.Open(file));
    EXPECT_TRUE(third.All().empty());
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"settings.json"})
        << "no temporary file is left behind";
}

TEST(Prefs, DamagedFileIsSetAsideAndTheGameStartsEmpty) {
    // Trailing spaces are legal JSON, so this text is wrong in size alone: 12 bytes of valid
    // settings plus the full limit, which is 12 bytes too many.
    const std::string tooBig = "{\"Cash\": 12}" + std::string(Prefs::MaxFileBytes, ' ');
    // The numbers probe the 32-bit range: 2147483648 and -2147483649 each lie one step outside it,
    // and 18446744073709551615 is the largest unsigned 64-bit value, which a careless narrowing
    // would turn into -1.
    const std::string damaged[] = {"{\"Cash\": 12",
                                   "[1, 2]",
                                   "{\"Cash\": \"lots\"}",
                                   "{\"Cash\": 99999999999}",
                                   "{\"Cash\": 2147483648}",
                                   "{\"Cash\": -2147483649}",
                                   "{\"Cash\": 18446744073709551615}",
                                   "{\"Cash\": 1.5}",
                                   "\x01\x02garbage",
                                   tooBig};
    for (const std::string& text : damaged) {
        const std::string shown = text.substr(0, 40);
        TempDir dir;
        const std::string file = dir.File("settings.json");
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before Open reads it.
        std::ofstream(file, std::ios::binary) << text;
        LogCapture log;
        Prefs p;
        EXPECT_FALSE(p.Open(file)) << shown;
        EXPECT_TRUE(p.All().empty()) << shown;
        EXPECT_EQ(log.ErrorCount(), 1u) << shown;
        EXPECT_TRUE(log.ContainsSubstring("is damaged")) << shown;
        // The comma after the name matters: without it, a file set aside as .damaged.1 would match
        // too.
        EXPECT_TRUE(log.ContainsSubstring("set aside as " + file + ".damaged,")) << shown;
        EXPECT_TRUE(testing_support::ReadWholeFile(file + ".damaged") == text)
            << "the damaged file is kept as it was: " << shown;
        p.SetInt("Cash", 5);
        // The first store is still open here, so SetInt must save immediately for this one to see
        // the 5.
        Prefs reread;
        EXPECT_TRUE(reread.Open(file)) << shown;
        EXPECT_EQ(reread.GetInt("Cash"), 5)
            << "the store works again after setting the file aside: " << shown;
    }
}

TEST(Prefs, EarlierDamagedFilesAreKept) {
    TempDir dir;
    const std::string file = dir.File("settings.json");
    const std::string texts[] = {"first {", "second {", "third {"};
    for (const std::string& text : texts) {
        std::ofstream(file) << text;
        LogCapture log;
        Prefs p;
        EXPECT_FALSE(p.Open(file));
    }
    // The first free name is taken each time: .damaged, then .damaged.1, .damaged.2 and
    // .damaged.3, so no earlier copy is overwritten.
    EXPECT_EQ(testing_support::ReadWholeFile(file + ".damaged"), "first {");
    EXPECT_EQ(testing_support::ReadWholeFile(file + ".damaged.1"), "second {");
    LogCapture log;
    std::ofstream(file) << "fourth {";
    Prefs p;
    EXPECT_FALSE(p.Open(file));
    EXPECT_TRUE(log.ContainsSubstring("set aside as " + file + ".damaged.3,"));
    EXPECT_EQ(testing_support::ReadWholeFile(file + ".damaged.2"), "third {");
    EXPECT_EQ(testing_support::ReadWholeFile(file + ".damaged.3"), "fourth {");
}

// Something we cannot read is not damaged: we know nothing about what it holds. It is
// reported and left alone, and this run's changes stay in memory rather than replace it.
TEST(Prefs, FileThatCannotBeReadIsReportedAndNeverReplaced) {
    const std::string valid = "{\"Cash\": 900}";
    struct Case {
        const char* Name;
        std::function<void(const TempDir&, const std::string&)> Make;
        // Set for the row that relies on permission bits, which would not stop a test run as root.
        bool Unprivileged;
    };
    // The pipe has no writer, so a plain blocking open for reading would hang the test rather than
    // fail it.
    const Case cases[] = {
        {"a folder", [](const TempDir&, const std::string& f) { fs::create_directory(f); }, false},
        {"a named pipe", [](const TempDir&, const std::string& f) { ::mkfifo(f.c_str(), 0644); }, false},
        {"a file without read permission",
         [&](const TempDir& dir, const std::string& f) {
             std::ofstream(f) << valid;
             fs::permissions(f, fs::perms::none);
             // The folder is opened to everyone so that the unprivileged user could rename or
             // replace the file. If it stays in place, that is the store's doing and not a refusal
             // by the folder.
             fs::permissions(dir.Path(), fs::perms::all);
         },
         true},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string file = dir.File("settings.json");
        c.Make(dir, file);
        const auto kind = fs::symlink_status(file).type();
        const std::function<std::string()> scenario = [&] {
            LogCapture log;
            Prefs p;
            if (p.Open(file)) return std::string("Open reported success");
            if (log.ErrorCount() != 1 || !log.ContainsSubstring("cannot read settings file " + file) ||
                log.ContainsSubstring("damaged"))
                return "wrong report: " + (log.Entries().empty() ? std::string() : log.Entries()[0].Text);
            if (p.Persisting()) return std::string("the store would still write");
            p.SetInt("Cash", 5);
            p.DeleteAll();
            p.SetInt("Activity", 2);
            if (p.GetInt("Activity") != 2) return std::string("the value is not kept in memory");
            // Still the single report from Open: the three changes above must neither try to save
            // nor complain.
            if (log.ErrorCount() != 1) return std::string("writes were reported again");
            return std::string();
        };
        EXPECT_EQ(c.Unprivileged ? RunUnprivileged(scenario) : scenario(), "") << c.Name;
        fs::permissions(dir.Path(), fs::perms::owner_all);
        EXPECT_EQ(fs::symlink_status(file).type(), kind) << c.Name << " is left in place";
        // Contents are compared for a regular file alone, after giving back the read permission
        // taken by the setup; a folder has no text and reading the pipe would block.
        if (kind == fs::file_type::regular) {
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(testing_support::ReadWholeFile(file), valid) << c.Name;
        }
        EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"settings.json"})
            << c.Name << ": nothing set aside";
    }
}

TEST(Prefs, DamagedFileThatCannotBeSetAsideIsLeftAndNotOverwritten) {
    TempDir dir;
    const std::string file = dir.File("settings.json");
    std::ofstream(file) << "{\"Cash\": 9";
    // Renaming a file needs write permission on its folder, so removing that makes setting the
    // file aside fail while the file itself can still be read.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::string failure = RunUnprivileged([&] {
        LogCapture log;
        Prefs p;
        if (p.Open(file)) return std::string("Open reported success");
        if (log.ContainsSubstring("set aside as")) return std::string("claims the file was set aside");
        if (!log.ContainsSubstring("is damaged (not valid JSON) and cannot be set aside"))
            return "wrong report: " + (log.Entries().empty() ? std::string() : log.Entries()[0].Text);
        p.SetInt("Cash", 5);
        if (log.ErrorCount() != 1) return std::string("writes were tried and reported");
        return std::string();
    });
    fs::permissions(dir.Path(), fs::perms::owner_all);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(testing_support::ReadWholeFile(file), "{\"Cash\": 9");
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"settings.json"});
}

TEST(Prefs, UnwritableFolderIsReportedNotFatal) {
    LogCapture log;
    Prefs p;
    // /proc accepts no new folders even from root, so this works without dropping privileges. The
    // result of Open is not checked; what counts is that the later save fails with a report and
    // the value stays readable.
    p.Open("/proc/no-such-dir/settings.json");
    p.SetInt("Cash", 1);
    EXPECT_EQ(p.GetInt("Cash"), 1) << "the value stays in memory";
    EXPECT_TRUE(log.ContainsSubstring("cannot save settings"));
}
