/*
 * Registers the ad behaviours with the type registry it is given, so that they can be known by
 * name. Each entry pairs a class with platform::Behaviour as its base and a string key. The
 * function keeps no state of its own and leaves the registry with the caller.
 */
#include "ads/AdsTypes.hpp"

#include "ads/Adds.hpp"
#include "ads/GoAwayAtEscapeKey.hpp"
#include "ads/HideBanner.hpp"
#include "ads/HouseAdsPanelTimer.hpp"
#include "ads/HouseBannerKeeper.hpp"
#include "ads/HouseBannerTimer.hpp"
#include "ads/MainMenuIH.hpp"
#include "ads/NativeAdsController.hpp"
#include "ads/NetworkAdsListener.hpp"
#include "ads/NutralBuild.hpp"
#include "ads/PopupView.hpp"
#include "ads/ShowGameAds.hpp"
#include "ads/ShowIndieAds.hpp"
#include "ads/TestNotifications.hpp"
#include "ads/disable_em.hpp"
#include "ads/disapleit.hpp"
#include "platform/reflect/TypeRegistry.hpp"

void RegisterAdsTypes(platform::TypeRegistry& registry) {
    // In each entry the key is spelled exactly like its class, odd spellings such as "disapleit"
    // and "NutralBuild" included. Data that names a type by its key depends on that spelling, so
    // renaming a class should leave the string alone unless that data changes too.
    registry.Register<Adds, platform::Behaviour>("Adds");
    registry.Register<MainMenuIH, platform::Behaviour>("MainMenuIH");
    registry.Register<HouseBannerTimer, platform::Behaviour>("HouseBannerTimer");
    registry.Register<HideBanner, platform::Behaviour>("HideBanner");
    registry.Register<HouseBannerKeeper, platform::Behaviour>("HouseBannerKeeper");
    registry.Register<GoAwayAtEscapeKey, platform::Behaviour>("GoAwayAtEscapeKey");
    registry.Register<disapleit, platform::Behaviour>("disapleit");
    registry.Register<disable_em, platform::Behaviour>("disable_em");
    registry.Register<NativeAdsController, platform::Behaviour>("NativeAdsController");
    registry.Register<NutralBuild, platform::Behaviour>("NutralBuild");
    registry.Register<HouseAdsPanelTimer, platform::Behaviour>("HouseAdsPanelTimer");
    registry.Register<NetworkAdsListener, platform::Behaviour>("NetworkAdsListener");
    registry.Register<PopupView, platform::Behaviour>("PopupView");
    registry.Register<TestNotifications, platform::Behaviour>("TestNotifications");
    registry.Register<ShowGameAds, platform::Behaviour>("ShowGameAds");
    registry.Register<ShowIndieAds, platform::Behaviour>("ShowIndieAds");
}
