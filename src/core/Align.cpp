/*
 * Registers both moves as operations that can be called by name. The snap is left to
 * NookMethods::Align, with this node passed first.
 */
#include "core/Align.hpp"

#include "core/NookMethods.hpp"

namespace Nook {

void Align::Describe(platform::TypeInfo<Align>& t) {
    t.Operation<&Align::AlignTransform>("AlignTransform");
    t.Operation<&Align::UnParent>("UnParent");
}

void Align::AlignTransform(platform::Transform* t) {
    NookMethods::Align(&transform(), t);
}

void Align::UnParent() {
    transform().SetParent(nullptr, true);
}

} // namespace Nook
