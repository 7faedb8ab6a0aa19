#pragma once
// The outside services as recording fakes, installed for one test and removed after it, and
// a world on the real content (its templates are the in-house ads the game ships).

#include "support/TestWorld.hpp"

#include "platform/app/Application.hpp"
#include "platform/services/Ads.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/Dialogs.hpp"
#include "platform/services/Network.hpp"
#include "platform/services/Notifications.hpp"

#include <memory>
#include <string>

namespace ads_test {

struct AdServices {
    std::shared_ptr<platform::RecordingAds> ads = std::make_shared<platform::RecordingAds>();
    std::shared_ptr<platform::RecordingAdNetwork> network = std::make_shared<platform::RecordingAdNetwork>();
    std::shared_ptr<platform::RecordingAnalytics> analytics =
        std::make_shared<platform::RecordingAnalytics>();
    std::shared_ptr<platform::RecordingDialogs> dialogs = std::make_shared<platform::RecordingDialogs>();
    std::shared_ptr<platform::RecordingNotifications> notifications =
        std::make_shared<platform::RecordingNotifications>();
    std::shared_ptr<platform::FakeNetworkState> net = std::make_shared<platform::FakeNetworkState>();
    std::shared_ptr<platform::RecordingMoreApps> moreApps = std::make_shared<platform::RecordingMoreApps>();
    std::shared_ptr<platform::RecordingLinkOpener> links = std::make_shared<platform::RecordingLinkOpener>();

    AdServices() {
        auto& s = platform::Services::Global();
        s.Ads = ads;
        s.AdNetwork = network;
        s.Analytics = analytics;
        s.Dialogs = dialogs;
        s.Notifications = notifications;
        s.Network = net;
        s.MoreApps = moreApps;
        s.Links = links;
    }
    ~AdServices() { platform::Services::Global() = {}; }
    void FailAll() {
        ads->Fail = network->Fail = analytics->Fail = dialogs->Fail = notifications->Fail = net->Fail = true;
    }
};

// The real content: the ids of content/ads.json and the shipped templates.
struct ContentWorld {
    testing_support::TestWorld w{std::string(BABYCARE_SOURCE_DIR) + "/content"};
    AdServices s;
};

} // namespace ads_test
