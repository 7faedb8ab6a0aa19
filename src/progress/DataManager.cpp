/*
 * Keeps the game record in memory and in step with the save file, which is reached through
 * SaveLoadData. Initialized has to run first: it settles which object is the instance, fills Data
 * and finds out whether this run may write. Other methods get at the record through Record or
 * Episode, which warn and return null when there is nothing to give. SetCoins and the two
 * UnlockAll methods finish with SaveAndLoad, which replaces Data, so pointers into the record must
 * not be kept across them. Once saving is cleared, nothing here sets it again.
 */
#include "progress/DataManager.hpp"

#include "platform/log/Log.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/object/World.hpp"
#include "progress/SaveLoadData.hpp"

#include <algorithm>
#include <climits>

void DataManager::Describe(platform::TypeInfo<DataManager>& t) {
    t.Operation<&DataManager::SetCoins>("SetCoins");
    t.Operation<&DataManager::Save>("Save");
    t.Operation<&DataManager::Load>("Load");
    t.Operation<&DataManager::SaveAndLoad>("SaveAndLoad");
    t.Operation<&DataManager::UnlockNextLevel>("UnlockNextLevel");
    t.Operation<&DataManager::UnlockAllLevels>("UnlockAllLevels");
    t.Operation<&DataManager::UnlockAllWeapons>("UnlockAllWeapons");
}

void DataManager::Initialized() {
    // A later instance leaves before it touches the file or fills its own Data, and its whole
    // object goes, not just this component.
    if (Claimed()) {
        world().Destroy(&gameObject());
        return;
    }
    Claim(this);
    world().KeepAcrossLoads(gameObject());
    if (SaveLoadData::FileCheck()) {
        SaveFileStatus status = SaveFileStatus::Loaded;
        Data = SaveLoadData::LoadData(&status);
        platform::Log("Load From file");
        // The flag must be cleared before StartAfresh, which calls Save; otherwise the default
        // record would be written over the file that was to be left alone.
        if (status == SaveFileStatus::LeftAlone) saving = false;
        if (!Data) StartAfresh();
        return;
    }
    Data = GameData::Default();
    Save();
    platform::Log("Default");
}

void DataManager::StartAfresh() {
    Data = GameData::Default();
    Save();
}

// The operation name serves only the warning. The pointer leads into Data itself, so changes made
// through it change the live record.
GameData* DataManager::Record(const char* operation) {
    if (!Data)
        platform::LogWarning(std::string("SAVE: ") + operation +
                             " needs the game record, and none is loaded");
    return Data ? &*Data : nullptr;
}

// Sharing the non-const lookup is sound because it changes nothing in the manager, and the result
// becomes const again on return.
const GameData* DataManager::Record(const char* operation) const {
    return const_cast<DataManager*>(this)->Record(operation);
}

EpisodeData* DataManager::Episode(int index, const char* operation) {
    GameData* data = Record(operation);
    if (!data) return nullptr;
    if (index < 0 || static_cast<std::size_t>(index) >= data->m_EpisodeData.size()) {
        platform::LogWarning(std::string("SAVE: ") + operation + ": episode " + std::to_string(index) +
                             " is not in the record (it has " + std::to_string(data->m_EpisodeData.size()) +
                             ")");
        return nullptr;
    }
    return &data->m_EpisodeData[static_cast<std::size_t>(index)];
}

const EpisodeData* DataManager::Episode(int index, const char* operation) const {
    return const_cast<DataManager*>(this)->Episode(index, operation);
}

void DataManager::SetCoins(int coins, platform::Ref<platform::Text> label) {
    GameData* data = Record("SetCoins");
    if (!data) return;
    int& total = data->m_PlayerData.PlayerCoins;
    // The sum is made in long long so that it cannot overflow before the clamp: 2147483647 plus 10
    // is cut back to 2147483647. There is no floor at zero, so 50 coins and a change of -80 give
    // -30.
    total = static_cast<int>(std::clamp<long long>(static_cast<long long>(total) + coins, INT_MIN, INT_MAX));
    // The label is written before SaveAndLoad because total refers into Data, which Load replaces.
    if (label) label->SetText("X" + std::to_string(total));
    SaveAndLoad();
}

