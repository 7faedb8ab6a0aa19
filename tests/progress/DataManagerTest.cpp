// The saved-data holder as the game uses it: the first run's default file, the next run's
// load, coins with and without a label, level and weapon unlocks, the copy in a later scene,
// and the damaged or unreadable file at start-up.

#include "support/TestWorld.hpp"

#include "platform/object/GameObject.hpp"
#include "progress/DataManager.hpp"
#include "progress/SaveLoadData.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace platform;
using testing_support::TestWorld;

namespace {

// Decodes the file on disk, so a check against it tells what was saved and not what is held in
// memory. It uses EXPECT because a function that returns a value cannot use ASSERT; after a
// failure the caller gets the record as far as it was filled.
GameData FileRecord(TestWorld& w) {
    GameData data;
    nrbf::ReadError error;
    EXPECT_TRUE(
        SaveLoadData::Decode(testing_support::ReadWholeFile(w.Data().File("Pebbleton.Data")), data, error))
        << error.Message;
    return data;
}

// The claimed instance is static and outlives a test, so it is cleared on both sides. The
// destructor's body runs before `w` is destroyed, so the claim is dropped while the world still
// exists.
struct Holder {
    TestWorld w;
    Holder() { DataManager::ResetInstance(); }
    ~Holder() { DataManager::ResetInstance(); }
    // A DataManager created as a new run would create it: nothing claimed yet.
    DataManager& StartRun() {
        // The old holder is asked for before the reset drops the claim, and destroyed at once, so
        // a reference from an earlier StartRun is dead after this call. The world and its data
        // folder stay, which is how the next run finds the previous run's file.
        if (DataManager* old = DataManager::Claimed()) w.World().DestroyImmediate(&old->gameObject());
        DataManager::ResetInstance();
        w.Log().Clear();
        // The tests read the log and the record straight after this, without a step, so loading
        // has to happen while the component is being added.
        return w.Create("Data").AddComponent<DataManager>();
    }
};

} // namespace

TEST(DataManager, TheFirstRunWritesTheDefaultRecordAndTheNextRunLoadsIt) {
    Holder h;
    DataManager& first = h.StartRun();
    EXPECT_TRUE(h.w.Log().Contains("Default"));
    EXPECT_FALSE(h.w.Log().Contains("Load From file"));
    EXPECT_EQ(h.w.Log().ErrorCount(), 0u);
    ASSERT_TRUE(first.Data);
    EXPECT_EQ(*first.Data, GameData::Default());
    EXPECT_EQ(FileRecord(h.w), GameData::Default());
    EXPECT_TRUE(first.LevelIsUnlock(0, 0));
    EXPECT_FALSE(first.LevelIsUnlock(0, 1));
    EXPECT_EQ(first.CurrentLevelScene(), "Level1");
    EXPECT_EQ(DataManager::Instance(), &first);

    // Moves the saved record away from the default, so the next run cannot pass by simply making a
    // new one.
    first.SetCoins(40);
    first.UnlockAllWeapons();
    DataManager& second = h.StartRun();
    EXPECT_TRUE(h.w.Log().Contains("Load From file"));
    EXPECT_FALSE(h.w.Log().Contains("Default"));
    ASSERT_TRUE(second.Data);
    EXPECT_EQ(second.GetCoins(), 40);
    for (const WeaponCategoriesData& category : second.Data->m_WeaponData.m_Weapons)
        for (const WeaponSelectionData& slot : category.Weapon)
            EXPECT_TRUE(slot.unlock);
    // Compares every field, so whatever the second run holds must be exactly what the file says.
    EXPECT_EQ(*second.Data, FileRecord(h.w));
}

TEST(DataManager, CoinsAddUpOnTheLabelAndInTheFileWithOrWithoutALabel) {
    Holder h;
    DataManager& data = h.StartRun();
    Text& label = h.w.Create("Coins").AddComponent<Text>();
    data.SetCoins(50, &label);
    EXPECT_EQ(label.Content, "X50");
    // The amount is added to the total and does not replace it: 50 and 50 give 100 on the label
    // and in the file.
    data.SetCoins(50, &label);
    EXPECT_EQ(label.Content, "X100");
    EXPECT_EQ(FileRecord(h.w).m_PlayerData.PlayerCoins, 100);
    // Without a label only the record and the file change, to 100 - 30 = 70; the label given
    // earlier is not remembered and keeps its old text.
    data.SetCoins(-30);
    EXPECT_EQ(label.Content, "X100");
    EXPECT_EQ(FileRecord(h.w).m_PlayerData.PlayerCoins, 70);
    EXPECT_EQ(data.GetCoins(), 70);
}

