#pragma once
// Object identity: every game object and component owns a slot in one registry, so that a
// reference can tell, in one table look-up, whether its object still exists.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ObjectId {
    std::uint32_t Index = 0;
    std::uint32_t Generation = 0; // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class Object;

// The table of live objects. A slot's generation moves on when its object dies, so stale ids
// read as dead without the object having to know who refers to it.
class ObjectRegistry {
  public:
    static ObjectId Acquire(Object* object);
    static void Release(ObjectId id);
    static Object* Resolve(ObjectId id) {
        if (id.Index >= slots.size()) return nullptr;
        const Slot& s = slots[id.Index];
        return s.Generation == id.Generation ? s.Ptr : nullptr;
    }
    // For ids that were issued (the table never shrinks): no bounds check.
    static bool IsAlive(ObjectId id) { return slots[id.Index].Generation == id.Generation; }
    static std::size_t LiveCount() { return slots.size() - freeList.size(); }

  private:
    struct Slot {
        std::uint32_t Generation = 1;
        Object* Ptr = nullptr;
    };
    static inline std::vector<Slot> slots;
    static inline std::vector<std::uint32_t> freeList;
};

// Base of game objects and components. Not copyable as an identity: a copy gets its own id.
class Object {
  public:
    Object() : id(ObjectRegistry::Acquire(this)) {}
    Object(const Object&) : id(ObjectRegistry::Acquire(this)) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() { ObjectRegistry::Release(id); }

    ObjectId Id() const { return id; }
    // Name of the owning game object (for components) or of the object itself.
    virtual const std::string& ObjectName() const = 0;

  private:
    ObjectId id;
};

} // namespace platform
