#pragma once
// NetworkAdsListener: starts the ad network on its first frame and hears its events, each
// written to the debug log. A loaded interstitial is shown at once; in the Amazon build a
// banner that fails to load gives way to the in-house strip. The application key is looked
// up in the build's ids (AddIds) under AppKeySetting for the running store build.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>

namespace platform {
struct AdEvent;
}

class NetworkAdsListener : public platform::Behaviour {
  public:
    std::string AppKeySetting = "NetworkAppKey";

    static void Describe(platform::TypeInfo<NetworkAdsListener>& t);
    void Start() override;
    // Asks the network for an interstitial; it shows once loaded.
    void LoadInterstitial();
    void OnAdEvent(const platform::AdEvent& e);
};
