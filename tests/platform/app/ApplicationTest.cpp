// Which links the game opens, how the desktop opener receives them, and the build settings.

#include "support/TestWorld.hpp"

#include "platform/app/Application.hpp"
#include "platform/services/Services.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using namespace platform;
using testing_support::TempDir;
using testing_support::TestWorld;

TEST(Application, OpensOnlyWebAndStoreLinks) {
    // Schemes match without regard to case and must start the string, be followed by something and
    // contain no space or line break. The entry with a leading dash matters because a program
    // could read such an argument as an option.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/privacy", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=org.example.game", true},
        {"amzn://apps/android?p=org.example.game", true},
        {"itms-apps://apps.example.com/app/id1", true},
        {"", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"-https://example.org", false},
        {"example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"ftp://example.org", false},
    };
    for (auto [url, ok] : cases)
        EXPECT_EQ(Application::IsOpenableLink(url), ok) << url;
}

TEST(Application, HandsAcceptedLinksToTheOpenerAndLogsRefusals) {
    TestWorld w;
    auto opener = std::make_shared<RecordingLinkOpener>();
    // The test keeps its own shared pointer, so it can read what was recorded after handing the
    // opener to the global services.
    Services::Global().Links = opener;
    EXPECT_TRUE(Application::OpenURL("https://example.org"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    // Equality with a one-element list also proves that the refused link never reached the opener.
    EXPECT_EQ(opener->Opened, std::vector<std::string>{"https://example.org"});
    EXPECT_TRUE(w.Log().ContainsSubstring("refused to open 'file:///etc/passwd'"));
    // With no opener installed even an acceptable link returns false. This also takes the recorder
    // out of the global services before the next test.
    Services::Global().Links = nullptr;
    EXPECT_FALSE(Application::OpenURL("https://example.org"));
}

// The link reaches the opener as one argument, untouched by any shell.
TEST(Application, DesktopOpenerGetsTheLinkAsItsOnlyArgument) {
    TempDir dir;
    // The script writes its argument count and then each argument, each followed by a bar, so one
    // intact link gives "1|link|".
    const std::string out = dir.File("args");
    const std::string opener =
        dir.Write("opener.sh", "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + out + "'\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    setenv("BABYCARE_OPENER", opener.c_str(), 1);
    // A shell would split this link at the ampersand and the semicolon and run the touch command
    // inside it. The file it names therefore exists only if a shell parsed the link.
    const std::string url = "https://example.org/?a=1&b=$(touch${IFS}" + dir.File("pwned") + ");x";
    EXPECT_TRUE(DesktopLinkOpener().Open(url));
    unsetenv("BABYCARE_OPENER");
    std::string got;
    // The script may still be running when Open returns, so its output is polled for up to 200
    // times 10 ms, or 2 seconds. A file that is not there yet leaves the string empty and the loop
    // goes on.
    for (int i = 0; i < 200 && got.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::getline(in, got);
    }
    EXPECT_EQ(got, "1|" + url + "|");
    EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST(Application, SleepTimeoutIsKept) {
    Application::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Application::GetSleepTimeout(), SleepTimeout::NeverSleep);
    // The setting is static, so this also puts the system default back for later tests.
    Application::SetSleepTimeout(SleepTimeout::SystemSetting);
    EXPECT_EQ(Application::GetSleepTimeout(), SleepTimeout::SystemSetting);
}

TEST(BuildSettings, ReadsTheLinksAndSurvivesABrokenFile) {
    TestWorld w;
    TempDir dir;
    // A link whose value is a number reads as empty, without spoiling the valid entries beside it.
    const auto good = BuildSettings::Read(dir.Write(
        "a.json", R"({"Identifier": "org.example", "Links": {"PrivacyPolicy": "https://x", "Bad": 3}})"));
    EXPECT_EQ(good.Identifier, "org.example");
    EXPECT_EQ(good.Link("PrivacyPolicy"), "https://x");
    EXPECT_EQ(good.Link("Bad"), "");
    const auto broken = BuildSettings::Read(dir.Write("b.json", "{nope"));
    EXPECT_TRUE(broken.Links.empty());
    EXPECT_FALSE(w.Log().Entries().empty());
    // A missing file gives empty settings just as a malformed one does.
    EXPECT_TRUE(BuildSettings::Read(dir.File("missing.json")).Links.empty());
}
