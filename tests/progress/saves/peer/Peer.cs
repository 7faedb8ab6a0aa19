using System; using System.IO; using System.Runtime.Serialization.Formatters.Binary;
public static class Peer {
  static void Dump(GameData d) {
    Console.WriteLine("coins " + d.m_PlayerData.PlayerCoins + " char " + d.m_CharacterData.CurrentCharacter + " ep " + d.CurrentEpisode + " lvl " + d.CurrentLevel);
    var w = d.m_WeaponData; Console.WriteLine("weapons " + w.CurrentLightWeapon + w.CurrentHeavyWeapon + w.CurrentRangedWeapon + " cats " + w.m_Weapons.Length);
    foreach (var c in w.m_Weapons) { foreach (var s in c.Weapon) Console.Write(s == null ? "null " : (s.Name + ":" + s.unlock + " ")); Console.WriteLine(); }
    foreach (var e in d.m_EpisodeData) { Console.Write("ep " + e.EpisodeTotalLevel + " " + e.Unlock + ": ");
      foreach (var l in e.m_LevelData) Console.Write(l == null ? "null " : ("[" + l.LevelSceneName + "]:" + l.Unlock + " ")); Console.WriteLine(); }
  }
  public static void Main(string[] a) {
    var f = new BinaryFormatter();
    if (a[0] == "write") { var d = new GameData();
      if (a.Length > 2 && a[2] == "coins") { d.m_PlayerData.PlayerCoins += 150; foreach (var l in d.m_EpisodeData[0].m_LevelData) l.Unlock = true; }
      if (a.Length > 2 && a[2] == "strings") { d.m_EpisodeData[0].m_LevelData[1].LevelSceneName = ""; d.m_EpisodeData[0].m_LevelData[2].LevelSceneName = "Kinderzimmer \u00e9\u00df \u65e5\u672c \U0001F476"; d.m_EpisodeData[0].m_LevelData[3].LevelSceneName = new string('x', 200); d.m_EpisodeData[0].m_LevelData[4].LevelSceneName = ""; d.m_PlayerData.PlayerCoins = -7; d.m_CharacterData.CurrentCharacter = 1; d.CurrentLevel = 3; }
      var L = d.m_EpisodeData[0].m_LevelData;
      if (a.Length > 2 && a[2] == "shared") { L[1].LevelSceneName = "A"; L[2].LevelSceneName = "B"; L[3].LevelSceneName = L[1].LevelSceneName; L[4].LevelSceneName = L[2].LevelSceneName; }
      if (a.Length > 2 && a[2] == "weapon") { d.m_WeaponData.m_Weapons[0].Weapon[1].Name = "Sword"; L[9].LevelSceneName = "Weapon"; }
      using (var s = File.Create(a[1])) f.Serialize(s, d); }
    else { using (var s = File.OpenRead(a[1])) { var o = f.Deserialize(s); Console.WriteLine(o.GetType().FullName); Dump((GameData)o); } }
  }
}
