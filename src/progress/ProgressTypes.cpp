/*
 * Gives the type registry one entry for each behaviour of this module, tying a class to its text
 * name and to platform::Behaviour as its base. The headers are included because the Register
 * template needs the complete classes.
 */
#include "progress/ProgressTypes.hpp"

#include "platform/reflect/TypeRegistry.hpp"
#include "progress/DataManager.hpp"
#include "progress/Menus.hpp"
#include "progress/SceneFlow.hpp"
#include "progress/SettingsPanel.hpp"
#include "progress/Wallet.hpp"

// Each name is spelled exactly like its class, case included, so `load` stays in lower case. A new
// behaviour needs a line of its own here before the registry can know it by name.
void RegisterProgressTypes(platform::TypeRegistry& registry) {
    registry.Register<Splash, platform::Behaviour>("Splash");
    registry.Register<load, platform::Behaviour>("load");
    registry.Register<RandomBG, platform::Behaviour>("RandomBG");
    registry.Register<BGM, platform::Behaviour>("BGM");
    registry.Register<CityActivator, platform::Behaviour>("CityActivator");
    registry.Register<MaterialLerp, platform::Behaviour>("MaterialLerp");
    registry.Register<MainMenu, platform::Behaviour>("MainMenu");
    registry.Register<LevelSelection, platform::Behaviour>("LevelSelection");
    registry.Register<SaveManager, platform::Behaviour>("SaveManager");
    registry.Register<BuyCharacter, platform::Behaviour>("BuyCharacter");
    registry.Register<CharacterPrefCheck, platform::Behaviour>("CharacterPrefCheck");
    registry.Register<ClothesManager, platform::Behaviour>("ClothesManager");
    registry.Register<DataManager, platform::Behaviour>("DataManager");
    registry.Register<SettingControl, platform::Behaviour>("SettingControl");
    registry.Register<SettingsPanel, platform::Behaviour>("SettingsPanel");
}
