/*
 * Switches off the whole game object, not just this component.
 */
#include "ads/disable_em.hpp"

#include "platform/object/GameObject.hpp"

void disable_em::Start() {
    gameObject().SetActive(false);
}
