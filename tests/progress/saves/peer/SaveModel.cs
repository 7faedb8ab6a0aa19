using System;
[Serializable] public class PlayerData { public int PlayerCoins; public PlayerData(int c){PlayerCoins=c;} }
[Serializable] public class CharacterData { public int CurrentCharacter; public CharacterData(int c){CurrentCharacter=c;} }
[Serializable] public class WeaponSelectionData { public string Name = "Weapon"; public bool unlock; public WeaponSelectionData(bool u){unlock=u;} }
[Serializable] public class WeaponCategoriesData { public WeaponSelectionData[] Weapon; public WeaponCategoriesData(int n){Weapon=new WeaponSelectionData[n];} }
[Serializable] public class WeaponData { public int CurrentLightWeapon; public int CurrentHeavyWeapon; public int CurrentRangedWeapon; public WeaponCategoriesData[] m_Weapons; }
[Serializable] public class LevelData { public string LevelSceneName; public bool Unlock; public LevelData(string n, bool u){LevelSceneName=n;Unlock=u;} }
[Serializable] public class EpisodeData { public int EpisodeTotalLevel; public bool Unlock; public LevelData[] m_LevelData; public EpisodeData(int n, bool u){EpisodeTotalLevel=n;Unlock=u;m_LevelData=new LevelData[n];} }
[Serializable] public class GameData {
  public PlayerData m_PlayerData; public CharacterData m_CharacterData; public WeaponData m_WeaponData;
  public int CurrentEpisode; public int CurrentLevel; public EpisodeData[] m_EpisodeData;
  public GameData() {
    m_PlayerData = new PlayerData(0); m_CharacterData = new CharacterData(0);
    m_WeaponData = new WeaponData(); m_WeaponData.m_Weapons = new WeaponCategoriesData[2];
    for (int c = 0; c < 2; c++) { m_WeaponData.m_Weapons[c] = new WeaponCategoriesData(5);
      for (int s = 0; s < 5; s++) m_WeaponData.m_Weapons[c].Weapon[s] = new WeaponSelectionData(s == 0); }
    m_EpisodeData = new EpisodeData[1]; m_EpisodeData[0] = new EpisodeData(10, true);
    for (int l = 0; l < 10; l++) m_EpisodeData[0].m_LevelData[l] = new LevelData("Level" + (l + 1), l == 0);
  }
}