int DataManager::GetCoins() const {
    const GameData* data = Record("GetCoins");
    return data ? data->m_PlayerData.PlayerCoins : 0;
}

void DataManager::Save() {
    const GameData* data = Record("Save");
    if (!data) return;
    if (!saving) {
        platform::LogWarning(
            "SAVE: not saved: the save file of this run could not be read, and is left as it is");
        return;
    }
    SaveLoadData::SaveData(*data);
}

void DataManager::Load() {
    // Without this check, the record that lives only in memory would be lost to another read of
    // the unreadable file.
    if (!saving) {
        platform::LogWarning("SAVE: not loaded again: the save file of this run could not be read");
        return;
    }
    SaveFileStatus status = SaveFileStatus::Loaded;
    Data = SaveLoadData::LoadData(&status);
    if (status == SaveFileStatus::LeftAlone) saving = false;
    // Only these two outcomes bring back the default record; with any other status, Data stays as
    // LoadData returned it, which may be empty.
    if (status == SaveFileStatus::SetAside || status == SaveFileStatus::LeftAlone) StartAfresh();
}

// When saving is off, both calls warn and return, so changes made in this run stay in memory.
void DataManager::SaveAndLoad() {
    Save();
    Load();
}

bool DataManager::LevelIsUnlock(int Episodeindex, int Levelindex) const {
    const EpisodeData* episode = Episode(Episodeindex, "LevelIsUnlock");
    if (!episode) return false;
    // The limit is the number of levels actually held in m_LevelData; EpisodeTotalLevel is not
    // consulted.
    if (Levelindex < 0 || static_cast<std::size_t>(Levelindex) >= episode->m_LevelData.size()) {
        platform::LogWarning("SAVE: LevelIsUnlock: level " + std::to_string(Levelindex) +
                             " is not in episode " + std::to_string(Episodeindex));
        return false;
    }
    return episode->m_LevelData[static_cast<std::size_t>(Levelindex)].Unlock;
}

std::string DataManager::CurrentLevelScene() const {
    const GameData* data = Record("CurrentLevelScene");
    if (!data) return {};
    const EpisodeData* episode = Episode(data->CurrentEpisode, "CurrentLevelScene");
    if (!episode) return {};
    if (data->CurrentLevel < 0 ||
        static_cast<std::size_t>(data->CurrentLevel) >= episode->m_LevelData.size()) {
        platform::LogWarning("SAVE: CurrentLevelScene: level " + std::to_string(data->CurrentLevel) +
                             " is not in episode " + std::to_string(data->CurrentEpisode));
        return {};
    }
    return episode->m_LevelData[static_cast<std::size_t>(data->CurrentLevel)].LevelSceneName;
}

void DataManager::UnlockNextLevel() {
    GameData* data = Record("UnlockNextLevel");
    if (!data) return;
    EpisodeData* episode = Episode(data->CurrentEpisode, "UnlockNextLevel");
    if (!episode) return;
    // Widened so that a CurrentLevel of INT_MAX cannot overflow. In an episode of ten levels,
    // CurrentLevel 2 unlocks index 3, while 9 gives 10 and returns. CurrentLevel itself does not
    // move.
    const long long next = static_cast<long long>(data->CurrentLevel) + 1;
    if (next < 0 || next >= static_cast<long long>(episode->m_LevelData.size())) return;
    episode->m_LevelData[static_cast<std::size_t>(next)].Unlock = true;
}

void DataManager::UnlockAllLevels(int episode) {
    EpisodeData* e = Episode(episode, "UnlockAllLevels");
    if (!e) return;
    for (LevelData& level : e->m_LevelData)
        level.Unlock = true;
    SaveAndLoad();
}

void DataManager::UnlockAllWeapons() {
    GameData* data = Record("UnlockAllWeapons");
    if (!data) return;
    for (WeaponCategoriesData& category : data->m_WeaponData.m_Weapons)
        for (WeaponSelectionData& slot : category.Weapon)
            slot.unlock = true;
    SaveAndLoad();
}
