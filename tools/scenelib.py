"""Pieces shared by the scene generators: shapes, the mother with her hand anchors, the camera
rig, the play scene's managers and the HUD widgets."""

import json
import os

HERE = os.path.dirname(__file__)
CONTENT = os.path.join(HERE, "..", "content")


def write_json(relative, data):
    with open(os.path.join(CONTENT, relative), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# An event-list entry: `operation` of `component` (or of the object itself) on `target`.
def call(target, component, operation, *args):
    entry = {"target": target, "operation": operation}
    if component:
        entry["component"] = component
    if args:
        entry["args"] = list(args)
    return entry


def mesh(kind, color, blended=False):
    m = {"type": "MeshRenderer", "Mesh": kind, "Material": {"Color": color}}
    if blended:
        m["Material"]["Blended"] = True
    return m


def box(name, position, size, color, rotation=(0, 0, 0), collider=True, **extra):
    obj = {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(size),
           "components": [mesh("Box", color)]}
    if collider:
        obj["components"].append({"type": "BoxCollider"})
    obj.update(extra)
    return obj


def group(name, position, children, rotation=(0, 0, 0), **extra):
    obj = {"name": name, "position": list(position), "rotation": list(rotation), "children": children}
    obj.update(extra)
    return obj


def shape(name, kind, position, size, color, rotation=(0, 0, 0), active=True):
    obj = {"name": name, "position": list(position), "rotation": list(rotation), "scale": list(size),
           "components": [mesh(kind, color)]}
    if not active:
        obj["active"] = False
    return obj


# --- the mother, the camera rig and the play scene's managers ---

def main_camera():
    return {"name": "Main Camera", "tag": "MainCamera", "position": [4, 2.5, -8],
            "components": [{"type": "Camera", "FieldOfView": 60, "NearClipPlane": 0.1,
                            "BackgroundColor": [0.62, 0.74, 0.86, 1]},
                           {"type": "CameraBrain", "DefaultBlend": {"Style": "EaseInOut", "Time": 1.0}},
                           {"type": "AudioListener"}],
            # Where the player looks, a few metres ahead of the camera.
            "children": [{"name": "Look Point", "position": [0, 0, 5]}]}


def mother(position=(4.0, 0, -3.6), yaw=0):
    # Her head turns to where the player looks while the camera is behind her.
    look = [o for model in ("Looks/Model", "Looks/Nanny") for o in (
        {"path": model, "component": "LookAtIK", "fields": {"Target": "Main Camera/Look Point"}},
        {"path": model, "component": "Nook::LookAtIKHandler", "fields": {"camera": "Main Camera"}})]
    return {"template": "Mother", "position": list(position), "rotation": [0, yaw, 0], "layer": 2, "overrides": look,
            "children": [
                {"name": "AimPoint", "position": [0, 0.95, 1.6]},
                {"name": "Hands", "position": [0.22, 1.05, 0.38], "children": [
                    {"name": "Bottle"}, {"name": "Pacifier"}, {"name": "Plane"}, {"name": "Train"}, {"name": "Bear"}]},
                {"name": "BabyHold", "position": [0, 0.75, 0.42]}, hand_holds()]}


# Her hands on what she carries: a hand state per kind of load, whose wrist targets sit by the
# load's anchor (in the mother's space); CarryHands switches them as loads come and go.
HOLD_GRIPS = {  # load: right wrist, left wrist (None: one hand)
    "Bottle": ((0.22, 1.16, 0.26), None),
    "Pacifier": ((0.22, 1.14, 0.28), None),
    "Toy": ((0.3, 1.12, 0.3), (0.12, 1.12, 0.3)),
    "Baby": ((0.17, 0.98, 0.33), (-0.17, 0.98, 0.33)),
}


def hand_holds():
    holds = []
    for load, (right, left) in HOLD_GRIPS.items():
        me = "Mother/Holds/" + load
        state = {"type": "Nook::StateIK", "RightHand": me + "/Right"}
        grips = [{"name": "Right", "position": list(right)}]
        if left:
            state["LeftHand"] = me + "/Left"
            grips.append({"name": "Left", "position": list(left)})
        holds.append({"name": load, "components": [state], "children": grips})
    return {"name": "Holds", "components": [
        {"type": "CarryHands", "bottleHold": "Mother/Holds/Bottle", "pacifierHold": "Mother/Holds/Pacifier",
         "toyHold": "Mother/Holds/Toy", "babyHold": "Mother/Holds/Baby"}], "children": holds}


def camera_rig():
    return [
        {"name": "Player Camera", "components": [
            {"type": "FreeLookCamera", "Priority": 10, "Follow": "Mother", "LookAt": "Mother/AimPoint",
             "XAxis": {"Value": 0, "MaxSpeed": 200},
             "YAxis": {"Value": 0.55, "MaxSpeed": 1.5, "InvertInput": True},
             "TopRig": {"Height": 3.0, "Radius": 1.6}, "MiddleRig": {"Height": 1.9, "Radius": 2.2},
             "BottomRig": {"Height": 0.8, "Radius": 1.8}, "ShoulderOffset": [0.8, 0, 0]}]},
        {"name": "Camera Shaker", "components": [{"type": "ImpulseSource", "Amplitude": 0.05}]},
        {"name": "CameraManager", "components": [
            {"type": "Nook::CameraManager", "CameraBrain": "Main Camera", "MainCamera": "Player Camera",
             "DefaultCameraShaker": "Camera Shaker"}]},
    ]


def game_manager():
    return {"name": "GameManager", "components": [
        {"type": "Nook::GameManager", "Player": "Mother", "PlayerMesh": "Mother/Looks", "animator": "Mother/Looks/Model",
         "PlayerLookAtTarget": "Mother/CameraTracker"}]}


def interaction(buttons="HUD", aim=None, baby=None):
    aim = aim or buttons
    manager = {"type": "PickableObjManager",
               "bottleContainer": "Mother/Hands/Bottle", "pacifierContainer": "Mother/Hands/Pacifier",
               "planeContainer": "Mother/Hands/Plane", "trainContainer": "Mother/Hands/Train",
               "bearContainer": "Mother/Hands/Bear", "babyContainer": "Mother/BabyHold",
               "pickUpBtn": buttons + "/PickUpButton", "dropBtn": buttons + "/DropButton",
               "useBtn": buttons + "/UseButton", "aimAnimation": aim + "/Crosshair",
               "objName": aim + "/ObjectName", "rayDistance": 8}
    if baby:
        manager["babyItemChecker"] = baby
    return {"name": "Interaction", "components": [manager, {"type": "ShowWhileHolding", "Target": buttons + "/DropButton"}]}


# --- HUD widgets (canvas units of a 1920x1080 reference, landscape) ---

def rect(anchor_min, anchor_max=None, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "UiRect", "AnchorMin": list(anchor_min), "AnchorMax": list(anchor_max or anchor_min),
         "AnchoredPosition": list(pos), "SizeDelta": list(size)}
    if pivot:
        r["Pivot"] = list(pivot)
    return r


STRETCH = ((0, 0), (1, 1))


def label(name, text, size=38, align="MiddleCenter", color=None, placement=STRETCH, pos=(0, 0), box_size=(0, 0)):
    t = {"type": "Text", "Text": text, "FontSize": size, "Alignment": align}
    if color:
        t["Color"] = color
    return {"name": name, "components": [rect(placement[0], placement[1], pos, box_size), t]}


def ui_button(name, text, anchor, pos, color, calls, active=True, sprite="ui_round_rect", size=(220, 110),
              font=38, kind="Button"):
    obj = {"name": name, "components": [
        rect(anchor, anchor, pos, size), {"type": "Image", "Sprite": sprite, "Color": color},
        {"type": kind, "onClick": calls} if kind == "Button" else {"type": kind, "ButtonName": calls}],
        "children": [label("Label", text, font)]}
    if not active:
        obj["active"] = False
    return obj


def controls(root):
    """The on-screen controls under `root` (the look pad, joystick, jump, pick up, drop, give and
    the context action button) and the interaction manager's aim crosshair and object name."""
    manager = lambda op: [{"target": "Interaction", "component": "PickableObjManager", "operation": op}]
    return [
        {"name": "LookPad", "components": [rect((0.4, 0), (1, 1)), {"type": "LookPad", "Sensitivity": 0.1}]},
        {"name": "Joystick", "components": [
            rect((0, 0), (0, 0), (260, 260), (320, 320)),
            {"type": "Image", "Sprite": "ui_ring", "Color": [1, 1, 1, 0.6]},
            {"type": "Joystick", "Handle": root + "/Joystick/Handle"}],
         "children": [{"name": "Handle", "components": [
             {"type": "UiRect", "SizeDelta": [140, 140]},
             {"type": "Image", "Sprite": "ui_circle", "Color": [1, 1, 1, 0.85]}]}]},
        ui_button("JumpButton", "Jump", (1, 0), (-220, 220), [0.35, 0.65, 1, 0.85], "Jump", sprite="ui_circle",
                  size=(200, 200), font=44, kind="HoldButton"),
        ui_button("PickUpButton", "Pick up", (1, 0), (-500, 230), [0.35, 0.75, 0.45, 0.95],
                  manager("PickThisObject"), active=False),
        ui_button("DropButton", "Drop", (1, 0), (-500, 100), [0.85, 0.55, 0.3, 0.95],
                  manager("DropThisObject"), active=False),
        ui_button("UseButton", "Give", (1, 0), (-500, 360), [0.9, 0.45, 0.65, 0.95],
                  manager("UseThisObject"), active=False),
        ui_button("ActionButton", "Use", (1, 0), (-760, 230), [0.35, 0.6, 0.95, 0.95], [], active=False),
    ]


def indicators():
    return [
        {"name": "Crosshair", "components": [
            rect((0.5, 0.5), (0.5, 0.5), (0, 0), (64, 64)),
            {"type": "Image", "Sprite": "crosshair", "Color": [1, 1, 1, 0.9]},
            {"type": "Animator", "Controller": "CrosshairAnimator"}, {"type": "AimCrosshair"}]},
        {"name": "ObjectName", "components": [
            rect((0.5, 0.5), (0.5, 0.5), (0, -70), (600, 60)),
            {"type": "Text", "Text": " ", "FontSize": 40, "Alignment": "MiddleCenter"}]},
    ]


# --- the characters' looks, shared by the levels and the character gallery ---

def figure_face(states, blink=0):
    """A face that follows the animator: `states` maps state names to "Cry", "Joy" or "Sleep"."""
    comp = {"type": "FigureFace", "States": [{"State": s, "Expression": e} for s, e in states.items()]}
    if blink:
        comp["BlinkEvery"] = blink
    return comp


BABY_FACE = figure_face({"Cry": "Cry", "Clap": "Joy", "ToyJoy": "Joy", "sleep": "Sleep"})
# Grandpa: stooped, bald with white sides, glasses, a moustache and a brown cardigan.
GRANDPA_LOOKS = {"type": "HumanoidFigure", "Preset": "Elder"}
# The nanny's second outfit, over her own looks: an orange top, jeans and a cream apron.
NANNY_APRON_OUTFIT = {"Outfit": "Trousers", "TopColor": [0.95, 0.62, 0.35, 1], "BottomColor": [0.30, 0.36, 0.55, 1],
                      "ApronColor": [0.98, 0.96, 0.92, 1]}
