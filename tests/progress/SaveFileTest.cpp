// The save file's bytes: the golden files written by the reference runtime's formatter
// (saves/peer/ is the program that wrote them), damaged files refused with one line naming
// the problem and its offset, a seeded mutation fuzz, and saves killed half-way.

#include "support/TestWorld.hpp"

#include "platform/log/Log.hpp"
#include "progress/SaveLoadData.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using testing_support::TempDir;

namespace {

// The path starts from BABYCARE_SOURCE_DIR, a build setting, and not from the working directory of
// the test run.
std::string Golden(const std::string& name) {
    return testing_support::ReadWholeFile(std::string(BABYCARE_SOURCE_DIR) + "/tests/progress/saves/" + name);
}

// Takes ints so that values above 127 can be listed without casts. Zero bytes stay in the result,
// where a std::string made from a plain literal would end at the first one.
std::string Bytes(std::initializer_list<int> list) {
    std::string out;
    for (int b : list)
        out.push_back(static_cast<char>(b));
    return out;
}

// Four bytes, lowest first: Int(2) is 02 00 00 00 and Int(-1) is FF FF FF FF. Going through an
// unsigned value makes the shifts of a negative number plain bit moves.
std::string Int(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return Bytes({static_cast<int>(u & 255), static_cast<int>((u >> 8) & 255),
                  static_cast<int>((u >> 16) & 255), static_cast<int>(u >> 24)});
}

// `bytes` with the only occurrence of `from` replaced.
std::string Edit(std::string bytes, const std::string& from, const std::string& to) {
    // When `from` is absent, `at` is npos and `at + 1` wraps to 0, so the second search also finds
    // nothing and only the first expectation fails. The guard before the replace is still needed,
    // because std::string::replace throws when its position lies past the end.
    const auto at = bytes.find(from);
    EXPECT_NE(at, std::string::npos);
    EXPECT_EQ(bytes.find(from, at + 1), std::string::npos) << "ambiguous edit";
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

GameData Coins150AllLevels() {
    GameData d = GameData::Default();
    d.m_PlayerData.PlayerCoins = 150;
    for (LevelData& level : d.m_EpisodeData[0].m_LevelData)
        level.Unlock = true;
    return d;
}

GameData Strings() {
    GameData d = GameData::Default();
    std::vector<LevelData>& levels = d.m_EpisodeData[0].m_LevelData;
    levels[1].LevelSceneName = "";
    // Covers UTF-8 sequences of two, three and four bytes. The name has 20 characters but 29
    // bytes, so a length counted in characters would not match the golden file.
    levels[2].LevelSceneName = "Kinderzimmer \xC3\xA9\xC3\x9F \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x91\xB6";
    // A length prefix holds seven bits per byte, lowest first, with the top bit set while more
    // follow: 200 becomes C8 01.
    levels[3].LevelSceneName = std::string(200, 'x'); // a two-byte length prefix
    levels[4].LevelSceneName = "";
    d.m_PlayerData.PlayerCoins = -7;
    d.m_CharacterData.CurrentCharacter = 1;
    d.CurrentLevel = 3;
    return d;
}

// Texts shared between levels further apart than one: the reference writer spends an id on
// each reference to a string it wrote before the last one.
GameData SharedNames() {
    GameData d = GameData::Default();
    std::vector<LevelData>& levels = d.m_EpisodeData[0].m_LevelData;
    // The names run A, B, A, B, so each repeat has the other text written between it and its first
    // use.
    levels[1].LevelSceneName = levels[3].LevelSceneName = "A";
    levels[2].LevelSceneName = levels[4].LevelSceneName = "B";
    return d;
}

// The weapons' name as the last level's name, and a slot of another name among them.
GameData WeaponLevel() {
    GameData d = GameData::Default();
    d.m_WeaponData.m_Weapons[0].Weapon[1].Name = "Sword";
    d.m_EpisodeData[0].m_LevelData[9].LevelSceneName = "Weapon";
    return d;
}

} // namespace

// Checks both directions against the same golden bytes. A round trip alone would miss a mistake
// that Encode and Decode share; here each has to agree with the file on its own.
TEST(SaveFile, RecordsAreWrittenByteForByteAsTheReferenceFormatterWritesThem) {
    const struct {
        const char* File;
        GameData Record;
    } cases[] = {{"default.bin", GameData::Default()},
                 {"coins150_all_levels.bin", Coins150AllLevels()},
                 {"strings.bin", Strings()},
                 {"shared_names.bin", SharedNames()},
                 {"weapon_level.bin", WeaponLevel()}};
    for (const auto& c : cases) {
        const std::string golden = Golden(c.File);
        ASSERT_FALSE(golden.empty()) << c.File;
        // An expectation and not an assertion, so that a mismatch in writing still lets the same
        // file be tried for reading.
        EXPECT_EQ(SaveLoadData::Encode(c.Record), golden) << c.File;
        GameData back;
        platform::nrbf::ReadError error;
        ASSERT_TRUE(SaveLoadData::Decode(golden, back, error))
            << c.File << ": " << error.Message << " at " << error.Offset;
        EXPECT_EQ(back, c.Record) << c.File;
    }
    // Every "Weapon" after the first refers to the first one's string record, as the reference
    // writer shares its one string object.
    EXPECT_EQ(Golden("default.bin").size(), 1460u);
}

// There is no golden file for this record, so the test shows only that Encode and Decode agree
// with each other. It adds a negative index and lists of length zero, which have to come back
// empty.
TEST(SaveFile, RecordsWithoutSharedTextsRoundTrip) {
    GameData d = GameData::Default();
    d.m_WeaponData.m_Weapons[1].Weapon[3].Name = "Pan";
    d.m_WeaponData.CurrentRangedWeapon = -1;
    // A second episode without levels: the episode array grows to two, and one level array has no
    // elements.
    d.m_EpisodeData.push_back(EpisodeData{0, false, {}});
    d.m_WeaponData.m_Weapons.clear();
    GameData back;
    platform::nrbf::ReadError error;
    ASSERT_TRUE(SaveLoadData::Decode(SaveLoadData::Encode(d), back, error)) << error.Message;
    EXPECT_EQ(back, d);
}

TEST(SaveFile, DamagedOrForeignBytesAreNoRecordWithTheProblemAndItsOffset) {
    // Each row below damages this one file. Texts to be replaced often include their length byte,
    // as in \x08GameData, which pins the edit to a single place. Where a new class or member name
    // has another length, the prefix is changed with it (0x0b to 0x0d for EpisodeData[]), so that
    // the name itself is refused and not its length.
    const std::string good = Golden("default.bin");
    const std::string episodeArray = Bytes({7}) + Int(6) + Bytes({0}) + Int(1); // id, single, rank 1
    // Offsets count from the start of the damaged bytes. The header takes 17 bytes: a type byte
    // and four ints, with the major version at 9. The library record adds a type byte and an id,
    // so its name starts at 17 + 1 + 4 = 22. The row with the oversized string uses the prefix FF
    // FF FF FF 07, which is 28 one bits and three more: 2147483647. The null level row also
    // removes the level's own record, which would otherwise be left as an object outside the
    // graph.
    const struct {
        const char* Name;
        std::string Bytes;
        const char* Message;
        std::size_t Offset; // npos: not checked
    } cases[] = {
        {"empty", "", "the data ends inside the header", 0},
        {"wrong header", "\x01" + good.substr(1), "not a serialization header", 0},
        {"another format version", Edit(good, Int(-1) + Int(1), Int(-1) + Int(2)), "format version 2.0", 9},
        {"a root that is no game record", Bytes({0}) + Int(3) + good.substr(5),
         "the root is not a 'GameData' object", 0x127},
        {"foreign library", Edit(good, "Culture=neutral", "Culture=nevtral"), "foreign library", 22},
        {"unknown class name", Edit(good, "\x08GameData", "\x08GameDatz"), "unknown class 'GameDatz'", 0x5C},
        {"a member list that differs", Edit(good, "\x0bPlayerCoins", "\x0bPlayerCents"),
         "has member 'PlayerCents' where 'PlayerCoins' is expected", 0x13B},
        {"a member of another primitive type",
         Edit(good, "Unlock" + Bytes({1, 0, 1}), "Unlock" + Bytes({1, 0, 8})), "primitive type 8, expected 1",
         std::string::npos},
        {"a huge declared array length", Edit(good, episodeArray + Int(1), episodeArray + Int(0x7fffffff)),
         "array length 2147483647 is outside 0..1024", 0x21C},
        {"a reference to a missing id",
         Edit(good, Bytes({9}) + Int(3) + Bytes({9}) + Int(4), Bytes({9}) + Int(99) + Bytes({9}) + Int(4)),
         "reference to id 99, which no record has", 0x10B},
        {"an episode where its level array belongs",
         Edit(good, Bytes({0, 4, 8, 1, 0x0b}) + "LevelData[]", Bytes({0, 4, 8, 1, 0x0d}) + "EpisodeData[]"),
         "has class 'EpisodeData[]', expected 'LevelData[]'", std::string::npos},
        {"nested arrays",
         Edit(good, Bytes({4, 0x0b}) + "EpisodeData" + Int(2), Bytes({4, 0x0f}) + "EpisodeData[][]" + Int(2)),
         "array of unknown class 'EpisodeData[][]'", 0x221},
        {"a boolean that is neither 0 nor 1", Edit(good, "Level1\x01", "Level1\x02"), "not a boolean", 0x427},
        {"an unknown record type", good.substr(0, good.size() - 1) + "\x10", "unknown record type 0x10",
         good.size() - 1},
        {"bytes after the message end", good + "\x0b", "1 bytes after the message end", good.size()},
        {"no message end", good.substr(0, good.size() - 1), "the data ends before the message end",
         good.size() - 1},
        {"an id used twice", Edit(good, Bytes({5}) + Int(4), Bytes({5}) + Int(3)), "id 3 is used twice",
         0x152},
        {"a string longer than the file",
         Edit(good, "\x07Level10", Bytes({0xff, 0xff, 0xff, 0xff, 7}) + "Level10"),
         "a string of 2147483647 bytes is longer than 4096", std::string::npos},
        {"a length prefix of six bytes",
         Edit(good, "\x07Level10", Bytes({0x87, 0x80, 0x80, 0x80, 0x80, 0}) + "Level10"),
         "bad length prefix of a string", std::string::npos},
        {"a string that is not UTF-8", Edit(good, "Level10", "Level1\xC0"), "not UTF-8 text",
         std::string::npos},
        {"an object outside the graph",
         Edit(good, Bytes({9}) + Int(3) + Bytes({9}) + Int(4), Bytes({0x0a, 9}) + Int(4)),
         "an object outside the graph", 0x123}, // PlayerData, 4 bytes earlier after the edit
        {"a null level",
         Edit(Edit(good, Bytes({9}) + Int(0x17), Bytes({0x0a})),
              Bytes({1}) + Int(0x17) + Int(0x0e) + Bytes({6}) + Int(0x2b) + Bytes({7}) + "Level10" +
                  Bytes({0}),
              ""),
         "slot 9 of m_LevelData is null, where the game needs a record", 0x31C},
    };
    // Expectations let the remaining rows run after one fails. The message is matched as a
    // substring, so a row names only the part that identifies its problem.
    for (const auto& c : cases) {
        GameData back;
        platform::nrbf::ReadError error;
        EXPECT_FALSE(SaveLoadData::Decode(c.Bytes, back, error)) << c.Name;
        EXPECT_NE(error.Message.find(c.Message), std::string::npos) << c.Name << ": " << error.Message;
        if (c.Offset != std::string::npos) {
            EXPECT_EQ(error.Offset, c.Offset) << c.Name << ": " << error.Message;
        }
    }
}

TEST(SaveFile, EveryTruncationIsRefused) {
    for (const char* file : {"default.bin", "strings.bin"}) {
        const std::string good = Golden(file);
        // Covers each proper prefix, from no bytes up to all but the last one. The reported offset
        // may equal n, the position just past the data, but never lie beyond it.
        for (std::size_t n = 0; n < good.size(); ++n) {
            GameData back;
            platform::nrbf::ReadError error;
            ASSERT_FALSE(SaveLoadData::Decode(good.substr(0, n), back, error)) << file << " cut at " << n;
            EXPECT_LE(error.Offset, n) << file << " cut at " << n;
        }
    }
}

// Mutations of the golden files, seeded so a failure repeats. Run under the sanitizer build
// (make build SANITIZE=1) this is where a read past the end or a runaway allocation shows.
TEST(SaveFile, MutatedFilesNeverCrashAndWhatIsAcceptedRoundTrips) {
    std::mt19937 random(20261226);
    const std::string goldens[] = {Golden("default.bin"), Golden("coins150_all_levels.bin"),
                                   Golden("strings.bin")};
    int accepted = 0;
    for (int round = 0; round < 100000; ++round) {
        std::string bytes = goldens[round % 3];
        const int edits = 1 + static_cast<int>(random() % 4);
        // Erasing can use up the whole file. The emptiness check ends the edits then, since the
        // modulo by bytes.size() below would divide by zero.
        for (int e = 0; e < edits && !bytes.empty(); ++e) {
            const std::size_t at = random() % bytes.size();
            // Six kinds of damage: overwrite a byte, flip one bit, erase up to 8 bytes, insert up
            // to 4 copies of a byte, overwrite an int, or copy a run of up to 32 bytes elsewhere.
            // The middle ones shift all that follows, while the int edit aims at ids, counts and
            // lengths.
            switch (random() % 6) {
            case 0:
                bytes[at] = static_cast<char>(random());
                break;
            case 1:
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << (random() % 8)));
                break;
            case 2:
                bytes.erase(at, 1 + random() % 8);
                break;
            case 3:
                bytes.insert(at, 1 + random() % 4, static_cast<char>(random()));
                break;
            case 4:
                // Close to the end fewer than four bytes are replaced by four, so the file grows:
                // two bytes before the end it gains two.
                bytes.replace(at, std::min<std::size_t>(4, bytes.size() - at),
                              Int(static_cast<std::int32_t>(random())));
                break;
            case 5: {
                const std::size_t from = random() % bytes.size();
                // substr makes a separate copy first, so inserting a piece of the string into
                // itself does not read bytes that are being moved.
                bytes.insert(at, bytes.substr(from, 1 + random() % 32));
                break;
            }
            }
        }
        GameData back;
        platform::nrbf::ReadError error;
        // A refusal has to explain itself: a message, and an offset no further than the end of the
        // mutated bytes.
        if (!SaveLoadData::Decode(bytes, back, error)) {
            ASSERT_FALSE(error.Message.empty());
            ASSERT_LE(error.Offset, bytes.size());
            continue;
        }
        ++accepted;
        GameData again;
        // An accepted file must give a record that Encode can write and Decode can read back. The
        // two records are compared, not the bytes, so the mutated file need not match what Encode
        // writes.
        ASSERT_TRUE(SaveLoadData::Decode(SaveLoadData::Encode(back), again, error)) << error.Message;
        ASSERT_EQ(again, back);
    }
    // Flipped booleans, counts and letters keep a file readable: the fuzz reaches the end.
    EXPECT_GT(accepted, 0);
}

