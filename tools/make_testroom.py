#!/usr/bin/env python3
"""Writes content/scenes/TestRoom.json: a walled room with a course laid along its diagonal
(flat floor, a ramp, a platform and a 0.3 m step), a low table, the mother, the camera rig,
the on-screen controls and a focus shot started by a trigger volume by the table.

The course runs from the corner (-4.5, 0, -4.5) along (1, 0, 1)/sqrt(2); `at(s)` gives the
point s metres along it. Rotations use the game's Euler order (yaw about Y applied last)."""
import json
import math
import os

ORIGIN = (-4.5, 0.0, -4.5)
YAW = 45.0
D = (math.sqrt(0.5), 0.0, math.sqrt(0.5))


def at(s, y=0.0):
    return [round(ORIGIN[0] + D[0] * s, 4), round(y, 4), round(ORIGIN[2] + D[2] * s, 4)]


def box(name, position, size, color, rotation=(0, 0, 0), collider=True, tag=None, layer=None):
    obj = {"name": name, "position": position, "rotation": list(rotation), "scale": list(size),
           "components": [{"type": "MeshRenderer", "Mesh": "Box", "Material": {"Color": color}}]}
    if collider:
        obj["components"].append({"type": "BoxCollider"})
    if tag:
        obj["tag"] = tag
    if layer is not None:
        obj["layer"] = layer
    return obj


def ramp(s0, s1, h0, h1, width, thickness, color):
    length = s1 - s0
    pitch = -math.degrees(math.atan2(h1 - h0, length))
    slope = math.hypot(length, h1 - h0)
    # Top face centre on the course; the box hangs below it along its own normal.
    p = math.radians(pitch)
    normal_local = (0.0, math.cos(p), -math.sin(p))
    yaw = math.radians(YAW)
    normal = (math.sin(yaw) * normal_local[2], normal_local[1], math.cos(yaw) * normal_local[2])
    top = at((s0 + s1) / 2, (h0 + h1) / 2)
    centre = [round(top[i] - normal[i] * thickness / 2, 4) for i in range(3)]
    return box("Ramp", centre, (width, thickness, slope), color, (round(pitch, 4), YAW, 0))


def main():
    wall = [0.86, 0.82, 0.76, 1]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": at(-3, 2.5),
         "components": [{"type": "Camera", "FieldOfView": 60, "NearClipPlane": 0.1,
                         "BackgroundColor": [0.62, 0.74, 0.86, 1]},
                        {"type": "CameraBrain", "DefaultBlend": {"Style": "EaseInOut", "Time": 1.0}},
                        {"type": "AudioListener"}]},
        {"name": "Sun", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "Color": [1, 0.97, 0.9, 1], "Intensity": 0.95, "ShadowStrength": 0.6,
                         "AmbientColor": [0.45, 0.45, 0.5, 1]}]},
        box("Floor", [0, -0.5, 0], (14, 1, 14), [0.72, 0.58, 0.42, 1]),
        box("Wall North", [0, 1.25, 7.15], (14.6, 2.5, 0.3), wall),
        box("Wall South", [0, 1.25, -7.15], (14.6, 2.5, 0.3), wall),
        box("Wall East", [7.15, 1.25, 0], (0.3, 2.5, 14), wall),
        box("Wall West", [-7.15, 1.25, 0], (0.3, 2.5, 14), wall),
        ramp(4.0, 7.0, 0.0, 0.6, 2.0, 1.0, [0.55, 0.66, 0.8, 1]),
        box("Platform", at(8.0, 0.3), (2.0, 0.6, 2.0), [0.55, 0.66, 0.8, 1], (0, YAW, 0)),
        box("Step", at(10.25, 0.45), (2.0, 0.9, 2.5), [0.48, 0.6, 0.76, 1], (0, YAW, 0)),
        box("Low Table", [3.5, 0.225, -3.5], (1.2, 0.45, 0.8), [0.62, 0.42, 0.28, 1], (0, 20, 0)),
        {"name": "Table Trigger", "position": [3.5, 1.0, -3.5], "scale": [3, 2, 3],
         "components": [{"type": "BoxCollider", "IsTrigger": True},
                        {"type": "Nook::TriggerEvents", "TriggerTags": ["Player"], "OnTriggerEnterEvent": [
                            {"target": "Table Focus", "component": "Nook::CameraFocus", "operation": "Focus"}]}]},
        {"name": "Table Focus", "components": [
            {"type": "Nook::CameraFocus", "FocusTimer": 2.5, "VirtualCameraFocus": "Table Focus Camera",
             "BlendModeStart": {"Style": "EaseInOut", "Time": 1.0}, "BlendModeEnd": {"Style": "EaseInOut", "Time": 1.0}}]},
        {"name": "Table Focus Camera", "position": [1.5, 2.2, -5.5],
         "components": [{"type": "VirtualCamera", "Priority": 0, "LookAt": "Low Table", "FieldOfView": 50}]},
        {"template": "Mother", "position": at(0.0), "rotation": [0, YAW, 0]},
        {"name": "Player Camera", "components": [
            {"type": "FreeLookCamera", "Priority": 10, "Follow": "Mother", "LookAt": "Mother/CameraTracker",
             "XAxis": {"Value": YAW, "MaxSpeed": 200},
             "YAxis": {"Value": 0.55, "MaxSpeed": 1.5, "InvertInput": True},
             "TopRig": {"Height": 3.6, "Radius": 2.2}, "MiddleRig": {"Height": 2.2, "Radius": 3.4},
             "BottomRig": {"Height": 0.6, "Radius": 2.4}}]},
        {"name": "Camera Shaker", "components": [{"type": "ImpulseSource"}]},
        {"name": "CameraManager", "components": [
            {"type": "Nook::CameraManager", "CameraBrain": "Main Camera", "MainCamera": "Player Camera",
             "DefaultCameraShaker": "Camera Shaker"}]},
        {"name": "GameManager", "components": [
            {"type": "Nook::GameManager", "Player": "Mother", "PlayerMesh": "Mother/Looks", "animator": "Mother/Looks/Model",
             "PlayerLookAtTarget": "Mother/CameraTracker"}]},
    ]
    with open(os.path.join(os.path.dirname(__file__), "hud.json")) as f:
        objects.append(json.load(f))
    path = os.path.join(os.path.dirname(__file__), "..", "content", "scenes", "TestRoom.json")
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
