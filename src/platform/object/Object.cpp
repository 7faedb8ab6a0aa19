/*
 * Hands out and takes back the registry slots that give objects their identity, reusing freed
 * slots under a new generation.
 */
#include "platform/object/Object.hpp"

namespace platform {

ObjectId ObjectRegistry::Acquire(Object* object) {
    std::uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].Ptr = object;
    return {index, slots[index].Generation};
}

void ObjectRegistry::Release(ObjectId id) {
    // A stale id is ignored, so no slot enters the free list twice.
    if (id.Index >= slots.size() || slots[id.Index].Generation != id.Generation) return;
    Slot& s = slots[id.Index];
    s.Ptr = nullptr;
    // Skips 0 on wrap-around, the generation of an empty ObjectId.
    if (++s.Generation == 0) s.Generation = 1;
    freeList.push_back(id.Index);
}

} // namespace platform
