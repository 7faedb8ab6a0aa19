/*
 * Answers name and tag queries about a playing state, and names a behaviour by its registered
 * type.
 */
#include "platform/animation/StateMachineBehaviour.hpp"

#include "platform/animation/AnimatorController.hpp"
#include "platform/reflect/TypeRegistry.hpp"

namespace platform {

namespace {
// Returned by reference, so the string has to outlive the call.
const std::string& Empty() {
    static const std::string empty;
    return empty;
}
} // namespace

bool AnimatorStateInfo::IsName(const std::string& name) const {
    if (!State) return false;
    if (name == State->Name) return true;
    const std::string& layer = Layer->Name;
    // The size test comes first and keeps the later positions in range: layer "Base" and state
    // "Run" need 4 + 1 + 3 = 8 characters.
    return name.size() == layer.size() + 1 + State->Name.size() &&
           name.compare(0, layer.size(), layer) == 0 && name[layer.size()] == '.' &&
           name.compare(layer.size() + 1, std::string::npos, State->Name) == 0;
}

bool AnimatorStateInfo::IsTag(const std::string& tag) const {
    return State && State->Tag == tag;
}

const std::string& AnimatorStateInfo::Name() const {
    return State ? State->Name : Empty();
}

const std::string& StateMachineBehaviour::ObjectName() const {
    const TypeDesc* type = TypeRegistry::Global().FindFor(*this);
    return type ? type->Name : Empty();
}

} // namespace platform
