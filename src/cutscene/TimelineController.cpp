/*
 * Binds a cutscene's player-dependent tracks and hands its director to the TimelineManager to be
 * played. With SetPlayer on, Play runs PlayerSet before the manager starts the director, so
 * playback begins with the new bindings. PlayerSet is also exposed as an operation of its own; it
 * changes bindings and starts nothing.
 */
#include "cutscene/TimelineController.hpp"

#include "core/GameManager.hpp"
#include "cutscene/TimelineManager.hpp"
#include "platform/log/Log.hpp"
#include "platform/reflect/TypeInfo.hpp"
#include "player/CameraManager.hpp"
#include "player/CharacterController.hpp"

namespace Nook {

void TimelineController::Describe(platform::TypeInfo<TimelineController>& t) {
    t.Field("SetPlayer", &TimelineController::SetPlayer);
    t.Field("playableDirector", &TimelineController::playableDirector);
    t.Operation<&TimelineController::Play>("Play");
    t.Operation<&TimelineController::PlayerSet>("PlayerSet");
}

void TimelineController::Play() {
    if (SetPlayer) PlayerSet();
    if (TimelineManager* manager = TimelineManager::Instance())
        manager->PlayFromTimelines(playableDirector.Get());
    else
        platform::LogWarning("CUTSCENE: no cutscene manager in the play scene, '" + gameObject().Name() +
                             "' not played");
}

void TimelineController::PlayerSet() {
    platform::PlayableDirector* director = playableDirector.Get();
    if (!director) return;
    for (const std::string& output : director->OutputNames()) {
        // Names are compared exactly, so an output called "player" would keep its authored
        // binding.
        if (output == "Player") {
            GameManager* gm = GameManager::Instance();
            CharacterController* character =
                gm && gm->Player ? gm->Player->GetComponent<CharacterController>() : nullptr;
            // With no game manager, player or model the output keeps whatever binding it had; the
            // same goes for the camera brain below.
            if (character && character->m_Character)
                director->SetGenericBinding(output, character->m_Character.Get());
        } else if (output == "Camera") {
            CameraManager* cameras = CameraManager::Instance();
            if (cameras && cameras->CameraBrain)
                director->SetGenericBinding(output, cameras->CameraBrain.Get());
        }
    }
}

} // namespace Nook
