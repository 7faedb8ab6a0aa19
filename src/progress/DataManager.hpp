#pragma once
// DataManager: holds the game record (GameData) from the save file for the whole run and
// offers the game's operations on it.
//
// The first DataManager created in a run becomes the instance and survives scene changes;
// any later one (one in each scene that holds one) destroys its own object at creation. At
// creation it reads the save file ("Load From file") or, on the first run, writes the
// default record ("Default"). A damaged file is set aside by SaveLoadData and the run goes
// on from the default record, written at once. A file that cannot be read or set aside is
// never written over: the run goes on from the default record in memory only.
//
// Operations that reach into the record report a missing record or an index outside it
// with a warning and do nothing (a getter returns 0, false or empty).

#include "core/SingleInstance.hpp"
#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/ui/Text.hpp"
#include "progress/GameData.hpp"

#include <optional>
#include <string>

class DataManager : public platform::Behaviour, public Nook::SingleInstance<DataManager> {
  public:
    std::optional<GameData> Data; // none until created, or after a failed Load

    static void Describe(platform::TypeInfo<DataManager>& t);
    void Awake() override { Initialized(); }
    void Initialized();

    // Adds `coins` (the total stops at the ends of the int range); a label shows "X<total>".
    void SetCoins(int coins, platform::Ref<platform::Text> label = {});
    int GetCoins() const;
    void Save();
    void Load();
    // Save then Load: Data is always the record just read back from the file.
    void SaveAndLoad();
    bool LevelIsUnlock(int Episodeindex, int Levelindex) const;
    std::string CurrentLevelScene() const;
    // In memory only; nothing changes when the current level is its episode's last.
    void UnlockNextLevel();
    void UnlockAllLevels(int episode);
    void UnlockAllWeapons();
    // Back to the first run's record, saved (when this run may write the file).
    void StartOver() { StartAfresh(); }

    // False when this run must not write the save file (it could not be read or set aside).
    bool Saving() const { return saving; }

  private:
    GameData* Record(const char* operation);
    const GameData* Record(const char* operation) const;
    // The episode, or null with a warning when the record or the index is missing.
    EpisodeData* Episode(int index, const char* operation);
    const EpisodeData* Episode(int index, const char* operation) const;
    void StartAfresh(); // the default record, written when the file may be written

    bool saving = true;
};
