#pragma once
// Nook::Align: snaps its node onto another, or detaches it, when scene events say so.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace Nook {

class Align : public platform::Behaviour {
  public:
    static void Describe(platform::TypeInfo<Align>& t);
    void AlignTransform(platform::Transform* t);
    // Detaches from the parent; the world pose is kept.
    void UnParent();
};

} // namespace Nook
