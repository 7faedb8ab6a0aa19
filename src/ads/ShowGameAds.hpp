#pragma once
// ShowGameAds: the test builds' panel of mediation requests: its buttons (500 x 70 at x 700,
// scene content) ask for an interstitial or a rewarded ad.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

class ShowGameAds : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<ShowGameAds>& t);
    void ShowInterstitial();
    void ShowRewarded();
};
