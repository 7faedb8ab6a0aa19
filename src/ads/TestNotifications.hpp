#pragma once
// TestNotifications: the return reminder. On its first frame it stays across scene loads,
// starts the local-notification service and shows the custom data of the notification that
// opened the game in openText. Each time the game loses focus it schedules one of messeges,
// picked at random, ReminderMinutes ahead under the application's name.

#include "platform/object/Component.hpp"
#include "platform/reflect/TypeRegistry.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <vector>

class TestNotifications : public platform::Behaviour {
  public:
    static constexpr int ReminderMinutes = 180;
    static constexpr const char* ReminderData = "babycare-return-reminder";

    std::vector<std::string> messeges;
    platform::Ref<platform::Text> openText;

    static void Describe(platform::TypeInfo<TestNotifications>& t);
    void Start() override;
    void OnApplicationFocus(bool focused) override;

  private:
    void Initialize();
};
