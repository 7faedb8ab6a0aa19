/*
 * Checks scheduled reminders kept in a file and the desktop's view of whether a network is up,
 * both against temporary directories. The reminder tests drive time by hand: Now must be set
 * before Initialize, which delivers what is due, and a second object on the same path stands for
 * the next run.
 */
#include "support/TestWorld.hpp"

#include "platform/services/Network.hpp"
#include "platform/services/Notifications.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace platform;
using testing_support::TempDir;

namespace {

std::int64_t clockNow = 1'000'000;
std::int64_t Clock() {
    return clockNow;
}

TEST(FileNotifications, TheScheduleOutlivesTheRunAndTheDueReminderOpensTheNextOne) {
    TempDir dir;
    const std::string file = dir.File("notifications.json");
    clockNow = 1'000'000;
    {
        FileNotifications first(file);
        first.Now = Clock;
        first.Initialize();
        EXPECT_EQ(first.OpeningData(), "");
        first.Schedule("Baby Care", "The baby is waiting for you!", 180, "early");
        first.Schedule("Baby Care", "Come back", 240, "late");
        ASSERT_EQ(first.Read().size(), 2u);
        // Schedule counts in minutes and At in seconds: 1'000'000 + 180 * 60 = 1'010'800.
        EXPECT_EQ(first.Read()[0].At, clockNow + 180 * 60);
    }
    // The clock now reads 1'012'000, between the due times 1'010'800 and 1'014'400.
    clockNow += 200 * 60; // the first is due, the second not yet
    FileNotifications next(file);
    next.Now = Clock;
    next.Initialize();
    EXPECT_EQ(next.OpeningData(), "early");
    ASSERT_EQ(next.Read().size(), 1u) << "a delivered reminder leaves the schedule";
    EXPECT_EQ(next.Read()[0].Data, "late");
    // At 1'015'600 the second is due too, and calling Initialize again on the same object delivers
    // it.
    clockNow += 60 * 60;
    next.Initialize();
    EXPECT_EQ(next.OpeningData(), "late");
    EXPECT_TRUE(next.Read().empty());
}

TEST(FileNotifications, ADamagedScheduleStartsAnew) {
    TempDir dir;
    const std::string file = dir.Write("notifications.json", "{not json");
    FileNotifications n(file);
    EXPECT_NO_THROW(n.Initialize());
    n.Schedule("Baby Care", "Back soon?", 180, "x");
    EXPECT_EQ(n.Read().size(), 1u);
}

TEST(DesktopNetworkState, AnyInterfaceButLoopbackThatIsUpCounts) {
    const struct {
        std::vector<std::pair<std::string, std::string>> Interfaces;
        bool Reachable;
    } cases[] = {
        {{{"lo", "unknown"}, {"eth0", "up"}}, true},
        {{{"lo", "up"}, {"eth0", "down"}}, false},
        {{{"wlan0", "dormant"}, {"usb0", "up"}}, true},
        {{}, false},
    };
    // These cases need BABYCARE_NETWORK unset, since the variable overrides the operstate files.
    for (const auto& c : cases) {
        TempDir dir;
        std::filesystem::create_directories(dir.Path() / "net");
        for (const auto& [name, state] : c.Interfaces)
            dir.Write("net/" + name + "/operstate", state + "\n");
        DesktopNetworkState net(dir.File("net"));
        EXPECT_EQ(net.Reachable(), c.Reachable) << c.Interfaces.size();
    }
    // No "net" directory is made here, so a true answer can come from the variable alone.
    TempDir none;
    setenv("BABYCARE_NETWORK", "up", 1);
    EXPECT_TRUE(DesktopNetworkState(none.File("net")).Reachable()) << "told it is up";
    setenv("BABYCARE_NETWORK", "down", 1);
    EXPECT_FALSE(DesktopNetworkState("/sys/class/net").Reachable()) << "told it is down";
    // The environment belongs to the whole process, so a leftover "down" would decide Reachable
    // for later tests.
    unsetenv("BABYCARE_NETWORK");
}

} // namespace
