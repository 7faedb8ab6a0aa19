/*
 * Forwards static input queries to the InputSystem of the engine that is current at the time of
 * the call. Nothing is cached here: System() is asked again on every call, so the answers follow
 * the engine when it changes or stops, and each query falls back to rest when there is none.
 */
#include "platform/input/Input.hpp"

#include "platform/input/InputSystem.hpp"

namespace platform {

// The engine hands back its system by reference, so a null result means only that no engine is
// current.
InputSystem* Input::System() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &engine->System<InputSystem>() : nullptr;
}

float Input::GetAxis(std::string_view name) {
    InputSystem* s = System();
    return s ? s->GetAxis(name) : 0.0f;
}

float Input::GetAxisRaw(std::string_view name) {
    InputSystem* s = System();
    return s ? s->GetAxisRaw(name) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButtonUp(name);
}

bool Input::GetKey(int code) {
    InputSystem* s = System();
    return s && s->GetKey(code);
}

bool Input::GetKeyDown(int code) {
    InputSystem* s = System();
    return s && s->GetKeyDown(code);
}

bool Input::GetKeyUp(int code) {
    InputSystem* s = System();
    return s && s->GetKeyUp(code);
}

glm::vec2 Input::MousePosition() {
    InputSystem* s = System();
    return s ? s->MousePosition() : glm::vec2(0.0f);
}

bool Input::PointerOverUi() {
    InputSystem* s = System();
    return s && s->PointerOverUi();
}

void Input::ResetAll() {
    if (InputSystem* s = System()) s->ResetAll();
}

} // namespace platform
