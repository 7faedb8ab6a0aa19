#pragma once
// CallbackList: an ordered list of (object, operation) entries.
//
// Join appends; Leave removes the last entry equal to the given one (same object, same
// operation) and does nothing when there is none; Invoke calls every entry in joining
// order. The list is a value: a dispatch works on the entries it held when it began, so a
// join or a leave during a dispatch takes effect from the next one. Entries whose object has
// been destroyed are skipped.

#include "platform/object/Object.hpp"
#include "platform/object/Ref.hpp"

#include <memory>
#include <vector>

namespace Nook {

class CallbackList {
  public:
    using Thunk = void (*)(platform::Object*);
    struct Entry {
        platform::Ref<platform::Object> Target;
        Thunk Call;
        bool operator==(const Entry& o) const { return Target.Id() == o.Target.Id() && Call == o.Call; }
    };

    // Operation: a member function of T taking no arguments.
    template <auto Fn, class T> static Entry MakeEntry(T* target) {
        return {platform::Ref<platform::Object>(target),
                [](platform::Object* o) { (static_cast<T*>(o)->*Fn)(); }};
    }
    template <auto Fn, class T> void Join(T* target) { Join(MakeEntry<Fn>(target)); }
    template <auto Fn, class T> void Leave(T* target) { Leave(MakeEntry<Fn>(target)); }

    void Join(const Entry& e);
    void Leave(const Entry& e);
    void Invoke() const;
    bool Empty() const { return !entries || entries->empty(); }
    std::size_t Count() const { return entries ? entries->size() : 0; }
    void Clear() { entries.reset(); }

  private:
    using Entries = std::vector<Entry>;
    void MakeWritable();
    // Shared with a running Invoke, which keeps its snapshot if the list changes under it.
    std::shared_ptr<Entries> entries;
};

// The per-frame and fixed-step lists' membership contract.
class IUpdateOptimizer {
  public:
    virtual ~IUpdateOptimizer() = default;
    virtual void AddUpdate() = 0;
    virtual void RemoveUpdate() = 0;
    virtual void TickUpdate() = 0;
};

class IFixedUpdateOptimizer {
  public:
    virtual ~IFixedUpdateOptimizer() = default;
    virtual void AddFixedUpdate() = 0;
    virtual void RemoveFixedUpdate() = 0;
    virtual void FixedTickUpdate() = 0;
};

} // namespace Nook
