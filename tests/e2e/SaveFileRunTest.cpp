// The save file across runs of the game binary, from a fresh data folder: the first start
// writes the default record, the next start reads it, and a damaged file is kept aside and
// replaced with one line saying so.

#include "support/GameBinary.hpp"
#include "support/TestWorld.hpp"

#include "progress/SaveLoadData.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

using testing_support::TempDir;

namespace {

// Starts the game headless on its first scene for a few frames; returns what it printed.
std::string RunGame(const TempDir& data) {
    const testing_support::BinaryRun run =
        testing_support::RunGameBinary("", "--headless --frames 5 --data-dir " + data.Path().string());
    EXPECT_EQ(run.Status, 0) << run.Output;
    return run.Output;
}

} // namespace

TEST(SaveFileRun, AFreshInstallWritesTheDefaultSaveTheNextRunReadsItAndADamagedOneIsKept) {
    TempDir data;
    const std::string save = data.File("Pebbleton.Data");
    const std::string golden = testing_support::ReadWholeFile(std::string(BABYCARE_SOURCE_DIR) +
                                                              "/tests/progress/saves/default.bin");

    std::string out = RunGame(data);
    EXPECT_NE(out.find("Default"), std::string::npos) << out;
    EXPECT_EQ(testing_support::ReadWholeFile(save), golden);

    // Progress written by one run is what the next one reads.
    GameData progress = GameData::Default();
    progress.m_PlayerData.PlayerCoins = 75;
    progress.m_EpisodeData[0].m_LevelData[1].Unlock = true;
    ASSERT_TRUE(SaveLoadData::SaveData(progress, save));
    out = RunGame(data);
    EXPECT_NE(out.find("Load From file"), std::string::npos) << out;
    EXPECT_EQ(out.find("Default\n"), std::string::npos) << out;
    EXPECT_EQ(testing_support::ReadWholeFile(save), SaveLoadData::Encode(progress));

    const std::string damaged = testing_support::ReadWholeFile(save).substr(0, 300);
    std::ofstream(save, std::ios::binary | std::ios::trunc) << damaged;
    out = RunGame(data);
    EXPECT_NE(out.find("is damaged (the data ends inside"), std::string::npos) << out;
    EXPECT_NE(out.find("it is kept as " + save + ".damaged and the game starts from a new record"),
              std::string::npos)
        << out;
    EXPECT_EQ(testing_support::ReadWholeFile(save + ".damaged"), damaged);
    EXPECT_EQ(testing_support::ReadWholeFile(save), golden);
}
