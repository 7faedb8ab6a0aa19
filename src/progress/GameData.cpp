/*
 * Builds the record that a new game starts from.
 */
#include "progress/GameData.hpp"

namespace {

constexpr int WeaponCategories = 2;
constexpr int WeaponSlots = 5;
constexpr int EpisodeLevels = 10;

} // namespace

GameData GameData::Default() {
    // Whatever is not set below keeps its declared default, such as 0 coins, current indices of 0
    // and the slot name "Weapon".
    GameData data;
    data.m_WeaponData.m_Weapons.resize(WeaponCategories);
    for (WeaponCategoriesData& category : data.m_WeaponData.m_Weapons) {
        category.Weapon.resize(WeaponSlots);
        category.Weapon[0].unlock = true;
    }
    EpisodeData& episode = data.m_EpisodeData.emplace_back();
    episode.EpisodeTotalLevel = EpisodeLevels;
    episode.Unlock = true;
    episode.m_LevelData.resize(EpisodeLevels);
    // Names count from 1 while indices count from 0, so index 9 is "Level10".
    for (int i = 0; i < EpisodeLevels; ++i)
        episode.m_LevelData[static_cast<std::size_t>(i)].LevelSceneName = "Level" + std::to_string(i + 1);
    episode.m_LevelData[0].Unlock = true;
    return data;
}
