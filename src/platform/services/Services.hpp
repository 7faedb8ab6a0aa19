#pragma once
// Services: the outside services the game reaches. Any of them may be absent (null);
// callers skip an absent one. Nothing here talks to the network: the desktop services draw
// what a player would see with our own UI, or keep their records in the data folder.

#include <memory>

namespace platform {

class AnalyticsService;
class AdsService;
class AdNetworkService;
class DialogService;
class NotificationService;
class NetworkState;
class MoreAppsService;
class LinkOpener;

struct Services {
    static Services& Global();
    std::shared_ptr<AnalyticsService> Analytics;
    std::shared_ptr<AdsService> Ads;             // mediation: interstitials and rewarded ads
    std::shared_ptr<AdNetworkService> AdNetwork; // banners, interstitials, native banners, events
    std::shared_ptr<DialogService> Dialogs;      // rate-us popup, two-button dialog, message
    std::shared_ptr<NotificationService> Notifications;
    std::shared_ptr<NetworkState> Network;
    std::shared_ptr<MoreAppsService> MoreApps;
    std::shared_ptr<LinkOpener> Links;
};

} // namespace platform
