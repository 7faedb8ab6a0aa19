/*
 * Checks that AddIds takes its values from a settings file, looks for the keystore password in the
 * environment before the local file, and survives malformed JSON. The shipped-file test goes
 * through Get on a world over the real content, while the other two call Read on files they write
 * themselves.
 */
#include "support/TestWorld.hpp"

#include "ads/AddIds.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

TEST(AddIds, TheShippedIdsAreReadFromTheBuildsSettingsFile) {
    TestWorld w(std::string(BABYCARE_SOURCE_DIR) + "/content");
    const AddIds& ids = AddIds::Get();
    EXPECT_EQ(ids.AppName, "Baby Care");
    EXPECT_EQ(ids.Package, "games.nook.babycare");
    EXPECT_FALSE(ids.MoreGamesURL.empty());
    EXPECT_FALSE(ids.Store("GooglePlay", "NetworkAppKey").empty());
    EXPECT_EQ(ids.Store("Nowhere", "NetworkAppKey"), "");
    EXPECT_EQ(ids.KeystorePasswordVariable, "BABYCARE_KEYSTORE_PASSWORD");
    EXPECT_EQ(ids.AnalyticsProperty(), ids.propertyID);
}

TEST(AddIds, TheKeystorePasswordComesFromTheEnvironmentElseTheLocalFile) {
    TempDir dir;
    dir.Write("ads.json", R"({"Keystore": {"PasswordVariable": "BABYCARE_TEST_KEYSTORE",
                                           "PasswordFile": "keys/password"}})");
    const AddIds ids = AddIds::Read(dir.File("ads.json"));
    // Cleared first, so a value left in the shell that runs the tests cannot hide the file's.
    unsetenv("BABYCARE_TEST_KEYSTORE");
    EXPECT_EQ(ids.KeystorePassword(dir.Path().string()), "") << "neither holds one";
    // The newline ending the file must not become part of the password.
    dir.Write("keys/password", "246810\n");
    EXPECT_EQ(ids.KeystorePassword(dir.Path().string()), "246810");
    setenv("BABYCARE_TEST_KEYSTORE", "135791", 1);
    EXPECT_EQ(ids.KeystorePassword(dir.Path().string()), "135791");
    // Environment variables belong to the whole process, so later tests would see this one.
    unsetenv("BABYCARE_TEST_KEYSTORE");
}

TEST(AddIds, ABrokenFileGivesEmptyIdsWithAnError) {
    TestWorld w;
    const std::string file = w.Content().Write("ads.json", "[1, 2");
    const AddIds ids = AddIds::Read(file);
    EXPECT_EQ(ids.Package, "");
    EXPECT_EQ(w.Log().ErrorCount(), 1u);
}

} // namespace
