#pragma once
// Joins the UI to the input of one engine: on-screen controls feed the named axes and
// buttons, and pointer events (mouse and fingers) reach the widgets. A press that lands on a
// widget is marked as over the UI, so the look drag leaves it alone; a press that misses
// every widget calls OnMouseDown on the collider under it, seen through the main camera.

namespace platform {

class Engine;
void ConnectUiToInput(Engine& engine);

} // namespace platform
