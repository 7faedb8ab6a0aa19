// The save file across runs of the game binary, from a fresh data folder: the first start
// writes the default record, the next start reads it, and a damaged file is kept aside and
// replaced with one line saying so.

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

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts the game headless on its first scene for a few frames; returns what it printed.
std::string RunGame(const TempDir& data) {
    const std::string command =
        std::string(BABYCARE_BINARY) + " --headless --frames 5 --data-dir " + data.Path().string() + " 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer;
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << output;
    return output;
}

} // namespace

TEST(SaveFileRun, AFreshInstallWritesTheDefaultSaveTheNextRunReadsItAndADamagedOneIsKept) {
    TempDir data;
    const std::string save = data.File("Pebbleton.Data");
    const std::string golden = Slurp(std::string(BABYCARE_SOURCE_DIR) + "/tests/progress/saves/default.bin");

    std::string out = RunGame(data);
    EXPECT_NE(out.find("Default"), std::string::npos) << out;
    EXPECT_EQ(Slurp(save), golden);

    // Progress written by one run is what the next one reads.
    GameData progress = GameData::Default();
    progress.m_PlayerData.PlayerCoins = 75;
    progress.m_EpisodeData[0].m_LevelData[1].Unlock = true;
    ASSERT_TRUE(SaveLoadData::SaveData(progress, save));
    out = RunGame(data);
    EXPECT_NE(out.find("Load From file"), std::string::npos) << out;
    EXPECT_EQ(out.find("Default\n"), std::string::npos) << out;
    EXPECT_EQ(Slurp(save), SaveLoadData::Encode(progress));

    const std::string damaged = Slurp(save).substr(0, 300);
    std::ofstream(save, std::ios::binary | std::ios::trunc) << damaged;
    out = RunGame(data);
    EXPECT_NE(out.find("is damaged (the data ends inside"), std::string::npos) << out;
    EXPECT_NE(out.find("it is kept as " + save + ".damaged and the game starts from a new record"),
              std::string::npos)
        << out;
    EXPECT_EQ(Slurp(save + ".damaged"), damaged);
    EXPECT_EQ(Slurp(save), golden);
}
