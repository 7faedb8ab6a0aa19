#pragma once
// Nook::InstanceManager: the environment scene's local stand-in for the play scene's HUD
// and game managers, so that the environment's own events can reach them, and the holder of
// the environment objects that play-scene code needs (the stations, the cutscene canvas).

#include "core/SingleInstance.hpp"
#include "platform/object/Component.hpp"
#include "platform/object/GameObject.hpp"
#include "platform/reflect/TypeRegistry.hpp"

#include <string>

namespace Nook {

class InstanceManager : public platform::Behaviour, public SingleInstance<InstanceManager> {
  public:
    platform::Ref<platform::GameObject> WashStation;
    platform::Ref<platform::GameObject> MilkStation;
    platform::Ref<platform::GameObject> TimelineCanvas;

    static void Describe(platform::TypeInfo<InstanceManager>& t);
    // What was claimed at creation; no search.
    static InstanceManager* Instance() { return Claimed(); }

    void Awake() override;

    void ChangeHint(const std::string& str);
    void ChangeTask(const std::string& str);
    void ChangeError(const std::string& str);
    void ChangeLevel(const std::string& str);
    void SkipLevel();
    void Pause();
    void SwitchPlayer(bool State);
    void LastLevel();
    void MyFocus(float t);
    void ShowSprayButton(bool show);
    void ShowAds() {}
    void ShowRewarded() {}
};

} // namespace Nook