TEST(DataManager, TheNextLevelUnlocksInMemoryOnlyAndAllLevelsUnlockInTheFile) {
    Holder h;
    DataManager& data = h.StartRun();
    data.UnlockNextLevel();
    EXPECT_TRUE(data.LevelIsUnlock(0, 1));
    EXPECT_FALSE(FileRecord(h.w).m_EpisodeData[0].m_LevelData[1].Unlock);

    // The last level of the episode has no next one.
    data.Data->CurrentLevel = 9;
    // Levels count from 0 and the episode has ten, so 9 is the last. The copy of the whole record
    // shows that nothing at all was changed.
    const GameData before = *data.Data;
    data.UnlockNextLevel();
    EXPECT_EQ(*data.Data, before);

    // The new run reads the file, which never received the unlock made in memory, so level 1 is
    // closed again.
    DataManager& restarted = h.StartRun();
    EXPECT_FALSE(restarted.LevelIsUnlock(0, 1));
    restarted.UnlockAllLevels(0);
    const GameData saved = FileRecord(h.w);
    for (const LevelData& level : saved.m_EpisodeData[0].m_LevelData)
        EXPECT_TRUE(level.Unlock) << level.LevelSceneName;
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(restarted.LevelIsUnlock(0, i));
}

TEST(DataManager, IndicesOutsideTheRecordAndAMissingRecordAreWarnedAbout) {
    Holder h;
    DataManager& data = h.StartRun();
    // Drops the start-up messages, so the four entries counted below are one for each of the four
    // calls out of range.
    h.w.Log().Clear();
    EXPECT_FALSE(data.LevelIsUnlock(0, 10));
    EXPECT_FALSE(data.LevelIsUnlock(1, 0));
    EXPECT_FALSE(data.LevelIsUnlock(-1, 0));
    data.UnlockAllLevels(3);
    EXPECT_EQ(h.w.Log().Entries().size(), 4u);

    // The file is gone: Load finds nothing and leaves no record.
    std::filesystem::remove(h.w.Data().File("Pebbleton.Data"));
    // A failed load also drops the record held until now. From here the getters fall back to 0 and
    // an empty name.
    data.Load();
    EXPECT_TRUE(h.w.Log().Contains("No File Found"));
    EXPECT_FALSE(data.Data);
    EXPECT_EQ(data.GetCoins(), 0);
    EXPECT_EQ(data.CurrentLevelScene(), "");
    data.SetCoins(5);
    EXPECT_TRUE(h.w.Log().ContainsSubstring("SetCoins needs the game record"));
    // SetCoins without a record must not create a file, which would put a made-up record where
    // there was none.
    EXPECT_FALSE(std::filesystem::exists(h.w.Data().File("Pebbleton.Data")));
}

TEST(DataManager, TheFirstHolderSurvivesSceneChangesAndALaterCopyRemovesItself) {
    Holder h;
    h.w.WriteScene("First", R"({"objects": [{"name": "Data", "components": [{"type": "DataManager"}]}]})");
    h.w.WriteScene("Later", R"({"objects": [{"name": "Data", "components": [{"type": "DataManager"}]},
                                             {"name": "Other"}]})");
    ASSERT_TRUE(h.w.Scenes().LoadScene("First"));
    DataManager* first = DataManager::Instance();
    ASSERT_TRUE(first);
    // An amount the default record does not have, so the last check can tell the first holder from
    // a freshly loaded one.
    first->SetCoins(25);
    ASSERT_TRUE(h.w.Scenes().LoadScene("Later"));
    // Lets the later scene's copy finish removing itself before the holders are counted.
    h.w.Step();
    EXPECT_EQ(DataManager::Instance(), first);
    std::vector<DataManager*> holders;
    h.w.World().FindObjectsOfType(holders);
    EXPECT_EQ(holders.size(), 1u);
    EXPECT_EQ(first->GetCoins(), 25);
}

TEST(DataManager, ADamagedFileIsKeptAsideAndTheRunStartsFromANewRecord) {
    Holder h;
    const std::string path = h.w.Data().File("Pebbleton.Data");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the run starts.
    std::ofstream(path, std::ios::binary) << "not a save";
    DataManager& data = h.StartRun();
    EXPECT_EQ(h.w.Log().ErrorCount(), 1u);
    // The decoder takes the first byte for a record type: 0x6E is the 'n' of "not a save", at byte
    // 0.
    EXPECT_TRUE(
        h.w.Log().ContainsSubstring("is damaged (not a serialization header (record type 0x6E) at byte 0); "
                                    "it is kept as " +
                                    path + ".damaged"));
    EXPECT_EQ(testing_support::ReadWholeFile(path + ".damaged"), "not a save");
    ASSERT_TRUE(data.Data);
    EXPECT_EQ(*data.Data, GameData::Default());
    EXPECT_EQ(FileRecord(h.w), GameData::Default());
}

TEST(DataManager, AFileThatCannotBeReadIsNeverWrittenOver) {
    Holder h;
    const std::string path = h.w.Data().File("Pebbleton.Data");
    // A directory at the save path exists but cannot be read as a file, which is a different case
    // from a missing or a damaged one.
    std::filesystem::create_directory(path);
    DataManager& data = h.StartRun();
    EXPECT_FALSE(data.Saving());
    ASSERT_TRUE(data.Data);
    // The run still plays on a record in memory; only the saving is switched off.
    data.SetCoins(10);
    EXPECT_EQ(data.GetCoins(), 10);
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(h.w.Log().ContainsSubstring("progress in this run is not saved"));
}
