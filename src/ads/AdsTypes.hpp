/*
 * Declares the call that registers the ad behaviours by name.
 */
#pragma once

namespace platform {
class TypeRegistry;
}

void RegisterAdsTypes(platform::TypeRegistry& registry);
