#pragma once
// AddsCalling: the game's requests to the ad and store service. Each goes to the service in
// platform::Services (skipped, with one warning, when there is none) and may throw when the
// service fails: callers catch and log.

class AddsCalling {
  public:
    // An interstitial, unless ads were removed ("adspur").
    static void Show_Ads();
    static void Show_Rewarded_Ads();
    // This game's page in the store, then the screen view "RU".
    static void Show_Rating();
    // The maker's page of other games.
    static void More_Games();
};