TEST(SaveFile, ADamagedFileIsSetAsideWithOneLineAndKeptAsItWas) {
    TempDir dir;
    const std::string path = dir.File("Pebbleton.Data");
    // 700 bytes have offsets 0 to 699, and the log line below is expected to name byte 699, the
    // last one kept.
    const std::string damaged = Golden("default.bin").substr(0, 700);
    // The second round finds the .damaged name taken by the first and has to choose .damaged.1.
    for (int n = 0; n < 2; ++n) {
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before LoadData opens it.
        std::ofstream(path, std::ios::binary) << damaged;
        platform::LogCapture log;
        // Starts as Loaded, so the check below passes only if LoadData has written the status.
        SaveFileStatus status = SaveFileStatus::Loaded;
        EXPECT_FALSE(SaveLoadData::LoadData(path, &status));
        EXPECT_EQ(status, SaveFileStatus::SetAside);
        ASSERT_EQ(log.ErrorCount(), 1u);
        const std::string aside = path + (n == 0 ? ".damaged" : ".damaged.1");
        EXPECT_NE(log.Entries()[0].Text.find("is damaged (the data ends inside"), std::string::npos)
            << log.Entries()[0].Text;
        EXPECT_NE(log.Entries()[0].Text.find("at byte 699); it is kept as " + aside), std::string::npos)
            << log.Entries()[0].Text;
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(testing_support::ReadWholeFile(aside), damaged);
    }
}

