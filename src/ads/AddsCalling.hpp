#pragma once
// AddsCalling: the game's ad, banner and store requests, each under the stored ad flags
// (see AdFlags.hpp). Requests go to the services in platform::Services (skipped, with one
// warning, when one is absent) and may throw when a service fails: callers catch and log.
// Store pages and the more-games page open through the safe link opener only.

class AddsCalling {
  public:
    // An interstitial from the mediation service: not when ads are removed ("adspur") or in
    // the Amazon build, and only while "Show_Ads" is 1.
    static void Show_Ads();
    // A rewarded ad from the mediation service, except in the Amazon build.
    static void Show_Rewarded_Ads();
    // This game's page in the running build's store, then the screen view "RU".
    static void Show_Rating();
    // Shows the in-house banner strip (child 0 of "Ban(Clone)") when ads are not removed and
    // a banner style is set.
    static void Top_Banner();
    // The network banner "defaultBanner", 290 x 240 at the middle left, once the menu's
    // in-house panel was closed ("POP") and unless ads are removed.
    static void Pannels_Banner();
    // No banner from now on ("banner" 0): hides the strip and, in the Amazon build, removes
    // the network banner.
    static void Remove_Banner();
    // The maker's page of other games; the rating page in the Amazon and family builds.
    static void More_Games();

    // The network banner's instance name.
    static constexpr const char* DefaultBanner = "defaultBanner";
};
