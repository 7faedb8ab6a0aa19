#pragma once
// The stored ad flags and the in-house ad objects the ad components share. Every flag is an
// int in the settings store, 0 when absent; the objects are found by name and are optional:
// an operation on a missing object does nothing.

#include <functional>
#include <string>

namespace platform {
class Canvas;
class GameObject;
} // namespace platform

namespace ads {

int Flag(const std::string& key);
void SetFlag(const std::string& key, int value);
// The Amazon app store build ("AmazonAds" set).
bool Amazon();

// The live object of that name (not one already being destroyed), or null.
platform::GameObject* Named(const std::string& name);
// Child `i` of `parent`, or null.
platform::GameObject* Child(platform::GameObject* parent, int i);
void SetChildActive(platform::GameObject* parent, int i, bool active);
// The in-house banner, "Ban(Clone)".
platform::GameObject* Banner();
// The canvas on the object or its nearest parent that has one.
platform::Canvas* CanvasOf(platform::GameObject* object);
// The first scene of the build is the active one.
bool FirstSceneOpen();
// A template placed by name, or null (the loader logs why).
platform::GameObject* Place(const std::string& templateName);
// Destroys the live object of that name, when there is one.
void DestroyNamed(const std::string& name);

// Runs a call into the outside services; a failure is caught and `failure` goes to the log,
// as the services' failures never reach the player.
void Guarded(const char* failure, const std::function<void()>& call);

} // namespace ads