TEST(SaveFile, AFileThatCannotBeReadIsLeftAlone) {
    TempDir dir;
    const std::string path = dir.File("Pebbleton.Data");
    // A directory cannot be read as a file even by root, whom permission bits would not stop. The
    // path must stay where it is, unlike a damaged file, which is renamed.
    std::filesystem::create_directory(path); // not a regular file
    platform::LogCapture log;
    SaveFileStatus status = SaveFileStatus::Loaded;
    EXPECT_FALSE(SaveLoadData::LoadData(path, &status));
    EXPECT_EQ(status, SaveFileStatus::LeftAlone);
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// A child saves two records in turn, as fast as it can, and is killed at random moments;
// the file it leaves is always one of the two, whole.
TEST(SaveFile, ASaveKilledHalfWayLeavesTheOldFileOrTheNewOne) {
    TempDir dir;
    const std::string path = dir.File("Pebbleton.Data");
    const GameData a = GameData::Default();
    const GameData b = Coins150AllLevels();
    // Puts a whole record in place before the first child starts, so there is something to read
    // even if that child dies before finishing a save.
    ASSERT_TRUE(SaveLoadData::SaveData(a, path));
    std::mt19937 random(17);
    for (int kill = 0; kill < 40; ++kill) {
        // The child loops for ever and never returns into the test framework, so only the SIGKILL
        // ends it. The parent lets it run for 200 to 20199 microseconds. The file is not reset
        // between rounds: each child starts on what the last one left.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (unsigned i = 0;; ++i)
                SaveLoadData::SaveData(i % 2 ? a : b, path);
        }
        ::usleep(200 + random() % 20000);
        ::kill(child, SIGKILL);
        // Waiting for the child reaps it and makes sure it has ended before the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        GameData back;
        platform::nrbf::ReadError error;
        ASSERT_TRUE(SaveLoadData::Decode(testing_support::ReadWholeFile(path), back, error))
            << "after kill " << kill << ": " << error.Message << " at " << error.Offset;
        EXPECT_TRUE(back == a || back == b);
    }
}
