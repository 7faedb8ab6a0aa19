#include "support/TestWorld.hpp"

#include "platform/prefs/Prefs.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;
using testing_support::TempDir;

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
        p.DeleteKey("Activity");
    }
    Prefs again;
    ASSERT_TRUE(again.Open(file));
    EXPECT_EQ(again.GetInt("Cash"), 250);
    EXPECT_EQ(again.GetInt("UnlockLevel"), -2);
    EXPECT_FALSE(again.HasKey("Activity"));
    again.DeleteAll();
    Prefs third;
    ASSERT_TRUE(third.Open(file));
    EXPECT_TRUE(third.All().empty());
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp")) << "no temporary file is left behind";
}

TEST(Prefs, DamagedFileIsSetAsideAndTheGameStartsEmpty) {
    const char* damaged[] = {"{\"Cash\": 12", "[1, 2]", "{\"Cash\": \"lots\"}", "{\"Cash\": 99999999999}",
                             "\x01\x02garbage"};
    for (const char* text : damaged) {
        TempDir dir;
        const std::string file = dir.File("settings.json");
        std::ofstream(file) << text;
        LogCapture log;
        Prefs p;
        EXPECT_FALSE(p.Open(file)) << text;
        EXPECT_TRUE(p.All().empty());
        EXPECT_EQ(log.ErrorCount(), 1u);
        EXPECT_TRUE(log.ContainsSubstring("damaged")) << text;
        EXPECT_TRUE(std::filesystem::exists(file + ".damaged"));
        p.SetInt("Cash", 5);
        Prefs reread;
        EXPECT_TRUE(reread.Open(file));
        EXPECT_EQ(reread.GetInt("Cash"), 5) << "the store works again after setting the file aside";
    }
}

TEST(Prefs, UnwritableFolderIsReportedNotFatal) {
    LogCapture log;
    Prefs p;
    p.Open("/proc/no-such-dir/settings.json");
    p.SetInt("Cash", 1);
    EXPECT_EQ(p.GetInt("Cash"), 1) << "the value stays in memory";
    EXPECT_TRUE(log.ContainsSubstring("cannot save settings"));
}
