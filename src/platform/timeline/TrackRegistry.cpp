/*
 * Stores track types by name, each in its own heap allocation, so the pointers that loaded tracks
 * hold stay valid as more are added.
 */
#include "platform/timeline/TrackRegistry.hpp"

namespace platform {

TrackRegistry& TrackRegistry::Global() {
    static TrackRegistry registry;
    return registry;
}

const TrackType& TrackRegistry::Add(TrackType type) {
    // The type is moved from only when its name is new.
    auto [it, added] = types.try_emplace(type.Name, nullptr);
    if (added) it->second = std::make_unique<TrackType>(std::move(type));
    return *it->second;
}

const TrackType* TrackRegistry::Find(const std::string& name) const {
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second.get();
}

std::string TrackRegistry::Names() const {
    std::string out;
    // The map iterates in name order, so the list is alphabetical.
    for (const auto& [name, type] : types)
        out += (out.empty() ? "" : ", ") + name;
    return out;
}

} // namespace platform
