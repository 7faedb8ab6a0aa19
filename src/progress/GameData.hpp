#pragma once
// The game record kept in the save file: coins, the current character, the weapon
// inventory and the unlock state of every level. Plain records; members are declared in
// the order the save file writes them, and the save file names them letter for letter
// (GameDataGraph.cpp).

#include <string>
#include <vector>

struct PlayerData {
    int PlayerCoins = 0;
    bool operator==(const PlayerData&) const = default;
};

struct CharacterData {
    int CurrentCharacter = 0;
    bool operator==(const CharacterData&) const = default;
};

struct WeaponSelectionData {
    std::string Name = "Weapon";
    bool unlock = false;
    bool operator==(const WeaponSelectionData&) const = default;
};

struct WeaponCategoriesData {
    std::vector<WeaponSelectionData> Weapon;
    bool operator==(const WeaponCategoriesData&) const = default;
};

// The three current indices stand beside only two categories; nothing reads or changes them.
struct WeaponData {
    int CurrentLightWeapon = 0;
    int CurrentHeavyWeapon = 0;
    int CurrentRangedWeapon = 0;
    std::vector<WeaponCategoriesData> m_Weapons;
    bool operator==(const WeaponData&) const = default;
};

struct LevelData {
    std::string LevelSceneName; // the level's scene; may be empty
    bool Unlock = false;
    bool operator==(const LevelData&) const = default;
};

struct EpisodeData {
    int EpisodeTotalLevel = 0;
    bool Unlock = false;
    std::vector<LevelData> m_LevelData;
    bool operator==(const EpisodeData&) const = default;
};

struct GameData {
    PlayerData m_PlayerData;
    CharacterData m_CharacterData;
    WeaponData m_WeaponData;
    int CurrentEpisode = 0;
    int CurrentLevel = 0;
    std::vector<EpisodeData> m_EpisodeData;

    // A new game: 0 coins, character 0, two weapon categories of five slots with slot 0
    // unlocked, one episode of ten levels "Level1" ... "Level10" with only the first unlocked.
    static GameData Default();

    bool operator==(const GameData&) const = default;
};
