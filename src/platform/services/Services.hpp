#pragma once
// Services: the outside services the game reaches (analytics, ads, the link opener). Any of
// them may be absent (null); callers skip an absent one.

#include <memory>

namespace platform {

class AnalyticsService;
class AdsService;
class LinkOpener;

struct Services {
    static Services& Global();
    std::shared_ptr<AnalyticsService> Analytics;
    std::shared_ptr<AdsService> Ads;
    std::shared_ptr<LinkOpener> Links;
};

} // namespace platform
